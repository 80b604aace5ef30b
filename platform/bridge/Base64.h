#pragma once
#include <string>
#include <string_view>

#include "engine/core/Parsed.h"
#include "platform/bridge/BridgeValue.h"

namespace bridge {

// Standard Base64 with padding, as the phone's Base64 class reads and writes it.
std::string Base64Encode(const ByteArray& bytes);
// An error, with the offset of the first bad character, for text that is not Base64 (line
// breaks and spaces are skipped).
engine::Parsed<ByteArray> Base64Decode(std::string_view text);

}  // namespace bridge
