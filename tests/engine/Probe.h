#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

// A component that writes each life-cycle call and operation it receives into a shared
// journal as "<object>.<call>", so tests can compare whole sequences.
class Probe : public engine::Component {
    ENGINE_COMPONENT(Probe)
public:
    static std::vector<std::string>& Journal();

    int counter = 0;
    float speed = 0.0f;
    std::string label;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Probe> peer;
    std::vector<engine::Ref<engine::GameObject>> items;

    void Tick();
    void Add(int amount) { counter += amount; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what);
};
