/*
 * Looks up component types by name, and fields or operations within a type. BuildType fills each
 * TypeInfo and adds it here once; the registry keeps the pointer, so the described object must
 * outlive it.
 */
#include "engine/scene/TypeInfo.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
    // A function-local static is built on the first call, so types registering during static
    // initialisation of other files find it ready.
    static std::map<std::string, const TypeInfo*, std::less<>> types;
    return types;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    // Later entries come from the type itself and shadow an inherited field of the same name.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        if (it->name == fieldName) return &*it;
    return nullptr;
}

std::vector<std::string> TypeInfo::MissingReferences(const Component& c) const {
    std::vector<std::string> missing;
    for (const FieldInfo& f : fields)
        if (f.isSet && !f.isSet(c)) missing.push_back(f.name);
    return missing;
}

const Operation* TypeInfo::FindOperation(std::string_view operationName) const {
    for (auto it = operations.rbegin(); it != operations.rend(); ++it)
        if (it->name == operationName) return &*it;
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::string_view typeName) {
    auto it = Types().find(typeName);
    return it == Types().end() ? nullptr : it->second;
}

// A second type of the same name replaces the first.
void TypeRegistry::Add(const TypeInfo* info) { Types()[info->name] = info; }

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, info] : Types()) all.push_back(info);
    return all;
}

}  // namespace engine
