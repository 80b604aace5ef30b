#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Parsed.h"
#include "engine/scene/Asset.h"

namespace engine {

// Plain text or bytes of a resource file (".txt", ".xml", ...).
class TextAsset final : public Asset {
public:
    std::string text;
};

// Turns a file's bytes into an asset of one type; registered per asset type.
struct AssetLoader {
    std::vector<std::string> extensions;  // tried in order: ".png", ".xml"...
    // The asset a file's bytes make, or why they make none (the place inside the file, as
    // far as the loader knows it; Resources names the file).
    std::function<Parsed<std::shared_ptr<Asset>>(const std::string& file, std::string bytes)> load;
};

// A request for an asset loaded in the background: the file is read on a worker thread and
// the asset is made on the main thread when the loop polls.
class ResourceRequest {
public:
    bool isDone() const { return done_; }
    std::shared_ptr<Asset> asset() const { return asset_; }
    template <class T>
    std::shared_ptr<T> Get() const {
        return std::dynamic_pointer_cast<T>(asset_);
    }

private:
    friend class Resources;
    bool done_ = false;
    std::shared_ptr<Asset> asset_;
};

// The game's read-only resources under the assets folder, loaded by path without extension
// ("localization/english", "OrvoAds") and cached until released.
class Resources {
public:
    static void SetRoot(std::string folder);
    static const std::string& root();

    static void RegisterLoader(std::type_index type, AssetLoader loader);

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path, typeid(T)));
    }
    static std::shared_ptr<Asset> Load(std::string_view path, std::type_index type);

    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) {
        return LoadAsync(path, typeid(T));
    }
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, std::type_index type);

    // Drops the cached asset; holders keep theirs until they let go.
    static void Release(std::string_view path);

    // Main thread: completes background loads whose files have been read.
    static void Poll();
    // Blocks until every background load is complete (tests, shutdown).
    static void FinishPending();

    // The file a path names for a type, or empty when none exists.
    static std::string FindFile(std::string_view path, std::type_index type);
};

}  // namespace engine
