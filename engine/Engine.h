#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// The engine as the app and the tests hold it: the world, the scene manager and the modules
// that run at fixed points of each frame, in the order they were added.
namespace detail {
class FrameStartModule;
}

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    World& world() { return world_; }
    SceneManager& scenes() { return *scenes_; }

    // Modules run in the order added; the input feed and resource hand-over come first.
    WorldModule* AddModule(std::unique_ptr<WorldModule> module);
    template <class M, class... Args>
    M* Emplace(Args&&... args) {
        return static_cast<M*>(AddModule(std::make_unique<M>(std::forward<Args>(args)...)));
    }

    void Step(float realDeltaTime) { world_.Step(realDeltaTime); }
    // Steps frames of dt until `seconds` of run time have passed or Quit was asked (a
    // suspended world still counts them).
    void RunFor(double seconds, float dt);

    glm::ivec2 screenSize() const { return screenSize_; }
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }

    // A bot that plays the game (the game fills it in; --autoplay starts it).
    using AutoplayFactory = std::function<std::unique_ptr<WorldModule>()>;
    static void SetAutoplayFactory(AutoplayFactory factory);
    static const AutoplayFactory& autoplayFactory();

private:
    World world_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<detail::FrameStartModule> frameStart_;
    std::vector<std::unique_ptr<WorldModule>> modules_;
    glm::ivec2 screenSize_{720, 1280};
};

// Screen size in pixels of the running engine (720x1280 when none runs).
glm::ivec2 ScreenSize();

}  // namespace engine
