/*
 * Turns a screen size into the pixels-per-unit factor that Canvas divides by.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(CanvasScaler)

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& type) {
    type.Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    // A zero side would divide by zero or reach log2 as zero, so such sizes leave the canvas
    // unscaled.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    const glm::vec2 ratio = screen / referenceResolution;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(ratio.x, ratio.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(ratio.x);
    const float logH = std::log2(ratio.y);
    // At match 0.5, ratios 2 and 0.5 have logs 1 and -1, which blend to 0 and a scale of 1; a
    // plain average would give 1.25.
    return std::exp2(logW + (logH - logW) * match);
}

}  // namespace engine::ui
