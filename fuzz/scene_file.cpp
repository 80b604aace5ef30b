// Scene files: any text loads (or is refused) with logged faults only; the trees that load
// are cloned, enter a world with every component the file named, and live a few frames.
#include "engine/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoader.h"
#include "support/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    engine::Engine e(fuzz::Settings());
    auto roots = engine::SceneLoader::LoadText(fuzz::Text(data, size), "scenes/fuzz.xml");
    std::vector<std::unique_ptr<engine::GameObject>> clones;
    for (const auto& root : roots) clones.push_back(engine::CloneTree(*root));
    e.world().AddRoots(std::move(roots), 1);
    e.world().AddRoots(std::move(clones), 1);
    for (int frame = 0; frame < 3; ++frame) e.Step(1.0f / 60);
    return 0;
}
