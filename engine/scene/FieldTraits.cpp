#include "engine/scene/FieldTraits.h"

#include <cstdlib>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::detail {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> SplitList(std::string_view s, char separator) {
    std::vector<std::string_view> items;
    if (Trim(s).empty()) return items;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(separator, start);
        items.push_back(Trim(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return items;
}

bool ParseFloats(std::string_view text, float* out, int count) {
    const std::string s(text);
    const char* p = s.c_str();
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        out[i] = std::strtof(p, &end);
        if (end == p) return false;
        p = end;
        while (*p == ' ' || *p == ',' || *p == '\t') ++p;
    }
    return *p == '\0';
}

Component* FirstComponent(GameObject* object, bool (*matches)(Component*)) {
    for (const auto& c : object->components())
        if (matches(c.get())) return c.get();
    return nullptr;
}

Transform* TransformOf(GameObject* object) { return &object->transform(); }

}  // namespace engine::detail
