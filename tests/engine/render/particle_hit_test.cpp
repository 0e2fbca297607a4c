/*
 * Checks what happens when a particle's move crosses a wall: who is told, whether the particle
 * dies or bounces, and in which space the move is tested. The walls have no colliders; HitScene
 * gives ParticleCollisions a query that ends in Corridor::cast, and the HitLog on each wall and on
 * the gun records which entity its hook was handed. A test changes the system's settings first,
 * then calls start(), which commits the gun, and then steps with run(). Speed 4 and a 0.25 second
 * frame make every free move one unit long.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/particle_collisions.h"
#include "engine/render/particle_system.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.25f;

struct HitLog : Behaviour {
  std::vector<EntityRef> sources;
  // Also written to here, for a test that outlives this behaviour.
  std::vector<EntityRef>* copy = nullptr;
  // Set this on a wall's log, where the source is the emitter; on the emitter's own log it would
  // destroy the wall that was struck.
  bool destroyEmitterOnHit = false;
  void onParticleHit(EntityRef source) override {
    sources.push_back(source);
    if (copy) copy->push_back(source);
    if (destroyEmitterOnHit) scene().destroy(source);
  }
};

// Two walls standing across the x axis at left and right; a particle's move that crosses one hits it.
struct Corridor {
  float left = 0;
  float right = 0;
  EntityRef leftWall;
  EntityRef rightWall;
  int queries = 0;
  LayerMask lastMask{};
  float longestMove = 0;

  std::optional<ParticleCollision> cast(Vec2 from, Vec2 to, LayerMask mask) {
    ++queries;
    lastMask = mask;
    longestMove = std::max(longestMove, distance(from, to));
    auto at = [&](float x, EntityRef wall, Vec2 normal) {
      // The conditions below only let through moves whose ends differ in x, so this never divides
      // by zero. A move from 1 to 2 against a wall at 1.5 gives 0.5.
      float f = (x - from.x) / (to.x - from.x);
      return ParticleCollision{wall, lerp(from, to, f), normal, f};
    };
    // Strict on the start and inclusive on the end: a move that ends exactly on a wall hits it,
    // and the next one, starting there, does not hit it a second time.
    if (from.x < right && to.x >= right) return at(right, rightWall, {-1, 0});
    if (from.x > left && to.x <= left) return at(left, leftWall, {1, 0});
    return std::nullopt;
  }
};

struct HitScene {
  Scene scene;
  Corridor corridor;
  HitLog* leftLog = nullptr;
  HitLog* rightLog = nullptr;
  HitLog* emitterLog = nullptr;
  ParticleSystem* system = nullptr;

  // One particle flying towards +x at one unit a frame, from `origin` with the walls 1.5 units either side.
  explicit HitScene(Vec2 origin = {}, bool worldSpace = true) {
    corridor.left = origin.x - 1.5f;
    corridor.right = origin.x + 1.5f;
    Entity& left = scene.create("LeftWall", {corridor.left, 0});
    leftLog = &left.add<HitLog>();
    scene.commit(left);
    Entity& right = scene.create("RightWall", {corridor.right, 0});
    rightLog = &right.add<HitLog>();
    scene.commit(right);
    corridor.leftWall = left.ref();
    corridor.rightWall = right.ref();
    // The query captures this, so a HitScene has to stay at the address where it was built for as
    // long as its scene ticks.
    scene.system<ParticleCollisions>().setQuery(
        [this](Vec2 from, Vec2 to, LayerMask mask) { return corridor.cast(from, to, mask); });

    Entity& gun = scene.create("Gun", origin, -90);  // up now points along +x
    emitterLog = &gun.add<HitLog>();
    system = &gun.add<ParticleSystem>();
    system->emissionRate = 0;
    system->bursts = {{0, 1}};
    system->shape.angle = 0;
    system->startSpeed = {4, 4};
    system->startLifetime = {100, 100};
    // hitsPerParticle, dieOnHit and sendHitMessages keep their defaults; tests that leave them
    // alone count on one reported hit that kills the particle.
    system->collides = true;
    system->collisionMask = LayerMask::of(2);
    // A bounce keeps the full speed, so the way back is one unit a frame too and the frame numbers
    // in the tests hold.
    system->bounce = 1;
    system->worldSpace = worldSpace;
  }
  void start() { scene.commit(system->entity()); }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) scene.tick(kFrame);
  }
};

}  // namespace

TEST(ParticleHits, BothSidesHearEachHitWithTheOtherSide) {
  HitScene s;
  s.system->bursts = {{0, 3}};
  s.start();
  // The burst leaves x = 0 in frame 1 without moving yet, stands at 1 after frame 2 and crosses
  // 1.5 in frame 3.
  s.run(2);
  EXPECT_TRUE(s.rightLog->sources.empty()) << "not there yet";
  s.run(1);
  ASSERT_EQ(s.rightLog->sources.size(), 3u);
  ASSERT_EQ(s.emitterLog->sources.size(), 3u);
  for (const EntityRef& source : s.rightLog->sources) EXPECT_EQ(source, s.system->self());
  for (const EntityRef& struck : s.emitterLog->sources) EXPECT_EQ(struck, s.corridor.rightWall);
  EXPECT_EQ(s.corridor.lastMask, LayerMask::of(2)) << "the query is limited to the system's layers";
  EXPECT_EQ(s.system->particleCount(), 0) << "they die on the hit";
}

TEST(ParticleHits, HitsPerParticleDieOnHitAndMessagesDecideWhatAHitDoes) {
  struct Case {
    const char* what;
    int hitsPerParticle;
    bool dieOnHit;
    bool sendHitMessages;
    size_t rightHits;
    size_t leftHits;
    int alive;
  };
  // The particle reaches the right wall in frame 3 and, bounced back, the left one in frame 6.
  for (const Case& c : {
           Case{"one hit and it dies", 1, true, true, 1, 0, 0},
           Case{"two hits: bounces once, dies on the second", 2, true, true, 1, 1, 0},
           Case{"one hit, then it bounces on silently", 1, false, true, 1, 0, 1},
           Case{"no messages, still dies", 1, true, false, 0, 0, 0},
       }) {
    HitScene s;
    s.system->hitsPerParticle = c.hitsPerParticle;
    s.system->dieOnHit = c.dieOnHit;
    s.system->sendHitMessages = c.sendHitMessages;
    s.start();
    // Eight frames take in both hits, in frames 3 and 6, and end before a surviving particle could
    // reach the right wall again in frame 9.
    for (int frame = 1; frame <= 8; ++frame) {
      s.run(1);
      // This also covers the silent bounces: once its hits are used up, a particle must still be
      // turned back by the walls. Resting exactly on a wall fails as well.
      for (const Particle& p : s.system->particles()) {
        EXPECT_GT(p.position.x, s.corridor.left) << c.what << ", frame " << frame << ": never through a wall";
        EXPECT_LT(p.position.x, s.corridor.right) << c.what << ", frame " << frame;
      }
    }
    EXPECT_EQ(s.rightLog->sources.size(), c.rightHits) << c.what;
    EXPECT_EQ(s.leftLog->sources.size(), c.leftHits) << c.what;
    EXPECT_EQ(s.emitterLog->sources.size(), c.rightHits + c.leftHits) << c.what;
    EXPECT_EQ(s.system->particleCount(), c.alive) << c.what;
  }
}

TEST(ParticleHits, WithoutCollisionsNothingIsAskedAndParticlesFlyThrough) {
  HitScene s;
  s.system->collides = false;
  s.start();
  // Five moves after the emitting frame put the particle at x = 5, well past the wall at 1.5.
  s.run(6);
  EXPECT_EQ(s.corridor.queries, 0);
  EXPECT_TRUE(s.rightLog->sources.empty());
  ASSERT_EQ(s.system->particleCount(), 1);
  EXPECT_GT(s.system->particles()[0].position.x, s.corridor.right);
}

TEST(ParticleHits, LocalSpaceMovesAreTestedWhereTheyAreInTheWorld) {
  // The walls stand at 8.5 and 11.5 here. Local positions run from 0 upwards, so a query given
  // those would miss the right wall in frame 3.
  HitScene s({10, 3}, false);
  s.start();
  s.run(2);
  EXPECT_TRUE(s.rightLog->sources.empty());
  EXPECT_NEAR(s.corridor.longestMove, 1, 1e-4f) << "each query is one frame's move, in world units";
  s.run(1);
  EXPECT_EQ(s.rightLog->sources.size(), 1u);
  EXPECT_EQ(s.system->particleCount(), 0);
}

TEST(ParticleHits, AHookMayDestroyTheEmitterMidDelivery) {
  HitScene s;
  s.system->bursts = {{0, 4}};
  // The first delivery to the wall destroys the emitter while three more hits of the same frame
  // are still to be handed out.
  s.rightLog->destroyEmitterOnHit = true;
  std::vector<EntityRef> emitterHeard;
  s.emitterLog->copy = &emitterHeard;
  // The raw pointers to the gun's behaviours dangle once it is gone, so its end is checked through
  // a Ref.
  Ref<ParticleSystem> system(*s.system);
  s.start();
  s.run(3);
  EXPECT_EQ(s.rightLog->sources.size(), 4u) << "the struck wall hears every particle";
  EXPECT_TRUE(emitterHeard.empty()) << "an emitter on its way out hears nothing";
  EXPECT_FALSE(system);
  s.run(1);
}
