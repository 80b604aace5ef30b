#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace engine {

struct Scene {
    std::string name;
    int buildIndex = -1;
    int handle = 0;
};

// The scene list (build index -> name, from "scenes/scenes.xml") and scene loading.
// LoadScene takes effect in the frame's scene-load step: every object not marked to survive
// is destroyed, then the new scene's objects are created and started.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    static SceneManager* Current();

    // Reads the scene list resource; false (with a log line) when missing or malformed.
    bool LoadSceneList(std::string_view resourcePath = "scenes/scenes");
    const std::vector<std::string>& sceneNames() const { return names_; }
    int BuildIndexOf(std::string_view name) const;

    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();
    static int ActiveSceneHandle();

    // Replaces the loaded scene now (start-up, tests). False when there is no such scene.
    // Asked for while a step of the frame runs (an update, a routine, a click, an OnDestroy)
    // or while another scene loads, it would destroy objects under that walk: it is then
    // deferred, with a log line, to the scene-load step.
    bool LoadSceneNow(int buildIndex);
    bool LoadSceneNow(std::string_view name);

    // The Engine says which step of the frame runs (null between frames).
    void SetRunningStep(const char* stepName) { runningStep_ = stepName; }
    // The scene-load step: the scene asked for during the frame, if any.
    void LoadPending();

private:
    void Load(int buildIndex);

    World& world_;
    std::vector<std::string> names_;
    std::optional<int> pending_;
    Scene active_;
    int nextHandle_ = 1;
    const char* runningStep_ = nullptr;
    bool loading_ = false;
};

}  // namespace engine
