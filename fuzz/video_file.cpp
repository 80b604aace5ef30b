// Video files from outside (downloaded ad creatives): opened and played through to the end,
// with every frame converted, never crashing or hanging whatever the bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoModule.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::VideoModule::SetCandidates({MUNCHLANE_VIDEO_MODULE});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string file = "/tmp/munchlane-fuzz-video-" + std::to_string(getpid()) + ".mp4";
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    engine::VideoDecoder::Settings settings;
    settings.file = file;
    settings.size = {64, 36};
    engine::VideoDecoder decoder(settings);
    decoder.WaitUntilOpened();
    if (decoder.status() != engine::VideoDecoder::Status::Ready) return 0;
    // A bounded walk along the time line: 30 s at most, whatever the file claims.
    std::uint64_t sum = 0;
    for (double clock = 0.0; clock < 30.0 && !decoder.Finished(clock); clock += 1.0 / 30.0)
        decoder.TakeDue(clock, true, [&](const engine::VideoDecoder::Frame& frame) { sum += frame.rgba[0]; });
    return static_cast<int>(sum & 0);
}
