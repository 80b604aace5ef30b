/*
 * Turns the bytes of image files into textures and sprites for Resources. Registered loaders pass
 * the bytes to DecodeImage, which reads only the header of a PNG and decodes other formats fully;
 * the sprite loader then wraps the whole texture in a Sprite.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <typeindex>

#include "engine/scene/Resources.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, glm::vec4 rect, glm::vec2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    // Zero, negative and NaN all fail the comparison and give 100, so the scale stays positive.
    s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return s;
}

namespace {

// The size of a PNG from its header, without decoding it.
bool PngSize(const std::string& bytes, int& width, int& height) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
    // 33 bytes are the 8-byte signature and the complete IHDR chunk. The length 16 is passed
    // explicitly because the constant contains zero bytes, which would end a C string early.
    if (bytes.size() < 33 || bytes.compare(0, 16, kSignature, 16) != 0) return false;
    const auto be32 = [&](size_t at) {
        std::uint32_t v = 0;
        // The cast keeps bytes from 0x80 up from being sign-extended over the higher bits. Bytes
        // 00 00 04 00 give 1024.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const std::uint32_t w = be32(16), h = be32(20);
    constexpr std::uint32_t kLargest = 16384;
    // A size out of range is not an error here: DecodeImage falls through to SDL_image.
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) return false;
    width = static_cast<int>(w), height = static_cast<int>(h);
    return true;
}

// A PNG waits to be decoded until its pixels are needed; other images decode now. Decoding
// needs no renderer, so it is safe on the loader's worker thread; the upload happens at the
// first draw.
Parsed<std::shared_ptr<Texture2D>> DecodeImage(std::string bytes) {
    int width = 0, height = 0;
    if (PngSize(bytes, width, height)) return std::make_shared<Texture2D>(std::move(bytes), width, height);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) return ParseError{std::string("not a readable image: ") + IMG_GetError()};
    return std::make_shared<Texture2D>(surface);
}

const std::vector<std::string> kImageExtensions{".png", ".jpg", ".jpeg"};

// The flag exists only so that its initialiser runs the registrations during static
// initialisation.
[[maybe_unused]] const bool kImageLoaders = [] {
    Resources::RegisterLoader(
        typeid(Sprite),
        {kImageExtensions, [](const std::string&, std::string bytes) -> Parsed<std::shared_ptr<Asset>> {
             auto texture = DecodeImage(std::move(bytes));
             if (!texture) return texture.error();
             const glm::vec4 rect{0.0f, 0.0f, float(texture.value()->width()),
                                  float(texture.value()->height())};
             return std::shared_ptr<Asset>(Sprite::Create(texture.value(), rect, {0.5f, 0.5f}));
         }});
    auto textureLoader = [](const std::string&, std::string bytes) -> Parsed<std::shared_ptr<Asset>> {
        return DecodeImage(std::move(bytes));
    };
    Resources::RegisterLoader(typeid(Texture2D), {kImageExtensions, textureLoader});
    Resources::RegisterLoader(typeid(Texture), {kImageExtensions, textureLoader});
    return true;
}();

}  // namespace
}  // namespace engine
