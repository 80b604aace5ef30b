#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::ui {

class Canvas;

// Rectangle layout of UI elements. An element's rectangle follows its parent's: the anchors
// pick two points of the parent's rectangle (fractions, bottom-left (0, 0)), the size delta
// adds to the distance between them, and the anchored position is the pivot's offset from the
// anchor point the pivot picks between them. Local positions are kept in step with anchored
// positions by each pass (whichever the game changed since the element's last placement
// wins), so moving a UI element by its local or world position works too. A pass places only
// active elements, and leaves an element whose inputs (its parent's rectangle, anchors, pivot,
// anchored and local position) did not change as it is; an element that shows again is placed
// by the next pass, for the rectangles of that moment. In UI world space a unit is a screen
// pixel, origin bottom-left.
class RectLayout {
  public:
    // Width and height in the element's own units.
    static glm::vec2 Size(const Transform& t);
    // The rectangle (x, y, w, h) relative to the pivot, in the element's own units.
    static glm::vec4 LocalRect(const Transform& t);

    // Lays out the trees of every enabled root canvas.
    static void SyncAll();
    static void Sync(Canvas& canvas);

    // Screen pixels of a local rectangle's corners: bottom-left, bottom-right, top-right, top-left.
    static void ScreenCorners(const Transform& t, glm::vec4 localRect, glm::vec2 out[4]);
    // The screen bounding box (x, y, w, h) of a UI element, laid out now (inactive or not).
    static glm::vec4 ScreenRect(const GameObject& object);
    // Where a named active object is on screen: a UI element's rectangle centre, else a world
    // object's position through the main camera.
    static std::optional<glm::vec2> ScreenCentre(const GameObject& object);
    // Whether a screen point lies inside the element's rectangle.
    static bool Contains(const Transform& t, glm::vec2 screen);
    // The same for a local rectangle (x, y, w, h) under the given matrix to screen pixels.
    static bool Contains(const glm::mat4& localToWorld, glm::vec4 localRect, glm::vec2 screen);
};

}  // namespace engine::ui
