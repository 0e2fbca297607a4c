#include <gtest/gtest.h>

#include "engine/core/scene.h"

using namespace engine;

namespace {
void expectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}
}  // namespace

TEST(Transform, ChildrenFollowTheirParentsPositionRotationAndScale) {
  Scene scene;
  Entity& parent = scene.create("p", {10, 0}, 90);
  Entity& child = scene.create("c", {10, 1}, 0, parent.ref());  // world position given
  expectNear(child.transform().position(), {10, 1});
  expectNear(child.transform().localPosition(), {1, 0});  // one unit along the parent's rotated x
  parent.transform().setPosition({0, 0});
  expectNear(child.transform().position(), {0, 1});
  parent.transform().setLocalScale({2, 2});
  expectNear(child.transform().position(), {0, 2});
  EXPECT_NEAR(child.transform().rotation(), 0, 1e-4f) << "created with a world rotation of 0";
  parent.transform().setRotation(180);
  EXPECT_NEAR(child.transform().rotation(), 90, 1e-4f);
  expectNear(child.transform().up(), {-1, 0});
  expectNear(child.transform().position(), {-2, 0});
}

TEST(Transform, WorldLocalConversionsRoundTrip) {
  Scene scene;
  Entity& e = scene.create("e", {3, -2}, 37);
  e.transform().setLocalScale({1.5f, 0.5f});
  for (Vec2 p : {Vec2{0, 0}, Vec2{1, 2}, Vec2{-4, 7.5f}})
    expectNear(e.transform().inverseTransformPoint(e.transform().transformPoint(p)), p);
}

TEST(Transform, ReparentingKeepsWorldPoseAndRefusesCycles) {
  Scene scene;
  Entity& a = scene.create("a", {5, 5}, 45);
  Entity& b = scene.create("b", {1, 1}, 10);
  ASSERT_TRUE(b.transform().setParent(a.ref()));
  expectNear(b.transform().position(), {1, 1});
  EXPECT_NEAR(b.transform().rotation(), 10, 1e-4f);
  EXPECT_FALSE(a.transform().setParent(b.ref())) << "a would become its own ancestor";
  ASSERT_TRUE(b.transform().setParent({}));
  expectNear(b.transform().position(), {1, 1});
  EXPECT_TRUE(a.transform().children().empty());
}
