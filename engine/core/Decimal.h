#pragma once
#include <concepts>
#include <string_view>

#include "engine/core/Parsed.h"

namespace engine {

// Reads a plain decimal number ("12", "-0.5", ".25", "3e-2") that is finite as a T (double
// or float: a value like 1e40 is refused for a float, not turned into infinity). Refuses
// everything else strtod would take: "nan", "inf", hexadecimal, leading or trailing spaces,
// and values that overflow. The error names the text; where it stood is the caller's.
template <std::floating_point T>
Parsed<T> ParseDecimal(std::string_view text);

extern template Parsed<double> ParseDecimal<double>(std::string_view);
extern template Parsed<float> ParseDecimal<float>(std::string_view);

}  // namespace engine
