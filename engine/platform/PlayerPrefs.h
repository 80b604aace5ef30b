#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Parsed.h"

namespace engine {

// The preference store: integers and strings under text keys. Writes stay in memory until
// Save, which replaces the file atomically (temporary file, fsync, rename, fsync of the
// folder), so a crash leaves either the old or the new file, never half of one.
//
// File "prefs.txt" in the persistent data folder, UTF-8, one entry per line:
//   munchlane-prefs 1            <- first line, the format's name and version
//   int<TAB>maxScore<TAB>22
//   str<TAB>lastAppversion<TAB>1.0.0
// Backslash escapes \\ \t \n \r in keys and string values. People edit this file: CRLF line
// ends, a byte-order mark, blank lines and a missing last newline are fine, and a line that
// does not read is logged and skipped. A file whose first line is wrong is set aside as
// "prefs.txt.damaged" ("-2", "-3"... when that exists; the log names it) and the game starts
// from defaults. A file that exists but cannot be read (permissions, I/O) turns saving off
// for the run, so that it is not replaced.
class PlayerPrefs {
  public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, const std::string& defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store to disk; false when the file cannot be written (logged once until it
    // works again or fails differently) or saving is off for the run.
    static bool Save();

    // The file the store reads and writes; loads it now (tests, start-up). Empty path:
    // "prefs.txt" in the persistent data folder.
    static void Open(const std::string& file = {});
    static const std::string& filePath();

    static constexpr const char* kFileName = "prefs.txt";

    // Exposed for tests of the file format.
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    // The entries of a file (`source` names it in errors), or an error when the first line is
    // not the format's; lines that do not read are skipped and reported.
    static Parsed<Values> Parse(const std::string& text, const std::string& source = {});
    static std::string Format(const Values& values);
};

}  // namespace engine
