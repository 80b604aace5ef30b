// The world calls each frame hook only on the types that have one; one inherited from a base
// component counts as the type's own.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace {
// One letter per hook call. The components share this string, so it shows the order of calls
// across objects.
std::string g_calls;
}  // namespace

class LateOnly : public engine::Component {
    ENGINE_COMPONENT(LateOnly)
  public:
    void LateUpdate() override { g_calls += 'L'; }
};
class TickingBase : public engine::Component {
    ENGINE_COMPONENT(TickingBase)
  public:
    void FixedUpdate() override { g_calls += 'F'; }
    void Update() override { g_calls += 'U'; }
};
// Overrides no hook itself, so its fixed and frame flags can only come from the functions
// TickingBase overrides.
class Inheriting : public TickingBase {
    ENGINE_COMPONENT(Inheriting)
};
class Idle : public engine::Component {
    ENGINE_COMPONENT(Idle)
};

ENGINE_REGISTER_COMPONENT(LateOnly)
ENGINE_REGISTER_COMPONENT(TickingBase)
ENGINE_REGISTER_COMPONENT(Inheriting)
ENGINE_REGISTER_COMPONENT(Idle)
void LateOnly::Describe(engine::TypeBuilder<LateOnly>&) {}
void TickingBase::Describe(engine::TypeBuilder<TickingBase>&) {}
void Inheriting::Describe(engine::TypeBuilder<Inheriting>& type) { type.Inherit<TickingBase>(); }
void Idle::Describe(engine::TypeBuilder<Idle>&) {}

namespace {

TEST(HookLists, EachTypeGetsTheHooksItOrABaseHasAndNoOthers) {
    struct Case {
        const engine::TypeInfo& type;
        bool fixed, update, late;
    };
    // Each row gives the expected fixed, update and late flags in that order. Inheriting must
    // match its base, and Idle must have none.
    const Case cases[] = {{LateOnly::StaticType(), false, false, true},
                          {TickingBase::StaticType(), true, true, false},
                          {Inheriting::StaticType(), true, true, false},
                          {Idle::StaticType(), false, false, false}};
    for (const Case& c : cases) {
        // Adds the type's name to a failure, as the loop checks four types with the same three
        // lines.
        SCOPED_TRACE(c.type.name);
        EXPECT_EQ(c.type.hasFixedUpdate, c.fixed);
        EXPECT_EQ(c.type.hasUpdate, c.update);
        EXPECT_EQ(c.type.hasLateUpdate, c.late);
    }

    engine::Engine e;
    engine::GameObject* o = engine::GameObject::Create("o");
    o->AddComponent<Inheriting>();
    o->AddComponent<Idle>();
    o->AddComponent<LateOnly>();
    e.Step(0.02f);  // Start; one fixed tick, one frame
    // Drops the letters of the first step, so the check below sees one ordinary frame.
    g_calls.clear();
    e.Step(0.02f);
    // Inheriting adds F and U through its base, LateOnly adds L, and Idle adds nothing.
    EXPECT_EQ(g_calls, "FUL");
}

}  // namespace
