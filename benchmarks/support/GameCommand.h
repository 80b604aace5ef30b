#pragma once
#include <string>
#include <vector>

namespace bench {

// The command line of a whole run of the game: this build's binary, or the one
// $MUNCHLANE_GAME names (an older build, say), with a scratch data folder of its own
// ("<folderPrefix><pid>") and the given options.
std::vector<std::string> GameCommand(const std::string& folderPrefix, std::vector<std::string> options);

// In a forked child: runs args[0] with args; never returns (exits with 127 if it cannot).
[[noreturn]] void ExecChild(std::vector<std::string>& args);

}  // namespace bench
