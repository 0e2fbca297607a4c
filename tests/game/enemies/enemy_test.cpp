#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemy.h"
#include "tests/game/enemies/soldier_stage.h"

using namespace game;
using namespace game::testing;

namespace {

// The soldier in the tests stands 5 units above the player, so facing the player is a half turn.
constexpr engine::Vec2 kAbove{0, 5};
// Frames to the first shot once the player is in sight: the frame of first sight starts the cooldown and
// turns the soldier; one second of 0.02 s frames later the cooldown is over and the next frame fires.
constexpr int kSecond = 50;

engine::Vec2 velocityOf(const engine::EntityRef& e) { return e.get()->get<engine::Body>()->velocity(); }

}  // namespace

TEST(EnemyLook, BodyAndWeaponAreDrawnIndependentlyFromTheVariants) {
  const Enemy::EnemyStat rifle{"rifle", "rifleman", silentClip("rifle shot"), 0.3f, false};
  const Enemy::EnemyStat shotgun{"shotgun", "heavy", silentClip("shotgun blast"), 0.9f, true};

  SoldierStage single;
  Enemy& lone = single.soldier({20, 0}, {shotgun});
  single.start();
  single.run(1);
  EXPECT_EQ(lone.Body.get()->sprite, "heavy");
  EXPECT_EQ(lone.Weapon.get()->sprite, "shotgun");
  EXPECT_FLOAT_EQ(lone.firerate, 0.9f);
  EXPECT_TRUE(lone.WeaponSpread);
  EXPECT_EQ(lone.Weaponsound, shotgun.WeaponSound);

  // Forty soldiers of two variants: every pairing turns up, and the weapon's variant decides the rest.
  SoldierStage many;
  std::vector<engine::Ref<Enemy>> soldiers;
  for (int i = 0; i < 40; ++i)
    soldiers.push_back(many.soldier({20.0f + static_cast<float>(i), 0}, {rifle, shotgun}));
  many.start();
  many.run(1);
  std::set<std::pair<std::string, std::string>> pairings;
  for (const auto& ref : soldiers) {
    const Enemy& s = *ref.get();
    pairings.insert({s.Body.get()->sprite, s.Weapon.get()->sprite});
    const Enemy::EnemyStat& gun = s.Weapon.get()->sprite == "rifle" ? rifle : shotgun;
    EXPECT_FLOAT_EQ(s.firerate, gun.Firerate);
    EXPECT_EQ(s.WeaponSpread, gun.WeaponSpread);
    EXPECT_EQ(s.Weaponsound, gun.WeaponSound);
  }
  EXPECT_EQ(pairings.size(), 4u) << "a rifleman's uniform can come with a shotgun, and so on";
}

TEST(EnemySight, BehindAWallHeTurnsButHoldsFireThenFiresASecondAfterTheWallGoes) {
  SoldierStage s;
  Enemy& soldier = s.soldier(kAbove);
  engine::EntityRef cover = s.wall({0, 2.5f}, {3, 0.5f});
  s.start();
  s.run(3 * kSecond);
  EXPECT_NEAR(folded(soldier.transform().rotation()), 180, 0.01f) << "keeps turning towards the player";
  EXPECT_TRUE(soldier.playerFound);
  EXPECT_TRUE(soldier.coolingDown());
  EXPECT_TRUE(s.shots.empty());

  s.scene.destroy(cover);
  const int cleared = s.frameNumber + 1;  // the wall is gone from the next frame's queries
  s.run(2 * kSecond);
  ASSERT_FALSE(s.shots.empty());
  // The first frame in sight starts the cooldown; the shot comes in the frame after it has run out.
  EXPECT_GE(s.shots.front().frame - cleared, kSecond);
  EXPECT_LE(s.shots.front().frame - cleared, kSecond + 1);
}

TEST(EnemySight, OutOfRangeHeIdlesWithHisOldFacingAndAGonePlayerEndsItAll) {
  SoldierStage s;
  Enemy& far = s.soldier({0, 9});  // the detection circle reaches 8
  Enemy& near = s.soldier(kAbove);
  s.start();
  s.run(2 * kSecond);
  EXPECT_FALSE(far.playerFound);
  EXPECT_FLOAT_EQ(far.transform().rotation(), 0);
  EXPECT_TRUE(far.coolingDown());
  ASSERT_FALSE(s.shots.empty());

  s.scene.destroy(s.player);
  s.run(2);
  size_t fired = s.shots.size();
  s.run(kSecond);
  EXPECT_EQ(s.shots.size(), fired);
  EXPECT_FALSE(near.Muzzleflash.get()->activeSelf());
}

TEST(EnemyFire, ShotsComeStrictlyAfterEachFireIntervalAlongTheAimWithTheMuzzleWalkingItsPattern) {
  SoldierStage s;
  Enemy& soldier = s.soldier(kAbove);  // fires every 0.25 s
  s.start();
  s.run(kSecond + 3 + 60);
  std::vector<int> frames = s.shotFrames();
  ASSERT_GE(frames.size(), 4u);
  // Frame 1 turns him to face the player (he started facing away); frame 2 sees the player.
  EXPECT_GE(frames.front() - 2, kSecond);
  EXPECT_LE(frames.front() - 2, kSecond + 1);
  for (size_t i = 1; i < frames.size(); ++i) {
    // 0.25 s is 12.5 frames: the clock must pass the mark, so a shot never comes sooner than that.
    int gap = frames[i] - frames[i - 1];
    EXPECT_EQ(gap, 13) << "after shot " << i;
  }
  for (const auto& shot : s.shots) {
    engine::Entity& bullet = *shot.bullet.get();
    EXPECT_NEAR(folded(bullet.transform().rotation()), 180, 0.01f);
    engine::Vec2 v = velocityOf(shot.bullet);
    EXPECT_NEAR(v.x, 0, 1e-3f);
    EXPECT_NEAR(v.y, -10, 1e-3f);
  }
  // Three authored offsets, then the walk starts over: the fourth shot leaves from the first offset again.
  engine::Vec2 muzzle = soldier.Bullet_point.get()->transform().localPosition();
  size_t fired = s.shots.size();
  const engine::Vec2 offsets[] = {{0, 0.7f}, {0.1f, 0.75f}, {-0.1f, 0.72f}};
  engine::Vec2 expected = offsets[(fired - 1) % 3];
  EXPECT_NEAR(muzzle.x, expected.x, 1e-5f);
  EXPECT_NEAR(muzzle.y, expected.y, 1e-5f);
}

TEST(EnemyFire, AFanIsFiveBulletsInOneFrameAtTheAuthoredOffsets) {
  SoldierStage s;
  s.soldier(kAbove, {{"shotgun", "heavy", silentClip("blast"), 0.8f, true}});
  s.start();
  s.run(kSecond + 5);
  ASSERT_EQ(s.shots.size(), 5u);
  const float offsets[] = {0, 5, 10, -5, -10};
  for (size_t i = 0; i < 5; ++i) {
    engine::Entity& bullet = *s.shots[i].bullet.get();
    EXPECT_EQ(s.shots[i].frame, s.shots[0].frame);
    EXPECT_NEAR(folded(bullet.transform().rotation()), folded(180 + offsets[i]), 0.01f) << i;
    engine::Vec2 v = velocityOf(s.shots[i].bullet);
    engine::Vec2 along = bullet.transform().up() * 10;
    EXPECT_NEAR(v.x, along.x, 1e-3f) << i;
    EXPECT_NEAR(v.y, along.y, 1e-3f) << i;
  }
}

TEST(EnemyFire, LosingSightArmsTheCooldownAgain) {
  SoldierStage s;
  Enemy& soldier = s.soldier(kAbove);
  s.start();
  // Long enough for every cooldown started before the first shot to have run out (each of them would
  // clear the cooldown again a second after it began).
  s.run(3 * kSecond + 8);
  ASSERT_FALSE(s.shots.empty());
  EXPECT_TRUE(soldier.Muzzleflash.get()->activeSelf());

  s.wall({0, 2.5f}, {3, 0.5f});
  s.scene.commit(*s.scene.findByName("wall").get());
  s.run(2);
  EXPECT_TRUE(soldier.coolingDown());
  size_t fired = s.shots.size();
  s.run(kSecond * 2);
  EXPECT_EQ(s.shots.size(), fired);
  EXPECT_FALSE(soldier.Muzzleflash.get()->activeSelf()) << "goes out a tenth of a second after the last shot";
}

TEST(EnemyDamage, HealthBarAndDeath) {
  struct Case {
    const char* name;
    std::vector<int> hits;
    int healthLeft;
    float barLeft;
    bool dead;
  };
  const Case cases[] = {
      {"a hit of one less than his health leaves 1", {99}, 1, 0.01f, false},
      {"a hit of all his health kills", {100}, 0, 1, true},
      {"two hits of 20 leave 60 and the bar at 0.6", {20, 20}, 60, 0.6f, false},
      {"hits after death change nothing", {100, 30, 200}, 0, 1, true},
      {"more than his health kills once", {250, 250}, 0, 1, true},
  };
  for (const Case& c : cases) {
    SoldierStage s;
    Enemy& soldier = s.soldier({20, 0});
    engine::EntityRef ref = soldier.self();
    s.start();
    s.run(1);
    for (int hit : c.hits) soldier.TakeDamage(hit);  // all in one frame
    EXPECT_EQ(soldier.Health, c.healthLeft) << c.name;
    if (!c.dead) {
      EXPECT_NEAR(soldier.Healthfill.get()->fillAmount(), c.barLeft, 1e-5f) << c.name;
    }
    s.run(1);
    EXPECT_EQ(ref.get() == nullptr, c.dead) << c.name;
    EXPECT_EQ(s.deathEffects, c.dead ? 1 : 0) << c.name;
    EXPECT_EQ(s.coinsMade, c.dead ? 2 : 0) << c.name;
    EXPECT_EQ(s.statics().diedenemies, c.dead ? 1 : 0) << c.name;
  }
}

TEST(EnemyDamage, CoinsAreFlungSolidInRandomDirectionsAndTheLastCountedDeathAdvancesTheStage) {
  SoldierStage s;
  Enemy& first = s.soldier({20, 0});
  Enemy& second = s.soldier({-20, 0});
  second.giveCoins = 0;
  Enemy& third = s.soldier({0, -20});
  third.giveCoins = 5;
  s.start();
  s.run(kSecond + 1);  // counted: 3
  first.TakeDamage(1000);
  second.TakeDamage(1000);
  EXPECT_EQ(s.stored("Stage"), 0);
  EXPECT_EQ(s.coinsMade, 2);
  third.TakeDamage(1000);
  EXPECT_EQ(s.stored("Stage"), 1) << "at the moment of the death that completes the count";
  EXPECT_EQ(s.coinsMade, 7);
  s.run(1);
  std::set<std::pair<int, int>> headings;
  for (const auto& coin : s.coins) {
    EXPECT_FALSE(coin.get()->get<engine::Collider>()->isTrigger());
    engine::Vec2 v = velocityOf(coin);
    EXPECT_GT(v.length(), 1) << "flung by the impulse";
    headings.insert({static_cast<int>(std::round(v.x)), static_cast<int>(std::round(v.y))});
  }
  EXPECT_GT(headings.size(), 1u);
  EXPECT_EQ(s.statics().diedenemies, 3);
}
