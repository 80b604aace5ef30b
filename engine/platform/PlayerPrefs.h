#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The preference store: integers and strings under text keys. Writes stay in memory until
// Save, which replaces the file atomically (temporary file, fsync, rename, fsync of the
// folder), so a crash leaves either the old or the new file, never half of one.
//
// File "prefs.txt" in the persistent data folder, UTF-8, one entry per line:
//   munchlane-prefs 1            <- first line, the format's name and version
//   int<TAB>maxScore<TAB>22
//   str<TAB>lastAppversion<TAB>1.0.0
// Backslash escapes \\ \t \n \r in keys and string values. A file that does not read back
// this way is renamed to "prefs.txt.damaged" (log line names it) and the game starts from
// defaults.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, const std::string& defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store to disk; false (with a log line) when the file cannot be written.
    static bool Save();

    // The file the store reads and writes; loads it now (tests, start-up). Empty path:
    // "prefs.txt" in the persistent data folder.
    static void Open(const std::string& file = {});
    static const std::string& filePath();

    static constexpr const char* kFileName = "prefs.txt";

    // Exposed for tests of the file format.
    using Value = std::variant<int, std::string>;
    static bool Parse(const std::string& text, std::map<std::string, Value, std::less<>>& out, std::string& error);
    static std::string Format(const std::map<std::string, Value, std::less<>>& values);
};

}  // namespace engine
