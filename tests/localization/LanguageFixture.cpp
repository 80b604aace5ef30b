/*
 * Gives each test a temporary resource folder, an engine that reads from it and a captured log. A
 * test writes its language files first and then calls Start, which configures the system language
 * before it drops the old manager, so the new one chooses by that language. Sprites load in the
 * background and reach the manager through FinishImages.
 */
#include "LanguageFixture.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/scene/Resources.h"

namespace fs = std::filesystem;

LanguageFixture::LanguageFixture() {
    fs::create_directories(dir.path() / "localization");
    fs::create_directories(dir.path() / "sprites");
    const fs::path sprites = fs::path(MUNCHLANE_SOURCE_DIR) / "assets/sprites/game";
    fs::copy_file(sprites / "btn_close.png", dir.path() / "sprites/close.png");  // 72x72
    fs::copy_file(sprites / "icon_star.png", dir.path() / "sprites/star.png");   // 64x64
    engine::Debug::StartCapture();
}

// The engine goes first, while the log is still captured; left to member destruction, it would go
// after StopCapture.
LanguageFixture::~LanguageFixture() {
    host.reset();
    engine::Debug::StopCapture();
}

engine::EngineSettings LanguageFixture::Settings(const TempDir& dir) {
    engine::EngineSettings settings;
    settings.resourcesRoot = dir.path().string();
    return settings;
}

void LanguageFixture::WriteFile(const std::string& name, const std::string& xml) {
    TempDir::Write((dir.path() / "localization" / (name + ".xml")).string(), xml);
}

std::string LanguageFixture::Entries(std::initializer_list<std::pair<const char*, const char*>> entries) {
    std::string xml = "<root>\n";
    for (const auto& [id, text] : entries)
        xml += std::string("  <t id=\"") + id + "\" text=\"" + text + "\"/>\n";
    return xml + "</root>\n";
}

Localization& LanguageFixture::Start(engine::SystemLanguage system) {
    engine::ApplicationSettings settings;
    settings.language = system;
    engine::Application::Configure(settings);
    Localization::ResetInstance();
    return Localization::Instance();
}

void LanguageFixture::FinishImages() {
    engine::Resources::FinishPending();
    Localization::Instance().Update(0.0f);
}
