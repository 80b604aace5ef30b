#pragma once
#include <string>
#include <string_view>

namespace engine {

// Turns logical-order text into what a left-to-right rasteriser can draw as Arabic: letters in
// their joining forms (presentation forms, lam-alef ligatures), each line in visual order with
// runs of digits and Latin kept readable. Lines ('\n') are paragraphs of their own. Text
// without right-to-left characters comes back unchanged.
class ArabicShaper {
  public:
    struct Options {
        bool showDiacritics = true;  // false: harakat are dropped
        bool hinduDigits = false;    // true: 0-9 become Arabic-Indic digits
    };

    static std::string Shape(std::string_view text, Options options);
    static std::string Shape(std::string_view text) { return Shape(text, Options{}); }
    // Into a string the caller keeps: once the buffers have grown, shaping allocates nothing.
    static void Shape(std::string_view text, Options options, std::string& out);
};

}  // namespace engine
