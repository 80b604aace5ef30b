#include "engine/platform/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* kHeader = "munchlane-prefs 1";

struct Store {
    bool loaded = false;
    std::string file;
    std::map<std::string, PlayerPrefs::Value, std::less<>> values;
};

Store& S() {
    static Store s;
    return s;
}

std::string Escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

bool Unescape(std::string_view s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return false;
        switch (s[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return false;
        }
    }
    return true;
}

void LoadFrom(Store& s) {
    s.values.clear();
    s.loaded = true;
    std::ifstream in(s.file, std::ios::binary);
    if (!in) return;  // first launch: defaults
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string error;
    if (PlayerPrefs::Parse(ss.str(), s.values, error)) return;
    s.values.clear();
    const std::string aside = s.file + ".damaged";
    std::error_code ec;
    fs::rename(s.file, aside, ec);
    Debug::LogError("PlayerPrefs: \"" + s.file + "\" is damaged (" + error + "); set aside as \"" + aside +
                    "\", starting from defaults");
}

Store& Loaded() {
    Store& s = S();
    if (!s.loaded) {
        if (s.file.empty()) s.file = (fs::path(Application::persistentDataPath()) / PlayerPrefs::kFileName).string();
        LoadFrom(s);
    }
    return s;
}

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

bool PlayerPrefs::Parse(const std::string& text, std::map<std::string, Value, std::less<>>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    if (!std::getline(in, line) || line != kHeader) {
        error = "first line is not \"" + std::string(kHeader) + "\"";
        return false;
    }
    ++lineNo;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        const size_t t1 = line.find('\t');
        const size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string::npos || line.find('\t', t2 + 1) != std::string::npos) {
            error = "line " + std::to_string(lineNo) + " is not type<TAB>key<TAB>value";
            return false;
        }
        const std::string type = line.substr(0, t1);
        std::string key, value;
        if (!Unescape(std::string_view(line).substr(t1 + 1, t2 - t1 - 1), key) ||
            !Unescape(std::string_view(line).substr(t2 + 1), value)) {
            error = "line " + std::to_string(lineNo) + " has a bad escape";
            return false;
        }
        if (type == "int") {
            char* end = nullptr;
            errno = 0;
            const long v = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) {
                error = "line " + std::to_string(lineNo) + " has a bad integer";
                return false;
            }
            out[key] = static_cast<int>(v);
        } else if (type == "str") {
            out[key] = value;
        } else {
            error = "line " + std::to_string(lineNo) + " has unknown type \"" + type + "\"";
            return false;
        }
    }
    return true;
}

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

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it != s.values.end()) it->second = value;
    else s.values.emplace(std::string(key), value);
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
    const fs::path file(s.file);
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const std::string tmp = s.file + ".tmp";
    const std::string data = Format(s.values);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), s.file.c_str()) == 0;
    if (!ok) {
        Debug::LogError("PlayerPrefs: cannot write \"" + s.file + "\": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    const std::string folder = file.parent_path().empty() ? "." : file.parent_path().string();
    if (const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
