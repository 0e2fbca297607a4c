/*
 * Checks how much damage particle strikes do, and to whom. The table test hands strikes straight
 * to a ParticleDamage entity through the scene, so each strike is certain to land; the burst test
 * lets a real particle system spray a target and covers the path from emission to damage. Both
 * read the outcome from the stage's text record of hits, kept per target.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "game/enemies/particle_damage.h"
#include "tests/game/enemies/bullet_range.h"

using namespace game;
using namespace game::testing;

TEST(DamagingParticles, EachStrikeHitsTheFirstMatchByWhatTheEntityCarriesTagsAside) {
  struct Case {
    const char* name;
    const char* tag;
    unsigned parts;
    bool thePlayer;
    int strikes;
    // A label and a number: damage summed over the strikes for soldiers and zombies (3 strikes of
    // 12 give "zombie 36"), a count for tanks and doors. The player's 87 is what one strike of 13
    // leaves of 100.
    const char* hits;
  };
  const Case cases[] = {
      {"enemy soldier", "Enemy", kSoldier, false, 1, "soldier 11"},
      {"zombie", "Enemy", kZombie, false, 1, "zombie 12"},
      {"untagged zombie: tags are not asked", "Untagged", kZombie, false, 1, "zombie 12"},
      {"a soldier before a zombie", "Enemy", kSoldier | kZombie, false, 1, "soldier 11"},
      {"the player", "Player", 0, true, 1, "player 87"},
      {"oil tank", "Untagged", kTank, false, 1, "tank 1"},
      {"breachable door", "Untagged", kDoor, false, 1, "door 1"},
      {"a tank before a door", "Untagged", kTank | kDoor, false, 1, "tank 1"},
      {"every strike counts", "Enemy", kZombie, false, 3, "zombie 36"},
      {"a sentry gun is left alone", "Untagged", kSentryOnItself, false, 1, ""},
      {"a dummy is left alone", "Untagged", kDummy, false, 1, ""},
      {"scenery", "Untagged", 0, false, 1, ""},
  };
  for (const Case& c : cases) {
    BulletRange s;
    engine::EntityRef target = c.thePlayer ? s.player : s.target({5, 5}, c.tag, c.parts).ref();
    engine::Entity& fire = s.extra("fire", {-5, -5});
    ParticleDamage& damage = fire.add<ParticleDamage>();
    // Three different amounts, so the number in the record also shows which of the fields was
    // used.
    damage.EnemyDamage = 11;
    damage.ZombieDamage = 12;
    damage.PlayerDamage = 13;
    engine::EntityRef source = fire.ref();
    s.start();
    for (int i = 0; i < c.strikes; ++i) s.scene.sendParticleHit(*source.get(), target);
    s.frames(1);
    EXPECT_EQ(s.hitsOn(target), c.hits) << c.name;
    EXPECT_TRUE(source.get()) << c.name << ": the particle system stays";
    EXPECT_EQ(!target.get(), s.brokenDoors > 0) << c.name << ": nothing but a door is destroyed here";
    EXPECT_TRUE(s.effects.empty()) << c.name;
  }
}

TEST(DamagingParticles, ARealBurstHurtsOncePerParticleThatStrikes) {
  BulletRange s;
  engine::EntityRef zombie = s.target({5, 8}, "Enemy", kZombie).ref();
  engine::Entity& fire = s.extra("fire", {5, 5});  // sprays upwards, at the zombie
  engine::ParticleSystem& spray = fire.add<engine::ParticleSystem>();
  // One frame-long cycle with a burst of four, stopped after the first frame.
  spray.duration = kStep;
  // With no steady emission the burst is the only source, so exactly four particles fly and 4 × 5
  // gives the expected 20.
  spray.emissionRate = 0;
  spray.bursts = {{0, 4}};
  // No spread: the particles go straight up to the zombie three units above, and none can miss it
  // sideways.
  spray.shape.angle = 0;
  spray.collides = true;
  fire.add<ParticleDamage>().ZombieDamage = 5;
  engine::Ref<engine::ParticleSystem> system = spray;
  s.start();
  s.frames(1);
  system.get()->stop();
  s.frames(60);
  EXPECT_EQ(s.hitsOn(zombie), "zombie 20");
}
