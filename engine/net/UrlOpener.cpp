/*
 * Passes web and mail links to a replaceable handler, or to the desktop when none is set, and logs
 * the ones it refuses. Open() checks with Opens() first, so a handler receives only links that
 * passed.
 */
#include "engine/net/UrlOpener.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/Debug.h"
#include "engine/core/Services.h"

namespace engine {
namespace {

struct HandlerSlot {
    std::function<bool(const std::string&)> handler;
};
// Returns a reference, so that SetHandler() can assign through it.
std::function<bool(const std::string&)>& Handler() { return Services::Current().Get<HandlerSlot>().handler; }

}  // namespace

bool UrlOpener::Opens(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme;
    for (char c : url.substr(0, colon))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A control character anywhere in the link refuses it, not just one in the scheme.
    for (char c : url)
        if (std::iscntrl(static_cast<unsigned char>(c))) return false;
    if (scheme == "mailto") return url.size() > colon + 1;
    return (scheme == "http" || scheme == "https") && url.substr(colon + 1, 2) == "//" &&
           url.size() > colon + 3;
}

bool UrlOpener::Open(const std::string& url) {
    if (!Opens(url)) {
        Debug::LogWarning("OpenURL: not opened, only http, https and mailto links are: " + url);
        return false;
    }
    if (Handler()) return Handler()(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Debug::LogWarning(std::string("OpenURL failed: ") + SDL_GetError());
        return false;
    }
    return true;
}

void UrlOpener::SetHandler(std::function<bool(const std::string&)> handler) {
    Handler() = std::move(handler);
}

}  // namespace engine
