/*
 * Adds UI events and rendering to an engine, with the canvases drawn as the renderer's overlay,
 * and finds objects on screen by name.
 */
#include "engine/ui/Presentation.h"

#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectLayout.h"

namespace engine::ui {

Presentation Presentation::Install(Engine& engine, bool drawOnDemand) {
    Presentation p;
    p.events = engine.Emplace<EventSystem>();
    p.render = engine.Emplace<RenderSystem>();
    p.render->SetOnDemand(drawOnDemand);
    p.render->SetOverlay([](RenderSystem& target) { CanvasRenderer::Draw(target); });
    return p;
}

std::optional<glm::vec2> Presentation::Locate(const std::string& objectName) {
    World* world = World::Current();
    // No current world and no object of that name both end as nullopt.
    GameObject* object = world ? world->Find(objectName) : nullptr;
    if (!object) return std::nullopt;
    return RectLayout::ScreenCentre(*object);
}

}  // namespace engine::ui
