/*
 * Keeps the preferences in an in-memory map and moves them to and from a small text file. Every
 * public call except Open reaches the map through Loaded, which reads the file on first use; Open
 * picks the file and reads it at once. LoadFrom runs ReadWhole, then Parse, and decides from their
 * results whether the run starts with the file's entries, with defaults, or with defaults and
 * saving turned off. Setters and deletes change just the map, so a change lasts beyond the run
 * only after Save, which writes the text from Format through a temporary file.
 */
#include "engine/platform/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Quote.h"
#include "engine/core/Services.h"
#include "engine/platform/Application.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* kHeader = "munchlane-prefs 1";

// Held by the current Services object rather than in a static, so the state lives and dies with
// it.
struct Store {
    // True once a load has been tried, even one that failed; the values in memory count from then
    // on.
    bool loaded = false;
    std::string file;
    // std::less<> lets find take a string_view without building a std::string for each lookup.
    std::map<std::string, PlayerPrefs::Value, std::less<>> values;
    // Set when the file exists but could not be read or set aside: saving would replace the
    // player's data with defaults, so this run writes nothing.
    bool saveDisabled = false;
    // The last failure of Save, logged once until saving works again or fails differently.
    std::string saveError;
};

Store& S() { return Services::Current().Get<Store>(); }

// Turns the characters that structure the file into two-character escapes. A tab inside a key
// becomes a backslash and a t, so a written line has exactly the two raw tabs that Parse splits
// on, and a line break in a value cannot end the line early.
std::string Escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Strips spaces and tabs at both ends. For "  a b " the first kept index is 2 and the last is 4,
// so the length is 4 - 2 + 1 = 3 and the result is "a b". The result points into s and must not
// outlive it.
std::string_view Trimmed(std::string_view s) {
    const size_t from = s.find_first_not_of(" \t");
    if (from == std::string_view::npos) return {};
    return s.substr(from, s.find_last_not_of(" \t") - from + 1);
}

// The reverse of Escape. Fails on an unknown escape and on a lone backslash at the end; out then
// holds the part decoded so far, so callers must drop it.
bool Unescape(std::string_view s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return false;
        switch (s[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return false;
        }
    }
    return true;
}

// Reads the whole file. 1: read; 0: there is no such file; -1: it exists but cannot be read
// (errno says why).
int ReadWhole(const std::string& file, std::string& out) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? 0 : -1;
    out.clear();
    char buffer[8192];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // close may overwrite errno, and the caller reports the reason for the failed read.
            const int err = errno;
            ::close(fd);
            errno = err;
            return -1;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return 1;
}

// Moves the unreadable file to "<file>.damaged", or "-2", "-3"... when earlier ones are
// there: a person may still want every one of them. Empty when it could not be moved.
std::string SetAside(const std::string& file) {
    // link followed by unlink means the data has a name at every moment, even if the program stops
    // between the two. A taken name moves on to the next number; another failure falls through to
    // the rename below. The loop gives up after 1000 names.
    for (int n = 1; n <= 1000; ++n) {
        std::string aside = file + ".damaged";
        if (n > 1) aside.append("-").append(std::to_string(n));
        // link() never replaces an existing file, unlike rename().
        if (::link(file.c_str(), aside.c_str()) == 0) {
            ::unlink(file.c_str());
            return aside;
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: rename, having looked first.
        std::error_code ec;
        // rename would replace an existing file, so a name that exists, or whose check fails, is
        // passed over.
        if (fs::exists(aside, ec) || ec) continue;
        if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
        return {};
    }
    return {};
}

// Replaces all of the store's state from s.file, so changes not yet saved are lost. An empty file
// is not a first launch: it has no header line, so it counts as damaged and is set aside.
void LoadFrom(Store& s) {
    s.values.clear();
    // Set before reading, so that a failed load is not tried again by the next call, which would
    // clear values set since.
    s.loaded = true;
    s.saveDisabled = false;
    s.saveError.clear();
    std::string text;
    const int read = ReadWhole(s.file, text);
    if (read == 0) return;  // first launch: defaults
    if (read < 0) {
        // Copied before the message is built and logged, since those calls may change errno.
        const std::string why = std::strerror(errno);
        s.saveDisabled = true;
        Debug::LogError("PlayerPrefs: cannot read \"" + s.file + "\": " + why +
                        "; starting from defaults, and saving is off for this run so that the file is kept");
        return;
    }
    std::string error;
    std::vector<std::string> skipped;
    if (PlayerPrefs::Parse(text, s.values, error, &skipped)) {
        for (const std::string& line : skipped) Debug::LogWarning("PlayerPrefs: \"" + s.file + "\" " + line);
        return;
    }
    s.values.clear();
    const std::string aside = SetAside(s.file);
    if (aside.empty()) {
        const std::string why = std::strerror(errno);
        s.saveDisabled = true;
        Debug::LogError("PlayerPrefs: \"" + s.file + "\" is damaged (" + error +
                        ") and cannot be set aside (" + why +
                        "); starting from defaults, and saving is off for this run");
        return;
    }
    Debug::LogError("PlayerPrefs: \"" + s.file + "\" is damaged (" + error + "); set aside as \"" + aside +
                    "\", starting from defaults");
}

// The way in for all calls but Open. A path already chosen is kept; otherwise the default one is
// filled in before the load.
Store& Loaded() {
    Store& s = S();
    if (!s.loaded) {
        if (s.file.empty())
            s.file = (fs::path(Application::persistentDataPath()) / PlayerPrefs::kFileName).string();
        LoadFrom(s);
    }
    return s;
}

// write may take fewer bytes than asked. Of 10000 bytes with 4096 taken, the next call starts at
// offset 4096 with 5904 left. An interrupted call is repeated.
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// Only a wrong or absent first line fails the whole text; a bad line after it costs just that
// entry. Integers and strings share one set of keys, so when a key appears twice the later line
// wins, whatever its type.
bool PlayerPrefs::Parse(const std::string& text, std::map<std::string, Value, std::less<>>& out,
                        std::string& error, std::vector<std::string>* skipped) {
    std::string_view rest(text);
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);  // an editor's byte-order mark
    // The next line, without its end (LF or CRLF); false at the end of the text.
    auto nextLine = [&rest](std::string_view& line) {
        if (rest.empty()) return false;
        const size_t end = rest.find('\n');
        line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // Only the line end's carriage return goes: one that belongs to a value is stored as an
        // escape.
        if (line.ends_with('\r')) line.remove_suffix(1);
        return true;
    };
    std::string_view line;
    if (!nextLine(line) || Trimmed(line) != kHeader) {
        error = "first line is not \"" + std::string(kHeader) + "\"";
        return false;
    }
    int lineNo = 1;
    auto skip = [&](std::string_view why) {
        if (skipped)
            skipped->push_back("line " + std::to_string(lineNo) + " " + std::string(why) +
                               ", skipped: " + Quote(line.substr(0, 80)));
    };
    while (nextLine(line)) {
        ++lineNo;
        if (Trimmed(line).empty()) continue;
        const size_t t1 = line.find('\t');
        const size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        // Exactly two tabs are required. A third means a raw tab inside the value, where the split
        // would be a guess.
        if (t2 == std::string_view::npos || line.find('\t', t2 + 1) != std::string_view::npos) {
            skip("is not type<TAB>key<TAB>value");
            continue;
        }
        const std::string_view type = line.substr(0, t1);
        // Unescaping comes after the split, so that an escaped tab is not taken for a separator.
        std::string key, value;
        if (!Unescape(line.substr(t1 + 1, t2 - t1 - 1), key) || !Unescape(line.substr(t2 + 1), value)) {
            skip("has a bad escape");
            continue;
        }
        if (type == "int") {
            int v = 0;
            const std::string_view digits = Trimmed(value);
            const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
            // The whole text must be a number in int's range: "22" passes, while "22x" stops
            // before the end and 2147483648 is out of range.
            if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size()) {
                skip("has a bad integer");
                continue;
            }
            out[key] = v;
        } else if (type == "str") {
            out[key] = value;
        } else {
            skip("has an unknown type");
        }
    }
    return true;
}

// The map is ordered by key, so equal contents give identical text whatever the order of the calls
// that set them.
std::string PlayerPrefs::Format(const std::map<std::string, Value, std::less<>>& values) {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            out += "int\t" + Escape(key) + "\t" + std::to_string(*i) + "\n";
        else
            out += "str\t" + Escape(key) + "\t" + Escape(std::get<std::string>(value)) + "\n";
    }
    return out;
}

void PlayerPrefs::Open(const std::string& file) {
    Store& s = S();
    s.file = file.empty() ? (fs::path(Application::persistentDataPath()) / kFileName).string() : file;
    LoadFrom(s);
}

const std::string& PlayerPrefs::filePath() { return Loaded().file; }

// A key that holds a string gives the default too; nothing is converted.
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, const std::string& defaultValue) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

// Setting a key that holds a string turns it into an integer. The key is copied only when it is
// new.
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it != s.values.end())
        it->second = value;
    else
        s.values.emplace(std::string(key), value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Loaded().values[std::string(key)] = std::string(value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = Loaded();
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = Loaded();
    if (auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
}

void PlayerPrefs::DeleteAll() { Loaded().values.clear(); }

bool PlayerPrefs::Save() {
    Store& s = Loaded();
    if (s.saveDisabled) return false;  // said once, when the file could not be read
    const fs::path file(s.file);
    std::error_code ec;
    // The result is not checked here: if the folder is still missing, opening the temporary file
    // fails and is reported as "create".
    fs::create_directories(file.parent_path(), ec);
    // Beside the real file, because rename can replace a file atomically only within one file
    // system.
    const std::string tmp = s.file + ".tmp";
    const std::string data = Format(s.values);
    // Each step names itself, so that a failure that changes is told apart from a repeat.
    const char* failed = nullptr;
    int err = 0;
    // Keeps the first failure and its errno, so that later clean-up steps cannot hide the cause.
    auto step = [&](bool ok, const char* what) {
        if (!ok && !failed) {
            failed = what;
            err = errno;
        }
        return ok;
    };
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (step(fd >= 0, "create")) {
        // The data must reach the disk before the rename; otherwise a crash could leave the new
        // name on an incomplete file. A failed write skips the sync.
        step(WriteAll(fd, data), "write") && step(::fsync(fd) == 0, "sync");
        // Runs after a failed write too, so the descriptor is released, and close itself can
        // report a late write error.
        step(::close(fd) == 0, "close");
    }
    if (!failed) step(::rename(tmp.c_str(), s.file.c_str()) == 0, "rename");
    if (failed) {
        ::unlink(tmp.c_str());
        const std::string why = std::string(failed) + ": " + std::strerror(err);
        // A full disk gives the same text at each attempt and is logged once; a change to another
        // step or reason is logged again.
        if (why != s.saveError)
            Debug::LogError("PlayerPrefs: cannot write \"" + s.file + "\" (" + why +
                            "); said once until saving works again or fails differently");
        s.saveError = why;
        return false;
    }
    // A bare file name has no parent path, and its folder is the working directory.
    const std::string folder = file.parent_path().empty() ? "." : file.parent_path().string();
    if (const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (!s.saveError.empty()) Debug::Log("PlayerPrefs: saving \"" + s.file + "\" works again");
    s.saveError.clear();
    return true;
}

}  // namespace engine
