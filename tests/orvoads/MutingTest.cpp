/*
 * Checks that a full-screen ad turns playing game sounds down to zero and that closing it brings
 * back their earlier volumes. The tests add looping sources through Sounds, show a picture ad
 * directly on the view, and compare volumes before and after FullScreenClose. Which sources are
 * muted is settled when the ad starts, so sounds are added and given a frame first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/video/VideoPlayer.h"
#include "orvoads/OrvoAdsUI.h"
#include "tests/orvoads/AdsWorld.h"

namespace {

// Game sounds of a few kinds beside the ad view.
struct Sounds {
    // Play comes before SetEnabled and SetActive, so a source can be started and then disabled or
    // deactivated, as the last two rows of the muting table need.
    engine::AudioSource* Add(AdsWorld&, const char* name, float volume, bool play, bool enabled = true,
                             bool active = true) {
        auto* object = engine::GameObject::Create(name);
        auto* source = object->AddComponent<engine::AudioSource>();
        source->clip = engine::Resources::Load<engine::AudioClip>("sounds/music_loop");
        // A looping clip cannot run out during a test; a source that had stopped would no longer
        // count as playing.
        source->loop = true;
        source->volume = volume;
        if (play) source->Play();
        source->SetEnabled(enabled);
        object->SetActive(active);
        return source;
    }
};

std::shared_ptr<engine::Texture2D> Picture() { return std::make_shared<engine::Texture2D>(8, 8); }

TEST(AdMuting, AFullScreenAdMutesPlayingGameSoundsAndTheCloseRestoresThem) {
    struct Case {
        const char* name;
        bool play, enabled, active;
        float during;  // volume while the ad shows
    };
    // A source is muted only if it plays, is enabled and sits on an active object; failing one of
    // these leaves it at 0.7.
    const Case cases[] = {{"playing", true, true, true, 0.0f},
                          {"not playing", false, true, true, 0.7f},
                          {"disabled", true, false, true, 0.7f},
                          {"on an inactive object", true, true, false, 0.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        OrvoAdsUI& v = w.Start();
        Sounds s;
        engine::AudioSource* source = s.Add(w, "Game", 0.7f, c.play, c.enabled, c.active);
        w.Frames(1);
        v.PlayFullScreenImage(Picture(), 5, 3);
        // No frame runs in between: muting happens inside the play call, and restoring inside the
        // close.
        EXPECT_FLOAT_EQ(source->volume, c.during);
        v.FullScreenClose(false);
        EXPECT_FLOAT_EQ(source->volume, 0.7f);
        EXPECT_EQ(v.mutedSourceCount(), 0u);
    }
}

TEST(AdMuting, VolumesComeBackAsTheyWereBeforeTheFirstAd) {
    AdsWorld w;
    OrvoAdsUI& v = w.Start();
    Sounds s;
    engine::AudioSource* music = s.Add(w, "Music", 0.6f, true);
    w.Frames(1);
    v.PlayFullScreenImage(Picture(), 5, 3);
    v.isReward = true;
    // The music is already at 0 here. Saving volumes afresh would replace the stored 0.6 with 0
    // and leave it silent after the close.
    v.PlayFullScreenImage(Picture(), 5, 3);  // replaced before it closed: a second pause
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    // A sound that starts during the ad keeps its volume, then and after.
    engine::AudioSource* late = s.Add(w, "Late", 0.4f, true);
    w.Seconds(1.0f);
    EXPECT_FLOAT_EQ(late->volume, 0.4f);
    // The close must not write to a source it did not mute, so this change made during the ad has
    // to survive.
    late->volume = 0.3f;
    v.FullScreenClose(false);
    EXPECT_FLOAT_EQ(music->volume, 0.6f);
    EXPECT_FLOAT_EQ(late->volume, 0.3f);
    v.ResumeGameAudio();  // nothing paused: nothing happens
    EXPECT_FLOAT_EQ(music->volume, 0.6f);
}

TEST(AdMuting, AMutedSourceDestroyedBeforeTheCloseIsLeftAlone) {
    AdsWorld w;
    OrvoAdsUI& v = w.Start();
    Sounds s;
    engine::AudioSource* gone = s.Add(w, "Gone", 0.5f, true);
    engine::AudioSource* kept = s.Add(w, "Kept", 0.8f, true);
    w.Frames(1);
    v.PlayFullScreenImage(Picture(), 5, 3);
    EXPECT_EQ(v.mutedSourceCount(), 2u);
    // The source is still on the muted list when it is destroyed; the close has to pass over it
    // and still restore the other one.
    engine::Destroy(gone->gameObject());
    w.Frames(1);  // destroyed at the end of the frame
    v.FullScreenClose(false);
    EXPECT_FLOAT_EQ(kept->volume, 0.8f);
}

TEST(AdMuting, OnThePhoneTheAdSoundHasASourceOfItsOwnThatIsNeverMuted) {
    AdsWorld w({720, 1280}, engine::RuntimePlatform::Android);
    OrvoAdsUI& v = w.Start();
    ASSERT_NE(v.audioFull(), nullptr);
    EXPECT_EQ(v.fullScreenVideoPlayer->targetAudioSource.get(), v.audioFull());
    v.audioFull()->clip = engine::Resources::Load<engine::AudioClip>("sounds/music_loop");
    v.audioFull()->loop = true;
    v.PlayFullScreenImage(Picture(), 5, 3);
    v.audioFull()->Play();
    // The ad's own source is playing when this second ad starts, the moment at which it could be
    // taken for a game sound and muted.
    v.PlayFullScreenImage(Picture(), 5, 3);
    EXPECT_FLOAT_EQ(v.audioFull()->volume, 1.0f);
}

}  // namespace
