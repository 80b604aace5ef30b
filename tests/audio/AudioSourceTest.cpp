/*
 * Drives an AudioSource frame by frame and checks whether it counts as playing and how far into
 * its clip it is. The fixture adds a silent AudioSystem, so no device is needed and a sound
 * advances through Step. Run takes whole frames of 1/8 s and notes isPlaying after each, which
 * lets a test state the exact frame on which a sound ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SoundBytes.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "support/TempDir.h"

namespace {

// Frames of 1/8 s: binary fractions, so clip ends fall exactly on frame edges.
constexpr float kFrame = 0.125f;

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // At 8000 samples per second 0.25 s is 2000 samples, or two steps of kFrame; 1 s is eight
        // steps.
        shortClip = Clip("short", 0.25f);
        longClip = Clip("long", 1.0f);
        source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
        e.Step(kFrame);  // the source starts
    }
    std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
        TempDir::Write(dir.File(name + ".wav"),
                       sound_bytes::Wav(8000, 1, 16, static_cast<uint32_t>(seconds * 8000)));
        return engine::Resources::Load<engine::AudioClip>(name);
    }
    // isPlaying after each of `frames` frames.
    std::vector<bool> Run(int frames) {
        std::vector<bool> seen;
        for (int i = 0; i < frames; ++i) {
            e.Step(kFrame);
            seen.push_back(source->isPlaying());
        }
        return seen;
    }

    static engine::EngineSettings ReadingFrom(const TempDir& dir) {
        engine::EngineSettings settings;
        settings.resourcesRoot = dir.path().string();
        return settings;
    }
    // Order matters: dir must exist before e reads from it, and e before audio, which refers to a
    // module added to e.
    TempDir dir;
    engine::Engine e{ReadingFrom(dir)};
    engine::AudioSystem& audio = *e.Emplace<engine::AudioSystem>(true);
    std::shared_ptr<engine::AudioClip> shortClip, longClip;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthAndALoopKeepsPlaying) {
    source->clip = shortClip;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Frame one ends at 0.125 s, still inside the clip; frame two reaches 0.25 s, its end.
    EXPECT_EQ(Run(3), (std::vector<bool>{true, false, false}));

    source->loop = true;
    source->Play();
    EXPECT_EQ(Run(9), std::vector<bool>(9, true));
    EXPECT_FLOAT_EQ(source->time(), 0.125f);  // 9/8 s into a 1/4 s loop
}

TEST_F(AudioSourceTest, ANewClipOnTheSameSourceCutsTheOldOne) {
    source->clip = longClip;
    source->Play();
    Run(2);
    source->clip = shortClip;
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // The long clip would play on for half a second; the short one ends after a quarter.
    EXPECT_EQ(Run(3), (std::vector<bool>{true, false, false}));
}

TEST_F(AudioSourceTest, UnPauseGoesOnAndPlayAfterAPauseStartsOver) {
    source->clip = longClip;
    source->Play();
    Run(2);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Ten frames are 1.25 s, longer than the whole clip, yet the position stays at 0.25 s.
    EXPECT_EQ(Run(10), std::vector<bool>(10, false));
    EXPECT_FLOAT_EQ(source->time(), 0.25f);

    source->UnPause();
    Run(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.5f);

    source->Pause();
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // From 0 again the 1 s clip fills eight frames and ends on the eighth. Going on from 0.5 s
    // would have ended it on the fourth.
    EXPECT_EQ(Run(8), (std::vector<bool>{true, true, true, true, true, true, true, false}));
}

// playing and clipTime must have the same length, as the loop counts frames by playing alone.
struct DelayCase {
    const char* name;
    float delay;
    float timeScale;
    std::vector<bool> playing;  // after each frame, with the quarter-second clip
    std::vector<float> clipTime;
};

TEST_F(AudioSourceTest, DelaysWaitInScaledTimeAndClipsPlayInRealTime) {
    // With a delay of 0.25 s the first two frames are spent waiting, the third brings the clip to
    // 0.125 s and the fourth ends it, where time() goes back to 0. At time scale 0 a delay of
    // 0.125 s never runs out, while a clip already playing still ends on its second frame.
    const DelayCase cases[] = {
        {"negative plays at once", -1.0f, 1.0f, {true, false, false, false}, {0.125f, 0, 0, 0}},
        {"zero plays at once", 0.0f, 1.0f, {true, false, false, false}, {0.125f, 0, 0, 0}},
        {"positive waits, counting as playing", 0.25f, 1.0f, {true, true, true, false}, {0, 0, 0.125f, 0}},
        {"the wait stands still at time scale 0", 0.125f, 0.0f, {true, true, true, true}, {0, 0, 0, 0}},
        {"a playing clip goes on at time scale 0",
         -1.0f,
         0.0f,
         {true, false, false, false},
         {0.125f, 0, 0, 0}},
    };
    source->clip = shortClip;
    for (const DelayCase& c : cases) {
        engine::Time::SetTimeScale(c.timeScale);
        source->PlayDelayed(c.delay);
        std::vector<bool> playing;
        std::vector<float> times;
        for (size_t i = 0; i < c.playing.size(); ++i) {
            e.Step(kFrame);
            playing.push_back(source->isPlaying());
            times.push_back(source->time());
        }
        EXPECT_EQ(playing, c.playing) << c.name;
        EXPECT_EQ(times, c.clipTime) << c.name;
        // The case that waits at time scale 0 is still pending here, so it is stopped before the
        // next one begins.
        source->Stop();
    }
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysOnAwakeAgain) {
    source->clip = longClip;
    // Set after SetUp has already started the source, so only the later activation can set off the
    // sound.
    source->playOnAwake = true;
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
}

// A full-screen ad or the app in the background: the music stops where it is and goes on from
// there; what the game had paused itself stays paused, what waits for its delay waits on.
TEST_F(AudioSourceTest, ASuspendedWorldHoldsEverySoundWhereItIs) {
    source->clip = longClip;
    source->loop = true;
    source->Play();
    auto* paused = engine::GameObject::Create("Paused")->AddComponent<engine::AudioSource>();
    auto* waiting = engine::GameObject::Create("Waiting")->AddComponent<engine::AudioSource>();
    paused->clip = waiting->clip = shortClip;
    paused->Play();
    paused->Pause();
    waiting->PlayDelayed(0.75f);
    Run(2);
    engine::Debug::StartCapture();
    // Its address identifies who holds the world; the same one goes to Suspend and to Resume.
    int holder = 0;

    e.world().Suspend(&holder);
    EXPECT_EQ(Run(16), std::vector<bool>(16, true)) << "held, not stopped";
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    // Only source is counted: paused was already halted by the game and waiting has not begun to
    // sound.
    EXPECT_EQ(engine::Debug::CapturedCount("Audio paused: 1 sound"), 1);

    e.world().Resume(&holder);
    // For waiting, 0.25 s before and 0.25 s after the suspension make 0.5 of its 0.75 s; the 2 s
    // held in between do not count.
    Run(2);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    EXPECT_FALSE(paused->isPlaying());
    EXPECT_TRUE(waiting->isPlaying());
    EXPECT_FLOAT_EQ(waiting->time(), 0.0f) << "two thirds of its delay have passed, not more";
    EXPECT_EQ(engine::Debug::CapturedCount("Audio resumed: 1 sound"), 1);
    engine::Debug::StopCapture();
}

TEST_F(AudioSourceTest, FindAllSeesSourcesOfInactiveObjectsToo) {
    auto* hidden = engine::GameObject::Create("Hidden")->AddComponent<engine::AudioSource>();
    hidden->gameObject()->SetActive(false);
    std::vector<engine::AudioSource*> all;
    engine::AudioSource::FindAll(all);
    EXPECT_EQ(all, (std::vector<engine::AudioSource*>{source, hidden}));
}

TEST_F(AudioSourceTest, PlayingWithoutAClipSaysSo) {
    engine::Debug::StartCapture();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(engine::Debug::CapturedContains("AudioSource on \"Speaker\": no clip to play",
                                                engine::Debug::Level::Warning));
    engine::Debug::StopCapture();
}

}  // namespace
