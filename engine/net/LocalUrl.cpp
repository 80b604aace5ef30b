/*
 * Recognises URLs that name local files and turns them into disk paths by text work alone; whether
 * the file exists is not checked. ToPath handles the jar form first, then the plain file form, and
 * each refusal returns an error that quotes the URL.
 */
#include "engine/net/LocalUrl.h"

#include <filesystem>

namespace engine {
namespace {

constexpr std::string_view kFile = "file://";
constexpr std::string_view kJar = "jar:file://";
constexpr std::string_view kAssets = "!/assets/";

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Compares whole parts between slashes: "a/../b" and "a/.." match, while "a..b/c" does not.
bool HasParentPart(std::string_view path) {
    while (!path.empty()) {
        const size_t slash = path.find('/');
        if (path.substr(0, slash) == "..") return true;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return false;
}

}  // namespace

bool LocalUrl::IsLocal(std::string_view url) { return StartsWith(url, kFile) || StartsWith(url, kJar); }

Parsed<std::string> LocalUrl::ToPath(std::string_view url, const std::string& assetsDir) {
    if (StartsWith(url, kJar)) {
        // A file inside the package: only its assets folder exists here, read-only.
        const size_t at = url.find(kAssets);
        if (at == std::string_view::npos)
            return ParseError{"not a path under the assets folder: " + std::string(url)};
        const std::string_view inside = url.substr(at + kAssets.size());
        // A leading slash must be refused because joining an absolute path would discard
        // assetsDir. A NUL byte would cut the name short in C file calls.
        if (inside.empty() || inside.front() == '/' || HasParentPart(inside) ||
            inside.find('\0') != std::string_view::npos)
            return ParseError{"refused asset path: " + std::string(url)};
        return (std::filesystem::path(assetsDir) / std::string(inside)).string();
    }
    if (!StartsWith(url, kFile)) return ParseError{"not a local URL: " + std::string(url)};
    std::string_view path = url.substr(kFile.size());
    // Only the host name is removed and its slash stays, so "localhost/abs/path" becomes
    // "/abs/path".
    if (StartsWith(path, "localhost/")) path.remove_prefix(std::string_view("localhost").size());
    if (path.empty() || path.find('\0') != std::string_view::npos)
        return ParseError{"no file in " + std::string(url)};
    return std::string(path);
}

}  // namespace engine
