#pragma once
#include "app/CommandLine.h"

namespace app {

// Sets the engine up as the options say, plays until the time is up or the game quits, and
// returns the process exit code (2 for a bad set-up such as an unreadable input script).
int Run(const Options& options);

}  // namespace app
