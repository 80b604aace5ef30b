#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Parsed.h"

// What a language file holds: <root> with one element per entry (id, text, image). A file may
// come damaged: a file that is not XML or has no <root> is an error; otherwise reading stops
// at the first fault and keeps the entries before it, and the fault is reported as what was
// skipped. Errors name the file and the line and column of the fault.
struct LanguageFile {
    struct Entry {
        std::string id;
        std::string text;   // empty: the entry has no text
        std::string image;  // empty: the entry has no image
    };

    static engine::Parsed<std::vector<Entry>> Parse(std::string_view xml, const std::string& fileName);
};
