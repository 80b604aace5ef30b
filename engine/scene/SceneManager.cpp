/*
 * Keeps the scene list and swaps the world's objects from one scene to the next. The static calls
 * find the current manager through Services, and LoadScene just notes the index in pending_;
 * LoadPending or LoadSceneNow then runs Load, which does the swap. While loading_ or runningStep_
 * is set, LoadSceneNow also only notes the index.
 */
#include "engine/scene/SceneManager.h"

#include <pugixml.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Services.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {
SceneManager*& CurrentScenes() { return Services::CurrentOf<SceneManager>(); }
}

SceneManager::SceneManager(World& world) : world_(world) { CurrentScenes() = this; }

SceneManager::~SceneManager() {
    // A manager constructed later may have taken the slot; it must stay current.
    if (CurrentScenes() == this) CurrentScenes() = nullptr;
}

SceneManager* SceneManager::Current() { return CurrentScenes(); }

bool SceneManager::LoadSceneList(std::string_view resourcePath) {
    // Cleared first, so a failed load leaves an empty list and every index is then refused.
    names_.clear();
    auto text = Resources::Load<TextAsset>(resourcePath);
    if (!text) return false;
    pugi::xml_document doc;
    const auto parsed = doc.load_string(text->text.c_str());
    if (!parsed) {
        Debug::LogError("scene list \"" + std::string(resourcePath) + "\": " + parsed.description());
        return false;
    }
    // Document order gives the build index: the first scene element is 0. One without a name still
    // takes an index.
    for (const pugi::xml_node& s : doc.document_element().children("scene")) names_.push_back(s.attribute("name").value());
    return !names_.empty();
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(int buildIndex) {
    SceneManager* s = Current();
    if (!s) return;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(s->names_.size())) {
        Debug::LogError("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // A later request before the scene-load step replaces this one.
    s->pending_ = buildIndex;
}

void SceneManager::LoadScene(std::string_view name) {
    SceneManager* s = Current();
    if (!s) return;
    const int index = s->BuildIndexOf(name);
    if (index < 0) {
        Debug::LogError("LoadScene: no scene named \"" + std::string(name) + "\"");
        return;
    }
    s->pending_ = index;
}

Scene SceneManager::GetActiveScene() { return Current() ? Current()->active_ : Scene{}; }
int SceneManager::sceneCountInBuildSettings() { return Current() ? static_cast<int>(Current()->names_.size()) : 0; }
int SceneManager::ActiveSceneHandle() { return Current() ? Current()->active_.handle : 0; }

bool SceneManager::LoadSceneNow(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Debug::LogError("LoadScene: no scene named \"" + std::string(name) + "\"");
        return false;
    }
    return LoadSceneNow(index);
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(names_.size())) {
        Debug::LogError("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    if (runningStep_ || loading_) {
        const std::string during =
            loading_ ? "while another scene loads" : std::string("during the ") + runningStep_ + " step";
        Debug::Log("LoadSceneNow(\"" + names_[buildIndex] + "\") " + during + ": deferred to the scene-load step");
        // True here means accepted, not yet loaded.
        pending_ = buildIndex;
        return true;
    }
    Load(buildIndex);
    return true;
}

void SceneManager::LoadPending() {
    if (!pending_ || loading_) return;
    const int index = *pending_;
    // Cleared before Load: a scene requested by objects during the load sets pending_ anew, and
    // that request must not be wiped afterwards.
    pending_.reset();
    Load(index);
}

// A scene asked for by the objects this load destroys or creates waits for the next
// scene-load step.
void SceneManager::Load(int buildIndex) {
    loading_ = true;
    world_.DestroyRootsNow(true);
    // Set between destruction and creation: code run by the destruction still sees the old scene,
    // new objects see the new one. Reloading a scene gives a fresh handle, counted from 1, so 0
    // means none was loaded.
    active_ = Scene{names_[buildIndex], buildIndex, nextHandle_++};
    world_.AddRoots(SceneLoader::LoadFile("scenes/" + names_[buildIndex]), active_.handle);
    loading_ = false;
}

}  // namespace engine
