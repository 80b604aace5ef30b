/*
 * Checks how a sound file becomes a clip and what the audio system does with and without a device.
 * Tests write small files into a temporary directory, load them through Resources and compare the
 * lengths with known values. Others pick an SDL driver through environment variables, which must
 * be set before the AudioSystem is created, and run frames while the device opens on another
 * thread. The log is captured around each test, so messages can be checked as well.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "SoundBytes.h"
#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/scene/Resources.h"
#include "support/TempDir.h"

namespace {

class AudioClipTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Debug::StartCapture(); }
    void TearDown() override { engine::Debug::StopCapture(); }
    std::shared_ptr<engine::AudioClip> Load(const std::string& file, const std::string& bytes) {
        TempDir::Write(dir.File(file), bytes);
        // The clip is asked for by its name without the extension: a.wav is loaded as a. Files in
        // one test therefore need different stems.
        return engine::Resources::Load<engine::AudioClip>(file.substr(0, file.find('.')));
    }
    static engine::EngineSettings ReadingFrom(const TempDir& dir) {
        engine::EngineSettings settings;
        settings.resourcesRoot = dir.path().string();
        return settings;
    }
    // Declared before e, because e reads its resources from this directory and must be built after
    // it and destroyed before it.
    TempDir dir;
    engine::Engine e{ReadingFrom(dir)};
};

struct LengthCase {
    const char* name;
    const char* file;
    std::string bytes;
    float seconds;
};

TEST_F(AudioClipTest, LengthComesFromTheFileHeaderWithoutAMixer) {
    // Expected seconds are frames over rate: 4000 / 8000 = 0.5 for mono16, 2756 / 11025 for mono8.
    // Opus counts 48000 per second and its pre-skip is taken off: (48312 - 312) / 48000 = 1.
    const LengthCase cases[] = {
        {"mono16", "a.wav", sound_bytes::Wav(8000, 1, 16, 4000), 0.5f},
        {"stereo16", "b.wav", sound_bytes::Wav(22050, 2, 16, 22050 * 2), 2.0f},
        {"mono8", "c.wav", sound_bytes::Wav(11025, 1, 8, 2756), 2756.0f / 11025.0f},
        {"odd chunk before the data", "d.wav", sound_bytes::Wav(8000, 1, 16, 2000, true), 0.25f},
        {"vorbis", "e.ogg", sound_bytes::OggVorbis(44100, 44100 * 3), 3.0f},
        {"opus less its pre-skip", "f.ogg", sound_bytes::OggOpus(312, 48000 + 312), 1.0f},
    };
    ASSERT_FALSE(engine::AudioBackend::isOpen());
    for (const LengthCase& c : cases) {
        auto clip = Load(c.file, c.bytes);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_NEAR(clip->length(), c.seconds, 1e-5) << c.name;
        EXPECT_EQ(clip->chunk(), nullptr) << c.name;
    }
}

TEST_F(AudioClipTest, UnreadableFilesGiveNoClipAndANamedError) {
    const std::string wav = sound_bytes::Wav(8000, 1, 16, 100);
    // The first 36 bytes of the WAV hold the 12-byte RIFF start and the 24-byte fmt chunk, so the
    // cut falls just before the data chunk. The last case is a page with one 10-byte packet (0x0a)
    // whose codec is neither Vorbis nor Opus. seconds is not read here.
    const LengthCase cases[] = {
        {"text", "t1.wav", "hello, not a sound", 0},
        {"wav without data", "t2.wav", wav.substr(0, 36), 0},
        {"ogg of another codec", "t3.ogg",
         "OggS" + std::string(22, '\0') + std::string(1, '\1') + "\x0a" + "\x80theora...", 0},
    };
    for (const LengthCase& c : cases) {
        EXPECT_EQ(Load(c.file, c.bytes), nullptr) << c.name;
        EXPECT_TRUE(engine::Debug::CapturedContains(std::string("cannot load \"") + dir.File(c.file),
                                                    engine::Debug::Level::Error))
            << c.name;
    }
}

TEST_F(AudioClipTest, TheDummyDriverAndHeadlessRunsStaySilent) {
    for (bool silent : {true, false}) {
        engine::AudioSystem audio(silent);  // ctest runs under SDL_AUDIODRIVER=dummy
        EXPECT_FALSE(audio.hasDevice());
        EXPECT_FALSE(engine::AudioBackend::isOpen());
    }
}

// Sets an environment variable for one scope.
class EnvOverride {
  public:
    EnvOverride(const char* name, const std::string& value) : name_(name) {
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) previous_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvOverride() {
        if (previous_)
            setenv(name_, previous_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive this object; the callers pass literals.
    const char* name_;
    // Empty when the variable was not set, so that the destructor removes it instead of leaving an
    // empty value.
    std::optional<std::string> previous_;
};

// The disk driver is a real device that writes its output to a file: clips decode through
// the mixer, and the decoded length matches the one the header gives.
TEST_F(AudioClipTest, AnOpenMixerDecodesClipsToTheLengthTheHeaderGives) {
    EnvOverride driver("SDL_AUDIODRIVER", "disk");
    EnvOverride output("SDL_DISKAUDIOFILE", dir.File("out.raw"));
    {
        // The block ends the AudioSystem before the isOpen check below and before the two
        // variables are restored.
        engine::AudioSystem audio;
        // The device opens on another thread; without this wait the clip could be loaded first and
        // have no chunk yet.
        audio.WaitForDevice();
        if (!audio.hasDevice()) GTEST_SKIP() << "this SDL build has no disk audio driver";
        auto clip = Load("tone.wav", sound_bytes::Wav(22050, 1, 16, 11025));
        ASSERT_NE(clip, nullptr);
        EXPECT_NE(clip->chunk(), nullptr);
        EXPECT_NEAR(clip->length(), 0.5f, 1e-3);

        // Sources drive the mixer's channels with the same state as in silence.
        auto* speaker = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
        speaker->clip = clip;
        speaker->volume = 0.5f;
        speaker->Play();
        // Two steps of 0.25 s add up to the whole 0.5 s clip. No frame runs between Pause and
        // UnPause, so the pause costs no time.
        e.Step(0.25f);
        EXPECT_TRUE(speaker->isPlaying());
        speaker->Pause();
        speaker->UnPause();
        e.Step(0.25f);
        EXPECT_FALSE(speaker->isPlaying());

        engine::Resources::SetRoot(MUNCHLANE_SOURCE_DIR "/assets");
        auto music = engine::Resources::Load<engine::AudioClip>("sounds/music_loop");
        ASSERT_NE(music, nullptr);
        ASSERT_NE(music->chunk(), nullptr);
        std::string error;
        const auto headerLength = engine::AudioFileInfo::Length(
            TempDir::Read(MUNCHLANE_SOURCE_DIR "/assets/sounds/music_loop.ogg"), error);
        ASSERT_TRUE(headerLength) << error;
        EXPECT_GT(*headerLength, 0.5f);
        EXPECT_NEAR(music->length(), *headerLength, 0.01f);
    }
    EXPECT_FALSE(engine::AudioBackend::isOpen());
}

// The device opens off the frame thread: the first frames never wait for it. A sound begun
// before it is up (its clip loaded then, too) sounds once a frame takes the device up.
TEST_F(AudioClipTest, ASoundBegunBeforeTheDeviceIsUpSoundsOnceItIs) {
    EnvOverride driver("SDL_AUDIODRIVER", "disk");
    EnvOverride output("SDL_DISKAUDIOFILE", dir.File("out.raw"));
    // Hides the fixture's e, so that the engine stepped here is the one that owns the AudioSystem.
    engine::Engine e{ReadingFrom(dir)};
    auto* audio = e.Emplace<engine::AudioSystem>(false);
    auto clip = Load("tone.wav", sound_bytes::Wav(22050, 1, 16, 22050));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->chunk(), nullptr) << "decoded before the device was taken up";
    auto* speaker = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    speaker->clip = clip;
    // The clip lasts 1 s but the wait below can step up to 300 / 60 = 5 s, so without the loop it
    // could end before the device is up.
    speaker->loop = true;
    speaker->Play();
    // Waiting on the opener thread: nothing to step but wall time.
    for (int i = 0; i < 300 && !audio->hasDevice(); ++i) {
        e.Step(1.0f / 60.0f);
        if (!audio->hasDevice()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!audio->hasDevice()) GTEST_SKIP() << "this SDL build has no disk audio driver";
    EXPECT_NE(clip->chunk(), nullptr) << "the playing clip decodes when the device comes up";
    EXPECT_TRUE(speaker->isPlaying());
    std::string written;
    // Polls for about 2 s at most until the file holds a non-zero byte, since zero bytes are
    // silence.
    for (int i = 0; i < 200 && written.find_first_not_of('\0') == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        written = TempDir::Read(dir.File("out.raw"));
    }
    EXPECT_NE(written.find_first_not_of('\0'), std::string::npos) << "the device played only silence";
}

TEST_F(AudioClipTest, AMissingDeviceIsLoggedOnceAndTheGamePlaysSilently) {
    EnvOverride driver("SDL_AUDIODRIVER", "no_such_driver");
    engine::Engine e{ReadingFrom(dir)};
    auto* audio = e.Emplace<engine::AudioSystem>(false);
    auto clip = Load("tone.wav", sound_bytes::Wav(22050, 1, 16, 22050));
    auto* speaker = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    speaker->clip = clip;
    speaker->Play();
    audio->WaitForDevice();
    // 30 frames make 0.5 s of the 1 s clip; the later step of 0.6 s takes it to 1.1 s, past its
    // end.
    for (int i = 0; i < 30; ++i) e.Step(1.0f / 60.0f);
    EXPECT_FALSE(audio->hasDevice());
    int said = 0;
    for (const auto& line : engine::Debug::Captured())
        said += line.text.rfind("Audio: no audio device, playing silently (", 0) == 0;
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(speaker->isPlaying()) << "the silent backend keeps the sound's timing";
    e.Step(0.6f);
    EXPECT_FALSE(speaker->isPlaying());
}

// A sound server that takes the connection and never answers: the client waits for it for many
// seconds. Neither the frames nor the end of the run may wait with it.
TEST_F(AudioClipTest, ASoundServerThatNeverAnswersHoldsNeitherTheFramesNorTheExit) {
    const std::string path = dir.File("pulse.sock");
    const int server = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly shorter, so that a zero byte from the zeroed struct still ends the path.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Nothing calls accept: the kernel completes the connection from the backlog, and the client
    // then waits for an answer that does not come.
    ASSERT_EQ(listen(server, 8), 0);
    EnvOverride driver("SDL_AUDIODRIVER", "pulseaudio");
    EnvOverride pulse("PULSE_SERVER", "unix:" + path);
    {
        // Ends with the block while the server still listens, so its destruction has to cope with
        // the unanswered connection.
        engine::Engine e;
        auto* audio = e.Emplace<engine::AudioSystem>(false);
        for (int i = 0; i < 10; ++i) e.Step(1.0f / 60.0f);
        if (engine::Debug::CapturedContains("Audio: no audio device", engine::Debug::Level::Warning))
            GTEST_SKIP() << "this SDL build has no sound server client";
        EXPECT_FALSE(audio->hasDevice());
    }
    EXPECT_TRUE(engine::Debug::CapturedContains("Audio: still looking for the device; not waiting for it"));
    close(server);
}

}  // namespace
