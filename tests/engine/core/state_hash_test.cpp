/*
 * Checks which behaviours count towards the scene's state hash: one whose holdsState returns false
 * leaves it unchanged, while one more ordinary behaviour alters it.
 */
#include <gtest/gtest.h>

#include "engine/core/entity.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {
struct Plain : Behaviour {};
struct Wiring : Behaviour {
  EntityRef part;
  bool holdsState() const override { return false; }
};
}  // namespace

TEST(StateHash, ABehaviourThatOnlyNamesPartsLeavesTheHashAsItWasAnyOtherChangesIt) {
  // 0 is the baseline, 1 adds Wiring, 2 adds a second Plain.
  auto hashWith = [](int extra) {
    Scene scene;
    Entity& e = scene.create("gun", {1, 2}, 30);
    e.add<Plain>();
    if (extra == 1) e.add<Wiring>().part = e.ref();
    if (extra == 2) e.add<Plain>();
    scene.tick(1 / 60.0f);
    return scene.stateHash();
  };
  EXPECT_EQ(hashWith(1), hashWith(0));
  EXPECT_NE(hashWith(2), hashWith(0));
}
