// Scripted input: an accepted script has finite times in order and on-screen positions, and
// plays to its end in a world stepped at a fixed frame.
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "support/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    std::string error;
    auto events = engine::InputScript::Parse(fuzz::Text(data, size), error);
    if (!events) {
        fuzz::Require(error.find('\n') == std::string::npos && error.find('\r') == std::string::npos,
                      "an error is one line");
        return 0;
    }
    double last = 0;
    for (const engine::InputEvent& e : *events) {
        fuzz::Require(std::isfinite(e.time) && e.time >= last, "times are finite and in order");
        last = e.time;
        if (e.hasPosition)
            fuzz::Require(e.position.x >= 0 && e.position.x <= 1 && e.position.y >= 0 && e.position.y <= 1,
                          "positions are fractions of the screen");
    }
    // Play what falls into the first two seconds.
    engine::Engine e(fuzz::Settings());
    e.Emplace<engine::InputScriptPlayer>(std::move(*events), glm::vec2(720, 1280));
    for (int frame = 0; frame < 40 && engine::Time::unscaledTime() < 2.0; ++frame) e.Step(0.05f);
    return 0;
}
