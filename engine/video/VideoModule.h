#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/video/VideoCodec.h"

namespace engine {

// Finds and loads the video module (munchlane-video.so) the first time a codec is asked
// for, and keeps it loaded. A start that plays no video never loads it, nor the codec
// libraries behind it. The first file among the candidates that exists is the one tried.
class VideoModule {
  public:
    static constexpr const char* kFileName = "munchlane-video.so";

    // Where the module may be, in order; set before the first video plays.
    static void SetCandidates(std::vector<std::string> files);
    // A new codec, or null with the reason (the same reason every time: a module that is
    // missing, will not load or is of another version is tried once).
    static std::unique_ptr<VideoCodec> NewCodec(std::string& error);
};

}  // namespace engine
