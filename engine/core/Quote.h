#pragma once
#include <string>
#include <string_view>

namespace engine {

// Outside text for a log or error line: in double quotes, with quotes, backslashes and
// control bytes escaped (\n, \t, \r, \xNN), so one line stays one line.
std::string Quote(std::string_view text);

}  // namespace engine
