/*
 * Checks transforms by what they report: angles read back, a child's world position under a moved,
 * turned and scaled parent, and what a child keeps when detached. The parent and child test works
 * on the same two objects throughout, so each step starts from the state the last one left. A
 * final test covers the seeded random draws.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using engine::GameObject;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class EulerRoundTrip : public ::testing::TestWithParam<glm::vec3> {};

TEST_P(EulerRoundTrip, ReadsBackTheAnglesItWasGiven) {
    GameObject o("o");
    o.transform().SetLocalEulerAngles(GetParam());
    ExpectNear(o.transform().localEulerAngles(), GetParam(), 1e-3f);
}

// Angles are compared as plain numbers, so reading 350 back as -10 would fail although it is the
// same turn.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(glm::vec3(0, 0, 0), glm::vec3(0, 180, 0), glm::vec3(0, 0, 90),
                                           glm::vec3(30, 45, 60), glm::vec3(10, 200, 350)));

TEST(Transform, ChildFollowsItsParentsTranslationRotationAndScale) {
    engine::World world;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    parent->transform().localPosition = {1, 2, 0};
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().localScale = {2, 2, 2};
    child->transform().localPosition = {1, 0, 0};
    SCOPED_TRACE("x axis turned to y, scaled by 2");
    // Scale, then turn, then move: (1,0,0) becomes (2,0,0), then (0,2,0), then (1,4,0).
    ExpectNear(child->transform().position(), {1, 4, 0});

    parent->transform().SetLocalEulerAngles({0, 180, 0});
    SCOPED_TRACE("a turn about y mirrors x");
    // Here (2,0,0) turns to (-2,0,0), and the parent's (1,2,0) is added.
    ExpectNear(child->transform().position(), {-1, 2, 0});

    child->transform().SetPosition({5, 5, 0});
    ExpectNear(child->transform().position(), {5, 5, 0});

    child->SetParent(nullptr, true);
    SCOPED_TRACE("the world position stays when reparented");
    ExpectNear(child->transform().localPosition, {5, 5, 0});
    // The child's own scale was 1 and the parent's 2; once detached it must carry the 2 itself to
    // keep its size.
    ExpectNear(child->transform().localScale, {2, 2, 2});
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(Random, SeededDrawsRepeatAndStayInRange) {
    engine::Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(engine::Random::Range(0, 1000));
    engine::Random::InitState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(engine::Random::Range(0, 1000), first[i]);
    for (int v : first) {
        EXPECT_GE(v, 0);
        // Whole-number draws leave out the upper bound, while the float draws below may reach it.
        EXPECT_LT(v, 1000);
    }
    for (int i = 0; i < 100; ++i) {
        const float f = engine::Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(engine::Random::Range(5, 5), 5) << "an empty range gives its start";
}

}  // namespace
