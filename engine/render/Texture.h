#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Asset.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

// Pixels that can be drawn: a CPU-side RGBA surface, uploaded to the renderer when drawn.
class Texture : public Asset {
  public:
    Texture();
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    int width() const;
    int height() const;
    SDL_Surface* surface() const { return surface_; }
    // The renderer-side copy, (re)made after Apply or a renderer change.
    SDL_Texture* GetOrUpload(SDL_Renderer* renderer);
    // Marks the pixels changed: the next draw uploads them again.
    void Apply() { ++version_; }
    // Drops every texture's renderer-side copy made for this renderer (before it goes away).
    static void ForgetUploads(SDL_Renderer* renderer);

  protected:
    SDL_Surface* surface_ = nullptr;  // owned, RGBA32
    SDL_Texture* uploaded_ = nullptr;
    SDL_Renderer* uploadedFor_ = nullptr;
    unsigned version_ = 1, uploadedVersion_ = 0;
};

// A texture the game creates, reads from the screen, edits, encodes or loads (PNG/JPEG).
class Texture2D final : public Texture {
  public:
    Texture2D(int width, int height);
    explicit Texture2D(SDL_Surface* adopt);  // takes ownership; converts to RGBA32

    Color GetPixel(int x, int y) const;  // origin bottom-left, as the screen
    void SetPixel(int x, int y, Color c);
    // Copies a rectangle of the last drawn frame into this texture at (destX, destY).
    void ReadPixels(int x, int y, int w, int h, int destX, int destY);
    std::vector<std::uint8_t> EncodeToPNG() const;
    bool SaveToPNG(const std::string& file) const;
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
