#pragma once
#include <charconv>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Parsed.h"
#include "engine/scene/Asset.h"

namespace engine {

class GameObject;
class Component;
class Transform;

// What a field reader may ask of the file being loaded.
class LoadContext {
  public:
    virtual ~LoadContext() = default;
    // An object of this scene or template by path from the file's roots ("Canvas/PanelMain"),
    // or the root of a template resource ("res:templates/food1"). Null, with an error logged,
    // when there is none.
    virtual GameObject* ResolveObject(std::string_view path) = 0;
    virtual void Error(const std::string& message) = 0;

    // A step that runs after every object of the file exists (references may point forward).
    // Steps belong to the field being read; reading that field again drops them, since they
    // may point into the value the new read replaced (a list refilled, a duplicate attribute).
    void Defer(std::function<void()> step);
    // Called before a field's value is read, with the value's address; null after it.
    void BeginField(const void* field);
    // Runs the steps still current, once.
    void RunDeferred();

  private:
    struct Step {
        const void* field;
        unsigned generation;
        std::function<void()> run;
    };
    std::vector<Step> deferred_;
    std::unordered_map<const void*, unsigned> generations_;
    const void* field_ = nullptr;
};

// Maps objects of an original tree to their copies while instantiating.
class CopyContext {
  public:
    virtual ~CopyContext() = default;
    // The copy of an object inside the copied tree; the original itself when it lies outside.
    virtual Object* Map(Object* original) const = 0;
};

namespace detail {
std::string_view Trim(std::string_view s);
std::vector<std::string_view> SplitList(std::string_view s, char separator);
// `count` plain decimals separated by spaces, commas or tabs; each finite as a float.
bool ParseFloats(std::string_view text, float* out, int count);
// The component of type `T` on an object, by dynamic_cast; declared here, defined with the
// GameObject so that this header stays light.
Component* FirstComponent(GameObject* object, bool (*matches)(Component*));
Transform* TransformOf(GameObject* object);
}  // namespace detail

// How a field type is read from text and copied. Specialised below for every type a scene
// file can set. A read says what is wrong with the text; the file's reader adds where it was.
template <class V, class Enable = void>
struct FieldTraits;

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
    static Parsed<void> Load(V& v, std::string_view text, LoadContext&) {
        text = detail::Trim(text);
        if constexpr (std::is_floating_point_v<V>) {
            float f = 0;
            if (!detail::ParseFloats(text, &f, 1)) return ParseError{"not a number"};
            v = static_cast<V>(f);
        } else {
            auto r = std::from_chars(text.data(), text.data() + text.size(), v);
            if (r.ec != std::errc() || r.ptr != text.data() + text.size())
                return ParseError{"not a whole number in range"};
        }
        return {};
    }
    static void Copy(V& dst, const V& src, const CopyContext&) { dst = src; }
};

template <>
struct FieldTraits<bool> {
    static Parsed<void> Load(bool& v, std::string_view text, LoadContext&) {
        text = detail::Trim(text);
        if (text == "true" || text == "1") return v = true, Parsed<void>{};
        if (text == "false" || text == "0") return v = false, Parsed<void>{};
        return ParseError{"neither true nor false"};
    }
    static void Copy(bool& dst, const bool& src, const CopyContext&) { dst = src; }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_enum_v<V>>> {
    static Parsed<void> Load(V& v, std::string_view text, LoadContext& ctx) {
        int i = 0;
        Parsed<void> read = FieldTraits<int>::Load(i, text, ctx);
        if (read) v = static_cast<V>(i);
        return read;
    }
    static void Copy(V& dst, const V& src, const CopyContext&) { dst = src; }
};

template <>
struct FieldTraits<std::string> {
    static Parsed<void> Load(std::string& v, std::string_view text, LoadContext&) {
        v = std::string(text);
        return {};
    }
    static void Copy(std::string& dst, const std::string& src, const CopyContext&) { dst = src; }
};

template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static Parsed<void> Load(V& v, std::string_view text, LoadContext&) {
        float f[4] = {};
        if (!detail::ParseFloats(text, f, N)) return ParseError{"needs " + std::to_string(N) + " numbers"};
        for (int i = 0; i < N; ++i) v[i] = f[i];
        return {};
    }
    static void Copy(V& dst, const V& src, const CopyContext&) { dst = src; }
};

template <>
struct FieldTraits<Color> {
    static Parsed<void> Load(Color& v, std::string_view text, LoadContext&) {
        const Parsed<Color> c = Color::Parse(text);
        if (!c) return ParseError{"not a colour (#rrggbb, #rrggbbaa or three or four numbers)"};
        v = *c;
        return {};
    }
    static void Copy(Color& dst, const Color& src, const CopyContext&) { dst = src; }
};

// References to objects, transforms and components, by path; remapped into copies.
template <class T>
struct FieldTraits<Ref<T>> {
    static Parsed<void> Load(Ref<T>& v, std::string_view text, LoadContext& ctx) {
        text = detail::Trim(text);
        if (text.empty()) return v = nullptr, Parsed<void>{};
        std::string path(text);
        ctx.Defer([&v, path, &ctx] {
            GameObject* o = ctx.ResolveObject(path);
            if (!o) return;
            T* target = Resolve(o);
            if (!target) ctx.Error("\"" + path + "\" has no component of the field's type");
            v = target;
        });
        return {};
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, const CopyContext& ctx) {
        T* original = src.get();
        dst = original ? static_cast<T*>(ctx.Map(original)) : nullptr;
    }
    static T* Resolve(GameObject* o) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return o;
        } else if constexpr (std::is_same_v<T, Transform>) {
            return detail::TransformOf(o);
        } else {
            return static_cast<T*>(
                detail::FirstComponent(o, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }));
        }
    }
};

// Assets by resource path; shared, not copied.
template <class A>
struct FieldTraits<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static Parsed<void> Load(std::shared_ptr<A>& v, std::string_view text, LoadContext& ctx) {
        text = detail::Trim(text);
        if (text.empty()) return v = nullptr, Parsed<void>{};
        v = std::dynamic_pointer_cast<A>(LoadAssetForField(text, typeid(A), ctx));
        if (!v) return ParseError{"no such resource"};
        return {};
    }
    static void Copy(std::shared_ptr<A>& dst, const std::shared_ptr<A>& src, const CopyContext&) {
        dst = src;
    }
};

// Lists: comma-separated items.
template <class E>
struct FieldTraits<std::vector<E>> {
    static Parsed<void> Load(std::vector<E>& v, std::string_view text, LoadContext& ctx) {
        v.clear();
        const auto items = detail::SplitList(text, ',');
        v.resize(items.size());
        // Every item is read; the first bad one is what the list reports.
        Parsed<void> all;
        for (size_t i = 0; i < items.size(); ++i) {
            Parsed<void> item = FieldTraits<E>::Load(v[i], items[i], ctx);
            if (!item && all) all = ParseError{"item " + std::to_string(i + 1) + ": " + item.error().message};
        }
        return all;
    }
    static void Copy(std::vector<E>& dst, const std::vector<E>& src, const CopyContext& ctx) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldTraits<E>::Copy(dst[i], src[i], ctx);
    }
};

}  // namespace engine
