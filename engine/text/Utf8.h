#pragma once
#include <string>
#include <string_view>

namespace engine {

// Strict UTF-8: overlong forms, surrogates, stray or missing continuation bytes and values
// past U+10FFFF each decode to one U+FFFD, so text from files can never upset a reader.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codepoints);
// The same into buffers the caller keeps, so that steady use does not allocate.
void DecodeUtf8(std::string_view text, std::u32string& out);
void EncodeUtf8(std::u32string_view codepoints, std::string& out);

}  // namespace engine
