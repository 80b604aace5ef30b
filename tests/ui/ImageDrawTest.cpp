/*
 * Checks what UI images and text put on screen by reading back single pixels. Each test builds
 * elements in a UiWorld, calls Step to get a frame, and compares chosen pixels with the expected
 * colours. A changed property shows only in the next frame, so Step has to run again before the
 * pixels are read. Expected positions follow from each element's centred anchors, offset and size.
 */
#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "support/DrawnFrame.h"

using engine::Color;
using engine::ui::FillMethod;
using engine::ui::Image;
using engine::ui::ImageType;

namespace {

const Color kOrange = Color::FromBytes(255, 128, 0);

// One way of filling the bar, with a pixel just inside the filled part and one outside it;
// checking both catches a fill that is too short, too long or from the wrong side.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    glm::ivec2 filled, empty;  // screen pixels expected orange / background
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

// A 200x100 bar centred on the 720x1280 screen: x 260..460, y 590..690.
TEST_P(FillTest, FillAmountCoversThatShareOfTheBar) {
    const FillCase& c = GetParam();
    UiWorld w;
    auto* bar = w.Element("Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto* image = bar->AddComponent<Image>();
    image->sprite = drawn::SpriteOf(drawn::Paint(20, 10, [](int, int) { return kOrange; }));
    image->type = ImageType::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.amount;
    w.Step();
    EXPECT_TRUE(drawn::Near(drawn::Pixel(c.filled.x, c.filled.y), kOrange));
    EXPECT_TRUE(drawn::Near(drawn::Pixel(c.empty.x, c.empty.y), Color::Black()));
}

// The straight fills are probed 3 pixels either side of their edge. Half of x 260..460 ends at
// 360, hence 357 and 363; a quarter ends at 310, hence 307 and 313; half the height ends at y 640.
// The radial cases probe the middle of quadrants around (360, 640): a quarter turn from the bottom
// covers the lower left, and three quarters leave only the lower right.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(
        FillCase{"half_from_the_left", FillMethod::Horizontal, 0, 0.5f, {357, 640}, {363, 640}},
        FillCase{"half_from_the_right", FillMethod::Horizontal, 1, 0.5f, {363, 640}, {357, 640}},
        FillCase{"quarter_from_the_left", FillMethod::Horizontal, 0, 0.25f, {307, 640}, {313, 640}},
        FillCase{"half_from_the_bottom", FillMethod::Vertical, 0, 0.5f, {360, 637}, {360, 643}},
        FillCase{"radial_quarter_from_the_bottom_goes_left",
                 FillMethod::Radial360,
                 0,
                 0.25f,
                 {330, 610},
                 {390, 610}},
        FillCase{"radial_three_quarters_leaves_the_bottom_right",
                 FillMethod::Radial360,
                 0,
                 0.75f,
                 {330, 670},
                 {390, 610}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageTest, NoFillDrawsNothingAndNativeSizeTakesTheSpritePixels) {
    UiWorld w;
    auto* o = w.Element("Badge", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* image = o->AddComponent<Image>();
    image->sprite = drawn::SpriteOf(drawn::Paint(64, 32, [](int, int) { return kOrange; }));
    image->SetNativeSize();
    EXPECT_EQ(o->transform().rect.sizeDelta, glm::vec2(64, 32));
    w.Step();
    // At 64 wide the badge spans x 328..392, so 390 is inside; at its first width of 10 it would
    // end at 365.
    EXPECT_TRUE(drawn::Near(drawn::Pixel(360 + 30, 640), kOrange));
    image->type = ImageType::Filled;
    image->fillAmount = 0.0f;
    w.Step();
    EXPECT_TRUE(drawn::Near(drawn::Pixel(360, 640), Color::Black()));
}

TEST(ImageTest, LaterSiblingsDrawOverEarlierOnesAndColoursTint) {
    UiWorld w;
    auto* back = w.Element("Back", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // With no sprite set, the image is a plain block of its colour.
    back->AddComponent<Image>()->color = Color{0, 0, 1, 1};
    auto* front = w.Element("Front", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {25, 0}, {50, 50});
    auto* raw = front->AddComponent<engine::ui::RawImage>();
    raw->texture = drawn::Paint(4, 4, [](int, int) { return Color::White(); });
    raw->color = Color{0, 1, 0, 1};
    w.Step();
    // Back spans x 310..410 and Front 360..410, so 380 lies in both and must show Front's green,
    // the white texture times its tint. At 330 there is only Back.
    EXPECT_TRUE(drawn::Near(drawn::Pixel(380, 640), Color{0, 1, 0, 1}));
    EXPECT_TRUE(drawn::Near(drawn::Pixel(330, 640), Color{0, 0, 1, 1}));
}

TEST(TextTest, AlignmentPlacesTheInkInsideTheRect) {
    UiWorld w;
    auto* o = w.Element("Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 200});
    auto* text = o->AddComponent<engine::ui::Text>();
    text->text = "IIII";
    text->fontSize = 60;
    text->alignment = engine::TextAnchor::UpperLeft;
    w.Step();
    // Counts bright pixels in a box, sampling every second one each way to keep the number of
    // reads down. The upper bounds are excluded.
    auto inkIn = [](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) n += drawn::Pixel(x, y).r > 0.5f;
        return n;
    };
    // Rect: x 60..660, y 540..740. Upper left: ink in the top-left corner only.
    EXPECT_GT(inkIn(60, 200, 660, 740), 0);
    EXPECT_EQ(inkIn(520, 660, 540, 620), 0);
    text->alignment = engine::TextAnchor::LowerRight;
    // The same two corner boxes are read again after the redraw, and the results must swap.
    w.Step();
    EXPECT_EQ(inkIn(60, 200, 660, 740), 0);
    EXPECT_GT(inkIn(520, 660, 540, 620), 0);
}

}  // namespace
