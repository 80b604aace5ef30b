/*
 * Keeps the deferred steps of a file being loaded and the text helpers that the field readers
 * share. Each step is stamped with the current field's address and how often that field has been
 * read, and RunDeferred skips steps whose stamp is out of date.
 */
#include "engine/scene/FieldTraits.h"

#include <cstdlib>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Decimal.h"
#include "engine/core/GameObject.h"

namespace engine {

// If a field is read twice, the first read's steps carry generation 1 and the second's 2. The
// counter then stands at 2, so only the second set runs.
void LoadContext::BeginField(const void* field) {
    field_ = field;
    if (field) ++generations_[field];
}

void LoadContext::Defer(std::function<void()> step) {
    deferred_.push_back({field_, field_ ? generations_[field_] : 0u, std::move(step)});
}

void LoadContext::RunDeferred() {
    // By index: a step may defer more.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        const Step& s = deferred_[i];
        if (s.field && generations_[s.field] != s.generation) continue;
        // The step is moved out before it runs: if it defers another, the vector may reallocate
        // and take the running function and s with it.
        const std::function<void()> run = std::move(deferred_[i].run);
        run();
    }
    deferred_.clear();
    // Counts are dropped with the steps, since a later load may meet the same addresses for other
    // values.
    generations_.clear();
    field_ = nullptr;
}

}  // namespace engine

namespace engine::detail {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Blank text gives no items, but inner and trailing gaps count: "a,,b" gives three items and "a,"
// two. The items are views into s, so its text must outlive them.
std::vector<std::string_view> SplitList(std::string_view s, char separator) {
    std::vector<std::string_view> items;
    if (Trim(s).empty()) return items;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(separator, start);
        items.push_back(
            Trim(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return items;
}

// Runs of separators count as one. Numbers left over are a failure: "1 2 3" with a count of 2
// stops at position 4 of 5. On failure out may already hold the first values, so callers pass a
// temporary.
bool ParseFloats(std::string_view text, float* out, int count) {
    auto separator = [](char c) { return c == ' ' || c == ',' || c == '\t'; };
    size_t i = 0;
    for (int n = 0; n < count; ++n) {
        while (i < text.size() && separator(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && !separator(text[i])) ++i;
        const Parsed<float> value = ParseDecimal<float>(text.substr(start, i - start));
        if (!value) return false;
        out[n] = *value;
    }
    while (i < text.size() && separator(text[i])) ++i;
    return i == text.size();
}

Component* FirstComponent(GameObject* object, bool (*matches)(Component*)) {
    for (const auto& c : object->components())
        if (matches(c.get())) return c.get();
    return nullptr;
}

Transform* TransformOf(GameObject* object) { return &object->transform(); }

}  // namespace engine::detail
