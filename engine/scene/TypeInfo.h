#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldTraits.h"

namespace engine {

// Argument of an operation called by name (buttons, animation events).
using OperationArg = std::variant<std::monostate, int, float, std::string>;

struct Operation {
    std::string name;
    std::function<void(Component&, const OperationArg&)> call;
    // Whether a member operation is the one described under this name.
    std::function<bool(const OperationMember&)> is;
};

// One scene-settable field of a component type: how to read it from a scene file and how to
// copy it (remapping references) when an object tree is instantiated.
struct FieldInfo {
    std::string name;
    std::function<Parsed<void>(Component&, std::string_view, LoadContext&)> load;
    std::function<void(Component&, const Component&, const CopyContext&)> copy;
    // Set for a reference the component cannot work without: true when the value refers to
    // something (every item, for a list).
    std::function<bool(const Component&)> isSet;
};

// Everything the engine knows about a component type, described once by the type itself.
class TypeInfo {
  public:
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<Operation> operations;
    // Which of the per-tick and per-frame hooks the type has its own body for: the World
    // calls only those.
    bool hasFixedUpdate = true;
    bool hasUpdate = true;
    bool hasLateUpdate = true;

    const FieldInfo* FindField(std::string_view fieldName) const;
    // The required references that refer to nothing on this component, in order.
    std::vector<std::string> MissingReferences(const Component& c) const;
    const Operation* FindOperation(std::string_view operationName) const;
};

// All component types by name; filled at static-initialisation time by
// ENGINE_REGISTER_COMPONENT.
class TypeRegistry {
  public:
    static const TypeInfo* Find(std::string_view typeName);
    static void Add(const TypeInfo* info);
    static std::vector<const TypeInfo*> All();
};

namespace detail {
template <class V>
bool RefersToSomething(const V& v) {
    return v != nullptr;
}
template <class E>
bool RefersToSomething(const std::vector<E>& list) {
    for (const E& e : list)
        if (!RefersToSomething(e)) return false;
    return true;
}
}  // namespace detail

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class V, class Owner>
    TypeBuilder& Field(const char* fieldName, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        info_.fields.push_back({fieldName,
                                [member](Component& c, std::string_view text, LoadContext& ctx) {
                                    V& value = static_cast<T&>(c).*member;
                                    ctx.BeginField(&value);
                                    Parsed<void> read = FieldTraits<V>::Load(value, text, ctx);
                                    ctx.BeginField(nullptr);
                                    return read;
                                },
                                [member](Component& dst, const Component& src, const CopyContext& ctx) {
                                    FieldTraits<V>::Copy(static_cast<T&>(dst).*member,
                                                         static_cast<const T&>(src).*member, ctx);
                                }});
        return *this;
    }

    // A reference field the component cannot work without. A scene or template that leaves
    // it unset (or names nothing) gets one error line naming it, and the component stays
    // disabled and takes no calls by name, instead of following a null reference.
    template <class V, class Owner>
    TypeBuilder& Required(const char* fieldName, V Owner::*member) {
        Field(fieldName, member);
        info_.fields.back().isSet = [member](const Component& c) {
            return detail::RefersToSomething(static_cast<const T&>(c).*member);
        };
        return *this;
    }

    // Operations called by name skip a component left without its required references.
    template <class Owner>
    TypeBuilder& Op(const char* operationName, void (Owner::*fn)()) {
        info_.operations.push_back({operationName,
                                    [fn](Component& c, const OperationArg&) {
                                        if (!c.hasMissingReferences()) (static_cast<T&>(c).*fn)();
                                    },
                                    SameMember(fn)});
        return *this;
    }
    template <class Owner, class A>
    TypeBuilder& Op(const char* operationName, void (Owner::*fn)(A)) {
        using Arg = std::decay_t<A>;
        info_.operations.push_back({operationName,
                                    [fn](Component& c, const OperationArg& arg) {
                                        if (!c.hasMissingReferences())
                                            (static_cast<T&>(c).*fn)(ArgAs<Arg>(arg));
                                    },
                                    SameMember(fn)});
        return *this;
    }

    // Takes over the fields and operations of a base component type.
    template <class B>
    TypeBuilder& Inherit() {
        static_assert(std::is_base_of_v<B, T>);
        TypeBuilder<B> base(info_);
        B::Describe(base);
        return *this;
    }

  private:
    template <class M>
    static std::function<bool(const OperationMember&)> SameMember(M fn) {
        return [fn](const OperationMember& member) {
            return member.type == typeid(M) && *static_cast<const M*>(member.value) == fn;
        };
    }
    template <class Arg>
    static Arg ArgAs(const OperationArg& arg) {
        if constexpr (std::is_same_v<Arg, std::string>) {
            if (auto* s = std::get_if<std::string>(&arg)) return *s;
            return {};
        } else if constexpr (std::is_enum_v<Arg>) {
            if (auto* i = std::get_if<int>(&arg)) return static_cast<Arg>(*i);
            return Arg{};
        } else {
            if (auto* i = std::get_if<int>(&arg)) return static_cast<Arg>(*i);
            if (auto* f = std::get_if<float>(&arg)) return static_cast<Arg>(*f);
            return Arg{};
        }
    }

    TypeInfo& info_;
};

namespace detail {
template <class T>
const TypeInfo& BuildType(const char* typeName) {
    static TypeInfo info = [typeName] {
        TypeInfo i;
        i.name = typeName;
        if constexpr (!std::is_abstract_v<T>) i.create = [] { return std::unique_ptr<Component>(new T()); };
        // A hook no class down to T overrides is still Component's own, empty one.
        using Hook = void (Component::*)();
        i.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), Hook>;
        i.hasUpdate = !std::is_same_v<decltype(&T::Update), Hook>;
        i.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), Hook>;
        return i;
    }();
    static const bool described = [] {
        TypeBuilder<T> builder(info);
        T::Describe(builder);
        TypeRegistry::Add(&info);
        return true;
    }();
    (void)described;
    return info;
}
}  // namespace detail

}  // namespace engine

// In a component class: declares its type descriptor. The class then defines
//   static void Describe(engine::TypeBuilder<ClassName>& type);
#define ENGINE_COMPONENT(T)                                                  \
  public:                                                                    \
    static const ::engine::TypeInfo& StaticType();                           \
    const ::engine::TypeInfo& Type() const override { return StaticType(); } \
    static void Describe(::engine::TypeBuilder<T>& type);                    \
                                                                             \
  private:

// In the component's .cpp, inside the class's namespace: registers the type under its name.
#define ENGINE_REGISTER_COMPONENT(T)                                                         \
    const ::engine::TypeInfo& T::StaticType() { return ::engine::detail::BuildType<T>(#T); } \
    namespace {                                                                              \
    [[maybe_unused]] const bool kRegistered##T = (T::StaticType(), true);                    \
    }
