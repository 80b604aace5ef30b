#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

class GameObject;

// One call set up in a scene file: an operation of a component type on a target object.
struct PersistentCall {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    OperationArg arg;
};

// A list of calls run in order: the scene's persistent calls, then listeners added in code.
// Written in scene files as "Path:Type.Operation; Path:Type.Operation(arg)".
class CallList {
public:
    std::vector<PersistentCall> calls;

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke() const;

private:
    std::vector<std::function<void()>> listeners_;
};

// Runs one persistent call; logs and returns false when the target or operation is missing.
bool RunPersistentCall(const PersistentCall& call);

template <>
struct FieldTraits<CallList> {
    static Parsed<void> Load(CallList& v, std::string_view text, LoadContext& ctx);
    static void Copy(CallList& dst, const CallList& src, const CopyContext& ctx);
};

}  // namespace engine
