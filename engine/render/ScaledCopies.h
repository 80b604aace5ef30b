#pragma once
#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// How much memory one renderer's scaled copies may take, and how much they take now.
struct ScaledCopyBudget {
    std::size_t limitBytes = 0;
    std::atomic<std::size_t> usedBytes{0};
};

// One texture's copies made at the size (and with the flip) it is drawn at on screen.
// SDL's software renderer stretches a scaled copy, and mirrors a flipped one, into a
// temporary surface at every draw before it blits that; a copy made once by the same steps
// (SDL_SoftStretchLinear, the renderer's linear scaling, then an exact mirror) makes each
// later draw a plain blit of the same pixels. A size gets its copy the second time it is
// asked for, so a size that changes every frame (a tween) never makes one; pixels that
// changed in the last kSettleFrames frames (a video) make none either. Everything is
// forgotten when the pixels change.
class ScaledCopies {
  public:
    // A copy holds the texture's `src` rectangle stretched to `size`, mirrored by `flip`,
    // and of that only `part` (the whole, or what lies on screen of a huge one).
    struct Key {
        SDL_Rect src{};
        SDL_Point size{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Rect part{};
        bool operator==(const Key& other) const;
    };
    struct Copy {
        SDL_Texture* texture = nullptr;
        unsigned long long serial = 0;  // names this copy's pixels, as Texture::serial() does
    };
    struct Entry {
        Key key;
        Copy copy;               // none yet: the size was asked for once (or its copy was let go)
        long long lastUsed = 0;  // frame
        bool failed = false;     // making it failed (logged once): never tried again
    };
    static constexpr std::size_t kMaxEntries = 48;
    static constexpr long long kSettleFrames = 30;
    static std::size_t Bytes(const Key& key);

    ScaledCopies() = default;
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The entry of `key` for pixels `pixelSerial` drawn by `renderer` in `frame`; null the
    // first time (the size is noted) unless `atOnce`, and while the pixels are new and have
    // no copy yet.
    // Entries for other pixels or another renderer go first.
    Entry* Find(SDL_Renderer* renderer, unsigned long long pixelSerial, const Key& key, long long frame,
                ScaledCopyBudget& budget, bool atOnce = false);
    // Makes the entry's copy from the texture's RGBA32 pixels (as last uploaded); false on failure.
    bool Make(Entry& entry, SDL_Surface* pixels, unsigned long long serial, std::uint32_t drawFormat);
    // The least recently used copy made for `renderer` and not used in `frame`, or null.
    Entry* Oldest(SDL_Renderer* renderer, long long frame);
    void Release(Entry& entry);
    // Lets every copy go (for `renderer`, or for any when null).
    void Forget(SDL_Renderer* renderer = nullptr);

  private:
    std::vector<Entry> entries_;
    SDL_Renderer* renderer_ = nullptr;
    ScaledCopyBudget* budget_ = nullptr;
    unsigned long long pixelSerial_ = 0;
    long long pixelsChanged_ = -kSettleFrames;  // frame
};

}  // namespace engine
