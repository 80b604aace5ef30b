#pragma once
#include <string>

namespace app {

// Where the read-only assets are. A folder counts when it holds scenes/scenes.xml.
struct AssetsFolder {
    std::string dir;    // empty when none was found
    std::string error;  // one line, when dir is empty
};

// The folder named by --assets-dir, else by $MUNCHLANE_ASSETS_DIR (a named folder that is not an
// assets folder is an error, never a silent fallback), else the copy found from the executable's
// folder: the installed one (../share/munchlane from bin/) or a build tree's assets/ beside it.
AssetsFolder FindAssetsFolder(const std::string& option, const std::string& environment,
                              const std::string& executableDir);

// The executable's folder as the system reports it (empty when it cannot tell).
std::string ExecutableDir();

}  // namespace app
