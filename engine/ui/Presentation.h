#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

// What the app, the tests and the benchmarks add to an engine to see and touch the game: the
// UI event routing, then the renderer with the canvases drawn over the world.
struct Presentation {
    RenderSystem* render = nullptr;
    EventSystem* events = nullptr;

    static Presentation Install(Engine& engine, bool drawOnDemand = false);
    // Screen centre of the active object with this name (for scripted clicks).
    static std::optional<glm::vec2> Locate(const std::string& objectName);
};

}  // namespace engine::ui
