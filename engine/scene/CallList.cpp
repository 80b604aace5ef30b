/*
 * Loads, runs and copies lists of calls. Loading keeps the component and operation as names and
 * puts off the target lookup until the file's objects exist; running looks both names up again on
 * each call. A misspelt name therefore loads without complaint and is logged when the call runs.
 */
#include "engine/scene/CallList.h"

#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quote.h"

namespace engine {

void CallList::Invoke() const {
    for (const PersistentCall& c : calls) RunPersistentCall(c);
    // Listeners may add or remove listeners: walk a copy.
    if (listeners_.empty()) return;
    const auto snapshot = listeners_;
    for (const auto& l : snapshot) l();
}

bool RunPersistentCall(const PersistentCall& call) {
    GameObject* target = call.target.get();
    if (!target) {
        Debug::LogError("call " + call.component + "." + call.operation + ": its target is gone");
        return false;
    }
    // Only the first component that matches runs. One of the right type but without the operation
    // does not end the search.
    for (const auto& c : target->components()) {
        if (c->Type().name != call.component) continue;
        if (const Operation* op = c->Type().FindOperation(call.operation)) {
            op->call(*c, call.arg);
            return true;
        }
    }
    Debug::LogError("call: \"" + target->name + "\" has no " + call.component + "." + call.operation);
    return false;
}

namespace {
OperationArg ParseArg(std::string_view text) {
    text = detail::Trim(text);
    // An empty text must leave here: strtol would stop at its terminator at once and pass it off
    // as the number 0.
    if (text.empty()) return {};
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return std::string(text.substr(1, text.size() - 2));
    const std::string s(text);
    char* end = nullptr;
    const long i = std::strtol(s.c_str(), &end, 10);
    // Whole numbers are tried before floats, so 5 becomes an int, 5.5 a float and abc stays text;
    // "5" in quotes was already taken as text.
    if (*end == '\0') return static_cast<int>(i);
    const float f = std::strtof(s.c_str(), &end);
    if (*end == '\0') return f;
    return s;
}
}  // namespace

Parsed<void> FieldTraits<CallList>::Load(CallList& v, std::string_view text, LoadContext& ctx) {
    v.calls.clear();
    for (std::string_view item : detail::SplitList(text, ';')) {
        const size_t colon = item.rfind(':');
        // The search for the dot starts at the last colon, so dots in the path do no harm. In
        // Canvas/v1.2:Door.Open the colon is at 11 and the dot found is at 16, which gives Door
        // and Open.
        const size_t dot = item.find('.', colon == std::string_view::npos ? 0 : colon);
        if (colon == std::string_view::npos || dot == std::string_view::npos)
            return ParseError{"call " + Quote(item) + " is not Path:Type.Operation"};
        PersistentCall call;
        call.component = std::string(detail::Trim(item.substr(colon + 1, dot - colon - 1)));
        std::string_view op = item.substr(dot + 1);
        const size_t paren = op.find('(');
        if (paren != std::string_view::npos && op.back() == ')') {
            // For Open(3) the size is 7 and the bracket is at 4, so one character from position 5
            // is taken: 3.
            call.arg = ParseArg(op.substr(paren + 1, op.size() - paren - 2));
            op = op.substr(0, paren);
        }
        call.operation = std::string(detail::Trim(op));
        v.calls.push_back(std::move(call));
        const std::string path(detail::Trim(item.substr(0, colon)));
        const size_t index = v.calls.size() - 1;
        // The step holds an index, not a pointer to the call, because later items may make the
        // vector move its elements. The list itself must stay where it is until the deferred steps
        // have run.
        ctx.Defer([&v, index, path, &ctx] { v.calls[index].target = ctx.ResolveObject(path); });
    }
    return {};
}

// Targets inside the copied tree move to their copies and others stay. Listeners are not copied;
// dst keeps its own.
void FieldTraits<CallList>::Copy(CallList& dst, const CallList& src, const CopyContext& ctx) {
    dst.calls = src.calls;
    for (PersistentCall& c : dst.calls)
        if (GameObject* t = c.target.get()) c.target = static_cast<GameObject*>(ctx.Map(t));
}

}  // namespace engine
