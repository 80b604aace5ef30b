#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Parsed.h"
#include "orvoads/OrvoAdsItem.h"

// A catalogue that cannot be read, raised by the manager's start-up to its caller.
class OrvoAdsReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads the ad catalogue "cfg.xml":
//   <root>                                    document element, named "root"
//     <app id=".." urlAndroid=".." urlIOS="..">  one entry per advertised app, any name
//       <icon|insert|reward>                  category; other names are read and dropped
//         <any path=".." type="image|video" showTime="N" canCloseTime="N"/>
// Names and values compare exactly. Every child node of the three levels must be an element
// (white space between them is fine); any other node, a missing or malformed time, bad XML or
// another document element stop the reader with an error that names the line and column, and
// the items read before stay appended.
// Skipped without a word: the entry with the game's own id, an entry without a link for the
// platform, a creative whose file is not a plain file inside the ad folder.
class OrvoAdsCatalogue {
  public:
    struct Context {
        std::string adsId;   // the running game's own ads id
        bool iOS = false;    // which link an entry gives: urlIOS, else urlAndroid
        std::string adsDir;  // the ad folder creative paths are relative to
        std::function<std::string(const std::string& file)> toUrl;  // file path -> sourceFilePath
    };
    struct Lists {
        std::vector<OrvoAdsItem>& icon;
        std::vector<OrvoAdsItem>& insert;
        std::vector<OrvoAdsItem>& reward;
    };

    static engine::Parsed<void> Read(const std::string& text, const Context& context, Lists lists);

    // Every creative "path" of a catalogue, in document order, under the same structure rules.
    static engine::Parsed<std::vector<std::string>> CreativePaths(const std::string& text);

    // The file a creative path names inside `folder`; nothing when the path is absolute, climbs
    // with "..", leads outside through a symbolic link, or names no plain file.
    static std::optional<std::string> CreativeFile(const std::string& folder, std::string_view path);
    // True when a path stays inside its folder by its text alone (relative, no "..").
    static bool IsContainedPath(std::string_view path);

    // A decimal 32-bit integer with optional white space around it and a leading sign.
    static engine::Parsed<int> ParseSeconds(std::string_view text);
    // canCloseTime never exceeds a non-negative showTime.
    static int ClampCanClose(int showTime, int canCloseTime);
};
