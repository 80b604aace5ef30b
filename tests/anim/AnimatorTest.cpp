/*
 * Drives a real Engine frame by frame and checks what animation clips do to objects: which events
 * fire and in what order, when states start, stop and restart, and which sprites, colours and
 * positions result. Make builds an object with an EventLog and an Animator, the tests step the
 * engine with chosen frame times, and the log's calls show what the animator invoked. Most clips
 * come from tests/data/anim; the table test at the end parses clips straight from strings and
 * needs no engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EventLog.h"
#include "engine/Engine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"

namespace {

using Calls = std::vector<std::string>;

class AnimatorTest : public ::testing::Test {
  protected:
    // Resource names such as "tests/data/anim/events" are resolved from the source tree, so the
    // tests don't depend on the working directory.
    void SetUp() override { engine::Resources::SetRoot(MUNCHLANE_SOURCE_DIR); }

    static std::shared_ptr<engine::AnimationClip> Clip(const std::string& name) {
        return engine::Resources::Load<engine::AnimationClip>("tests/data/anim/" + name);
    }
    // An object with an animator over the named clips and an event log; the animator is
    // enabled last, so its default state starts once everything is in place.
    engine::Animator* Make(std::vector<std::string> clips, std::string defaultState = {}) {
        // The warnings checked further down quote this object name.
        engine::GameObject* o = engine::GameObject::Create("Anim");
        log = o->AddComponent<EventLog>();
        auto* a = o->AddComponent<engine::Animator>();
        // Adding the component leaves it enabled, so it is switched off until the clips and the
        // default state are set.
        a->SetEnabled(false);
        for (const std::string& c : clips) a->clips.push_back(Clip(c));
        a->defaultState = std::move(defaultState);
        a->SetEnabled(true);
        e.Step(0.0f);  // Start runs; no time passes
        return a;
    }
    // Steps until at least `seconds` have passed: 1.0 s in steps of 0.3 gives four frames, 1.2 s
    // in all. The small margin keeps rounding in the running sum from adding a frame when dt
    // divides the time evenly.
    void StepFor(float seconds, float dt) {
        for (float t = 0.0f; t < seconds - 1e-6f; t += dt) e.Step(dt);
    }

    engine::Engine e;
    // Points to the log of the object made last; a test that calls Make twice must save the
    // earlier one first.
    EventLog* log = nullptr;
};

struct StepCase {
    const char* name;
    float dt;
};

// The clip is 0.5 s long. Steps of 0.3 s pass its end between 0.3 and 0.6, steps of 0.25 s land on
// it exactly, and 1/60 s meets the events one by one; the calls must be the same in all three
// cases.
TEST_F(AnimatorTest, EachEventFiresOncePerPlayWhateverTheFrameStep) {
    const StepCase cases[] = {
        {"small steps", 1.0f / 60.0f},
        {"steps that jump over events and past the end", 0.3f},
        {"steps that land on the end", 0.25f},
    };
    for (const StepCase& c : cases) {
        engine::Animator* a = Make({"events"});
        for (int play = 0; play < 2; ++play) {
            // Without this the second play would be compared with the calls of both plays.
            log->calls.clear();
            a->Play("events");
            StepFor(1.0f, c.dt);
            EXPECT_EQ(log->calls, (Calls{"Hit", "Note:almost", "Count:3"})) << c.name << ", play " << play;
            EXPECT_FALSE(a->isPlaying()) << c.name;
            // A clip that doesn't loop stops at its length; the time beyond the end is not added.
            EXPECT_FLOAT_EQ(a->stateTime(), 0.5f) << c.name;
        }
        engine::Destroy(a->gameObject());
    }
}

// A lap takes 0.25 s, so six frames of 0.125 s make three. The seventh call is the Hit at the
// start of the fourth lap, due as soon as the time lands on the wrap.
TEST_F(AnimatorTest, ALoopFiresItsEventsOnEveryLap) {
    engine::Animator* a = Make({"laps"});
    StepFor(0.75f, 0.125f);  // three laps; the last ends exactly on the wrap
    EXPECT_EQ(log->calls, (Calls{"Hit", "Count:1", "Hit", "Count:1", "Hit", "Count:1", "Hit"}));
    EXPECT_TRUE(a->isPlaying());
}

// Guards against a loop that walks through laps one at a time: at this length a single frame would
// keep it busy for millions of rounds.
TEST_F(AnimatorTest, ALoopFarShorterThanAFrameWrapsAtOnce) {
    std::string error;
    auto tiny = engine::AnimationClip::Parse(
        R"(<clip name="tiny" length="1e-10" loop="true"><event time="0" function="Hit"/></clip>)",
        "anims/tiny.xml", error);
    ASSERT_NE(tiny, nullptr) << error;
    engine::Animator* a = Make({});
    a->clips.push_back(tiny);
    a->Play("tiny");
    // Drops whatever starting the clip logged, so the count below covers just the two long frames.
    log->calls.clear();
    e.Step(1.0f / 60);  // 1.6e8 laps in one frame
    e.Step(1000.0f);
    EXPECT_TRUE(a->isPlaying());
    // The wrapped time must still lie inside the clip, from 0 up to but not including its length.
    EXPECT_GE(a->stateTime(), 0.0f);
    EXPECT_LT(a->stateTime(), 1e-10f);
    EXPECT_FALSE(log->calls.empty());
    // Two frames with at most 65 calls for each, although the second one spans about 1e13 laps.
    EXPECT_LE(log->calls.size(), 2u * 65u) << "a bounded number of laps per frame";
}

// The handler changes the animator while the animator is still working through the frame's events.
// Leaving must cut off the rest, whether it plays another state or disables the component.
TEST_F(AnimatorTest, AnEventThatLeavesTheStateEndsTheFramesEvents) {
    // One 0.3 s frame passes both events; the second belongs to a state that was left.
    for (const std::string leaveTo : {"idle", ""}) {
        engine::Animator* a = Make({"chain", "idle"}, "chain");
        log->leaveTo = leaveTo;
        e.Step(0.3f);
        EXPECT_EQ(log->calls, (Calls{"Leave"})) << "leave to \"" << leaveTo << "\"";
        // An empty leaveTo disables the animator, which keeps its current state; otherwise the new
        // state has taken over.
        EXPECT_EQ(a->currentState(), leaveTo.empty() ? "chain" : "idle");
        engine::Destroy(a->gameObject());
    }
}

TEST_F(AnimatorTest, EnablingRestartsTheDefaultState) {
    engine::Animator* a = Make({"chain", "events"}, "events");
    EXPECT_EQ(a->currentState(), "events");
    e.Step(0.2f);
    EXPECT_EQ(log->calls, (Calls{"Hit"}));

    a->SetEnabled(false);
    e.Step(0.2f);  // a disabled animator stands still
    EXPECT_FLOAT_EQ(a->stateTime(), 0.2f);
    // With the object inactive, enabling the component doesn't start it yet, and "chain" is played
    // in the meantime. Activating the object then restarts the default state, which replaces
    // "chain".
    a->gameObject()->SetActive(false);
    a->SetEnabled(true);
    a->Play("chain");
    a->gameObject()->SetActive(true);
    EXPECT_EQ(a->currentState(), "events");
    EXPECT_FLOAT_EQ(a->stateTime(), 0.0f);
    e.Step(0.2f);
    // The second Hit shows that the time went back to zero: had it continued from 0.2 s, the event
    // would already lie behind it.
    EXPECT_EQ(log->calls, (Calls{"Hit", "Hit"}));

    engine::Animator* plain = Make({"chain", "events"});
    EXPECT_EQ(plain->currentState(), "chain");  // no default named: the first clip
}

// Make adds the log before the animator, the second object has them the other way round. In both,
// a state played during a frame must stand at time 0 when that frame ends, so the outcome doesn't
// hang on which component updates first.
TEST_F(AnimatorTest, AStatePlayedInAFrameStartsOnTheNextWhateverTheUpdateOrder) {
    engine::Animator* logFirst = Make({"chain", "events"}, "chain");  // the log updates before the animator
    EventLog* early = log;
    engine::GameObject* o = engine::GameObject::Create("Late");
    auto* animatorFirst = o->AddComponent<engine::Animator>();
    animatorFirst->clips = logFirst->clips;
    EventLog* late = o->AddComponent<EventLog>();
    e.Step(0.0f);

    // EventLog plays this on its next update and then clears it, so the state is requested once.
    early->playOnUpdate = late->playOnUpdate = "events";
    e.Step(0.1f);
    // Would read 0.1 if the frame that played the state also advanced it.
    EXPECT_FLOAT_EQ(logFirst->stateTime(), 0.0f);
    EXPECT_FLOAT_EQ(animatorFirst->stateTime(), 0.0f);
    e.Step(0.1f);
    EXPECT_EQ(early->calls, (Calls{"Hit"}));
    EXPECT_EQ(late->calls, (Calls{"Hit"}));
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsTheAnimation) {
    engine::Animator* a = Make({"events"});
    e.Step(0.05f);
    engine::Time::SetTimeScale(0.0f);
    // Four frames run, yet the scaled time they bring is zero.
    StepFor(1.0f, 0.25f);
    EXPECT_FLOAT_EQ(a->stateTime(), 0.05f);
    EXPECT_TRUE(log->calls.empty());
    engine::Time::SetTimeScale(1.0f);
    // 0.05 s from before the pause plus 0.05 s now reaches the Hit, so the pause neither lost nor
    // added time.
    e.Step(0.05f);
    EXPECT_EQ(log->calls, (Calls{"Hit"}));
}

// Sprite names now and after each frame of 1/16 s, for a renderer or a UI image.
template <class Target>
std::vector<std::string> FramesSeen(engine::Engine& e, Target* target) {
    // The first entry is the sprite before a frame has run, so eight frames give nine names.
    std::vector<std::string> seen{target->sprite ? target->sprite->path : "none"};
    for (int i = 0; i < 8; ++i) {
        e.Step(0.0625f);
        seen.push_back(target->sprite ? target->sprite->path : "none");
    }
    return seen;
}

// Entry i belongs to i/16 s: burst_2 comes in at 2/16 = 0.125 s, burst_3 at 4/16 = 0.25 s and
// stays through 0.5 s.
TEST_F(AnimatorTest, SpriteFramesSwitchAtTheirTimesAndTheLastOneHolds) {
    const std::string b = "assets/sprites/game/burst_";
    const std::vector<std::string> expected{b + "1", b + "1", b + "2", b + "2", b + "3",
                                            b + "3", b + "3", b + "3", b + "3"};
    {
        // Made without clips, so that the renderer is in place before "frames" starts to play.
        engine::Animator* a = Make({});
        auto* renderer = a->gameObject()->AddComponent<engine::SpriteRenderer>();
        a->clips.push_back(Clip("frames"));
        a->Play("frames");
        EXPECT_EQ(FramesSeen(e, renderer), expected) << "sprite renderer";
        // The same clip also drives scale and colour; these are the values they hold at the end.
        EXPECT_FLOAT_EQ(a->transform()->localScale.x, 2.0f);
        EXPECT_FLOAT_EQ(renderer->color.a, 0.0f);
    }
    {
        engine::Animator* a = Make({});
        auto* image = a->gameObject()->AddComponent<engine::ui::Image>();
        a->clips.push_back(Clip("frames"));
        a->Play("frames");
        EXPECT_EQ(FramesSeen(e, image), expected) << "UI image";
        EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    }
}

// At 0.25 s the position is (0.5, 1), half of the (1, 2) that the panel below reaches at 0.5 s.
TEST_F(AnimatorTest, KeysBetweenFramesAreLinear) {
    engine::Animator* a = Make({"idle"});
    StepFor(0.25f, 0.125f);
    const engine::Transform* t = a->transform();
    EXPECT_NEAR(t->localPosition.x, 0.5f, 1e-5);
    EXPECT_NEAR(t->localPosition.y, 1.0f, 1e-5);
    EXPECT_NEAR(t->localEulerAngles().z, 22.5f, 1e-3);

    engine::GameObject* ui = engine::GameObject::Create("Panel");
    // With a rect the clip's position goes to anchoredPosition, and localPosition must stay
    // untouched.
    ui->transform().hasRect = true;
    auto* moved = ui->AddComponent<engine::Animator>();
    moved->clips.push_back(Clip("idle"));
    moved->Play("idle");
    e.Step(0.0f);
    StepFor(0.5f, 0.125f);
    EXPECT_EQ(ui->transform().rect.anchoredPosition, glm::vec2(1.0f, 2.0f));
    EXPECT_EQ(ui->transform().localPosition, glm::vec3(0.0f));
}

TEST_F(AnimatorTest, UnknownStatesAndReceiversAreLogged) {
    // Capture starts before the object is made, so warnings from its setup are caught too.
    engine::Debug::StartCapture();
    engine::Animator* a = Make({"events"});
    a->Play("nope");
    // An unknown name is reported and the running state carries on.
    EXPECT_EQ(a->currentState(), "events");
    EXPECT_TRUE(engine::Debug::CapturedContains("Animator on \"Anim\": no state \"nope\"",
                                                engine::Debug::Level::Warning));
    // Takes away the one component that has "Hit", so the event finds no receiver when its time
    // comes.
    engine::Destroy(log);
    e.Step(0.0f);
    StepFor(0.25f, 0.125f);
    EXPECT_TRUE(engine::Debug::CapturedContains(
        "Animator on \"Anim\": no component has \"Hit\" for the event of \"events\"",
        engine::Debug::Level::Warning));
    engine::Debug::StopCapture();
}

// A row with an empty error must parse and have the given length; for the others the error text
// has to contain the given part and the length is ignored.
struct ParseCase {
    const char* name;
    const char* xml;
    const char* error;  // empty: parses
    float length;
};

TEST(AnimationClipParse, ReadsClipsAndNamesWhatIsWrong) {
    const ParseCase cases[] = {
        {"length from the last key or event",
         R"(<clip><key time="0.2" scale="1 1 1"/><event time="0.7" function="F"/></clip>)", "", 0.7f},
        {"events past the end fire at the end",
         R"(<clip length="0.5"><event time="0.9" function="F"/></clip>)", "", 0.5f},
        {"not XML", "<clip", "not XML", 0},
        {"another root", "<scene/>", "the root element is not <clip>", 0},
        {"key without a time", R"(<clip><key scale="1 1 1"/></clip>)", "needs a time of 0 or more", 0},
        {"short vector", R"(<clip><key time="0" position="1 2"/></clip>)", "position needs three numbers", 0},
        {"bad colour", R"(<clip><key time="0" color="blue"/></clip>)", "unreadable color \"blue\"", 0},
        {"event without a function", R"(<clip><event time="0"/></clip>)", "names no function", 0},
        {"unknown element", R"(<clip><sound time="0"/></clip>)", "unknown element <sound>", 0},
        {"time not a number", R"(<clip><key time="nan" scale="1 1 1"/></clip>)", "needs a time of 0 or more",
         0},
        {"time in hexadecimal", R"(<clip><event time="0x10" function="F"/></clip>)",
         "needs a time of 0 or more", 0},
        {"zero length", R"(<clip length="0" loop="true"/>)", "is not a positive number of seconds", 0},
        {"negative length", R"(<clip length="-1"/>)", "is not a positive number of seconds", 0},
        {"length not a number", R"(<clip length="nan" loop="true"/>)", "is not a positive number of seconds",
         0},
        {"endless length", R"(<clip length="inf"/>)", "is not a positive number of seconds", 0},
        {"length beyond a float", R"(<clip length="1e400"/>)", "is not a positive number of seconds", 0},
        {"length that is zero as a float", R"(<clip length="1e-50" loop="true"/>)",
         "is not a positive number", 0},
    };
    for (const ParseCase& c : cases) {
        std::string error;
        auto clip = engine::AnimationClip::Parse(c.xml, "anims/walk.xml", error);
        if (*c.error == '\0') {
            ASSERT_NE(clip, nullptr) << c.name << ": " << error;
            // The clip gets its name from the file name without folder and extension, as the XML
            // names none.
            EXPECT_EQ(clip->name, "walk") << c.name;
            EXPECT_FLOAT_EQ(clip->length, c.length) << c.name;
            // Holds for both rows that parse: the event at 0.7 s sets the length itself, and the
            // one at 0.9 s is moved back to the end at 0.5 s.
            EXPECT_FLOAT_EQ(clip->events.back().time, c.length) << c.name;
        } else {
            EXPECT_EQ(clip, nullptr) << c.name;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        }
    }
}

}  // namespace
