#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/Localization.h"
#include "tests/support/TempDir.h"

// Language files of a test's own in a fresh resource folder, two small sprites beside them,
// and an Engine of the test's own (with its own language manager).
class LanguageFixture : public ::testing::Test {
  protected:
    using Lan = Localization::LanguageType;

    LanguageFixture();
    ~LanguageFixture() override;

    // Writes resources/localization/<name>.xml.
    void WriteFile(const std::string& name, const std::string& xml);
    // A file of <t id=".." text=".."/> entries given as "id=text" lines.
    static std::string Entries(std::initializer_list<std::pair<const char*, const char*>> entries);
    // The manager for a system language, chosen and read now.
    Localization& Start(engine::SystemLanguage system = engine::SystemLanguage::English);
    // Finishes the background image loads and gives the manager its frame.
    void FinishImages();

    // A scene object with a UI text (and a UI image), then component T under `id`, inactive
    // until it is added to the world when `active`.
    template <class T>
    T* Place(const std::string& id, bool active = true);

    // Resources are read from dir.
    static engine::EngineSettings Settings(const TempDir& dir);

    TempDir dir;
    std::unique_ptr<engine::Engine> host = std::make_unique<engine::Engine>(Settings(dir));
    engine::World* world = &host->world();
};

template <class T>
T* LanguageFixture::Place(const std::string& id, bool active) {
    auto o = std::make_unique<engine::GameObject>("label " + id);
    o->SetActive(false);
    o->AddComponent<engine::ui::Text>();
    o->AddComponent<engine::ui::Image>();
    T* c = o->AddComponent<T>();
    c->languageId = id;
    engine::GameObject* placed = world->AddRoot(std::move(o));
    if (active) placed->SetActive(true);
    return c;
}
