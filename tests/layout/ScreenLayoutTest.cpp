/*
 * Loads the real play scene at portrait, landscape and square sizes, leads it to each screen a
 * player meets, and measures what is drawn there in screen pixels. A PlayScene owns the engine and
 * its temporary data, and the functions that reach a screen step it frame by frame, closing ads on
 * the way. Interactive then gathers the tap targets that are not covered, and the tests check
 * their position, size and distance from each other. A second test compares world sprites with
 * canvas bars, which works because both are first turned into screen rectangles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectLayout.h"
#include "game/GameMgr.h"
#include "platform/adnetwork/AdNetworkSettings.h"
#include "platform/adnetwork/AdOverlay.h"
#include "support/TempDir.h"
#include "ui/PanelGameOver.h"
#include "ui/PanelMain.h"

using engine::GameObject;
using engine::ui::RectLayout;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The smallest side of anything a player taps, in screen pixels.
constexpr float kMinTapSide = 32.0f;

// The real game scene at one screen size, for a returning player (no guides), with ads that
// load quickly and stay until closed.
class PlayScene {
  public:
    // The order matters. Log capture starts before the engine exists, so start-up messages are
    // caught, and the preferences are written after the engine has opened its file but before the
    // scene loads and can read them. If the scene list or the scene fails to load, gm stays null,
    // and each test asserts on it first.
    explicit PlayScene(glm::ivec2 screen) {
        engine::EngineSettings settings;
        settings.application.dataDir = dir_.path().string();
        settings.application.openUrlsForReal = false;
        settings.resourcesRoot = MUNCHLANE_SOURCE_DIR "/assets";
        settings.prefsFile = dir_.File("prefs.txt");
        settings.screenSize = screen;
        engine::Debug::StartCapture();
        engine_ = std::make_unique<engine::Engine>(settings);
        adnetwork::AdNetworkSettings& ads = adnetwork::AdNetworkSettings::Current();
        ads.loadSeconds = 0.5f;
        ads.failLoads = false;
        ads.autoCloseSeconds = 0.0f;
        engine::PlayerPrefs::SetInt("maxScore", 22);
        engine::PlayerPrefs::SetInt("firstLeft", 0);
        engine::PlayerPrefs::SetInt("firstRight", 0);
        engine::ui::Presentation::Install(*engine_, true);
        if (engine_->scenes().LoadSceneList() && engine_->scenes().LoadSceneNow("play"))
            gm = engine_->world().FindObjectOfType<GameMgr>(true);
    }
    ~PlayScene() {
        // The engine goes first, while messages from its shutdown are still captured and its data
        // folder still exists.
        engine_.reset();
        engine::Debug::StopCapture();
    }

    void Run(float seconds) {
        // The division is cut to a whole number of frames, so a run can end just short of its
        // seconds. Waits for timed events therefore need a margin.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) engine_->Step(kFrame);
    }
    // Presses the close button of every full-screen ad that shows.
    void CloseAds() {
        std::vector<adnetwork::AdOverlay*> overlays;
        engine_->world().FindObjectsOfType(overlays);
        // The overlays are gathered before the first one is closed, so closing does not change the
        // world in the middle of the search.
        for (adnetwork::AdOverlay* overlay : overlays) overlay->Close();
        Run(0.1f);
    }

    GameMgr* gm = nullptr;

  private:
    TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
};

// An object counts as within itself, and a null object is within nothing. Interactive relies on
// the second when a point hits no graphic.
bool IsWithin(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

struct Element {
    const GameObject* object;
    glm::vec4 rect;  // screen pixels: x, y, w, h
};

bool Overlap(glm::vec4 a, glm::vec4 b) {
    // The shared width is the smaller right edge minus the larger left edge, negative when there
    // is a gap. Spans 0 to 100 and 100 to 200 share 0 and only touch; a second span from 99 shares
    // 1, which counts if the heights meet too. Half a pixel is allowed for rounding.
    const float w = std::min(a.x + a.z, b.x + b.z) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.w, b.y + b.w) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f;
}

// What a player can tap on the screen as it stands: buttons, drag targets and the ad banner,
// leaving out those hidden under something drawn over them (a dimmed panel, a full-screen ad).
// One that leaves the screen or hides wholly under other buttons always counts, so that the
// checks below catch it.
std::vector<Element> Interactive(glm::ivec2 screen) {
    std::vector<const GameObject*> candidates;
    std::vector<engine::ui::Button*> buttons;
    std::vector<engine::ui::EventTrigger*> triggers;
    engine::World& world = *engine::World::Current();
    world.FindObjectsOfType(buttons);
    world.FindObjectsOfType(triggers);
    for (auto* b : buttons) candidates.push_back(b->gameObject());
    // An object with both a button and a trigger is listed once. Listed twice, it would be
    // reported as overlapping itself.
    for (auto* t : triggers)
        if (std::find(candidates.begin(), candidates.end(), t->gameObject()) == candidates.end())
            candidates.push_back(t->gameObject());
    std::vector<GameObject*> all;
    for (const auto& root : world.roots()) all.push_back(root.get());
    // Walks the whole tree by adding children to the list being read. It goes by index because
    // push_back may move the list's storage, which would break an iterator.
    for (size_t i = 0; i < all.size(); ++i) {
        // The banner is found by its name, and only while it is active.
        if (all[i]->name == "AdBanner" && all[i]->activeInHierarchy()) candidates.push_back(all[i]);
        for (const auto& child : all[i]->children()) all.push_back(child.get());
    }

    std::vector<Element> out;
    for (const GameObject* o : candidates) {
        const glm::vec4 r = RectLayout::ScreenRect(*o);
        const bool onScreen = r.x >= 0 && r.y >= 0 && r.x + r.z <= screen.x && r.y + r.w <= screen.y;
        bool reachable = false, underOtherTargets = true;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                // Samples 25 points at 10, 30, 50, 70 and 90 percent of each side. For a rectangle
                // at x 200 with width 100 these are 210, 230, 250, 270 and 290, clear of the
                // edges.
                const glm::vec2 at(r.x + r.z * (0.1f + 0.2f * i), r.y + r.w * (0.1f + 0.2f * j));
                const engine::ui::Graphic* top = engine::ui::CanvasRenderer::Raycast(at);
                const GameObject* hit = top ? top->gameObject() : nullptr;
                // One free point is enough. A hit on a child such as a label, or on a parent
                // behind the target, still counts as reaching it, and so does a point where
                // nothing is hit.
                if (!hit || IsWithin(hit, o) || IsWithin(o, hit)) reachable = true;
                // Stays true only if all 25 points land on other tap targets. A single point on a
                // plain panel, or on nothing, clears it.
                if (!std::any_of(candidates.begin(), candidates.end(),
                                 [&](const GameObject* other) { return other != o && IsWithin(hit, other); }))
                    underOtherTargets = false;
            }
        // A target is left out only when it is unreachable, fully on the screen and covered at
        // some point by something that is not a target. A button behind a dimmed panel goes; one
        // buried under two other buttons stays and fails the overlap check.
        if (reachable || !onScreen || underOtherTargets) out.push_back({o, r});
    }
    return out;
}

// Screen bounds of a world sprite through the main camera.
glm::vec4 SpriteScreenRect(const GameObject& o) {
    const auto* r = o.GetComponent<engine::SpriteRenderer>();
    const engine::Camera* camera = engine::Camera::main();
    const glm::vec2 size = r->sprite->nativeSize() / r->sprite->pixelsPerUnit;
    // The sprite's lower corner relative to its pivot, in world units. A 200 by 100 sprite at 100
    // pixels per unit with its pivot in the middle has size 2 by 1, so lo is (-1, -0.5) and the
    // opposite corner (1, 0.5).
    const glm::vec2 lo = -r->sprite->pivot * size;
    const glm::mat4 m = o.transform().localToWorldMatrix();
    glm::vec2 min(1e9f), max(-1e9f);
    // All four corners are projected, because a rotation or a mirrored scale can make any of them
    // the outermost on the screen.
    for (glm::vec2 corner : {lo, lo + size, glm::vec2(lo.x, lo.y + size.y), glm::vec2(lo.x + size.x, lo.y)}) {
        const glm::vec2 p(camera->WorldToScreenPoint(glm::vec3(m * glm::vec4(corner, 0.0f, 1.0f))));
        min = glm::min(min, p), max = glm::max(max, p);
    }
    return {min, max - min};
}

struct Screen {
    const char* name;
    // Brings a freshly loaded scene to the screen; false when it did not get there.
    std::function<bool(PlayScene&)> reach;
    // Names that have to be among the targets found. Others may appear as well, and they go
    // through the same layout checks.
    std::vector<std::string> mustOffer;
};
// GoogleTest calls this to print a parameter, so a failure shows the screen's name and not the raw
// bytes of the struct.
void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.name; }

bool ToPlay(PlayScene& s) {
    s.Run(1.0f);
    s.gm->StartGame();
    s.Run(0.3f);
    // Starting a game can bring up a full-screen ad, which would cover the play screen and its
    // buttons.
    s.CloseAds();
    s.Run(1.0f);
    return s.gm->run;
}

bool ToGameOver(PlayScene& s) {
    if (!ToPlay(s)) return false;
    // Ends the game directly, with the same one-second delay that the wait below allows for.
    s.gm->OnGameOver(1.0f);
    s.Run(1.6f);  // the panel opens a second after the loss, its offer 0.3 s later
    s.CloseAds();
    return s.gm->panelGameOver->showcontinue->activeInHierarchy();
}

const Screen kScreens[] = {
    {"menu",
     [](PlayScene& s) {
         s.Run(1.0f);
         return s.gm->panelMain->gameObject()->activeInHierarchy();
     },
     {"PlayButton", "RateButton", "ExitButton", "MoreGamesButton", "ShareButton", "AdBanner"}},
    {"interstitial",
     [](PlayScene& s) {
         // One second outlasts the half-second ad load set in PlayScene, so an ad can be ready
         // when the game starts. The steps are those of ToPlay up to the point where the ad would
         // be closed.
         s.Run(1.0f);
         s.gm->StartGame();
         s.Run(0.3f);
         return engine::World::Current()->Find("AdCloseButton") != nullptr;
     },
     {"AdCloseButton"}},
    {"play", ToPlay, {"PauseButton", "AdBanner"}},
    {"pause",
     [](PlayScene& s) {
         if (!ToPlay(s)) return false;
         s.gm->mypause();
         s.Run(0.2f);
         s.CloseAds();
         return s.gm->pausemenu->activeInHierarchy();
     },
     {"ResumeButton", "MenuButton", "AdBanner"}},
    {"gameover", ToGameOver, {"ContinueButton", "AdBanner"}},
    {"overview",
     [](PlayScene& s) {
         if (!ToGameOver(s)) return false;
         // Waits out the countdown without pressing Continue. The panel's own constant is used, so
         // the wait follows a change of its length.
         s.Run(PanelGameOver::kContinueSeconds + 0.5f);
         s.CloseAds();
         return s.gm->panelGameOver->showover->activeInHierarchy();
     },
     {"ReplayButton", "MenuButton", "ShareButton", "AdBanner"}},
};

const glm::ivec2 kSizes[] = {{720, 1280}, {1280, 720}, {1000, 1000}};

class ScreenLayoutTest : public ::testing::TestWithParam<std::tuple<Screen, glm::ivec2>> {};

// Every button a player can reach lies wholly on the screen, large enough to tap, clear of
// every other one.
TEST_P(ScreenLayoutTest, InteractiveElementsAreInsideTheScreenAndApart) {
    const auto& [screen, size] = GetParam();
    PlayScene scene(size);
    ASSERT_NE(scene.gm, nullptr);
    ASSERT_TRUE(screen.reach(scene)) << "did not reach the " << screen.name << " screen";

    const std::vector<Element> elements = Interactive(size);
    // Names go into a set because the check below asks only whether each one is offered, not how
    // often.
    std::set<std::string> names;
    for (const Element& e : elements) names.insert(e.object->name);
    for (const std::string& name : screen.mustOffer)
        EXPECT_TRUE(names.count(name)) << name << " is not offered";

    for (size_t i = 0; i < elements.size(); ++i) {
        const glm::vec4 r = elements[i].rect;
        const std::string& name = elements[i].object->name;
        // Interactive keeps anything even slightly off the screen, and the half pixel here decides
        // whether that is rounding or a real fault in the layout.
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.z <= size.x + 0.5f && r.y + r.w <= size.y + 0.5f)
            << name << " leaves the screen: " << r.x << "," << r.y << " " << r.z << "x" << r.w;
        EXPECT_GE(std::min(r.z, r.w), kMinTapSide) << name << " is too small to tap";
        // Starting at i + 1 compares each pair once and never an element with itself.
        for (size_t j = i + 1; j < elements.size(); ++j)
            EXPECT_FALSE(Overlap(r, elements[j].rect)) << name << " overlaps " << elements[j].object->name;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kSizes)),
                         [](const auto& info) {
                             // Builds names such as menu_720x1280, using only the letters, digits
                             // and underscores that GoogleTest accepts. The size keeps the three
                             // runs of one screen apart.
                             const glm::ivec2 size = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_" + std::to_string(size.x) +
                                    "x" + std::to_string(size.y);
                         });

class PlayAreaTest : public ::testing::TestWithParam<glm::ivec2> {};

// During play the creatures are whole on the screen and their bars sit clear of them.
TEST_P(PlayAreaTest, CreaturesAreWholeAndTheirBarsClearOfThem) {
    const glm::ivec2 size = GetParam();
    PlayScene scene(size);
    ASSERT_NE(scene.gm, nullptr);
    // The creatures are measured about a second into a running game, after any opening ad has been
    // closed.
    ASSERT_TRUE(ToPlay(scene));
    engine::World& world = *engine::World::Current();
    for (const char* creature : {"Boss", "EaterA", "EaterB"}) {
        const GameObject* o = world.Find(creature);
        ASSERT_NE(o, nullptr) << creature;
        const glm::vec4 c = SpriteScreenRect(*o);
        // No rounding is allowed here, unlike for the buttons: a creature even slightly past an
        // edge counts as cut.
        EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.z <= size.x && c.y + c.w <= size.y)
            << creature << " is cut";
        for (const char* bar : {"BossBar", "BarLeft", "BarRight"}) {
            const GameObject* b = world.Find(bar);
            ASSERT_NE(b, nullptr) << bar;
            // Every bar is compared with every creature, not just with its own, so a bar pushed
            // onto a neighbour at an unusual screen shape is found too.
            EXPECT_FALSE(Overlap(RectLayout::ScreenRect(*b), c)) << bar << " lies across " << creature;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlayAreaTest, ::testing::ValuesIn(kSizes), [](const auto& info) {
    return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
});

}  // namespace
