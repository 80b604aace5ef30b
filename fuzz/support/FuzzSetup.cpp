/*
 * Gives the fuzz targets one environment per process: a temporary data folder named after the
 * process id, and the source tree's assets as resources. SetUp prepares the global services for
 * readers that run alone, while Settings describes the same places for an Engine; both take the
 * folder from Data, so the two agree.
 */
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
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // the destructor, which would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const DataFolder& Data() {
    static DataFolder data;
    return data;
}

}  // namespace

engine::EngineSettings Settings() {
    engine::EngineSettings settings;
    settings.application.dataDir = Data().path.string();
    settings.application.openUrlsForReal = false;
    settings.resourcesRoot = MUNCHLANE_SOURCE_DIR "/assets";
    return settings;
}

void SetUp() {
    static const bool done = [] {
        engine::Debug::SetEcho(false);
        // The folder is created and configured before the preferences are opened.
        std::filesystem::create_directories(Data().path);
        const engine::EngineSettings settings = Settings();
        engine::Application::Configure(settings.application);
        engine::Resources::SetRoot(settings.resourcesRoot);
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
