/*
 * Checks what a hit does to the player: the health it costs after the reduction, whether it kills,
 * and the shake, sound and flash that go with it. The arithmetic is tested on reducedDamage by
 * itself. The other tests set fields on a stage's mover, call start(), then call TakeDamage
 * directly and read health, death marks, animator state, voices or the overlay. Where time
 * matters, as for the flash, the stage is stepped by whole frames.
 */
#include <gtest/gtest.h>

#include "game/player/damage_reduction.h"
#include "tests/game/player/vitals_stage.h"

using namespace game;
using namespace game::testing;

TEST(DamageReduction, TakesTheReductionOffEachHitButNeverHeals) {
  struct Case {
    int32_t damage, reduction, cost;
  };
  // A reduction beyond the damage must cost 0: 10 less 15 is -5, and taking -5 off the health
  // would add 5.
  const Case cases[] = {{20, 0, 20}, {20, 15, 5}, {10, 15, 0}, {15, 15, 0}, {0, 0, 0}, {100, 1, 99}};
  for (const Case& c : cases)
    EXPECT_EQ(reducedDamage(c.damage, c.reduction), c.cost) << c.damage << " less " << c.reduction;
}

TEST(PlayerDamage, HitsLowerHealthByTheReducedDamageAndTheLastOneKills) {
  struct Case {
    const char* name;
    int32_t health, reduction;
    std::vector<int> hits;
    int32_t healthAfter;
    bool died;
  };
  const Case cases[] = {
      {"a hit of 20", 100, 0, {20}, 80, false},
      {"two hits add up", 100, 0, {20, 30}, 50, false},
      {"a hit equal to health kills", 100, 0, {100}, 0, true},
      {"a hit beyond health kills at 0", 100, 0, {250}, 0, true},
      {"reduction 15 on a hit of 20", 100, 15, {20}, 95, false},
      {"a reduction beyond the hit absorbs it and heals nothing", 100, 15, {10}, 100, false},
      {"reduced to exactly the health left kills", 100, 15, {115}, 0, true},
      {"one short of the health left does not", 100, 15, {114}, 1, false},
      {"hits after death change nothing", 100, 0, {100, 20, 500}, 0, true},
  };
  for (const Case& c : cases) {
    VitalsStage s;
    s.mover().Health = c.health;
    s.start();
    s.mover().disdamage = c.reduction;
    // The hits land with no frame between or after them, so health, death and the death mark must
    // all be settled inside TakeDamage.
    for (int hit : c.hits) s.mover().TakeDamage(hit);
    EXPECT_EQ(s.mover().Health, c.healthAfter) << c.name;
    EXPECT_EQ(s.mover().died, c.died) << c.name;
    EXPECT_EQ(s.deathMarks, c.died ? 1 : 0) << c.name << ": one death, whatever follows it";
  }
}

TEST(PlayerDamage, EveryHitShakesTheCameraAndADeathDropsItsFireFlag) {
  VitalsStage s;
  s.start();
  s.frames(2);
  engine::Animator& cam = *s.shake.get();
  ASSERT_EQ(cam.currentState(), "idle");
  cam.setBool("Fire", true);  // as in the middle of a burst; the firing keeps it up to date every frame
  cam.setBool("Fire", true);  // as if the soldier were firing when hit
  s.mover().TakeDamage(10);
  EXPECT_EQ(cam.currentState(), "camera shack on shoot");
  EXPECT_TRUE(cam.getBool("Fire")) << "a wound does not touch the firing flag";
  // 10 and 90 use up exactly the 100 health, so this is the fatal hit.
  s.mover().TakeDamage(90);
  EXPECT_FALSE(cam.getBool("Fire"));

  // The first hit left the shake state on, so idle is restored by hand; otherwise a new shake
  // could not be told from the old one.
  cam.play("idle");
  s.mover().TakeDamage(10);
  EXPECT_EQ(cam.currentState(), "idle") << "a dead soldier's hits do not shake";
}

TEST(PlayerDamage, TheHitSoundPlaysOnlyWhenThePlayerIsQuiet) {
  struct Case {
    const char* name;
    bool withSound;
    int hits;
    int voices;
  };
  const Case cases[] = {
      {"one hit", true, 1, 1},
      {"three hits at once still sound once", true, 3, 1},
      {"no hit sound authored", false, 2, 0},
  };
  for (const Case& c : cases) {
    VitalsStage s;
    s.mover().HitSound = c.withSound ? testClip("hit") : nullptr;
    s.start();
    s.frames(1);
    // Hits of 1 leave the soldier alive, so a missing second voice cannot be put down to his
    // death.
    for (int i = 0; i < c.hits; ++i) s.mover().TakeDamage(1);
    EXPECT_EQ(s.voices(), c.voices) << c.name;
  }
}

TEST(DamageFlash, StaysUpUntilOneSecondAfterTheLastHit) {
  struct Case {
    const char* name;
    int firstHit;
    std::vector<float> hitsAt;  // seconds into the stage
    float hiddenAt;
  };
  const Case cases[] = {
      {"one hit", 5, {0.2f}, 1.2f},
      {"two hits half a second apart", 5, {0.2f, 0.7f}, 1.7f},
      {"a hit on the dead soldier restarts it", 100, {0.2f, 0.6f}, 1.6f},
  };
  for (const Case& c : cases) {
    VitalsStage s;
    s.start();
    s.frames(1);
    EXPECT_FALSE(s.shown(s.damageEffect)) << c.name << ": hidden on creation";
    int frame = 1;
    auto until = [&](float seconds) {
      // The small tolerance keeps rounding in frame * kStep from adding a frame when the product
      // should equal the target.
      for (; frame * kStep < seconds - 1e-4f; ++frame) s.frames(1);
    };
    for (size_t i = 0; i < c.hitsAt.size(); ++i) {
      until(c.hitsAt[i]);
      s.mover().TakeDamage(i == 0 ? c.firstHit : 5);
      EXPECT_TRUE(s.shown(s.damageEffect)) << c.name;
    }
    // With frames of 0.02 s, the single hit at 0.2 is checked here at 1.16 s and below at 1.26 s,
    // either side of the expected 1.2.
    until(c.hiddenAt - 0.05f);
    EXPECT_TRUE(s.shown(s.damageEffect)) << c.name << ": still up just before";
    until(c.hiddenAt + 0.05f);
    EXPECT_FALSE(s.shown(s.damageEffect)) << c.name << ": down just after";
  }
}

TEST(DamageFlash, AStageWithoutAFlashOverlayStillTakesHits) {
  VitalsStage s;
  s.mover().DamageEffect = {};
  s.start();
  s.mover().TakeDamage(30);
  // 60 frames are 1.2 s, enough to pass the moment when a flash would be taken down as well.
  s.frames(60);
  EXPECT_EQ(s.mover().Health, 70);
}
