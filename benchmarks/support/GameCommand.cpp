/*
 * Builds the argument list for a whole run of the game and, in a forked child, replaces that child
 * with it.
 */
#include "support/GameCommand.h"

#include <unistd.h>

#include <cstdlib>

namespace bench {

std::vector<std::string> GameCommand(const std::string& folderPrefix, std::vector<std::string> options) {
    const char* game = std::getenv("MUNCHLANE_GAME");
    std::vector<std::string> args{game && *game ? game : MUNCHLANE_BINARY, "--data-dir",
                                  folderPrefix + std::to_string(getpid())};
    args.insert(args.end(), options.begin(), options.end());
    return args;
}

void ExecChild(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    // execv needs a null at the end; the pointers borrow the buffers of args.
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

}  // namespace bench
