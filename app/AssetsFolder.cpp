/*
 * Settles on one folder of read-only assets and returns either its path or a one-line reason, not
 * both. An explicit name is tested alone and returned as given. Without one, two places relative
 * to the executable are tried in order, and the first to pass the same file test wins.
 */
#include "app/AssetsFolder.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

// MUNCHLANE_ASSETS_FROM_BINDIR, set by the build: the installed assets relative to the installed
// executable, e.g. "../share/munchlane". Relative, so the installed tree can move.

namespace app {
namespace fs = std::filesystem;
namespace {

bool IsAssetsFolder(const fs::path& dir) {
    // The overload with an error code reports file-system errors there instead of throwing, so a
    // missing or unreadable folder simply fails the test.
    std::error_code ec;
    return fs::is_regular_file(dir / "scenes" / "scenes.xml", ec);
}

AssetsFolder Named(const std::string& dir, const std::string& source) {
    if (IsAssetsFolder(dir)) return {dir, {}};
    return {{}, source + " " + dir + " is not an assets folder (no scenes/scenes.xml in it)"};
}

}  // namespace

AssetsFolder FindAssetsFolder(const std::string& option, const std::string& environment,
                              const std::string& executableDir) {
    if (!option.empty()) return Named(option, "--assets-dir");
    if (!environment.empty()) return Named(environment, "MUNCHLANE_ASSETS_DIR");
    if (executableDir.empty())
        return {{}, "cannot tell where the executable is; name the assets with --assets-dir"};
    const fs::path exe(executableDir);
    // The installed copy goes first: /opt/bin/ joined with ../share/munchlane normalizes to
    // /opt/share/munchlane.
    const fs::path candidates[] = {exe / MUNCHLANE_ASSETS_FROM_BINDIR, exe / "assets"};
    for (const fs::path& c : candidates)
        if (IsAssetsFolder(c)) return {c.lexically_normal().string(), {}};
    return {{},
            "no assets found (looked in " + candidates[0].lexically_normal().string() + " and " +
                candidates[1].lexically_normal().string() + "); name them with --assets-dir"};
}

std::string ExecutableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    // SDL hands over ownership of the buffer, so it is copied before being freed.
    std::string dir(base);
    SDL_free(base);
    return dir;
}

}  // namespace app
