#pragma once
#include <string>
#include <string_view>

namespace engine {

// Strict UTF-8: only the well-formed sequences of the Unicode standard decode (no overlong
// forms, no surrogates, nothing past U+10FFFF). Each maximal ill-formed subpart (a lead byte
// with the continuation bytes that could still have completed it, or a lone bad byte) becomes
// one U+FFFD, the replacement Unicode recommends, so text from files can never upset a reader.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codepoints);
// The same into buffers the caller keeps, so that steady use does not allocate.
void DecodeUtf8(std::string_view text, std::u32string& out);
void EncodeUtf8(std::u32string_view codepoints, std::string& out);
// Appends one code point (a surrogate or a value past U+10FFFF as U+FFFD).
void AppendUtf8(char32_t codepoint, std::string& out);

}  // namespace engine
