#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <typeindex>

#include "engine/scene/Resources.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, glm::vec4 rect, glm::vec2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return s;
}

namespace {

// Decoding needs no renderer, so it is safe on the loader's worker thread; the upload
// happens at the first draw.
std::shared_ptr<Texture2D> DecodeImage(const std::string& bytes, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        error = std::string("not a readable image: ") + IMG_GetError();
        return nullptr;
    }
    return std::make_shared<Texture2D>(surface);
}

const std::vector<std::string> kImageExtensions{".png", ".jpg", ".jpeg"};

[[maybe_unused]] const bool kImageLoaders = [] {
    Resources::RegisterLoader(
        typeid(Sprite),
        {kImageExtensions,
         [](const std::string&, std::string bytes, std::string& error) -> std::shared_ptr<Asset> {
             auto texture = DecodeImage(bytes, error);
             if (!texture) return nullptr;
             const glm::vec4 rect{0.0f, 0.0f, float(texture->width()), float(texture->height())};
             return Sprite::Create(texture, rect, {0.5f, 0.5f});
         }});
    auto textureLoader = [](const std::string&, std::string bytes,
                            std::string& error) -> std::shared_ptr<Asset> {
        return DecodeImage(bytes, error);
    };
    Resources::RegisterLoader(typeid(Texture2D), {kImageExtensions, textureLoader});
    Resources::RegisterLoader(typeid(Texture), {kImageExtensions, textureLoader});
    return true;
}();

}  // namespace
}  // namespace engine
