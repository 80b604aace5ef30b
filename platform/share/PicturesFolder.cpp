/*
 * Picks the folder where a saved picture goes and a free file name inside it. The folder named in
 * the user's XDG settings comes first, then Pictures under HOME; both count just when they exist
 * as directories, and the data folder is the last resort. Nothing is created or reserved here, so
 * a file name is free at the moment of the check and should be used soon after.
 */
#include "platform/share/PicturesFolder.h"

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "engine/platform/Application.h"

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" from user-dirs.dirs; empty when absent or not absolute.
fs::path FromUserDirs(const std::string& home) {
    // With XDG_CONFIG_HOME unset and HOME=/home/a the file read is /home/a/.config/user-dirs.dirs.
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (config.empty()) return {};
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // The quotes are gone by now, so "$HOME/Pictures" has its five leading characters swapped
        // for the home path: /home/a/Pictures.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (value.empty() || value.front() != '/') return {};
        // A folder set to $HOME itself means "no pictures folder" to xdg-user-dirs.
        return fs::path(value) == fs::path(home) ? fs::path() : fs::path(value);
    }
    // Reached when the file can't be opened or no line starts with the key.
    return {};
}

}  // namespace

fs::path PicturesFolder() {
    const std::string home = Env("HOME");
    std::error_code ec;
    // The error_code overload answers false for a missing or unreadable path instead of throwing.
    if (fs::path named = FromUserDirs(home); !named.empty() && fs::is_directory(named, ec)) return named;
    if (!home.empty() && fs::is_directory(fs::path(home) / "Pictures", ec)) return fs::path(home) / "Pictures";
    return engine::Application::persistentDataPath();
}

fs::path NewPictureFile(const fs::path& folder, std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string("munchlane-") + stamp;
    fs::path file = folder / (base + ".png");
    std::error_code ec;
    // A second picture within the same second meets the first one's name and becomes -2, so
    // nothing is overwritten.
    for (int n = 2; fs::exists(file, ec); ++n) file = folder / (base + "-" + std::to_string(n) + ".png");
    return file;
}
