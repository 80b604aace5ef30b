#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace bridge {

struct BridgeObject;
using ObjectRef = std::shared_ptr<BridgeObject>;
using ByteArray = std::vector<std::uint8_t>;

// A value crossing the bridge to the platform's classes: nothing (null), a number, a text,
// a platform object or a platform byte array.
using Value = std::variant<std::monostate, long long, std::string, ObjectRef, ByteArray>;
using Args = std::vector<Value>;

// A platform object seen from the game: its class, a number for logs, and whatever state the
// bridge keeps for it (an intent's action, type and extras; a URI's text; a bitmap's bytes).
struct BridgeObject {
    std::string className;
    int id = 0;
    std::map<std::string, Value> state;
};

inline const std::string* AsText(const Value& v) { return std::get_if<std::string>(&v); }
inline ObjectRef AsObject(const Value& v) {
    const ObjectRef* o = std::get_if<ObjectRef>(&v);
    return o ? *o : nullptr;
}
inline long long AsNumber(const Value& v) {
    const long long* n = std::get_if<long long>(&v);
    return n ? *n : 0;
}

// "null", 42, "text" (quoted), Class#id, byte[n] — the form calls are logged and recorded in.
std::string Describe(const Value& v);

}  // namespace bridge
