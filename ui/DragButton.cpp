/*
 * Moves the button with the pointer during a drag and, in Update, pushes it back inside the canvas
 * once it is let go. Awake hooks the drag handlers to the EventTrigger; draging, set by OnDrag and
 * cleared by OnEndDrag, keeps Update from pulling against the pointer. The limits come from cached
 * sizes, which Update refreshes before it uses them.
 */
#include "ui/DragButton.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/ui/RectLayout.h"

ENGINE_REGISTER_COMPONENT(DragButton)

namespace {
constexpr float kDragThreshold = 20.0f;  // screen pixels from where the drag began
}

void DragButton::Describe(engine::TypeBuilder<DragButton>& type) {
    type.Field("canvas", &DragButton::canvas).Field("elasticSpeed", &DragButton::elasticSpeed);
}

void DragButton::Awake() {
    engine::ui::EventTrigger* trigger = GetComponent<engine::ui::EventTrigger>();
    if (!trigger) {
        engine::Debug::LogError("DragButton on " + gameObject()->Path() + " needs an EventTrigger to be dragged");
        return;
    }
    trigger->beginDragListeners.push_back([this](const engine::ui::PointerEventData& d) { OnBeginDrag(d); });
    trigger->dragListeners.push_back([this](const engine::ui::PointerEventData& d) { OnDrag(d); });
    trigger->endDragListeners.push_back([this](const engine::ui::PointerEventData& d) { OnEndDrag(d); });
}

void DragButton::Start() { ReadSizes(); }

void DragButton::ReadSizes() {
    if (engine::ui::Canvas* c = canvas.get()) screenSize = engine::ui::RectLayout::Size(c->gameObject()->transform());
    selfSize = transform()->rect.sizeDelta;
}

void DragButton::OnBeginDrag(const engine::ui::PointerEventData& data) { beginPos = lastPos = data.position; }

void DragButton::OnDrag(const engine::ui::PointerEventData& data) {
    const glm::vec2 p = data.position;
    // lastPos stays at the start until the threshold is passed, so the first move makes up the
    // whole distance: from x = 100, a pointer at 110 does nothing and one at 125 shifts the button
    // by 25.
    if (!draging && glm::distance(p, beginPos) < kDragThreshold) return;
    draging = true;
    const glm::vec2 d = p - lastPos;
    lastPos = p;
    transform()->localPosition += glm::vec3(d.x, d.y, 0.0f);
}

void DragButton::OnEndDrag(const engine::ui::PointerEventData& /*data*/) { draging = false; }

void DragButton::Update() {
    if (engine::ui::Canvas* c = canvas.get();
        (c && engine::ui::RectLayout::Size(c->gameObject()->transform()) != screenSize) ||
        transform()->rect.sizeDelta != selfSize)
        ReadSizes();
    if (draging) return;
    const float step = engine::Time::deltaTime() * static_cast<float>(elasticSpeed);
    // The limits keep the whole button inside: a canvas 750 wide and a button 150 wide give -300
    // to 300. At speed 200, a frame of 1/60 s moves it back by 3.3.
    const float left = selfSize.x * 0.5f - screenSize.x * 0.5f;
    const float bottom = selfSize.y * 0.5f - screenSize.y * 0.5f;
    const float right = screenSize.x * 0.5f - selfSize.x * 0.5f;
    const float top = screenSize.y * 0.5f - selfSize.y * 0.5f;
    glm::vec3& p = transform()->localPosition;
    if (p.x < left) p = {p.x + step, p.y, 0.0f};
    if (p.y < bottom) p = {p.x, p.y + step, 0.0f};
    if (p.x > right) p = {p.x - step, p.y, 0.0f};
    if (p.y > top) p = {p.x, p.y - step, 0.0f};
}
