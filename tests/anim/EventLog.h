#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

// Receives animation events and writes each into `calls` ("Hit", "Note:almost", "Count:3").
// Leave() plays `leaveTo` on the object's animator, or disables it when that is empty, as
// the game's burst handlers do. playOnUpdate is played on the next frame update, as game
// code does from its own updates.
class EventLog : public engine::Component {
    ENGINE_COMPONENT(EventLog)
  public:
    std::vector<std::string> calls;
    std::string leaveTo;
    std::string playOnUpdate;

    void Hit() { calls.push_back("Hit"); }
    void Note(const std::string& text) { calls.push_back("Note:" + text); }
    void Count(int n) { calls.push_back("Count:" + std::to_string(n)); }
    void Leave();
    void Update() override;
};
