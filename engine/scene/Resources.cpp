/*
 * Finds, reads, builds and caches assets by type and path. Load does it all at once; LoadAsync
 * queues the file for a worker thread, which reads only the bytes, and Poll later builds the asset
 * on the thread that calls it. The mutex covers the two queues, busy and stopping. The cache and
 * the making list are used without it, so loading, polling and releasing belong to one thread.
 */
#include "engine/scene/Resources.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Services.h"
#include "engine/scene/FieldTraits.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct Job {
    std::shared_ptr<ResourceRequest> request;
    std::string path;
    std::type_index type;
    std::string file;
    std::string bytes;
    bool readOk = false;
};

struct State {
    std::string root = "assets";
    // The type is part of the key, so one path can hold assets of several types. An entry keeps
    // its asset alive until Release.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
    // Assets being made right now, outermost first: a file that needs itself (a template
    // placing itself, directly or through others) is caught here instead of recursing.
    std::vector<std::pair<std::type_index, std::string>> making;

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> todo;
    std::deque<Job> read;
    int busy = 0;
    std::thread worker;
    bool stopping = false;

    // The flag is set under the lock so the worker cannot miss it between its check and its sleep.
    // The lock is let go before the join, because the worker needs it to wake. A read under way is
    // finished first; jobs still queued are dropped and their requests never become done.
    ~State() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
    }
};

State& S() { return Services::Current().Get<State>(); }

// How each asset type is read: registered while the program starts, the same for every Engine.
std::map<std::type_index, AssetLoader>& Loaders() {
    // Built on first use, so registrations made during static initialisation find it ready
    // whatever the order of the source files.
    static std::map<std::type_index, AssetLoader> loaders;
    return loaders;
}

bool ReadFile(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Resource paths come from data files; keep them inside the assets folder.
bool SafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    // Whole parts are compared: "a/../b" is refused, while "a..b" passes.
    for (std::string_view part : detail::SplitList(path, '/'))
        if (part == "..") return false;
    return true;
}

// The worker is handed its Engine's state: which Engine is current is the main thread's business.
void WorkerLoop(State& s) {
    std::unique_lock lock(s.mutex);
    while (true) {
        s.wake.wait(lock, [&] { return s.stopping || !s.todo.empty(); });
        if (s.stopping) return;
        Job job = std::move(s.todo.front());
        s.todo.pop_front();
        ++s.busy;
        // The read runs unlocked so that other threads can queue and poll meanwhile; the job is a
        // local that only this thread can reach.
        lock.unlock();
        job.readOk = ReadFile(job.file, job.bytes);
        lock.lock();
        --s.busy;
        s.read.push_back(std::move(job));
        s.idle.notify_all();
    }
}

// Builds and caches an asset from bytes already read. A failure is not cached, so the next request
// tries the file again.
std::shared_ptr<Asset> Make(const std::string& path, std::type_index type, const std::string& file,
                            std::string bytes) {
    State& s = S();
    const auto key = std::make_pair(type, path);
    if (auto first = std::find(s.making.begin(), s.making.end(), key); first != s.making.end()) {
        std::string chain;
        // If a needs b and b needs a, making holds a and b when a is asked for again, and the
        // message shows "a" -> "b" -> "a". Assets of other types in between are left out of the
        // chain.
        for (auto at = first; at != s.making.end(); ++at)
            if (at->first == type) chain += "\"" + at->second + "\" -> ";
        Debug::LogError("Resources: \"" + path + "\" needs itself (" + chain + "\"" + path +
                        "\"); left out there");
        return nullptr;
    }
    // Not checked for end: Load tests for a loader first, and LoadAsync queues nothing unless
    // FindFile found one.
    auto it = Loaders().find(type);
    s.making.push_back(key);
    // The loader may load further assets and so come back into Make. Those calls push and pop in
    // pairs, so the pop below removes this asset's own key.
    Parsed<std::shared_ptr<Asset>> made = it->second.load(file, std::move(bytes));
    s.making.pop_back();
    if (!made || !made.value()) {
        ParseError error = made ? ParseError{"unreadable"} : made.error();
        if (error.source.empty()) error.source = file;
        LogParseError(error, "Resources: cannot load ");
        return nullptr;
    }
    std::shared_ptr<Asset> asset = std::move(made).value();
    asset->path = path;
    s.cache[{type, path}] = asset;
    return asset;
}

}  // namespace

// The cache is kept, so assets already loaded from the old root are still returned.
void Resources::SetRoot(std::string folder) { S().root = std::move(folder); }
const std::string& Resources::root() { return S().root; }

void Resources::RegisterLoader(std::type_index type, AssetLoader loader) {
    Loaders()[type] = std::move(loader);
}

std::string Resources::FindFile(std::string_view path, std::type_index type) {
    State& s = S();
    auto it = Loaders().find(type);
    if (it == Loaders().end() || !SafePath(path)) return {};
    // The order of the extensions is their priority: the first that names an existing file wins.
    for (const std::string& ext : it->second.extensions) {
        const fs::path file = fs::path(s.root) / (std::string(path) + ext);
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file.string();
    }
    return {};
}

std::shared_ptr<Asset> Resources::Load(std::string_view path, std::type_index type) {
    State& s = S();
    const std::string key(path);
    if (auto it = s.cache.find({type, key}); it != s.cache.end()) return it->second;
    if (!Loaders().count(type)) {
        Debug::LogError("Resources: no loader for the type asked of \"" + key + "\"");
        return nullptr;
    }
    const std::string file = FindFile(path, type);
    std::string bytes;
    if (file.empty() || !ReadFile(file, bytes)) {
        Debug::LogError("Resources: no resource \"" + key + "\" under " + s.root);
        return nullptr;
    }
    return Make(key, type, file, std::move(bytes));
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, std::type_index type) {
    State& s = S();
    auto request = std::make_shared<ResourceRequest>();
    const std::string key(path);
    if (auto it = s.cache.find({type, key}); it != s.cache.end()) {
        request->asset_ = it->second;
        request->done_ = true;
        return request;
    }
    const std::string file = FindFile(path, type);
    if (file.empty()) {
        Debug::LogError("Resources: no resource \"" + key + "\" under " + s.root);
        request->done_ = true;  // done, with no asset
        return request;
    }
    std::lock_guard lock(s.mutex);
    // The thread starts with the first queued request. Its reference to the state stays valid
    // because the destructor joins it.
    if (!s.worker.joinable()) s.worker = std::thread(WorkerLoop, std::ref(s));
    s.todo.push_back(Job{request, key, type, file, {}, false});
    s.wake.notify_one();
    return request;
}

void Resources::Poll() {
    State& s = S();
    {
        // Most frames have nothing to hand over: look before making anything.
        std::lock_guard lock(s.mutex);
        if (s.read.empty()) return;
    }
    std::deque<Job> ready;
    {
        std::lock_guard lock(s.mutex);
        // Taking the whole queue lets Make run unlocked; a loader that called LoadAsync under this
        // lock would lock the same mutex twice.
        ready.swap(s.read);
    }
    for (Job& job : ready) {
        if (job.readOk) {
            // Load, or an earlier job for the same path, may have cached the asset since this one
            // was queued. Both requests then share it.
            auto it = s.cache.find({job.type, job.path});
            job.request->asset_ =
                it != s.cache.end() ? it->second : Make(job.path, job.type, job.file, std::move(job.bytes));
        } else {
            Debug::LogError("Resources: cannot read \"" + job.file + "\"");
        }
        // Set on failure too, so a request that is done but has no asset is one that failed.
        job.request->done_ = true;
    }
}

void Resources::FinishPending() {
    State& s = S();
    {
        // The lock must end before Poll, which takes it again. With nothing queued the wait
        // returns at once, even if no worker was ever started.
        std::unique_lock lock(s.mutex);
        s.idle.wait(lock, [&] { return s.todo.empty() && s.busy == 0; });
    }
    Poll();
}

// Drops the path for all types. Those who hold the asset keep it, and the next load builds a new
// one.
void Resources::Release(std::string_view path) {
    State& s = S();
    for (auto it = s.cache.begin(); it != s.cache.end();)
        it = it->first.second == path ? s.cache.erase(it) : std::next(it);
}

std::shared_ptr<Asset> LoadAssetForField(std::string_view path, const std::type_info& type,
                                         LoadContext& ctx) {
    // The loader is looked up by the field's exact type, so one registered for a derived type does
    // not serve a field of its base.
    auto asset = Resources::Load(path, std::type_index(type));
    if (!asset) ctx.Error("no resource \"" + std::string(path) + "\"");
    return asset;
}

}  // namespace engine
