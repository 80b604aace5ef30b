/*
 * Checks that state reached through static calls (clocks, input, random numbers, caches, game
 * singletons) belongs to the current engine and not to the process. The first two tests build
 * engines one after another and one inside another, and compare what each sees. The last works on
 * Services alone: a Scope makes a container current, Get makes an object on first request, and
 * destructors record their order through g_gone, which has to point at a live vector whenever one
 * of those objects dies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/EnabledList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/text/TextCache.h"
#include "engine/text/TextStyle.h"
#include "game/DataModel.h"
#include "localization/Localization.h"
#include "orvoads/OrvoAdsIconPosition.h"
#include "orvoads/OrvoAdsMgr.h"
#include "support/TempDir.h"

namespace {

using Sprites = engine::EnabledList<engine::SpriteRenderer>;

// Two engines given the same dir share a data folder, so what the first one saved to disk could be
// read by the second.
engine::EngineSettings In(const TempDir& dir) {
    engine::EngineSettings settings;
    settings.application.dataDir = dir.File("data");
    settings.application.openUrlsForReal = false;
    settings.resourcesRoot = dir.path().string();
    return settings;
}

// Whatever the first Engine did to the clocks, the input, the enabled lists, the caches and
// the game's singletons goes with it: the second starts as the first did.
TEST(RunState, ASecondEngineStartsAsTheFirstDidWithNothingResetByHand) {
    TempDir dir;
    TempDir::Write(dir.File("note.txt"), "hello");
    // Weak, so that the test itself does not keep the asset alive past its engine.
    std::weak_ptr<engine::TextAsset> firstNote;
    int firstDraw = 0;
    {
        engine::Engine first(In(dir));
        // Drawn before SetRunSeed, from the generator's starting state. The wide range, up to 2^30
        // = 1073741824, makes an equal draw by chance very unlikely.
        firstDraw = engine::Random::Range(0, 1 << 30);
        engine::Time::SetTimeScale(0.5f);
        engine::GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
        engine::Input::FeedPointerDown({10.0f, 10.0f});
        engine::Input::FeedKey(engine::KeyCode::M, true);
        for (int i = 0; i < 5; ++i) first.Step(0.1f);
        ASSERT_GT(engine::Time::time(), 0.0);
        ASSERT_TRUE(engine::Input::GetMouseButton());
        ASSERT_TRUE(engine::Input::GetKey(engine::KeyCode::M));
        ASSERT_EQ(Sprites::entries().size(), 1u);
        engine::TextCache::Get("Munch", engine::TextStyle{});
        firstNote = engine::Resources::Load<engine::TextAsset>("note");
        ASSERT_FALSE(firstNote.expired());
        DataModel::Instance()._curScore = 9;
        DataModel::Instance()._gameTimes = 4;
        engine::PlayerPrefs::SetInt("maxScore", 7);  // never saved
        engine::Random::SetRunSeed(5u);
        Localization::Instance();
        OrvoAdsMgr::Instance().ShowIcon(OrvoAdsIconPosition::Left);
        engine::Application::Quit();
    }
    EXPECT_TRUE(firstNote.expired()) << "the first Engine's resources went with it";

    engine::Engine second(In(dir));
    EXPECT_EQ(engine::Time::time(), 0.0);
    EXPECT_EQ(engine::Time::realtimeSinceStartup(), 0.0);
    EXPECT_EQ(engine::Time::frameCount(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::Input::GetMouseButton());
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::M));
    EXPECT_TRUE(Sprites::entries().empty());
    EXPECT_EQ(engine::TextCache::size(), 0u);
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_FALSE(engine::Random::runSeed());
    // Has to be the second engine's first draw, as firstDraw was the first one's; a draw added
    // above would shift the sequence and break the match.
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), firstDraw) << "the generator starts from its seed";
    EXPECT_FALSE(Localization::HasInstance());
    EXPECT_FALSE(OrvoAdsMgr::Instance().waitingIcon());
    // The first engine set 7 but did not save it, so the shared data folder has no value and the
    // default of -1 comes back.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("maxScore", -1), -1);
    EXPECT_EQ(DataModel::Instance().curScore(), 0);
    EXPECT_EQ(DataModel::Instance().gameTimes(), 0);
    second.Step(0.1f);
    EXPECT_EQ(engine::Time::frameCount(), 1);
}

// An Engine made while another runs is current until it goes; the first is current again
// after, with its own state as it left it.
TEST(RunState, AnInnerEngineLeavesTheOuterOnesStateAsItWas) {
    engine::Engine outer;
    engine::Time::SetTimeScale(0.25f);
    outer.Step(0.1f);
    {
        engine::Engine inner;
        EXPECT_EQ(engine::Engine::Current(), &inner);
        EXPECT_EQ(engine::World::Current(), &inner.world());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(engine::Time::frameCount(), 0);
        // Unlike the outer 0.25, so a value leaking out would show below.
        engine::Time::SetTimeScale(2.0f);
    }
    EXPECT_EQ(engine::Engine::Current(), &outer);
    EXPECT_EQ(engine::World::Current(), &outer.world());
    EXPECT_EQ(engine::Time::timeScale(), 0.25f);
    EXPECT_EQ(engine::Time::frameCount(), 1);
}

// The order objects of the run state are destroyed in: the newest first, so that an object
// made while another was being made (which it needs) goes before it.
std::vector<std::string>* g_gone = nullptr;

struct Log {
    std::vector<std::string> lines;
};
struct Needed {
    ~Needed() { g_gone->push_back("needed"); }
};
// The constructor asks for Needed, so Needed is complete first and counts as the older of the two:
// it is destroyed after this one.
struct Needing {
    Needing() { engine::Services::Current().Get<Needed>(); }
    ~Needing() { g_gone->push_back("needing"); }
};
struct Later {
    ~Later() {
        g_gone->push_back("later");
        // Reaching for one that is already gone makes it anew, and that goes too.
        engine::Services::Current().Get<Needed>();
    }
};

TEST(RunState, ServicesGoNewestFirstAndWhatADestructorReachesForGoesToo) {
    std::vector<std::string> gone;
    // Set before any service exists, since the destructors write through it.
    g_gone = &gone;
    {
        engine::Services services;
        engine::Services::Scope current(services);
        engine::Services::Current().Get<Later>();
        engine::Services::Current().Get<Needing>();
        EXPECT_NE(services.Find<Needed>(), nullptr);
        EXPECT_EQ(&services.Get<Needing>(), services.Find<Needing>()) << "made once";
        services.Drop<Later>();
        EXPECT_EQ(services.Find<Later>(), nullptr);
        EXPECT_EQ(gone, (std::vector<std::string>{"later"})) << "Needed was there still";
        services.Get<Later>();
    }
    // The first "later" comes from Drop. Getting Later again made it the newest, after Needed and
    // Needing, so it goes first when services ends.
    EXPECT_EQ(gone, (std::vector<std::string>{"later", "later", "needing", "needed"}));
    gone.clear();
    {
        engine::Services services;
        engine::Services::Scope current(services);
        services.Get<Later>();
        services.Get<Needed>();
        services.Clear();
        // Needed is the newest and goes first; then ~Later makes a second Needed, and Clear goes
        // on until that one is gone as well.
        EXPECT_EQ(gone, (std::vector<std::string>{"needed", "later", "needed"}));
        EXPECT_EQ(services.Find<Needed>(), nullptr);
    }
    // gone is about to leave scope, so the pointer must not keep its address.
    g_gone = nullptr;
}

}  // namespace
