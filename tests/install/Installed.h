#pragma once
#include <filesystem>
#include <string>

#include "support/TempDir.h"

// Runs a shell command line; stdout and stderr are kept in files under a scratch folder.
struct Ran {
    int code = -1;  // exit status, -1 when the process did not exit normally (a crash)
    std::string out, err;
};
Ran Shell(const std::string& commandLine);

// This build tree installed with `cmake --install` under a fresh temporary prefix.
class Installed {
  public:
    Installed();
    bool ok() const { return ok_; }
    const std::string& log() const { return log_; }
    std::filesystem::path prefix() const { return dir_.path() / "prefix"; }
    std::filesystem::path binary() const { return prefix() / "bin" / "munchlane"; }
    std::filesystem::path assets() const { return prefix() / "share" / "munchlane"; }
    std::filesystem::path videoModule() const {
        return prefix() / MUNCHLANE_INSTALL_MODULEDIR / "munchlane-video.so";
    }
    std::filesystem::path share() const { return prefix() / "share"; }
    // A scratch folder beside the prefix, for data folders, screenshots and copies.
    std::filesystem::path scratch(const std::string& name) const;

  private:
    TempDir dir_;
    bool ok_ = false;
    std::string log_;
};

// The start of a headless run of a munchlane binary with no display or sound device, its data in
// the given folder; the caller adds the binary's other options.
std::string Headless(const std::filesystem::path& binary, const std::filesystem::path& data);
// True when the named program is on PATH.
bool HaveTool(const std::string& name);
