/*
 * Reads a colour from text: a leading # selects the hexadecimal form, anything else is read as a
 * list of floats.
 */
#include "engine/core/Color.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Quote.h"

namespace engine {

Parsed<Color> Color::Parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (!text.empty() && text.front() == '#') {
        const std::string hex(text.substr(1));
        if (hex.size() != 6 && hex.size() != 8)
            return ParseError{Quote(text) + " needs 6 or 8 hexadecimal digits"};
        // Each digit is checked first because strtoul would quietly stop at a bad one.
        for (char ch : hex)
            if (!std::isxdigit(static_cast<unsigned char>(ch)))
                return ParseError{Quote(text) + " needs 6 or 8 hexadecimal digits"};
        const unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
        // "#ff8000" gives v = 0xff8000, split into 255, 128 and 0, with alpha left at 255.
        if (hex.size() == 6) return FromBytes((v >> 16) & 255, (v >> 8) & 255, v & 255);
        return FromBytes((v >> 24) & 255, (v >> 16) & 255, (v >> 8) & 255, v & 255);
    }
    Color c;
    const std::string s(text);
    const int n = std::sscanf(s.c_str(), "%f %f %f %f", &c.r, &c.g, &c.b, &c.a);
    if (n == 3) c.a = 1.0f;
    // Empty text ends here too, since sscanf then returns the negative EOF.
    if (n < 3) return ParseError{Quote(text) + " is neither #rrggbb[aa] nor three or four numbers"};
    return c;
}

}  // namespace engine
