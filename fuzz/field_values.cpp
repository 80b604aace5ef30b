// Field values: every field of every registered component type reads any text without harm
// (numbers, lists, colours, references, call lists, assets), and the component copies.
// Input: a byte choosing the type, a byte choosing the field, then the value's text.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeInfo.h"
#include "support/FuzzSetup.h"

namespace {

// Resolves paths below a small tree ("A", "A/B") and template resources; runs deferred
// steps once the value has been read, as a file does after its last object.
class FieldContext final : public engine::LoadContext {
  public:
    explicit FieldContext(engine::GameObject& root) : root_(root) {}
    engine::GameObject* ResolveObject(std::string_view path) override {
        if (path.starts_with("res:")) {
            auto t = engine::Resources::Load<engine::Template>(path.substr(4));
            if (t && t->root) held_.push_back(t);
            return t ? t->root.get() : nullptr;
        }
        if (path == root_.name) return &root_;
        if (path.starts_with(root_.name + "/")) return root_.FindChild(path.substr(root_.name.size() + 1));
        return nullptr;
    }
    void Error(const std::string&) override {}

  private:
    engine::GameObject& root_;
    std::vector<std::shared_ptr<engine::Template>> held_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    if (size < 2) return 0;
    static const std::vector<const engine::TypeInfo*> types = [] {
        auto all = engine::TypeRegistry::All();
        std::erase_if(all, [](const engine::TypeInfo* t) { return !t->create || t->fields.empty(); });
        return all;
    }();
    const engine::TypeInfo& type = *types[data[0] % types.size()];
    const engine::FieldInfo& field = type.fields[data[1] % type.fields.size()];
    const std::string text = fuzz::Text(data + 2, size - 2);

    engine::GameObject root("A");
    root.AddChild(std::make_unique<engine::GameObject>("B"));
    root.AttachComponent(type.create());
    engine::Component& c = *root.components().back();
    FieldContext ctx(root);
    for (int twice = 0; twice < 2; ++twice) {  // a value given twice: the last one wins
        const engine::Parsed<void> read = field.load(c, text, ctx);
        fuzz::Require(
            read || (!read.error().message.empty() && read.error().message.find('\n') == std::string::npos),
            "a refused value says why, on one line");
    }
    ctx.RunDeferred();
    const std::unique_ptr<engine::GameObject> copy = engine::CloneTree(root);
    return 0;
}
