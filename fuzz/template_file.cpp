// Template files, read as the game reads them: through Resources, from an assets folder
// that holds the game's own assets and the input as "fuzz/t" (which may place itself). A
// template that loads is instantiated into a world and lives a few frames.
#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "support/FuzzSetup.h"

namespace fs = std::filesystem;

namespace {
// A copy of the assets folder made of links, with a folder of its own for the input.
const fs::path& AssetsRoot() {
    static const fs::path root = [] {
        const fs::path dir =
            fs::temp_directory_path() / ("munchlane-fuzz-assets-" + std::to_string(::getpid()));
        fs::create_directories(dir / "fuzz");
        for (const auto& entry : fs::directory_iterator(MUNCHLANE_SOURCE_DIR "/assets"))
            if (!fs::exists(dir / entry.path().filename()))
                fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
        return dir;
    }();
    return root;
}
struct RemoveAtExit {
    ~RemoveAtExit() {
        std::error_code ec;
        fs::remove_all(AssetsRoot(), ec);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    static RemoveAtExit cleanup;
    std::ofstream(AssetsRoot() / "fuzz" / "t.xml", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), size);
    engine::EngineSettings settings = fuzz::Settings();
    settings.resourcesRoot = AssetsRoot().string();
    engine::Engine e(settings);  // a fresh resource cache for every input
    if (auto t = engine::Resources::Load<engine::Template>("fuzz/t"); t && t->root) {
        engine::Instantiate(*t->root);
        for (int frame = 0; frame < 3; ++frame) e.Step(1.0f / 60);
    }
    return 0;
}
