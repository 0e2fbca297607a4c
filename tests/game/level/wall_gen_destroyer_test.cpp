#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/body.h"
#include "engine/physics/box_collider.h"
#include "game/level/destroyer.h"
#include "game/level/wall_gen.h"

namespace game {
namespace {

TEST(WallGen, KeepsExactlyOneVariantChosenUniformly) {
  constexpr int kSeeds = 600;
  std::array<int, 3> kept{};
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    engine::Scene scene(seed);
    engine::Entity& piece = scene.create("cover");
    piece.add<WallGen>();
    std::array<engine::EntityRef, 3> variants;
    for (int i = 0; i < 3; ++i) {
      engine::Entity& v = scene.create("variant " + std::to_string(i), {}, 0, piece.ref());
      v.setActive(false);  // authored hidden, so no variant shows before the choice
      variants[i] = v.ref();
    }
    scene.commit(piece);
    scene.tick(0.02f);
    int alive = 0;
    for (int i = 0; i < 3; ++i)
      if (engine::Entity* v = variants[i].get()) {
        ++alive;
        ++kept[i];
        EXPECT_TRUE(v->activeInHierarchy()) << seed;
      }
    ASSERT_EQ(alive, 1) << seed;
  }
  // Each a third of the time; 600 draws put a fair count within 200 +- 45 (about 4.5 sigma).
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(kept[i], kSeeds / 3, 45) << i;
}

TEST(WallGen, WithoutChildrenDoesNothing) {
  engine::Scene scene;
  engine::Entity& piece = scene.create("cover");
  piece.add<WallGen>();
  engine::EntityRef ref = piece.ref();
  scene.commit(piece);
  scene.tick(0.02f);
  EXPECT_TRUE(ref);
}

TEST(Destroyer, RemovesEverythingThatEntersButEnemies) {
  struct Case {
    const char* tag;
    bool trigger;
    bool kept;
  };
  for (Case c : {Case{"Enemy", false, true}, Case{"Enemy", true, true}, Case{"Player", false, false},
                 Case{"SpawnPoint", true, false}, Case{"Bullet", true, false}, Case{"", false, false}}) {
    engine::Scene scene;
    engine::Entity& zone = scene.create("zone");
    auto& box = zone.add<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {4, 4};
    zone.add<Destroyer>();
    scene.commit(zone);

    engine::Entity& visitor = scene.create("visitor", {1, 0});
    visitor.setTag(c.tag);
    visitor.add<engine::Body>().type = engine::BodyType::Kinematic;
    visitor.add<engine::BoxCollider>().isTrigger = c.trigger;
    engine::EntityRef ref = visitor.ref();
    scene.commit(visitor);
    scene.tick(0.02f);
    scene.tick(0.02f);
    EXPECT_EQ(static_cast<bool>(ref), c.kept) << c.tag << " " << c.trigger;
  }
}

}  // namespace
}  // namespace game
