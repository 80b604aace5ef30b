/*
 * Copies the frame RenderSystem holds into a new surface, which a Texture2D then owns; the file
 * variant saves that texture as a PNG and lets it go at once.
 */
#include "engine/render/ScreenCapture.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/RenderSystem.h"

namespace engine {

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture(int superSize) {
    RenderSystem* rs = RenderSystem::Current();
    SDL_Surface* frame = rs ? rs->frame() : nullptr;
    if (!frame) {
        Debug::LogError("screenshot: nothing is drawn (no renderer)");
        return nullptr;
    }
    // Other factors are clamped: 0 gives 1 and 20 gives 8. An 800x600 frame at factor 2 becomes
    // 1600x1200.
    const int factor = std::clamp(superSize, 1, 8);
    SDL_Surface* copy =
        SDL_CreateRGBSurfaceWithFormat(0, frame->w * factor, frame->h * factor, 32, frame->format->format);
    if (!copy) {
        Debug::LogError(std::string("screenshot: ") + SDL_GetError());
        return nullptr;
    }
    // With blending on, the frame's alpha would be mixed into the new surface instead of copied.
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    const int rc = factor == 1 ? SDL_BlitSurface(frame, nullptr, copy, nullptr)
                               : SDL_SoftStretchLinear(frame, nullptr, copy, nullptr);
    if (rc != 0) Debug::LogError(std::string("screenshot: ") + SDL_GetError());
    return std::make_shared<Texture2D>(copy);
}

bool ScreenCapture::CaptureScreenshot(const std::string& file, int superSize) {
    auto texture = CaptureScreenshotAsTexture(superSize);
    const bool ok = texture && texture->SaveToPNG(file);
    DestroyTexture(texture);
    return ok;
}

}  // namespace engine
