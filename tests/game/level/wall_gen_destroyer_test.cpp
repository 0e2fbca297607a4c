/*
 * Checks that a WallGen piece ends up with one active variant, and that a destroyer zone clears
 * what enters it unless the tag is Enemy. The WallGen draws run over many seeds, and a failure
 * prints its seed so the case can be repeated. Entities are built, committed and ticked before
 * anything is checked, and the outcome is read through EntityRef handles, which turn false once
 * their entity is gone.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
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
    // Held as references, since the losing variants are destroyed during the tick; get() then
    // gives null for them.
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
        // The variants were created inactive, so the survivor must also have been switched on, not
        // merely spared.
        EXPECT_TRUE(v->activeInHierarchy()) << seed;
      }
    // Stops at the first bad seed: the counts below only add up to kSeeds if each scene keeps one
    // variant.
    ASSERT_EQ(alive, 1) << seed;
  }
  // Each a third of the time; 600 draws put a fair count within 200 +- 45 (about 4.5 sigma).
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(kept[i], kSeeds / 3, 45) << i;
}

// Counts how often a layout came to life, and in which order its parts did.
struct Woken : engine::Behaviour {
  // Must be set before the entity first becomes active, because onEnable uses it unchecked.
  std::vector<std::string>* log = nullptr;
  void onEnable() override { log->push_back(entity().name()); }
};

TEST(WallGen, BuildsOnlyTheVariantItDrawsTheDrawOfChildrenWouldKeep) {
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    std::vector<std::string> fromChildren, fromTemplates;
    int built = 0;
    // The variant is switched off before anything is added, so neither it nor its part wakes until
    // WallGen activates it. By then both logs are set.
    auto layout = [](engine::Entity& v, int i, std::vector<std::string>& log) {
      v.setActive(false);
      v.add<Woken>().log = &log;
      engine::Entity& part = v.scene().create("part " + std::to_string(i), {1, 2}, 0, v.ref());
      part.add<Woken>().log = &log;
    };
    // The same choice, once among built children and once among templates.
    engine::Scene eager(seed);
    engine::Entity& a = eager.create("cover", {5, 5});
    a.add<WallGen>();
    for (int i = 0; i < 3; ++i)
      layout(eager.create("variant " + std::to_string(i), a.transform().position(), 0, a.ref()), i,
             fromChildren);
    eager.commit(a);

    engine::TemplateRegistry templates;
    // The index is captured by value because the builder runs during a later tick, when this loop
    // variable is gone.
    for (int i = 0; i < 3; ++i)
      templates.add("variant " + std::to_string(i), [&, i](engine::Entity& v) {
        ++built;
        layout(v, i, fromTemplates);
      });
    engine::Scene lazy(seed);
    lazy.setTemplates(&templates);
    engine::Entity& b = lazy.create("cover", {5, 5});
    // Same order as the children above, so an equal draw means the same layout.
    b.add<WallGen>().variants = {"variant 0", "variant 1", "variant 2"};
    engine::EntityRef bRef = b.ref();
    lazy.commit(b);

    eager.tick(0.02f);
    lazy.tick(0.02f);
    ASSERT_EQ(built, 1) << seed;
    ASSERT_EQ(bRef->transform().children().size(), 1u) << seed;
    engine::Entity* kept = bRef->transform().children()[0].get();
    ASSERT_TRUE(kept && kept->activeInHierarchy()) << seed;
    // The template's root must be placed at the piece, not at the origin.
    EXPECT_EQ(kept->transform().position(), (engine::Vec2{5, 5})) << seed;
    EXPECT_EQ(fromTemplates, fromChildren) << seed << ": another layout, or its parts woke in another order";
    // Equal states mean both forms use up the random sequence alike, so later draws in a scene
    // don't depend on which form a piece uses.
    EXPECT_EQ(lazy.random().state(), eager.random().state()) << seed;
  }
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
  // Enemy appears both as solid and as trigger to show that the tag decides, not the collider
  // kind; an untagged visitor goes too.
  for (Case c : {Case{"Enemy", false, true}, Case{"Enemy", true, true}, Case{"Player", false, false},
                 Case{"SpawnPoint", true, false}, Case{"Bullet", true, false}, Case{"", false, false}}) {
    engine::Scene scene;
    engine::Entity& zone = scene.create("zone");
    auto& box = zone.add<engine::BoxCollider>();
    box.setTrigger(true);
    box.setSize({4, 4});
    zone.add<Destroyer>();
    scene.commit(zone);

    // One unit from the centre of a zone 4 wide, so it overlaps from the start without having to
    // move.
    engine::Entity& visitor = scene.create("visitor", {1, 0});
    visitor.setTag(c.tag);
    visitor.add<engine::Body>().setType(engine::BodyType::Kinematic);
    visitor.add<engine::BoxCollider>().setTrigger(c.trigger);
    engine::EntityRef ref = visitor.ref();
    scene.commit(visitor);
    scene.tick(0.02f);
    scene.tick(0.02f);
    EXPECT_EQ(static_cast<bool>(ref), c.kept) << c.tag << " " << c.trigger;
  }
}

}  // namespace
}  // namespace game
