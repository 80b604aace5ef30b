#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/ScaledCopies.h"
#include "engine/scene/Asset.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

// Pixels that can be drawn: a CPU-side RGBA surface, uploaded to the renderer when drawn.
// The upload is in the frame's pixel format (kDrawPixelFormat), which keeps SDL's copies on
// its fast paths, and notes whether the pixels are all opaque or all one colour, which lets
// the renderer copy without blending or fill a rectangle instead.
class Texture : public Asset {
  public:
    static constexpr std::uint32_t kDrawPixelFormat = 0x16362004u;  // SDL_PIXELFORMAT_ARGB8888
    // Pictures at least this big once decoded keep their file, to decode again when needed.
    static constexpr std::size_t kKeepFileFromBytes = 4u << 20;

    Texture();
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    int width() const;
    int height() const;
    SDL_Surface* surface() const { return Pixels(); }
    // The renderer-side copy, (re)made after Apply or a renderer change.
    SDL_Texture* GetOrUpload(SDL_Renderer* renderer);
    // Marks the pixels changed: the next draw uploads them again.
    void Apply();
    // Differs between any two textures, and changes with Apply: names these pixels.
    unsigned long long serial() const { return serial_; }
    // What these pixels are: every one opaque; every one the same (solidColor). Read from
    // the pixels once per change.
    bool opaque() const { return Coverage().opaque; }
    bool solid() const { return Coverage().solid; }
    Color solidColor() const { return Coverage().color; }
    // The copy of these pixels made for `key` (see ScaledCopies), or none: the first time a
    // key is asked for, or when the budget has no room even after letting go of copies not
    // drawn in `frame`.
    ScaledCopies::Copy GetOrScale(SDL_Renderer* renderer, const ScaledCopies::Key& key,
                                  ScaledCopyBudget& budget, long long frame);
    // Lets go of the least recently drawn scaled copies (none drawn in `frame`) until `room`
    // more bytes fit in the budget; false if they cannot.
    static bool MakeRoom(SDL_Renderer* renderer, ScaledCopyBudget& budget, std::size_t room, long long frame);
    // Drops every texture's renderer-side copies made for this renderer (before it goes away).
    static void ForgetUploads(SDL_Renderer* renderer);

  protected:
    struct Covered {
        bool opaque = false, solid = false;
        Color color;
        unsigned version = 0;  // of the pixels it describes
    };
    const Covered& Coverage() const;
    // The pixels, decoded now if they are still encoded.
    SDL_Surface* Pixels() const;

    mutable SDL_Surface* surface_ = nullptr;  // owned, RGBA32; null while still encoded
    mutable std::string encoded_;             // the image file: not decoded yet, or kept (big)
    int encodedWidth_ = 0, encodedHeight_ = 0;
    SDL_Texture* uploaded_ = nullptr;
    SDL_Renderer* uploadedFor_ = nullptr;
    unsigned version_ = 1, uploadedVersion_ = 0;
    unsigned long long serial_;
    ScaledCopies scaled_;
    mutable Covered covered_;
};

// A texture the game creates, reads from the screen, edits, encodes or loads (PNG/JPEG).
class Texture2D final : public Texture {
  public:
    Texture2D(int width, int height);
    explicit Texture2D(SDL_Surface* adopt);  // takes ownership; converts to RGBA32
    // An image file of a known size, decoded when its pixels are first needed (most of a
    // scene's pictures are not drawn in its first frame).
    Texture2D(std::string encoded, int width, int height);

    Color GetPixel(int x, int y) const;  // origin bottom-left, as the screen
    void SetPixel(int x, int y, Color c);
    // Copies a rectangle of the last drawn frame into this texture at (destX, destY).
    void ReadPixels(int x, int y, int w, int h, int destX, int destY);
    std::vector<std::uint8_t> EncodeToPNG() const;
    bool SaveToPNG(const std::string& file) const;

  private:
    void KeepEdits();
};

// A texture that something renders into (video frames), drawn like any other; opaque black
// until the first frame.
class RenderTexture final : public Texture {
  public:
    RenderTexture(int width, int height);
    // Replaces the pixels with a frame of RGBA32 rows (stride in bytes).
    void Upload(const std::uint8_t* rgba, int stride);
};

// Destroys a texture made for a screenshot: frees its pixels now.
void DestroyTexture(std::shared_ptr<Texture2D>& texture);

}  // namespace engine
