#include "game/Player.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

using engine::Input;

ENGINE_REGISTER_COMPONENT(Player)

void Player::Describe(engine::TypeBuilder<Player>& type) {
    type.Required("canvas", &Player::canvas)
        .Op("OnTouchDown", &Player::OnTouchDown)
        .Op("OnTouchMove", &Player::OnTouchMove)
        .Op("OnTouchUp", &Player::OnTouchUp);
}

void Player::Update() {
    // On a desktop the arrow keys throw too, through the same slots as a swipe.
    if (Input::GetKeyDown(engine::KeyCode::LeftArrow) && onMoveLeft) onMoveLeft();
    if (Input::GetKeyDown(engine::KeyCode::RightArrow) && onMoveRight) onMoveRight();
    if (Input::GetMouseButtonDown(0))
        OnTouchDown();
    else if (Input::GetMouseButton(0))
        OnTouchMove();
    else if (Input::GetMouseButtonUp(0))
        OnTouchUp();
}

float Player::ViewportX() const {
    const glm::vec2 screen = Input::mousePosition();
    if (canvas && canvas->renderCamera) return canvas->renderCamera->ScreenToViewportPoint({screen, 0.0f}).x;
    return screen.x / static_cast<float>(engine::ScreenSize().x);
}

void Player::OnTouchDown() {
    lastMovePos = ViewportX();
    needCheck = true;
}

void Player::OnTouchMove() {
    if (!needCheck) return;
    const float x = ViewportX();
    const float d = x - lastMovePos;
    if (d >= -kSwipeThreshold && d <= kSwipeThreshold) return;
    // One swipe throws once: the next one is measured from here, so a finger held still
    // after a swipe throws nothing more.
    lastMovePos = x;
    if (d < 0.0f) {
        if (onMoveLeft) onMoveLeft();
    } else if (onMoveRight) {
        onMoveRight();
    }
}

void Player::OnTouchUp() { needCheck = false; }
