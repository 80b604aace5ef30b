/*
 * Checks, through the process's own memory map, when the codec libraries are loaded, and how
 * videos fail when their module cannot be used. PlayTwice does the work for each test: it starts
 * two players one after the other and counts what they report. The loaded module and the list of
 * candidates belong to the process and not to one Engine, so the candidates are set before the
 * engine is built and put back at the end, and a test that finds the libraries already mapped
 * skips itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "VideoTestSupport.h"
#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/scene/Resources.h"
#include "engine/video/VideoModule.h"
#include "engine/video/VideoPlayer.h"
#include "support/TempDir.h"

using engine::VideoPlayer;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::EngineSettings ReadingAssets() {
    engine::EngineSettings settings;
    settings.resourcesRoot = MUNCHLANE_SOURCE_DIR "/assets";
    return settings;
}

// Linux lists the files mapped into the process in /proc/self/maps, so a library name found there
// means that the loader has brought it in.
bool CodecLibrariesMapped() {
    std::ifstream maps("/proc/self/maps");
    const std::string text((std::istreambuf_iterator<char>(maps)), {});
    return text.find("libavcodec") != std::string::npos;
}

// The module stays loaded for the rest of a process: these tests need one of their own, as
// ctest gives each test.
#define SKIP_IF_LOADED_BEFORE() \
    if (CodecLibrariesMapped()) GTEST_SKIP() << "an earlier test in this process loaded the video module"

// reason holds the last message only; a second error overwrites the first.
struct Played {
    int prepared = 0, errors = 0;
    std::string reason;
};

// Two players in turn, each asked to play the small sample for half a second.
Played PlayTwice(engine::Engine& e) {
    Played p;
    for (int i = 0; i < 2; ++i) {
        auto* player = engine::GameObject::Create("Video")->AddComponent<VideoPlayer>();
        player->url = video_samples::kSmall;
        player->prepareCompleted.AddListener([&](VideoPlayer&) { ++p.prepared; });
        player->errorReceived.AddListener([&](VideoPlayer&, const std::string& why) {
            ++p.errors;
            p.reason = why;
        });
        player->Play();
        // Half a second is 30 frames, and it passes before the next player is made, so the second
        // one meets whatever state the first left behind.
        e.RunFor(0.5, kFrame);
    }
    return p;
}

TEST(VideoModule, TheCodecLibrariesLoadOnlyWhenAVideoFirstPlays) {
    // GTEST_SKIP returns from the function it stands in, which is why this is a macro used in the
    // test body and not a helper function.
    SKIP_IF_LOADED_BEFORE();
    engine::Engine e{ReadingAssets()};
    // A whole frame runs first, so the check below covers the engine's start and a frame without
    // video.
    e.Step(kFrame);
    EXPECT_FALSE(CodecLibrariesMapped()) << "FFmpeg is mapped before any video played";
    const Played p = PlayTwice(e);
    EXPECT_EQ(p.prepared, 2);
    EXPECT_EQ(p.errors, 0) << p.reason;
    EXPECT_TRUE(CodecLibrariesMapped());
}

struct BrokenModule {
    const char* name;
    std::string (*file)(const TempDir&);
    const char* says;  // what the reason names
};

class BrokenModuleTest : public ::testing::TestWithParam<BrokenModule> {};

TEST_P(BrokenModuleTest, EveryVideoFailsWithOneLineAndTheGameGoesOn) {
    SKIP_IF_LOADED_BEFORE();
    TempDir dir;
    const std::string file = GetParam().file(dir);
    engine::VideoModule::SetCandidates({file});
    engine::Debug::StartCapture();
    engine::Engine e{ReadingAssets()};
    const Played p = PlayTwice(e);
    engine::Debug::StopCapture();
    EXPECT_EQ(p.prepared, 0);
    EXPECT_EQ(p.errors, 2);
    EXPECT_NE(p.reason.find(GetParam().says), std::string::npos) << p.reason;
    EXPECT_NE(p.reason.find(file), std::string::npos) << p.reason;
    // One error line for each video that does not play, naming its file and the reason.
    EXPECT_EQ(engine::Debug::ErrorCount(), 2);
    int naming = 0;
    // p.reason comes from the second player, so a count of 2 also shows that the first one failed
    // with the same text.
    for (const auto& line : engine::Debug::Captured())
        naming += line.text.find(p.reason) != std::string::npos;
    EXPECT_EQ(naming, 2);
    EXPECT_FALSE(CodecLibrariesMapped());
    engine::VideoModule::SetCandidates({MUNCHLANE_VIDEO_MODULE});  // for the tests after this one
}

INSTANTIATE_TEST_SUITE_P(
    Modules, BrokenModuleTest,
    ::testing::Values(BrokenModule{"missing", [](const TempDir& d) { return d.File("munchlane-video.so"); },
                                   "no video module"},
                      BrokenModule{"not_a_library",
                                   [](const TempDir& d) {
                                       TempDir::Write(d.File("munchlane-video.so"), "not an ELF file");
                                       return d.File("munchlane-video.so");
                                   },
                                   "cannot load the video module"},
                      BrokenModule{"foreign_library",
                                   [](const TempDir&) { return std::string(STUB_VIDEO_MODULE_FOREIGN); },
                                   "is not one of ours"},
                      BrokenModule{"other_version",
                                   [](const TempDir&) { return std::string(STUB_VIDEO_MODULE_OTHER_ABI); },
                                   "is version 999"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
