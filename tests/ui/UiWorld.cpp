/*
 * Sets up the smallest scene that UI tests can lay out and draw, with the screen size fixed first,
 * then the presentation, the camera and a scaled canvas. Elements added later hang under that
 * canvas unless given a parent, and take effect when the engine is stepped.
 */
#include "UiWorld.h"

#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"

UiWorld::UiWorld(glm::ivec2 screen) {
    engine.SetScreenSize(screen);
    presentation = engine::ui::Presentation::Install(engine);
    auto* cam = engine::GameObject::Create("Camera");
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<engine::Camera>()->backgroundColor = engine::Color::Black();
    auto* root = engine::GameObject::Create("Canvas");
    root->transform().hasRect = true;
    canvas = root->AddComponent<engine::ui::Canvas>();
    root->AddComponent<engine::ui::CanvasScaler>();
}

engine::GameObject* UiWorld::Element(const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                     glm::vec2 pivot, glm::vec2 anchoredPosition, glm::vec2 sizeDelta,
                                     engine::GameObject* parent) {
    auto* o = engine::GameObject::Create(name, parent ? parent : canvas->gameObject());
    engine::Transform& t = o->transform();
    t.hasRect = true;
    // Filled by position, so the order must stay that of the rect's fields: both anchors, pivot,
    // anchored position, size delta.
    t.rect = {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
    return o;
}

void UiWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(1 / 60.f);
}
