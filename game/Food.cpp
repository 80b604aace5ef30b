/*
 * Moves one lane piece through its life: Show() resets and activates it, UpdateMove() lifts it, a
 * throw marks its side in pos, and Back() hides it and returns it to the manager's pool. The
 * static limits must be set before the first move, with MaxMove different from startPoistion.y,
 * because the scale divides by their difference.
 */
#include "game/Food.h"

#include "game/GameMgr.h"

glm::vec3 Food::startPoistion{0.0f};
float Food::MaxMove = 0.0f;
float Food::CanMoveMin = 0.0f;
float Food::CanMoveMax = 0.0f;

ENGINE_REGISTER_COMPONENT(Food)

void Food::Describe(engine::TypeBuilder<Food>& type) {
    type.Field("type", &Food::type)
        .Field("pos", &Food::pos)
        .Field("gameMgr", &Food::gameMgr)
        .Field("needRemove", &Food::needRemove)
        .Op("Show", &Food::Show)
        .Op("InitPositioon", &Food::InitPositioon)
        .Op("MoveLeft", &Food::MoveLeft)
        .Op("MoveRight", &Food::MoveRight)
        .Op("Back", &Food::Back)
        .Op("BeEating", &Food::BeEating);
}

void Food::Show() {
    // The reset comes first, so a reused piece does not appear at its old place.
    InitPositioon();
    gameObject()->SetActive(true);
}

void Food::InitPositioon() {
    needRemove = false;
    transform()->SetPosition(startPoistion);
    transform()->localScale = glm::vec3(1.0f);
    pos = PosType::nil;
}

void Food::UpdateMove(float dst) {
    if (needRemove) return;
    glm::vec3 p = transform()->position();
    p.y += dst;
    transform()->SetPosition(p);
    // Pieces shrink from 1.5 at the bottom to 1 at the top, as if moving away.
    const float s = 1.0f + 0.5f * (MaxMove - p.y) / (MaxMove - startPoistion.y);
    // Rising from -7 to 1.7, a piece at y = -2.65 is halfway and gets 1.25.
    transform()->localScale = glm::vec3(s);
    if (p.y >= MaxMove) {
        needRemove = true;
        if (onMoveFinish) onMoveFinish(this);
    }
}

bool Food::CanMove() const {
    const float y = transform()->position().y;
    // A piece already thrown fails here, so it cannot be thrown twice.
    return pos == PosType::nil && y >= CanMoveMin && y <= CanMoveMax;
}

void Food::MoveLeft() { Throw(PosType::left, -kThrowDistance); }

void Food::MoveRight() { Throw(PosType::right, kThrowDistance); }

void Food::Throw(PosType side, float dx) {
    if (!CanMove()) return;
    pos = side;
    transform()->SetPosition(transform()->position() + glm::vec3(dx, 0.0f, 0.0f));
}

void Food::Back() {
    gameObject()->SetActive(false);
    if (gameMgr) gameMgr->BackFood(this);
}

// Unlike Back(), this only takes the piece off the lane list; it is neither hidden nor pooled.
void Food::BeEating() {
    if (gameMgr) gameMgr->BeEatingFood(this);
}
