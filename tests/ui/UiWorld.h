#pragma once
#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/core/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Presentation.h"

// A screen of a given size with a black camera and one canvas (reference 720x1280, matching
// the width), for UI tests that build their elements in code.
class UiWorld {
  public:
    explicit UiWorld(glm::ivec2 screen = {720, 1280});

    // A UI element under parent (the canvas when null).
    engine::GameObject* Element(const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                                glm::vec2 anchoredPosition, glm::vec2 sizeDelta,
                                engine::GameObject* parent = nullptr);
    void Step(int frames = 1);

    engine::Engine engine;
    engine::ui::Presentation presentation;
    engine::ui::Canvas* canvas = nullptr;
};
