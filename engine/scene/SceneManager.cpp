#include "engine/scene/SceneManager.h"

#include <pugixml.hpp>

#include "engine/core/Debug.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {
SceneManager* g_scenes = nullptr;
}

SceneManager::SceneManager(World& world) : world_(world) {
    g_scenes = this;
    world_.AddModule(this);
}

SceneManager::~SceneManager() {
    world_.RemoveModule(this);
    if (g_scenes == this) g_scenes = nullptr;
}

SceneManager* SceneManager::Current() { return g_scenes; }

bool SceneManager::LoadSceneList(std::string_view resourcePath) {
    names_.clear();
    auto text = Resources::Load<TextAsset>(resourcePath);
    if (!text) return false;
    pugi::xml_document doc;
    const auto parsed = doc.load_string(text->text.c_str());
    if (!parsed) {
        Debug::LogError("scene list \"" + std::string(resourcePath) + "\": " + parsed.description());
        return false;
    }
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
    world_.DestroyRootsNow(true);
    active_ = Scene{names_[buildIndex], buildIndex, nextHandle_++};
    world_.AddRoots(SceneLoader::LoadFile("scenes/" + names_[buildIndex]), active_.handle);
    return true;
}

void SceneManager::EndFrame() {
    if (!pending_) return;
    const int index = *pending_;
    pending_.reset();
    LoadSceneNow(index);
}

}  // namespace engine
