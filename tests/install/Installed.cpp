/*
 * Runs shell commands with their output caught in temporary files, and builds on that to install
 * the build tree and to look for tools. A failed install does not throw: it is kept as a flag and
 * a log, which the caller must check before using the paths.
 */
#include "install/Installed.h"

#include <sys/wait.h>

#include <cstdlib>

namespace fs = std::filesystem;

Ran Shell(const std::string& commandLine) {
    TempDir io;
    const std::string out = io.File("out"), err = io.File("err");
    // The parentheses make the redirections cover the whole line, including every part of "cd x &&
    // y". Input comes from /dev/null, so a command that reads gets end of file and does not wait.
    const int status = std::system(("(" + commandLine + ") >" + out + " 2>" + err + " </dev/null").c_str());
    Ran r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = TempDir::Read(out);
    r.err = TempDir::Read(err);
    return r;
}

Installed::Installed() {
    const Ran r = Shell(std::string("'") + CMAKE_COMMAND_PATH + "' --install '" + MUNCHLANE_BUILD_DIR +
                        "' --prefix '" + prefix().string() + "'");
    ok_ = r.code == 0;
    log_ = r.out + r.err;
}

fs::path Installed::scratch(const std::string& name) const {
    const fs::path p = dir_.path() / name;
    // Creating a folder that already exists is no error, so a name can be asked for again and
    // gives the same folder with its contents.
    fs::create_directories(p);
    return p;
}

std::string Headless(const fs::path& binary, const fs::path& data) {
    return "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + binary.string() + "' --headless --data-dir '" +
           data.string() + "'";
}

bool HaveTool(const std::string& name) { return Shell("command -v " + name).code == 0; }
