#pragma once
#include <string_view>

namespace engine {

// Reads a plain decimal number ("12", "-0.5", ".25", "3e-2") that is finite as a double.
// Refuses everything else strtod would take: "nan", "inf", hexadecimal, leading or trailing
// spaces, and values that overflow.
bool ParseDecimal(std::string_view text, double& out);

// The same, finite also as a float (a value like 1e40 is refused, not turned into infinity).
bool ParseDecimal(std::string_view text, float& out);

}  // namespace engine
