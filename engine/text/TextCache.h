#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/text/TextStyle.h"

namespace engine {

// Rasterised strings kept between frames, keyed by text and style: a frame whose texts did
// not change looks them up without allocating. Colour is not part of the key: text is kept
// white and tinted when drawn. Entries unused for a while go when the cache grows.
class TextCache {
  public:
    // Null for empty text or when no font is available.
    static Texture2D* Get(std::string_view text, const TextStyle& style);
    static void Clear();
    static std::size_t size();
    // Every string held, in no particular order (what was drawn since the last Clear).
    static std::vector<std::string> Texts();

  private:
    struct Entry {
        std::string text;
        TextStyle style;
        std::shared_ptr<Texture2D> texture;
        long long lastUsed = 0;
    };
    static std::unordered_map<std::size_t, Entry>& Entries();
    static void Trim();
};

}  // namespace engine
