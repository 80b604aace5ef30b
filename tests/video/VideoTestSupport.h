#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

// The sample videos and what their pictures hold (see tools/make_videos.sh).
namespace video_samples {

constexpr const char* kSmall = "videos/bars_small.mp4";  // 320x180, 3 s, 30 fps, 440 Hz tone
constexpr double kLength = 3.0;
// The eight bars over the top two thirds, left to right.
extern const engine::Color kBars[8];
extern const engine::Color kStrip;  // the strip under the bars
// The square crosses the strip once per pass: its left edge at (width - side) * t / 3.

std::string SamplePath(const char* relative);
// A pixel of the texture, x from the left and y from the top, as fractions of its size.
engine::Color PixelAt(const engine::Texture& texture, float fx, float fyFromTop);
// Channels within tolerance: the samples went through lossy compression and 4:2:0 colour.
bool Close(engine::Color a, engine::Color b, float tolerance = 0.12f);

}  // namespace video_samples
