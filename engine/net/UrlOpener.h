#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Hands links to the desktop (SDL_OpenURL, which asks the desktop's opener). Only http,
// https and mailto links are opened; links come from downloaded text, so anything else is
// logged and dropped.
class UrlOpener {
  public:
    static bool Opens(std::string_view url);
    // Opens an allowed link; logs and returns false otherwise or when the desktop refuses.
    static bool Open(const std::string& url);
    // Tests capture what would reach the desktop; null restores SDL_OpenURL.
    static void SetHandler(std::function<bool(const std::string&)> handler);
};

}  // namespace engine
