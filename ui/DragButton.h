#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"

// A UI button the player can drag around; released partly outside its canvas, it slides back
// in at `elasticSpeed` canvas units a second. Needs an EventTrigger on its object for the drag
// notifications. Its local position counts from the canvas centre.
class DragButton : public engine::Component {
    ENGINE_COMPONENT(DragButton)
  public:
    engine::Ref<engine::ui::Canvas> canvas;
    int elasticSpeed = 200;

    bool IsDraging() const { return draging; }

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnBeginDrag(const engine::ui::PointerEventData& data);
    void OnDrag(const engine::ui::PointerEventData& data);
    void OnEndDrag(const engine::ui::PointerEventData& data);

  private:
    // The canvas's size and the button's own, read again whenever either changes (a resized
    // window, a turned phone).
    void ReadSizes();

    glm::vec2 beginPos{0.0f};
    glm::vec2 lastPos{0.0f};
    bool draging = false;
    glm::vec2 screenSize{0.0f};
    glm::vec2 selfSize{0.0f};
};
