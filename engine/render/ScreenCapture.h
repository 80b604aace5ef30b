#pragma once
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// Screenshots of the last drawn frame, optionally enlarged by a whole factor (smoothly).
class ScreenCapture {
  public:
    // Writes a PNG file; false, with a log line, when there is no frame or the file cannot
    // be written.
    static bool CaptureScreenshot(const std::string& file, int superSize = 1);
    // A new texture with the frame; the caller destroys it when done (DestroyTexture).
    static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture(int superSize = 1);
};

}  // namespace engine
