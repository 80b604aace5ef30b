/*
 * Finds the video module among candidate paths, loads it and makes codecs from it. The first
 * NewCodec call does the loading and keeps the outcome, so later calls use the same create
 * function or report the same error. SetCandidates therefore belongs before that call; after a
 * failure it allows another attempt. One mutex guards the state, since each decoder asks for its
 * codec on its own worker thread.
 */
#include "engine/video/VideoModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>

namespace engine {
namespace {

struct ModuleState {
    std::mutex mutex;
    std::vector<std::string> candidates;
    bool tried = false;
    MunchlaneVideoCreateFn create = nullptr;
    std::string error;
};

ModuleState& S() {
    static ModuleState s;
    return s;
}

// Resolves the module's entry points; the reason it cannot otherwise.
std::string Load(const std::vector<std::string>& candidates, MunchlaneVideoCreateFn& create) {
    std::error_code ec;
    std::string file;
    // The first regular file wins, and later candidates are not tried if it fails to load. Passing
    // ec turns a file system error into false instead of an exception.
    for (const std::string& c : candidates)
        if (std::filesystem::is_regular_file(c, ec)) {
            file = c;
            break;
        }
    if (file.empty()) {
        std::string looked;
        // Candidates a and b give "no video module at a or b".
        for (const std::string& c : candidates) looked += (looked.empty() ? " at " : " or ") + c;
        return "no video module" + looked;
    }
    // Local: the codec libraries' symbols stay out of the game's name space.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return "cannot load the video module (" + std::string(dlerror()) + ")";
    const auto abi = reinterpret_cast<MunchlaneVideoAbiFn>(dlsym(handle, "munchlane_video_abi"));
    create = reinterpret_cast<MunchlaneVideoCreateFn>(dlsym(handle, "munchlane_video_codec_create"));
    if (!abi || !create) {
        // Cleared before the module is unloaded: the pointer would dangle, and NewCodec takes a
        // non-null create as a loaded module.
        create = nullptr;
        dlclose(handle);
        return "the video module " + file + " is not one of ours";
    }
    if (const std::uint32_t version = abi(); version != VideoCodec::kAbi) {
        create = nullptr;
        dlclose(handle);
        return "the video module " + file + " is version " + std::to_string(version) + ", this game needs " +
               std::to_string(VideoCodec::kAbi);
    }
    return {};  // loaded for the rest of the run
}

}  // namespace

void VideoModule::SetCandidates(std::vector<std::string> files) {
    ModuleState& s = S();
    std::lock_guard lock(s.mutex);
    s.candidates = std::move(files);
    if (!s.create) s.tried = false;  // a module already loaded stays
}

std::unique_ptr<VideoCodec> VideoModule::NewCodec(std::string& error) {
    ModuleState& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.tried) {
        s.tried = true;
        s.error = Load(s.candidates, s.create);
    }
    if (!s.create) {
        error = s.error;
        return nullptr;
    }
    std::unique_ptr<VideoCodec> codec(s.create());
    if (!codec) error = "the video module made no codec";
    return codec;
}

}  // namespace engine
