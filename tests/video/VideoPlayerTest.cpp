/*
 * Plays sample videos through a VideoPlayer in a running engine and checks its events, clock,
 * picture and sound. The fixture gives each test a player and counters for three of its events; a
 * test sets its options, calls Play or Prepare, steps the engine in fixed frames and looks at the
 * result. The square moving across the strip serves as a second clock: where it stands tells which
 * picture was uploaded, independently of time().
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "VideoTestSupport.h"
#include "engine/Engine.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "engine/video/VideoPlayer.h"
#include "support/TempDir.h"

using engine::Color;
using engine::VideoPlayer;
using namespace video_samples;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The engine is a member, so it exists before SetUp creates the game object and is destroyed after
// TearDown has stopped the capture.
class VideoPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Resources::SetRoot(MUNCHLANE_SOURCE_DIR "/assets");
        engine::Debug::StartCapture();
        player = engine::GameObject::Create("Video")->AddComponent<VideoPlayer>();
        player->url = kSmall;
        player->prepareCompleted.AddListener([this](VideoPlayer&) { ++prepared; });
        player->loopPointReached.AddListener([this](VideoPlayer&) { ++loops; });
        player->errorReceived.AddListener([this](VideoPlayer&, const std::string&) { ++errors; });
        e.Step(kFrame);
    }
    void TearDown() override { engine::Debug::StopCapture(); }
    void Run(double seconds) { e.RunFor(seconds, kFrame); }
    // The moving square's colour at a fraction of the strip's width.
    Color Square(float fx) const { return PixelAt(*player->targetTexture, fx, 0.83f); }

    engine::Engine e;
    VideoPlayer* player = nullptr;
    int prepared = 0, loops = 0, errors = 0;
};

TEST_F(VideoPlayerTest, PreparedIsRaisedOnTheFrameThreadAtTheStartOfTheNextFrame) {
    std::thread::id raisedOn;
    long long raisedInFrame = -1;
    player->prepareCompleted.AddListener([&](VideoPlayer& p) {
        raisedOn = std::this_thread::get_id();
        raisedInFrame = engine::Time::frameCount();
        EXPECT_TRUE(p.isPrepared());
    });
    player->Prepare();
    EXPECT_FALSE(player->isPrepared());
    EXPECT_EQ(prepared, 0) << "never from inside Prepare";
    // Read before the step: the event has to come within the very next frame, not one later.
    const long long next = engine::Time::frameCount() + 1;
    e.Step(kFrame);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(raisedOn, std::this_thread::get_id());
    EXPECT_EQ(raisedInFrame, next);
    EXPECT_NEAR(player->length(), kLength, 0.05);
    ASSERT_NE(player->targetTexture, nullptr);
    EXPECT_EQ(player->targetTexture->width(), 320);
    EXPECT_EQ(player->targetTexture->height(), 180);
    EXPECT_FALSE(player->isPlaying());
    Run(0.5);
    EXPECT_EQ(prepared, 1) << "raised once";
    // Asking a prepared player again (the same ad twice) is answered again, next frame.
    player->Prepare();
    EXPECT_EQ(prepared, 1);
    e.Step(kFrame);
    EXPECT_EQ(prepared, 2);
    EXPECT_EQ(engine::Debug::ErrorCount(), 0);
}

TEST_F(VideoPlayerTest, ARenderTextureIsOpaqueBlackUntilTheFirstFrame) {
    player->targetTexture = std::make_shared<engine::RenderTexture>(8, 8);
    EXPECT_EQ(PixelAt(*player->targetTexture, 0.5f, 0.5f), Color::Black());
    player->Prepare();
    e.Step(kFrame);
    EXPECT_TRUE(player->isPrepared());
    EXPECT_EQ(PixelAt(*player->targetTexture, 0.5f, 0.5f), Color::Black()) << "prepared, not playing";
}

// The first frame, converted to RGBA at the target's size: every colour bar, and the square
// at the left end of the strip.
class FirstFrameTest : public VideoPlayerTest, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(FirstFrameTest, ShowsTheColourBarsInTheRenderTexture) {
    const glm::ivec2 size = GetParam();
    // A size of 0 leaves the target null, and the player then makes its own at the video's
    // 320x180.
    if (size.x > 0) player->targetTexture = std::make_shared<engine::RenderTexture>(size.x, size.y);
    player->Play();
    e.Step(kFrame);
    ASSERT_TRUE(player->isPlaying());
    const auto& texture = *player->targetTexture;
    EXPECT_EQ(texture.width(), size.x > 0 ? size.x : 320);
    // Each bar is sampled at its centre, away from blurred edges: in a texture 320 wide, bar 0 is
    // read at x = 20 and bar 7 at x = 300.
    for (int bar = 0; bar < 8; ++bar)
        EXPECT_TRUE(Close(PixelAt(texture, (bar + 0.5f) / 8.0f, 0.3f), kBars[bar])) << "bar " << bar;
    // At time 0 the square spans 0 to 45 of 320 pixels, so 0.05 (x = 16) is on it and 0.9 is bare
    // strip.
    EXPECT_TRUE(Close(Square(0.05f), Color::White()));
    EXPECT_TRUE(Close(Square(0.9f), kStrip));
}

// 200x200 has another shape than the 16:9 video. Kept in proportion, the picture would be about
// 112 rows high and end near row 156, so finding the strip near row 166 shows that it is stretched
// to fill the target.
INSTANTIATE_TEST_SUITE_P(Sizes, FirstFrameTest,
                         ::testing::Values(glm::ivec2(0, 0), glm::ivec2(160, 90), glm::ivec2(200, 200)),
                         [](const auto& info) {
                             return info.param.x
                                        ? std::to_string(info.param.x) + "x" + std::to_string(info.param.y)
                                        : std::string("own_size");
                         });

TEST_F(VideoPlayerTest, FramesFollowGameTimeAndPauseHoldsThem) {
    player->Play();
    Run(1.5);
    // The frame that prepares the video does not advance it, so time() may lag by one frame; 1/60
    // s = 0.017 fits in the 0.02 allowed.
    EXPECT_NEAR(player->time(), 1.5, 0.02);
    // Half way through, the square's left edge is at (320 - 45) / 2: it covers the middle.
    EXPECT_TRUE(Close(Square(0.5f), Color::White()));
    EXPECT_TRUE(Close(Square(0.05f), kStrip));
    player->Pause();
    Run(1.0);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(player->time(), 1.5, 0.02);
    EXPECT_TRUE(Close(Square(0.5f), Color::White()));
    // Play after Pause carries on from 1.5 s. At 2.5 s the square's left edge is at 275 * 2.5 / 3
    // = 229, so it covers 0.8 of the width (x = 256).
    player->Play();
    Run(1.0);
    EXPECT_NEAR(player->time(), 2.5, 0.02);
    EXPECT_TRUE(Close(Square(0.5f), kStrip));
    EXPECT_TRUE(Close(Square(0.8f), Color::White()));
}

// At 30 pictures a second a frame of 0.25 s spans seven or eight pictures. Showing them one by one
// would leave the square near the left end after five frames; it reaches 0.36 only if the player
// jumps to the picture that is due.
TEST_F(VideoPlayerTest, LongFramesDropWhatTheyCannotShow) {
    player->Play();
    // A quarter of a second a frame; the first frame is the one the video is prepared in.
    for (int i = 0; i < 5; ++i) e.Step(0.25f);
    EXPECT_NEAR(player->time(), 1.0, 0.02);
    EXPECT_TRUE(player->isPlaying());
    // (320 - 45) * 1 / 3 = 92 .. 137: the square covers 0.36 of the width.
    EXPECT_TRUE(Close(Square(0.36f), Color::White()));
    EXPECT_TRUE(Close(Square(0.25f), kStrip));
}

TEST_F(VideoPlayerTest, WithoutLoopingPlayingEndsAfterOnePass) {
    player->Play();
    Run(2.9);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(loops, 0);
    Run(0.3);
    EXPECT_FALSE(player->isPlaying());
    // The event marks the end of a pass, so it is raised once even with looping off.
    EXPECT_EQ(loops, 1);
    EXPECT_NEAR(player->time(), kLength, 0.05);
    EXPECT_TRUE(Close(Square(0.95f), Color::White())) << "the last frame stays";
    player->Play();  // again from the start
    e.Step(kFrame);
    e.Step(kFrame);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(prepared, 2);
    EXPECT_TRUE(Close(Square(0.05f), Color::White()));
}

TEST_F(VideoPlayerTest, LoopingStartsEachPassAgainAndRaisesTheLoopPoint) {
    player->isLooping = true;
    player->Play();
    Run(3.5);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(loops, 1);
    // time() counts within the pass: 3.5 s of play is 0.5 s into the second one.
    EXPECT_NEAR(player->time(), 0.5, 0.05);
    // (320 - 45) * 0.5 / 3 = 46 .. 91: the square is back near the left end.
    EXPECT_TRUE(Close(Square(0.2f), Color::White()));
    Run(3.0);
    EXPECT_EQ(loops, 2);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoPlayerTest, StopRewindsAndReleasesTheFile) {
    player->Play();
    Run(1.5);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->isPrepared());
    EXPECT_EQ(player->time(), 0.0);
    Run(1.0);
    // The texture keeps the picture of 1.5 s, where the square covers the middle; Stop neither
    // clears it nor counts as reaching the loop point.
    EXPECT_TRUE(Close(Square(0.5f), Color::White())) << "a stopped player uploads nothing";
    EXPECT_EQ(loops, 0);
    player->Play();
    e.Step(kFrame);
    EXPECT_EQ(prepared, 2);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(Close(Square(0.05f), Color::White()));
}

TEST_F(VideoPlayerTest, SoundGoesToTheTargetAudioSource) {
    auto* source = player->gameObject()->AddComponent<engine::AudioSource>();
    player->audioOutputMode = engine::VideoAudioOutputMode::AudioSource;
    player->targetAudioSource = source;
    player->Play();
    Run(0.25);
    auto stream = player->audioStream();
    ASSERT_NE(stream, nullptr);
    // The player itself puts its stream into the source as the clip and starts it; the test does
    // neither. Stop has to undo both.
    EXPECT_EQ(source->clip, stream);
    EXPECT_TRUE(source->isPlaying());
    // The tone, resampled to the stream's format: 440 sign changes a second, both ways.
    const int frames = stream->sampleRate() / 10;
    // Samples are interleaved: a tenth of a second at 48000 Hz in stereo would be 4800 frames but
    // 9600 values, and Read is given the number of values.
    std::vector<std::int16_t> pcm(static_cast<size_t>(frames) * stream->channels());
    ASSERT_EQ(stream->Read(pcm.data(), pcm.size()), pcm.size());
    int crossings = 0, peak = 0;
    for (int i = 1; i < frames; ++i) {
        const int a = pcm[(i - 1) * stream->channels()], b = pcm[i * stream->channels()];
        crossings += (a < 0) != (b < 0);
        peak = std::max(peak, std::abs(b));
    }
    // A 440 Hz tone crosses zero 880 times a second, so 88 times in a tenth; the peak rules out
    // faint noise that happens to cross as often.
    EXPECT_NEAR(crossings, 88, 4);
    EXPECT_GT(peak, 3000);
    player->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip, nullptr);
}

struct BadFile {
    const char* name;
    std::string (*make)(const TempDir& dir);  // returns the URL
};

// The stream is a temporary that closes at the end of its statement, so the file is complete
// before its path is handed to a player. Binary mode keeps the bytes as given.
std::string Write(const TempDir& dir, const char* name, const std::string& bytes) {
    std::ofstream(dir.File(name), std::ios::binary) << bytes;
    return dir.File(name);
}

class UnplayableTest : public VideoPlayerTest, public ::testing::WithParamInterface<BadFile> {};

// Half a second gives the player 30 frames, so a single error shows that it gives up after the
// first failure and does not try again every frame.
TEST_P(UnplayableTest, LogsOneLineNamingItAndNeverPrepares) {
    TempDir dir;
    player->url = GetParam().make(dir);
    player->Play();
    Run(0.5);
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(engine::Debug::ErrorCount(), 1);
    std::string named = player->url;
    if (named.rfind("file://", 0) == 0) named.erase(0, 7);
    int naming = 0;
    for (const auto& line : engine::Debug::Captured())
        naming += line.text.find("\"" + named + "\"") != std::string::npos;
    EXPECT_EQ(naming, 1) << named;
    EXPECT_EQ(player->targetTexture, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnplayableTest,
    ::testing::Values(
        BadFile{"missing", [](const TempDir& d) { return d.File("nothing_here.mp4"); }},
        BadFile{"missing_file_url", [](const TempDir& d) { return "file://" + d.File("gone.mp4"); }},
        BadFile{"garbage", [](const TempDir& d) { return Write(d, "garbage.mp4", std::string(5000, 'x')); }},
        BadFile{"empty", [](const TempDir& d) { return Write(d, "empty.mp4", ""); }},
        BadFile{"damaged_header",
                [](const TempDir& d) {
                    std::ifstream in(SamplePath(kSmall), std::ios::binary);
                    std::string bytes((std::istreambuf_iterator<char>(in)), {});
                    for (size_t i = 0; i < 64; ++i) bytes[i] = static_cast<char>(0xA5);
                    return Write(d, "damaged_header.mp4", bytes);
                }},
        BadFile{"sound_only",
                [](const TempDir&) {
                    return std::string(MUNCHLANE_SOURCE_DIR) + "/tests/data/video/tone_only.m4a";
                }},
        BadFile{
            "container_not_allowed",
            [](const TempDir&) { return std::string(MUNCHLANE_SOURCE_DIR) + "/assets/sounds/click.wav"; }},
        // A playlist would make the player open what it lists: other files, or the network.
        BadFile{"playlist",
                [](const TempDir& d) {
                    // The listed file is one that plays, so the failure has to come from the
                    // playlist itself.
                    return Write(d, "list.m3u8",
                                 "#EXTM3U\n#EXT-X-TARGETDURATION:3\n#EXTINF:3.0,\n" + SamplePath(kSmall) +
                                     "\n#EXT-X-ENDLIST\n");
                }},
        // A pipe would block the decoder (and a deterministic frame) for ever.
        BadFile{"pipe",
                [](const TempDir& d) {
                    mkfifo(d.File("pipe.mp4").c_str(), 0600);
                    return d.File("pipe.mp4");
                }},
        BadFile{"folder", [](const TempDir& d) { return d.path().string(); }},
        BadFile{"remote", [](const TempDir&) { return std::string("http://127.0.0.1:9/ad.mp4"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A file cut off or spoilt after its index: it prepares, plays what it can and ends there.
class BrokenStreamTest : public VideoPlayerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BrokenStreamTest, EndsAsIfFinished) {
    TempDir dir;
    std::ifstream in(SamplePath(kSmall), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Compared by content; a parameter other than cut_in_half takes the second branch. That one
    // overwrites every 7th byte of the middle third with the low byte of i * 31: in a file of 3000
    // bytes, offsets 1000, 1007 and so on below 2000, with 0x18 written at 1000.
    const bool cut = std::string(GetParam()) == "cut_in_half";
    if (cut)
        bytes.resize(bytes.size() / 2);
    else
        for (size_t i = bytes.size() / 3; i < bytes.size() * 2 / 3; i += 7)
            bytes[i] = static_cast<char>(i * 31);
    player->url = Write(dir, "broken.mp4", bytes);
    player->Play();
    // Half of the file holds about 1.5 s of pictures, so it must be over by 2.2 s, while the
    // spoilt one may still be running. After 4.2 s in all, both must have ended.
    Run(2.2);
    if (cut) {
        EXPECT_FALSE(player->isPlaying()) << "about half of the pictures are there";
    }
    Run(2.0);
    EXPECT_EQ(prepared, 1);
    EXPECT_FALSE(player->isPlaying());
    // A stream that breaks off is reported as the normal end of a pass, not as an error.
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(errors, 0);
}

INSTANTIATE_TEST_SUITE_P(Damage, BrokenStreamTest, ::testing::Values("cut_in_half", "spoilt_middle"));

}  // namespace
