/*
 * Holds one texture's pixels as ready-made copies, each stretched, mirrored and cut to its key.
 * Find looks a key up and notes when it was used, handing back an entry only once it is worth a
 * copy; Make then fills that entry, using the renderer and budget that Find stored, so Find has to
 * come first. Oldest picks a copy that can go, and Release and Forget destroy copies. The budget's
 * byte count rises in Make and falls in Release by the same amount.
 */
#include "engine/render/ScaledCopies.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// Mirrors 32-bit pixels in place, as the renderer's flipped copy does.
void Mirror(SDL_Surface* s, SDL_RendererFlip flip) {
    auto* base = static_cast<std::uint8_t*>(s->pixels);
    if (flip & SDL_FLIP_HORIZONTAL)
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * s->pitch);
            std::reverse(row, row + s->w);
        }
    // With an odd height the middle row stays put: of 5 rows, 0 and 4 swap, then 1 and 3. Only the
    // pixel bytes move, not the padding up to the pitch.
    if (flip & SDL_FLIP_VERTICAL)
        for (int top = 0, bottom = s->h - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(base + static_cast<std::ptrdiff_t>(top) * s->pitch,
                             base + static_cast<std::ptrdiff_t>(top) * s->pitch + s->w * 4,
                             base + static_cast<std::ptrdiff_t>(bottom) * s->pitch);
}

// The texture's src rectangle at the key's size, by the software renderer's own rule for a
// texture in linear scale mode (as every upload is): an unscaled copy is exact, a scaled one
// goes through SDL_SoftStretchLinear. The stretch works on each byte of a pixel alike, so
// stretching the RGBA32 pixels and converting them gives what stretching the upload gives.
bool Stretch(SDL_Surface* pixels, const ScaledCopies::Key& key, SDL_Surface* out) {
    SDL_Rect src = key.src, whole{0, 0, key.size.x, key.size.y};
    if (key.size.x != key.src.w || key.size.y != key.src.h)
        return SDL_SoftStretchLinear(pixels, &src, out, &whole) == 0;
    // Reached when the copy is only mirrored or cut. Rows go one by one because the two surfaces
    // may differ in pitch.
    const auto* from = static_cast<const std::uint8_t*>(pixels->pixels) +
                       static_cast<std::ptrdiff_t>(src.y) * pixels->pitch + src.x * 4;
    for (int y = 0; y < src.h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch,
                    from + static_cast<std::ptrdiff_t>(y) * pixels->pitch,
                    static_cast<std::size_t>(src.w) * 4);
    return true;
}

}  // namespace

// The part counts too: a large picture that slides past a screen edge shows another part, and so
// needs another copy.
bool ScaledCopies::Key::operator==(const Key& o) const {
    return src.x == o.src.x && src.y == o.src.y && src.w == o.src.w && src.h == o.src.h &&
           size.x == o.size.x && size.y == o.size.y && flip == o.flip && part.x == o.part.x &&
           part.y == o.part.y && part.w == o.part.w && part.h == o.part.h;
}

// Counts the part kept, not the whole scaled size: a part of 800x600 is 1,920,000 bytes.
std::size_t ScaledCopies::Bytes(const Key& key) {
    return static_cast<std::size_t>(key.part.w) * static_cast<std::size_t>(key.part.h) * 4;
}

ScaledCopies::~ScaledCopies() { Forget(); }

ScaledCopies::Entry* ScaledCopies::Find(SDL_Renderer* renderer, unsigned long long pixelSerial,
                                        const Key& key, long long frame, ScaledCopyBudget& budget,
                                        bool atOnce) {
    if (renderer != renderer_ || pixelSerial != pixelSerial_ || &budget != budget_) {
        // New pixels in a texture already drawn; first pixels are not "changed".
        if (pixelSerial != pixelSerial_ && pixelSerial_ != 0) pixelsChanged_ = frame;
        // Must run before budget_ is replaced, since the bytes of the old copies go back to the
        // budget they were taken from.
        Forget();
        renderer_ = renderer;
        pixelSerial_ = pixelSerial;
        budget_ = &budget;
    }
    for (Entry& e : entries_)
        if (e.key == key) {
            e.lastUsed = frame;
            // An existing copy is returned at once. A missing one waits until the pixels have
            // settled: after a change in frame 100, until frame 100 + kSettleFrames.
            return e.copy.texture || frame - pixelsChanged_ >= kSettleFrames ? &e : nullptr;
        }
    // Noted now; the next time this size is asked for it gets its copy.
    if (entries_.size() < kMaxEntries) {
        // Reserving the full number up front keeps entry pointers valid when later entries are
        // added.
        entries_.reserve(kMaxEntries);
        entries_.push_back(Entry{key, {}, frame, false});
        return atOnce ? &entries_.back() : nullptr;
    }
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
    if (oldest->lastUsed == frame) return nullptr;  // every one is in this frame's calls
    Release(*oldest);
    *oldest = Entry{key, {}, frame, false};
    return nullptr;
}

bool ScaledCopies::Make(Entry& entry, SDL_Surface* pixels, unsigned long long serial,
                        std::uint32_t drawFormat) {
    const Key& k = entry.key;
    SDL_Surface* stretched =
        SDL_CreateRGBSurfaceWithFormat(0, k.size.x, k.size.y, 32, pixels->format->format);
    // Mirroring comes before the cut below because the part is measured in the picture as it lies
    // on screen, already flipped.
    bool ok = stretched && Stretch(pixels, k, stretched);
    if (ok) Mirror(stretched, k.flip);
    // Streaming access is what lets SDL_LockTexture write the pixels directly.
    SDL_Texture* texture =
        ok ? SDL_CreateTexture(renderer_, drawFormat, SDL_TEXTUREACCESS_STREAMING, k.part.w, k.part.h)
           : nullptr;
    void* out = nullptr;
    int pitch = 0;
    ok = texture && SDL_LockTexture(texture, nullptr, &out, &pitch) == 0;
    if (ok) {
        const auto* from = static_cast<const std::uint8_t*>(stretched->pixels) +
                           static_cast<std::ptrdiff_t>(k.part.y) * stretched->pitch + k.part.x * 4;
        ok = SDL_ConvertPixels(k.part.w, k.part.h, pixels->format->format, from, stretched->pitch, drawFormat,
                               out, pitch) == 0;
        SDL_UnlockTexture(texture);
    }
    if (stretched) SDL_FreeSurface(stretched);
    if (!ok) {
        Debug::LogError("cannot make a scaled copy of " + std::to_string(k.src.w) + "x" +
                        std::to_string(k.src.h) + " pixels at " + std::to_string(k.size.x) + "x" +
                        std::to_string(k.size.y) + ": " + SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        entry.failed = true;
        return false;
    }
    entry.copy = Copy{texture, serial};
    budget_->usedBytes += Bytes(k);
    return true;
}

ScaledCopies::Entry* ScaledCopies::Oldest(SDL_Renderer* renderer, long long frame) {
    if (renderer != renderer_) return nullptr;
    Entry* oldest = nullptr;
    // Copies used in the given frame are spared: for frame 10 and last uses 7, 9 and 10, the one
    // from 7 is chosen. Passing a frame one higher makes the last one eligible as well.
    for (Entry& e : entries_)
        if (e.copy.texture && e.lastUsed < frame && (!oldest || e.lastUsed < oldest->lastUsed)) oldest = &e;
    return oldest;
}

void ScaledCopies::Release(Entry& entry) {
    // Entries without a copy were never counted in the budget.
    if (!entry.copy.texture) return;
    SDL_DestroyTexture(entry.copy.texture);
    budget_->usedBytes -= Bytes(entry.key);
    entry.copy = Copy{};
}

// A null renderer matches whichever is held. Call this before destroying the renderer, which would
// destroy its textures itself. The pixel serial is kept, so the same pixels on a new renderer do
// not count as changed.
void ScaledCopies::Forget(SDL_Renderer* renderer) {
    if (renderer && renderer != renderer_) return;
    for (Entry& e : entries_) Release(e);
    entries_.clear();
    renderer_ = nullptr;
    budget_ = nullptr;
}

}  // namespace engine
