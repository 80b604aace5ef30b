/*
 * Reads decimal numbers in two steps: a strict grammar check over the whole text, then strtod for
 * the value. The check comes first because strtod accepts more forms than are wanted here.
 */
#include "engine/core/Decimal.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/Quote.h"

namespace engine {
namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// sign? (digits ('.' digits?)? | '.' digits) (('e'|'E') sign? digits)?
bool IsPlainDecimal(std::string_view s) {
    size_t i = 0;
    auto digits = [&] {
        const size_t from = i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        // Reports whether at least one digit was consumed.
        return i > from;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const bool whole = digits();
    bool fraction = false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        fraction = digits();
    }
    // One side of the point is enough: "5." and ".5" pass, "." and "-" do not.
    if (!whole && !fraction) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        // An exponent mark needs digits, so "3e" is refused.
        if (!digits()) return false;
    }
    return i == s.size();
}

}  // namespace

template <std::floating_point T>
Parsed<T> ParseDecimal(std::string_view text) {
    if (!IsPlainDecimal(text)) return ParseError{Quote(text) + " is not a plain decimal number"};
    // strtod needs a terminated string, which a view does not promise.
    const std::string s(text);
    const double v = std::strtod(s.c_str(), nullptr);
    // Checked as a double before narrowing: 1e39 is finite there but above the float maximum of
    // about 3.4e38.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<T>::max())
        return ParseError{Quote(text) + " is out of range"};
    return static_cast<T>(v);
}

// The template body lives in this file, so both supported types are instantiated here for other
// files to link against.
template Parsed<double> ParseDecimal<double>(std::string_view);
template Parsed<float> ParseDecimal<float>(std::string_view);

}  // namespace engine
