/*
 * Finds a rendered text by a hash of text and style, and renders it only on a miss; both ways
 * stamp the entry with the current frame. The map is held by the current Services. Trim runs only
 * on a miss, so a hit removes nothing.
 */
#include "engine/text/TextCache.h"

#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/text/TextRenderer.h"

namespace engine {
namespace {

// Reaching this count starts a trim but sets no cap: entries used recently stay, even beyond 256.
constexpr std::size_t kSoftLimit = 256;
constexpr long long kKeepFrames = 120;

}  // namespace

std::unordered_map<std::size_t, TextCache::Entry>& TextCache::Entries() {
    return Services::Current().Get<std::unordered_map<std::size_t, Entry>>();
}

Texture2D* TextCache::Get(std::string_view text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    const std::size_t key = std::hash<std::string_view>{}(text) ^ (style.Hash() * 0x9E3779B97F4A7C15ull);
    auto& entries = Entries();
    auto it = entries.find(key);
    if (it != entries.end() && it->second.style == style && it->second.text == text) {
        it->second.lastUsed = Time::frameCount();
        return it->second.texture.get();
    }
    // A miss, or another string under the same hash: (re)make it.
    if (entries.size() >= kSoftLimit) Trim();
    Entry& e = entries[key];
    e.text = std::string(text);
    e.style = style;
    // A null result is stored too, so later hits return null without rendering again.
    e.texture = TextRenderer::Render(text, style);
    e.lastUsed = Time::frameCount();
    // The entry keeps the texture; callers should not hold this pointer after the entry is remade,
    // trimmed or cleared.
    return e.texture.get();
}

void TextCache::Trim() {
    auto& entries = Entries();
    const long long now = Time::frameCount();
    // At frame 1000 an entry last used at 879 goes, and one used at 880 stays.
    for (auto it = entries.begin(); it != entries.end();)
        it = now - it->second.lastUsed > kKeepFrames ? entries.erase(it) : std::next(it);
}

void TextCache::Clear() { Entries().clear(); }
std::size_t TextCache::size() { return Entries().size(); }

std::vector<std::string> TextCache::Texts() {
    std::vector<std::string> texts;
    for (const auto& [key, entry] : Entries()) texts.push_back(entry.text);
    return texts;
}

}  // namespace engine
