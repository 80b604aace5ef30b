/*
 * Builds small canvases in code and checks where anchors, pivots, offsets and the canvas scale put
 * an element. Most tests follow one order: create elements, Step, change a field, Step again, then
 * read screen rects, local positions or drawn pixels. A screen rect holds its lower left corner in
 * x and y and its size in z and w, in pixels with y upwards. The scaler cases need no world and
 * call the scale function directly. On the default 720x1280 screen the scale is 1, so expected
 * values can be worked out by hand and compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "UiWorld.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "support/DrawnFrame.h"

using engine::Color;
using engine::ui::RectLayout;

namespace {

struct Preset {
    const char* name;
    glm::vec2 anchor;  // also the pivot: the element sits in that corner or edge
};
struct Screen {
    const char* name;
    glm::ivec2 size;
};

// Each preset runs on each screen. The landscape screen makes the scale 1280/720, about 1.78, so a
// size or offset left unscaled shows up there although it would pass in portrait.
class AnchorPresetTest : public ::testing::TestWithParam<std::tuple<Preset, Screen>> {};

// A 100x50 element anchored and pivoted at the same point of the screen touches that edge.
TEST_P(AnchorPresetTest, PlacesTheRectAtItsEdge) {
    const auto& [preset, screen] = GetParam();
    UiWorld w(screen.size);
    auto* o = w.Element("Box", preset.anchor, preset.anchor, preset.anchor, {0, 0}, {100, 50});
    o->AddComponent<engine::ui::Image>();
    w.Step();

    const float s = static_cast<float>(screen.size.x) / 720.0f;  // the scaler matches the width
    const glm::vec2 size = glm::vec2(100, 50) * s;
    // The anchor point is anchor * screen and the pivot takes anchor * size back off it, which
    // gives this product. For top_right in portrait it is (1, 1) * (720 - 100, 1280 - 50) = (620,
    // 1230).
    const glm::vec2 lo = preset.anchor * (glm::vec2(screen.size) - size);
    const glm::vec4 r = RectLayout::ScreenRect(*o);
    EXPECT_NEAR(r.x, lo.x, 0.01f);
    EXPECT_NEAR(r.y, lo.y, 0.01f);
    EXPECT_NEAR(r.z, size.x, 0.01f);
    EXPECT_NEAR(r.w, size.y, 0.01f);

    // Drawn there: white just inside every corner, black just outside where the screen goes on.
    const glm::ivec2 in0 = glm::ivec2(glm::floor(lo)) + 2, in1 = glm::ivec2(glm::ceil(lo + size)) - 3;
    for (glm::ivec2 p : {in0, in1, glm::ivec2(in0.x, in1.y), glm::ivec2(in1.x, in0.y)})
        EXPECT_TRUE(drawn::Near(drawn::Pixel(p.x, p.y), Color::White())) << p.x << "," << p.y;
    // The sample lies two pixels left of the rect. The condition keeps it on the screen: an
    // element touching the left edge has nothing beside it to sample.
    if (lo.x > 2) {
        EXPECT_TRUE(drawn::Near(drawn::Pixel(in0.x - 4, in0.y), Color::Black()));
    }
    // The same check above the top edge, at ceil(top) + 1. The margin of 2 keeps that row below
    // the screen height.
    if (lo.y + size.y < screen.size.y - 2) {
        EXPECT_TRUE(drawn::Near(drawn::Pixel(in0.x, in1.y + 4), Color::Black()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presets, AnchorPresetTest,
    ::testing::Combine(::testing::Values(Preset{"bottom_left", {0, 0}}, Preset{"bottom", {0.5f, 0}},
                                         Preset{"bottom_right", {1, 0}}, Preset{"left", {0, 0.5f}},
                                         Preset{"centre", {0.5f, 0.5f}}, Preset{"right", {1, 0.5f}},
                                         Preset{"top_left", {0, 1}}, Preset{"top", {0.5f, 1}},
                                         Preset{"top_right", {1, 1}}),
                       ::testing::Values(Screen{"portrait", {720, 1280}}, Screen{"landscape", {1280, 720}})),
    [](const auto& info) {
        // Joins both names, as in top_left_landscape, because test names within a suite must be
        // unique and the preset name alone occurs once per screen.
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

TEST(LayoutTest, StretchedChildrenFollowTheirParentWithSizeDeltaAsMargin) {
    UiWorld w;
    // The pivot lands at (360 + 100, 640 - 200) = (460, 440). Taking off half the size, (200,
    // 150), gives the corner (260, 290).
    auto* panel = w.Element("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -200}, {400, 300});
    // With anchors at opposite corners the size is the parent's size plus sizeDelta: 400 - 20 by
    // 300 - 10. The centred pivot splits the margin evenly, so the rect starts 10 and 5 units
    // inside the panel.
    auto* fill = w.Element("Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, panel);
    // Stretched in x only. The anchors share y = 1, so the height is sizeDelta's 40 alone. The top
    // edge is 5 below the panel's top at 590, and the rect starts at 585 - 40 = 545.
    auto* topStrip = w.Element("Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 40}, panel);
    w.Step();
    const glm::vec4 p = RectLayout::ScreenRect(*panel);
    EXPECT_EQ(p, glm::vec4(260, 290, 400, 300));
    EXPECT_EQ(RectLayout::ScreenRect(*fill), glm::vec4(270, 295, 380, 290));
    EXPECT_EQ(RectLayout::ScreenRect(*topStrip), glm::vec4(260, 545, 400, 40));
}

// The game moves UI elements by local or world position as well as by anchored position.
TEST(LayoutTest, LocalAndAnchoredPositionsStayInStep) {
    UiWorld w;
    // The anchor is the screen's corner (720, 1280), so the pivot is at (620, 1180). Measured from
    // the canvas centre (360, 640) that is (260, 540).
    auto* o = w.Element("Icon", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {200, 200});
    w.Step();
    EXPECT_EQ(glm::vec2(o->transform().localPosition), glm::vec2(260, 540)) << "from the canvas centre";
    EXPECT_EQ(glm::vec2(o->transform().position()), glm::vec2(620, 1180))
        << "UI world space is screen pixels";

    // Only the local position is written here, so the next pass carries the move over into
    // anchoredPosition: -100 - 30 and -100 + 10.
    o->transform().localPosition += glm::vec3(-30, 10, 0);
    w.Step();
    EXPECT_EQ(o->transform().rect.anchoredPosition, glm::vec2(-130, -90));

    // Now the other direction: the rect fields change and localPosition is untouched since the
    // last pass, so it is derived from them again. (100, 100) minus the canvas centre gives (-260,
    // -540).
    o->transform().rect.anchorMin = o->transform().rect.anchorMax = {0, 0};
    o->transform().rect.anchoredPosition = {100, 100};
    w.Step();
    EXPECT_EQ(glm::vec2(o->transform().localPosition), glm::vec2(-260, -540));
    EXPECT_EQ(RectLayout::ScreenRect(*o), glm::vec4(0, 0, 200, 200));
}

struct ScaleCase {
    const char* name;
    glm::vec2 screen;
    // 0 takes the width ratio, 1 the height ratio. The Expand cases give the same kind of value
    // but their result does not depend on it.
    float match;
    float expected;
    // Has a default so that the matching cases can leave it out.
    engine::ui::ScreenMatchMode mode = engine::ui::ScreenMatchMode::MatchWidthOrHeight;
};
constexpr auto kExpand = engine::ui::ScreenMatchMode::Expand;

class CanvasScalerTest : public ::testing::TestWithParam<ScaleCase> {};

// Matching blends width and height in log space; expanding fits the reference inside.
TEST_P(CanvasScalerTest, ScalesTheReferenceToTheScreen) {
    // The reference resolution is left at the component's default; the expected values are worked
    // out for 720x1280.
    engine::ui::CanvasScaler scaler;
    scaler.matchWidthOrHeight = GetParam().match;
    scaler.screenMatchMode = GetParam().mode;
    EXPECT_NEAR(scaler.ScaleFor(GetParam().screen), GetParam().expected, 1e-4f);
}

// The halfway case tells the log blend from a plain average: the ratios 16/9 and 9/16 blend to
// exactly 1, where their average would be about 1.17. Expand takes the smaller ratio: for
// 1000x1000 these are 1.389 and 0.78125, so 0.78125. In expand_tall_phone the match of 1 would
// pick 2400/1280 = 1.875 if it were used, but the result is 1.5.
INSTANTIATE_TEST_SUITE_P(Scales, CanvasScalerTest,
                         ::testing::Values(ScaleCase{"reference", {720, 1280}, 0.0f, 1.0f},
                                           ScaleCase{"double", {1440, 2560}, 0.5f, 2.0f},
                                           ScaleCase{"landscape_width", {1280, 720}, 0.0f, 1280.0f / 720.0f},
                                           ScaleCase{"landscape_height", {1280, 720}, 1.0f, 720.0f / 1280.0f},
                                           ScaleCase{"landscape_halfway", {1280, 720}, 0.5f, 1.0f},
                                           ScaleCase{"tall_phone_width", {1080, 2400}, 0.0f, 1.5f},
                                           ScaleCase{"expand_reference", {720, 1280}, 0.0f, 1.0f, kExpand},
                                           ScaleCase{"expand_landscape", {1280, 720}, 0.0f, 0.5625f, kExpand},
                                           ScaleCase{"expand_square", {1000, 1000}, 0.0f, 0.78125f, kExpand},
                                           ScaleCase{"expand_tall_phone", {1080, 2400}, 1.0f, 1.5f, kExpand},
                                           ScaleCase{"expand_wide", {3000, 400}, 0.0f, 0.3125f, kExpand}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutTest, CanvasSizeIsTheScreenInCanvasUnits) {
    UiWorld w({1080, 1920});
    w.Step();
    // 1080 / 720 = 1.5, and dividing the screen by that gives back 720x1280 for the canvas and for
    // its root rect.
    EXPECT_FLOAT_EQ(w.canvas->scaleFactor(), 1.5f);
    EXPECT_EQ(w.canvas->size(), glm::vec2(720, 1280));
    EXPECT_EQ(RectLayout::Size(w.canvas->gameObject()->transform()), glm::vec2(720, 1280));
}

}  // namespace

namespace {

// The layout pass leaves inactive subtrees alone; they are placed for their parent's rect of
// the moment when they show again, or when asked where they are.
TEST(LayoutTest, AnInactiveSubtreeIsPlacedWhenItShowsOrIsAskedAbout) {
    UiWorld w;
    auto* panel = w.Element("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    auto* hidden = w.Element("Hidden", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, panel);
    auto* inner = w.Element("Inner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50}, hidden);
    // Hidden before the first Step, so no pass has seen this subtree active when its rect is first
    // asked for.
    hidden->SetActive(false);
    w.Step();
    panel->transform().rect.anchoredPosition = {100, 50};
    w.Step();
    // The panel's centre is now (460, 690), so its top left corner is (260, 840). Hidden fills the
    // panel, and inner hangs 10 in and 10 down from that corner: x = 270, and y = 840 - 10 - 50 =
    // 780.
    EXPECT_EQ(RectLayout::ScreenRect(*inner), glm::vec4(270, 780, 50, 50)) << "asked about: placed";
    hidden->SetActive(true);
    w.Step();
    EXPECT_EQ(RectLayout::ScreenRect(*inner), glm::vec4(270, 780, 50, 50));
    inner->transform().localPosition += glm::vec3(5, 0, 0);
    w.Step();
    EXPECT_EQ(inner->transform().rect.anchoredPosition, glm::vec2(15, -10)) << "a local move still wins";
}

// A pass places an element again when anything it is placed by changed, and leaves it where
// it is otherwise. The element: a 50x50 corner badge at its panel's top right (local (190, 140)
// in a centred 400x300 panel).
TEST(LayoutTest, AnElementIsPlacedAgainExactlyWhenItsInputsChange) {
    // Hands a case the live objects. The accessors return references, so a lambda edits the
    // element's own rect and not a copy.
    struct Parts {
        UiWorld& w;
        engine::GameObject* panel;
        engine::GameObject* badge;
        engine::RectData& panelRect() { return panel->transform().rect; }
        engine::RectData& badgeRect() { return badge->transform().rect; }
    };
    using Change = std::function<void(Parts&)>;
    struct Case {
        const char* name;
        // Runs before the first Step and so shapes the starting layout; change runs after it and
        // is followed by one more Step.
        Change beforeFirstPass;
        Change change;
        // Expected position relative to the panel's pivot, not to its corner.
        glm::vec2 local;
        glm::vec2 anchored;
    };
    const Change none = [](Parts&) {};
    const Case cases[] = {
        {"nothing changed", none, none, {190, 140}, {-10, -10}},
        {"a sibling moved",
         none,
         [](Parts& p) {
             p.w.Element("Sibling", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}, p.panel)
                 ->transform()
                 .rect.anchoredPosition = {30, 30};
         },
         {190, 140},
         {-10, -10}},
        {"the panel moved",
         none,
         [](Parts& p) {
             p.panelRect().anchoredPosition = {50, 60};
         },
         {190, 140},
         {-10, -10}},
        {"the panel re-anchored to the same size",
         none,
         [](Parts& p) {
             // Against the 720x1280 canvas this gives 720 - 320 = 400 by 1280 - 980 = 300, the
             // same rect as before, so the badge must not shift.
             p.panelRect().anchorMin = {0, 0};
             p.panelRect().anchorMax = {1, 1};
             p.panelRect().sizeDelta = {-320, -980};
         },
         {190, 140},
         {-10, -10}},
        {"the panel's size",
         none,
         [](Parts& p) {
             // The right edge moves from 200 to 300 units from the centred pivot, so the badge's x
             // becomes 300 - 10 = 290.
             p.panelRect().sizeDelta = {600, 300};
         },
         {290, 140},
         {-10, -10}},
        {"the panel's pivot",
         none,
         [](Parts& p) {
             // Local positions are measured from the parent's pivot. With that at the lower left
             // the panel's top right corner is at (400, 300), which puts the badge at (390, 290).
             p.panelRect().pivot = {0, 0};
         },
         {390, 290},
         {-10, -10}},
        {"its own anchors",
         none,
         [](Parts& p) {
             // The badge's own pivot stays (1, 1). It now hangs from the panel's lower left corner
             // (-200, -150), so the offset of -10 leads to (-210, -160).
             p.badgeRect().anchorMin = p.badgeRect().anchorMax = {0, 0};
         },
         {-210, -160},
         {-10, -10}},
        {"its anchored position",
         none,
         [](Parts& p) {
             p.badgeRect().anchoredPosition = {-20, -30};
         },
         {180, 120},
         {-20, -30}},
        {"a local move wins",
         none,
         [](Parts& p) { p.badge->transform().localPosition.x += 5; },
         {195, 140},
         {-5, -10}},
        {"the panel resized while the badge was hidden",
         none,
         [](Parts& p) {
             // The Step between hiding and resizing lets a pass run without the badge, and the
             // next one resizes the panel while it is still hidden. Coming back must therefore
             // pick up a change that an earlier pass already dealt with.
             p.badge->SetActive(false);
             p.w.Step();
             p.panelRect().sizeDelta = {600, 300};
             p.w.Step();
             p.badge->SetActive(true);
         },
         {290, 140},
         {-10, -10}},
        {"the screen grew while the badge was hidden: placed though hidden",
         [](Parts& p) {  // the panel stretched with a 160 margin each side: 400x300 at 720x1280
             p.panelRect().anchorMin = {0, 0};
             p.panelRect().anchorMax = {1, 1};
             p.panelRect().sizeDelta = {-320, -980};
         },
         [](Parts& p) {
             p.badge->SetActive(false);
             p.w.Step();
             // The width stays 720, so the scale stays 1. The panel grows to 1600 - 980 = 620
             // high, and the badge's y becomes 310 - 10 = 300. The badge is still inactive when
             // its position is read.
             p.w.engine.SetScreenSize({720, 1600});
         },
         {190, 300},
         {-10, -10}},
        {"a local move of a badge hidden since it was made",
         [](Parts& p) { p.badge->SetActive(false); },
         [](Parts& p) {
             p.badge->SetActive(true);
             // Added before the next pass runs, so 195 is reached only if localPosition already
             // holds 190 at this point.
             p.badge->transform().localPosition.x += 5;
         },
         {195, 140},
         {-5, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that no placement carries over from the case before.
        UiWorld w;
        auto* panel = w.Element("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
        auto* badge = w.Element("Badge", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, panel);
        Parts parts{w, panel, badge};
        c.beforeFirstPass(parts);
        w.Step();
        c.change(parts);
        w.Step();
        EXPECT_EQ(glm::vec2(badge->transform().localPosition), c.local);
        EXPECT_EQ(badge->transform().rect.anchoredPosition, c.anchored);
    }
}

}  // namespace
