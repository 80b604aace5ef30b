/*
 * Turns scene and template XML into detached GameObject trees. Read parses the text, builds each
 * top-level element recursively through ReadObject and ReadChildren, runs the context's deferred
 * work and, for a scene, disables incomplete components. One FileContext per Read carries the
 * finished roots and the file name that error lines start with. An instance element asks Resources
 * for a Template, whose registered loader calls Read with a FileContext of its own, and then
 * changes a clone of that tree.
 */
#include "engine/scene/SceneLoader.h"

#include <pugixml.hpp>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Quote.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeInfo.h"

namespace engine {
namespace {

// What field loading asks about the file: it finds objects by path and logs faults. An error is
// logged and not thrown, so callers carry on with the next attribute or element.
class FileContext final : public LoadContext {
  public:
    explicit FileContext(std::string file) : file_(std::move(file)) {}

    std::vector<std::unique_ptr<GameObject>> roots;

    // A path such as "Canvas/Panel/Title" picks a root named "Canvas" and searches it for
    // "Panel/Title"; "Canvas" alone is the root itself. With "res:ui/button" the result is the
    // root of the template ui/button itself, not a copy of it.
    GameObject* ResolveObject(std::string_view path) override {
        if (path.starts_with("res:")) {
            auto t = Resources::Load<Template>(path.substr(4));
            if (!t || !t->root) {
                Error("no template \"" + std::string(path.substr(4)) + "\"");
                return nullptr;
            }
            return t->root.get();
        }
        const size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        for (const auto& r : roots) {
            if (r->name != head) continue;
            if (slash == std::string_view::npos) return r.get();
            // Roots may share a name: if this one has no such child, the next root of that name is
            // tried.
            if (GameObject* o = r->FindChild(path.substr(slash + 1))) return o;
        }
        Error("no object \"" + std::string(path) + "\"");
        return nullptr;
    }
    void Error(const std::string& message) override { Debug::LogError(file_ + ": " + message); }

    const std::string& file() const { return file_; }

  private:
    std::string file_;
};

// A value of the file that does not read: one line with the object, what was set, the value
// and why; the rest of the file still loads.
void BadValue(FileContext& ctx, const std::string& object, const std::string& what, const char* value,
              const Parsed<void>& read) {
    ctx.Error("object " + Quote(object) + ": bad " + what + " " + Quote(value) + ": " + read.error().message);
}

// An absent attribute leaves the target as it was, which lets an instance keep the values cloned
// from its template.
template <class V>
void ReadAttr(const pugi::xml_node& node, const char* attr, V& into, FileContext& ctx) {
    const pugi::xml_attribute a = node.attribute(attr);
    if (!a) return;
    if (Parsed<void> read = FieldTraits<V>::Load(into, a.value(), ctx); !read)
        BadValue(ctx, node.attribute("name").value(), attr, a.value(), read);
}

void ReadTransform(const pugi::xml_node& node, GameObject& o, FileContext& ctx) {
    Transform& t = o.transform();
    ReadAttr(node, "position", t.localPosition, ctx);
    // Guarded because euler starts at zero: setting it without the attribute would wipe the
    // rotation a template copy brings along.
    if (node.attribute("rotation")) {
        glm::vec3 euler(0.0f);
        ReadAttr(node, "rotation", euler, ctx);
        t.SetLocalEulerAngles(euler);
    }
    ReadAttr(node, "scale", t.localScale, ctx);
    static const char* kRectAttrs[] = {"anchorMin",        "anchorMax", "pivot",
                                       "anchoredPosition", "sizeDelta", "rect"};
    // Any one of these marks the object as having a rect. No value is read for "rect": it is a
    // bare marker for an object that keeps the rect values it has.
    for (const char* a : kRectAttrs)
        if (node.attribute(a)) t.hasRect = true;
    ReadAttr(node, "anchorMin", t.rect.anchorMin, ctx);
    ReadAttr(node, "anchorMax", t.rect.anchorMax, ctx);
    ReadAttr(node, "pivot", t.rect.pivot, ctx);
    ReadAttr(node, "anchoredPosition", t.rect.anchoredPosition, ctx);
    ReadAttr(node, "sizeDelta", t.rect.sizeDelta, ctx);
    bool active = true;
    ReadAttr(node, "active", active, ctx);
    if (!active) o.SetActive(false);
}

// Sets each attribute of the element on the component. "at" is skipped since ApplyOverrides uses
// it to choose the target, and "enabled" is taken before the field lookup, so a type's own field
// of that name cannot be set here.
void SetFields(const pugi::xml_node& node, Component& c, const GameObject& o, FileContext& ctx) {
    const TypeInfo& type = c.Type();
    for (const pugi::xml_attribute& a : node.attributes()) {
        const std::string_view field = a.name();
        if (field == "at") continue;
        if (field == "enabled") {
            bool enabled = true;
            if (Parsed<void> read = FieldTraits<bool>::Load(enabled, a.value(), ctx); !read)
                BadValue(ctx, o.name, "enabled", a.value(), read);
            c.SetEnabled(enabled);
            continue;
        }
        const FieldInfo* f = type.FindField(field);
        if (!f) {
            ctx.Error("object \"" + o.name + "\": " + type.name + " has no field \"" + std::string(field) +
                      "\"");
            continue;
        }
        if (Parsed<void> read = f->load(c, a.value(), ctx); !read)
            BadValue(ctx, o.name, type.name + "." + std::string(field), a.value(), read);
    }
}

// Inside <instance>: <TypeName at="Child/Path" field="value"/> sets fields of a component the
// template already has (at: a path below the instance root; none: the root itself).
void ApplyOverrides(const pugi::xml_node& node, GameObject& instance, FileContext& ctx) {
    GameObject* target = &instance;
    if (const pugi::xml_attribute at = node.attribute("at")) {
        target = instance.FindChild(at.value());
        if (!target) {
            ctx.Error("instance \"" + instance.name + "\" has no child \"" + at.value() + "\"");
            return;
        }
    }
    // The first component whose type name equals the tag takes the override; a second one of the
    // same type on that object is out of reach, and a base type's name does not match.
    for (const auto& c : target->components())
        if (c->Type().name == node.name()) {
            SetFields(node, *c, *target, ctx);
            return;
        }
    ctx.Error("instance \"" + instance.name + "\": \"" + target->name + "\" has no " + node.name());
}

void ReadComponent(const pugi::xml_node& node, GameObject& o, FileContext& ctx) {
    const TypeInfo* type = TypeRegistry::Find(node.name());
    // create is empty for an abstract component type, which BuildType registers but cannot
    // construct.
    if (!type || !type->create) {
        ctx.Error("object \"" + o.name + "\": unknown component type \"" + node.name() + "\"");
        return;
    }
    std::unique_ptr<Component> c = type->create();
    Component* raw = c.get();
    o.AttachComponent(std::move(c));
    SetFields(node, *raw, o, ctx);
}

// Deeper nesting than any scene needs is refused: the reader, the copy and the world all walk
// trees recursively.
constexpr int kMaxDepth = 256;

std::unique_ptr<GameObject> ReadObject(const pugi::xml_node& node, int depth, FileContext& ctx);

// Child objects of an element, and its component elements: new components on a plain object,
// field overrides on a template instance.
void ReadChildren(const pugi::xml_node& node, GameObject& o, bool instance, int depth, FileContext& ctx) {
    // Elements are handled in document order, so an override can reach a child object added above
    // it in the same instance element.
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view tag = child.name();
        if (tag == "object" || tag == "instance") {
            // Roots are read at depth 0, so the deepest object kept is at depth 255: its own child
            // would make 255 + 1 >= 256 and be left out, while its components are still read.
            if (depth + 1 >= kMaxDepth) {
                ctx.Error("object \"" + o.name + "\": objects nest deeper than " + std::to_string(kMaxDepth) +
                          " levels; the deeper ones are left out");
                continue;
            }
            if (auto c = ReadObject(child, depth + 1, ctx)) o.AddChild(std::move(c));
        } else if (instance) {
            ApplyOverrides(child, o, ctx);
        } else {
            ReadComponent(child, o, ctx);
        }
    }
}

std::unique_ptr<GameObject> ReadInstance(const pugi::xml_node& node, int depth, FileContext& ctx) {
    const std::string path = node.attribute("template").value();
    auto t = Resources::Load<Template>(path);
    if (!t || !t->root) {
        ctx.Error("no template \"" + path + "\"");
        return nullptr;
    }
    // Cloned because the cached template is shared by its users. The name is set before the rest
    // is read so that later errors carry the instance's name.
    std::unique_ptr<GameObject> o = CloneTree(*t->root);
    if (node.attribute("name")) o->name = node.attribute("name").value();
    ReadTransform(node, *o, ctx);
    ReadChildren(node, *o, true, depth, ctx);
    return o;
}

std::unique_ptr<GameObject> ReadObject(const pugi::xml_node& node, int depth, FileContext& ctx) {
    if (std::string_view(node.name()) == "instance") return ReadInstance(node, depth, ctx);
    auto o =
        std::make_unique<GameObject>(node.attribute("name") ? node.attribute("name").value() : "GameObject");
    ReadTransform(node, *o, ctx);
    ReadChildren(node, *o, false, depth, ctx);
    return o;
}

Parsed<SceneRoots> Read(const std::string& text, const std::string& fileName, bool isScene) {
    FileContext ctx(fileName);
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_string(text.c_str());
    if (!parsed) {
        ParseError error{std::string("not well-formed XML: ") + parsed.description(), fileName};
        error.offset = parsed.offset;
        return error;
    }
    const pugi::xml_node top = doc.document_element();
    for (const pugi::xml_node& node : top.children()) {
        if (node.type() != pugi::node_element) continue;
        const std::string_view tag = node.name();
        if (tag != "object" && tag != "instance") {
            ctx.Error("unexpected element <" + std::string(tag) + "> at the top level");
            continue;
        }
        if (auto o = ReadObject(node, 0, ctx)) ctx.roots.push_back(std::move(o));
    }
    // Must follow the loop: ResolveObject searches ctx.roots, so a reference to a later root
    // resolves only once that root is there. It must also precede DisableIncomplete, which would
    // otherwise judge references not yet set.
    ctx.RunDeferred();
    // A template's references to the scene are set where it is placed, so only scenes are
    // checked (with the templates they place).
    if (isScene)
        for (const auto& root : ctx.roots) DisableIncomplete(*root);
    return std::move(ctx.roots);
}

}  // namespace

Parsed<SceneRoots> SceneLoader::LoadText(const std::string& text, const std::string& fileName) {
    return Read(text, fileName, true);
}

Parsed<SceneRoots> SceneLoader::LoadFile(const std::string& file) {
    auto text = Resources::Load<TextAsset>(file);
    if (!text) return ParseError{"no scene file", file};
    // The path has no extension; FindFile gives the actual file so that messages name it.
    return LoadText(text->text, Resources::FindFile(file, typeid(TextAsset)));
}

void SceneLoader::RegisterAssetLoaders() {
    Resources::RegisterLoader(typeid(TextAsset),
                              {{".xml", ".txt", ".json", ".bytes", ""},
                               [](const std::string&, std::string bytes) -> Parsed<std::shared_ptr<Asset>> {
                                   auto t = std::make_shared<TextAsset>();
                                   t->text = std::move(bytes);
                                   return std::shared_ptr<Asset>(std::move(t));
                               }});
    Resources::RegisterLoader(
        typeid(Template),
        {{".xml"}, [](const std::string& file, std::string bytes) -> Parsed<std::shared_ptr<Asset>> {
             Parsed<SceneRoots> roots = Read(bytes, file, false);
             if (!roots) return roots.error();
             // Counts the roots that were built, not the elements: a file whose single instance
             // names a missing template ends here with 0.
             if (roots->size() != 1)
                 return ParseError{"a template holds exactly one root object, not " +
                                   std::to_string(roots->size())};
             auto t = std::make_shared<Template>();
             t->root = std::move(roots->front());
             return std::shared_ptr<Asset>(std::move(t));
         }});
}

namespace {
// The comma expression runs the registration while statics are initialised, so no start-up code
// has to call it.
[[maybe_unused]] const bool kLoadersRegistered = (SceneLoader::RegisterAssetLoaders(), true);
}

}  // namespace engine
