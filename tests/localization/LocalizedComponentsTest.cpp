// The localized components on their scene objects: what they show when created, enabled,
// re-enabled, destroyed, and when their element or their entry is missing.
#include <gtest/gtest.h>

#include "LanguageFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "localization/LocalizedImage.h"
#include "localization/LocalizedText3D.h"
#include "localization/LocalizedTextUI.h"
#include "tests/localization/SpyText.h"

namespace {

using Lan = Localization::LanguageType;

// Reads the ui Text beside the component without a null check, so it suits only objects that carry
// one.
std::string Shown(const LocalizedBase* c) { return c->GetComponent<engine::ui::Text>()->text; }

class LocalizedComponents : public LanguageFixture {
  protected:
    void SetUp() override {
        // "Play" is both the id and the English text, so seeing it shown does not by itself prove
        // that an entry was found; the Chinese text or the number of SetText calls tells the two
        // apart.
        WriteFile("english",
                  "<root><t id=\"Play\" text=\"Play\"/><t id=\"Logo\" image=\"sprites/close\"/></root>");
        WriteFile("chinese",
                  "<root><t id=\"Play\" text=\"开始\"/><t id=\"Logo\" image=\"sprites/star\"/></root>");
        Start();
    }
};

struct TextCase {
    const char* id;
    std::vector<std::string> received;  // SetText calls from creation and enabling
};

class TextOnCreation : public LocalizedComponents, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextOnCreation, ComesFromTheRegistrationThenFromTheEnabling) {
    SpyText* spy = Place<SpyText>(GetParam().id);
    EXPECT_EQ(spy->received, GetParam().received);
    EXPECT_EQ(Shown(spy), GetParam().received.back());
}

INSTANTIATE_TEST_SUITE_P(Ids, TextOnCreation,
                         ::testing::Values(TextCase{"Play", {"Play", "Play"}},  // twice, same value
                                           TextCase{"Absent", {"Absent"}}));    // only the enabling: its id

TEST_F(LocalizedComponents, TwoComponentsOfOneIdLoseThePushesWhenOneIsDestroyed) {
    LocalizedTextUI* gone = Place<LocalizedTextUI>("Play");
    LocalizedTextUI* stays = Place<LocalizedTextUI>("Play");
    engine::Destroy(gone->gameObject());
    // The frame lets the destroyed object go before the language changes, so the push meets the
    // registrations as they stand without it.
    host->Step(0.02f);
    EXPECT_EQ(Shown(stays), "Play");

    Localization::Instance().SetLanguage(Lan::Chinese);
    EXPECT_EQ(Shown(stays), "Play") << "the id's registrations went with the destroyed one";
    // Switching off and on runs the enabling again, which looks the id up afresh: the text goes
    // from "Play" to "开始" without waiting for a push.
    stays->gameObject()->SetActive(false);
    stays->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(stays), "开始") << "re-enabling refreshes it";
}

TEST_F(LocalizedComponents, AnInactiveComponentCatchesUpWhenShown) {
    LocalizedTextUI* hidden = Place<LocalizedTextUI>("Play", false);
    Localization::Instance().SetLanguage(Lan::Chinese);
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(hidden), "开始");
}

struct MirrorCase {
    const char* name;
    bool mirror;
    Lan language;
    // scene is the alignment set before activation and expected again back in English; shown is
    // the one expected under the case's language.
    engine::TextAnchor scene, shown;
};

class Alignment : public LocalizedComponents, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(Alignment, MirrorsOnlyWhenAskedAndOnlyRightToLeft) {
    const MirrorCase& c = GetParam();
    // SetUp writes no Arabic file, so this one has to exist before the language is switched below.
    WriteFile("arabic", "<root><t id=\"Play\" text=\"العب\"/></root>");
    auto o = std::make_unique<engine::GameObject>("Caption");
    // Built inactive so that languageId and mirrorAlignment are in place before the component is
    // first enabled.
    o->SetActive(false);
    o->AddComponent<engine::ui::Text>()->alignment = c.scene;
    auto* localized = o->AddComponent<LocalizedTextUI>();
    localized->languageId = "Play";
    localized->mirrorAlignment = c.mirror;
    // The world takes ownership here; localized stays usable because the object is handed over by
    // pointer, not copied.
    world->AddRoot(std::move(o))->SetActive(true);
    Localization::Instance().SetLanguage(c.language);
    EXPECT_EQ(localized->GetComponent<engine::ui::Text>()->alignment, c.shown) << c.name;
    // Leaving Arabic has to undo the mirroring: MiddleLeft shows as MiddleRight, then as
    // MiddleLeft again, so the component must not lose the scene's value when it flips.
    Localization::Instance().SetLanguage(Lan::English);
    EXPECT_EQ(localized->GetComponent<engine::ui::Text>()->alignment, c.scene)
        << c.name << ", back in English";
}

using A = engine::TextAnchor;
// Mirroring swaps left and right and keeps the row, so UpperRight gives UpperLeft, and a centred
// anchor has nothing to swap. The last two cases each take away one condition: first the flag,
// then the right-to-left language.
INSTANTIATE_TEST_SUITE_P(
    Cases, Alignment,
    ::testing::Values(
        MirrorCase{"left becomes right", true, Lan::Arabic, A::MiddleLeft, A::MiddleRight},
        MirrorCase{"upper right becomes upper left", true, Lan::Arabic, A::UpperRight, A::UpperLeft},
        MirrorCase{"centre stays", true, Lan::Arabic, A::LowerCenter, A::LowerCenter},
        MirrorCase{"not asked", false, Lan::Arabic, A::MiddleLeft, A::MiddleLeft},
        MirrorCase{"left to right language", true, Lan::Chinese, A::MiddleLeft, A::MiddleLeft}));

struct NativeSizeCase {
    bool setNativeSize;
    glm::vec2 size;
};

class ImageSize : public LocalizedComponents, public ::testing::WithParamInterface<NativeSizeCase> {};

TEST_P(ImageSize, FollowsTheSpriteOnlyWhenAsked) {
    auto o = std::make_unique<engine::GameObject>("Logo");
    o->SetActive(false);
    o->transform().hasRect = true;
    // 300 by 130 differs on both axes from the 72 by 72 expected of the sprite, so a size wrongly
    // kept or wrongly changed shows up.
    o->transform().rect.sizeDelta = {300.0f, 130.0f};
    auto* image = o->AddComponent<engine::ui::Image>();
    auto* localized = o->AddComponent<LocalizedImage>();
    localized->languageId = "Logo";
    localized->setNativeSize = GetParam().setNativeSize;
    world->AddRoot(std::move(o))->SetActive(true);
    EXPECT_FALSE(image->sprite) << "the scene's picture stays until the image is known";

    FinishImages();
    ASSERT_EQ(image->sprite, Localization::Instance().GetImage("Logo"));
    EXPECT_EQ(image->transform()->rect.sizeDelta, GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Flags, ImageSize,
                         ::testing::Values(NativeSizeCase{false, {300.0f, 130.0f}},
                                           NativeSizeCase{true, {72.0f, 72.0f}}));

TEST_F(LocalizedComponents, OnAnObjectWithoutAUiImageTheWorldSpriteChanges) {
    auto o = std::make_unique<engine::GameObject>("Title");
    o->SetActive(false);
    auto* renderer = o->AddComponent<engine::SpriteRenderer>();
    o->AddComponent<LocalizedImage>()->languageId = "Logo";
    world->AddRoot(std::move(o))->SetActive(true);
    FinishImages();
    EXPECT_EQ(renderer->sprite, Localization::Instance().GetImage("Logo"));
}

TEST_F(LocalizedComponents, AnImageThatDoesNotLoadKeepsThePicture) {
    // The fixture has already started with a loadable entry, so the file is replaced and Start is
    // run again to read it.
    WriteFile("english", "<root><t id=\"Logo\" image=\"sprites/nowhere\"/></root>");
    Start();
    LocalizedImage* localized = Place<LocalizedImage>("Logo");
    auto* image = localized->GetComponent<engine::ui::Image>();
    // A sprite without a texture is enough, since the check compares pointers. It is set after
    // Place, so what could still overwrite it is the finished load or the re-enabling below.
    image->sprite = engine::Sprite::Create(nullptr, {0, 0, 8, 8}, {0.5f, 0.5f});
    const auto before = image->sprite;
    FinishImages();
    localized->gameObject()->SetActive(false);
    localized->gameObject()->SetActive(true);
    EXPECT_EQ(image->sprite, before);
}

TEST_F(LocalizedComponents, TheTextMeshKindDrivesItsTextMesh) {
    auto o = std::make_unique<engine::GameObject>("World label");
    o->SetActive(false);
    auto* mesh = o->AddComponent<engine::TextMesh>();
    o->AddComponent<LocalizedText3D>()->languageId = "Play";
    world->AddRoot(std::move(o))->SetActive(true);
    EXPECT_EQ(mesh->text, "Play");
    Localization::Instance().SetLanguage(Lan::Chinese);
    EXPECT_EQ(mesh->text, "开始");
}

TEST_F(LocalizedComponents, WithoutTheirElementTheySetNothing) {
    auto o = std::make_unique<engine::GameObject>("Bare");
    o->SetActive(false);
    // The object has no Text, TextMesh, Image or SpriteRenderer. The steps below take the three
    // components through enabling, image delivery, a language change and destruction, and the one
    // error count at the end covers them all.
    o->AddComponent<LocalizedTextUI>()->languageId = "Play";
    o->AddComponent<LocalizedText3D>()->languageId = "Play";
    o->AddComponent<LocalizedImage>()->languageId = "Logo";
    engine::GameObject* bare = world->AddRoot(std::move(o));
    bare->SetActive(true);
    FinishImages();
    Localization::Instance().SetLanguage(Lan::Chinese);
    FinishImages();
    engine::Destroy(bare);
    host->Step(0.02f);
    EXPECT_EQ(engine::Debug::ErrorCount(), 0);
}

}  // namespace
