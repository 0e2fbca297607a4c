/*
 * Fires particles at a real BoxCollider and checks when it counts as a wall. No query function is
 * set by hand, so the hits have to come from the physics world. Each row changes the wall's layer,
 * the system's mask or the trigger flag, and both entities log the hits they hear.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_system.h"

using namespace engine;

namespace {

struct HitLog : Behaviour {
  std::vector<EntityRef> sources;
  void onParticleHit(EntityRef source) override { sources.push_back(source); }
};

}  // namespace

// The same rule as with any query, here against real colliders: the physics world is what a game scene has.
TEST(ParticleHitsOnPhysics, AStaticWallOnAMaskedLayerStopsParticlesAndBothSidesHear) {
  struct Case {
    const char* what;
    int wallLayer;
    LayerMask mask;
    bool wallIsTrigger;
    bool hits;
  };
  // The trigger row uses a mask of all layers, so only the trigger flag can be what lets the
  // particles through.
  for (const Case& c : {
           Case{"a solid wall on a masked layer", 3, LayerMask::of(3), false, true},
           Case{"a wall on a layer outside the mask", 3, LayerMask::of(4), false, false},
           Case{"a trigger zone is no wall", 3, LayerMask::all(), true, false},
       }) {
    Scene scene;
    scene.system<PhysicsWorld>();
    // Its near face stands at x = 1.5, crossed by the particle's move in the third frame.
    Entity& wall = scene.create("Wall", {2, 0});
    wall.setLayer(c.wallLayer);
    auto& box = wall.add<BoxCollider>();
    // The box reaches from y = -2 to 2, so particles flying along y = 0 cannot slip past its ends.
    box.setSize({1, 4});
    box.setTrigger(c.wallIsTrigger);
    auto& wallLog = wall.add<HitLog>();
    scene.commit(wall);

    Entity& gun = scene.create("Gun", {0, 0}, -90);
    auto& gunLog = gun.add<HitLog>();
    auto& ps = gun.add<ParticleSystem>();
    ps.emissionRate = 0;
    ps.bursts = {{0, 2}};
    ps.shape.angle = 0;
    ps.startSpeed = {4, 4};
    ps.startLifetime = {100, 100};
    ps.worldSpace = true;
    ps.collides = true;
    ps.collisionMask = c.mask;
    scene.commit(gun);

    // The hit comes in frame 3; the fourth shows that it is not reported again and that, without a
    // hit, both particles live on.
    for (int i = 0; i < 4; ++i) scene.tick(0.25f);
    size_t expected = c.hits ? 2 : 0;
    EXPECT_EQ(wallLog.sources.size(), expected) << c.what;
    EXPECT_EQ(gunLog.sources.size(), expected) << c.what;
    if (c.hits) {
      EXPECT_EQ(wallLog.sources[0], gun.ref()) << c.what;
      EXPECT_EQ(gunLog.sources[0], wall.ref()) << c.what;
    }
    // dieOnHit is left at its default, under which a hit removes the particle.
    EXPECT_EQ(ps.particleCount(), c.hits ? 0 : 2) << c.what;
  }
}
