#pragma once
#include <string>
#include <string_view>
#include <vector>

// What a language file holds: <root> with one element per entry (id, text, image). A file may
// come damaged: reading stops at the first fault and keeps the entries before it, and the
// error names the file and the line and column of the fault.
struct LanguageFile {
    struct Entry {
        std::string id;
        std::string text;   // empty: the entry has no text
        std::string image;  // empty: the entry has no image
    };

    bool opened = false;  // the text parsed and has a <root>; false leaves the old texts alone
    std::vector<Entry> entries;
    std::string error;  // empty when the whole file was read

    static LanguageFile Parse(std::string_view xml, const std::string& fileName);
};
