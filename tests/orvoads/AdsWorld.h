#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/ui/Presentation.h"
#include "tests/support/TempDir.h"

class OrvoAdsMgr;
class OrvoAdsUI;

// A headless engine with the UI routing, its own ad manager and data folder, for tests of
// the in-house ads. Catalogues are written straight into the installed ad folder.
class AdsWorld {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit AdsWorld(glm::ivec2 screen = {720, 1280},
                      engine::RuntimePlatform platform = engine::RuntimePlatform::Desktop);
    ~AdsWorld();

    // One creative element and one app entry of a catalogue.
    static std::string Creative(const std::string& path, const std::string& type, int showTime,
                                int canCloseTime);
    static std::string App(const std::string& id, const std::string& categories,
                           const std::string& urlAndroid = "https://ads.example.com/a",
                           const std::string& urlIOS = "https://ads.example.com/i");

    std::string adsDir() const;
    // Writes cfg.xml (`body` inside <root>) and marks the folder as installed for this version.
    void Catalogue(const std::string& body);
    // Copies a file of the sample ad folder into the installed one, under the same path.
    void Sample(const std::string& path);
    void WriteAdFile(const std::string& path, const std::string& bytes);

    OrvoAdsMgr& mgr();
    // Starts the ads (ads id "1") and runs the first frame, in which the view sets itself up.
    OrvoAdsUI& Start();
    OrvoAdsUI& view();

    void Frames(int count, float dt = kFrame);
    void Seconds(float seconds, float dt = kFrame);

    // Every manager event in the order raised, by name.
    std::vector<std::string> events;

    TempDir dir;
    engine::Engine engine;
    engine::ui::Presentation presentation;
};
