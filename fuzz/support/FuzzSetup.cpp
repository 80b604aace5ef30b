#include "support/FuzzSetup.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Resources.h"

namespace fuzz {

namespace {
// The private data folder, removed when the fuzzer exits.
struct DataFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("munchlane-fuzz-" + std::to_string(::getpid()));
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

void SetUp() {
    static DataFolder data;
    static const bool done = [] {
        engine::Debug::SetEcho(false);
        std::filesystem::create_directories(data.path);
        engine::ApplicationSettings settings;
        settings.dataDir = data.path.string();
        settings.openUrlsForReal = false;
        engine::Application::Configure(settings);
        engine::Resources::SetRoot(MUNCHLANE_SOURCE_DIR "/assets");
        engine::PlayerPrefs::Open();
        return true;
    }();
    (void)done;
}

void Require(bool holds, const char* rule) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: rule broken: %s\n", rule);
    std::abort();
}

}  // namespace fuzz
