// Pictures load with their size known and decode when their pixels are first needed.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "support/DrawnFrame.h"
#include "support/TempDir.h"

using engine::Color;

namespace {

std::string PngOf3x2() {
    const auto painted =
        drawn::Paint(3, 2, [](int x, int y) { return Color::FromBytes(80 * x, 200 * y, 7, 255); });
    const auto bytes = painted->EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

TEST(LazyDecode, ASpriteKnowsItsSizeAtLoadAndItsPixelsAtFirstUse) {
    TempDir dir;
    TempDir::Write(dir.File("pic.png"), PngOf3x2());
    const std::string root = engine::Resources::root();
    engine::Resources::SetRoot(dir.path().string());
    const auto sprite = engine::Resources::Load<engine::Sprite>("pic");
    engine::Resources::SetRoot(root);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->nativeSize(), glm::vec2(3, 2));
    const auto texture = std::dynamic_pointer_cast<engine::Texture2D>(sprite->texture);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->GetPixel(2, 1), Color::FromBytes(160, 200, 7, 255));
    EXPECT_EQ(texture->GetPixel(0, 0), Color::FromBytes(0, 0, 7, 255));
}

// A file whose header reads but whose pixels do not: one error when they are needed, and a
// clear picture of the promised size in their place.
TEST(LazyDecode, PixelsThatDoNotDecodeAreLoggedAndLeftClear) {
    const std::string png = PngOf3x2();
    engine::Texture2D broken(png.substr(0, 40), 3, 2);
    EXPECT_EQ(broken.width(), 3);
    engine::Debug::StartCapture();
    EXPECT_EQ(broken.GetPixel(1, 1), Color::Clear());
    EXPECT_EQ(engine::Debug::ErrorCount(), 1);
    engine::Debug::StopCapture();
    EXPECT_EQ(broken.width(), 3);
    EXPECT_EQ(broken.height(), 2);
}

}  // namespace
