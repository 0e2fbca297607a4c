/*
 * Checks how the held trigger turns into shots, beams, flames and knife strikes, and how
 * magazines, reloads, camera flags and muzzle flashes follow. A FiringStage is given its weapon
 * settings first; begin() then takes the slot to draw, 0 for the knife, 1 for the rifle and 2 for
 * the pistol, and quarters() steps the clock in frames of 0.25 s. The first shot falls in the
 * first quarter after begin(), at 0.5 s. Since a shot needs the clock to be strictly past the next
 * fire time, many expected counts lag one frame behind the plain rate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/combat/gun_rig.h"
#include "game/enemies/enemy.h"
#include "game/enemies/zombie.h"
#include "game/hazards/breachable.h"
#include "game/hazards/oil_tank.h"
#include "tests/game/player/firing_stage.h"

using namespace game;
using namespace game::testing;

namespace {
// Soldiers that take every hit of a case without falling, so the hits can be added up from their health.
constexpr int32_t kSturdy = 100000;
// The health is set after the component is added; the reference returned belongs to the entity and
// is good only as long as the entity lives.
Enemy& sturdySoldier(engine::Entity& e) {
  Enemy& soldier = e.add<Enemy>();
  soldier.Health = kSturdy;
  return soldier;
}
// Holds only for a soldier from sturdySoldier, whose health began at kSturdy.
int32_t damageTo(const Enemy& soldier) { return kSturdy - soldier.Health; }
}  // namespace

TEST(Firing, HeldTriggerFiresOnlyWhenTheClockIsStrictlyPastTheNextFireTime) {
  FiringStage s;
  s.rifle.firerate = 0.5f;
  s.begin(1);
  // The first shot comes in the frame the rifle is drawn (t = 0.5); then t = 1.0 is not past 1.0, so the
  // next are at 1.25 and 2.0.
  const int shotsAfter[] = {1, 1, 1, 2, 2, 2, 3, 3};
  // Pass i checks the clock at 0.5 + 0.25 * i. The shot at 1.25 puts the next fire time at 1.75;
  // the frame at 1.75 only equals it, so the third shot waits for 2.0.
  for (int i = 0; i < 8; ++i) {
    s.quarters(1);
    EXPECT_EQ(s.bullets.size(), static_cast<size_t>(shotsAfter[i])) << "t = " << 0.5f + kQuarter * i;
    s.patternOf(1)->currentammo = 3;  // keep the magazine out of it
  }
}

TEST(Firing, AnAutoShotLeavesTheMuzzleAlongTheFacingWithTheGunsDamageTakingTheNextRecoilOffset) {
  // A magazine of 30 with two offsets that differ only in the sign of x, so a bullet's x tells
  // which one it took.
  FiringStage s({30, {{0.2f, 1}, {-0.2f, 1}}});
  s.rifle.firerate = 0.5f;
  s.begin(1);
  s.quarters(1);
  ASSERT_EQ(s.bullets.size(), 1u);
  engine::Entity& bullet = *s.bullets[0].get();
  EXPECT_EQ(bullet.get<PlayerBullet>()->Damage, 11);
  EXPECT_NEAR(bullet.get<engine::Body>()->velocity().x, 0, 1e-4f);
  EXPECT_NEAR(bullet.get<engine::Body>()->velocity().y, 10, 1e-4f);
  // The bullet flies straight up, so its x is still that of the point it left from.
  EXPECT_NEAR(bullet.transform().position().x, 0.2f, 1e-4f) << "from the first offset";
  EXPECT_EQ(s.patternOf(1)->currentammo, 29);
  EXPECT_EQ(s.soldierState(), "Recoil");
  EXPECT_TRUE(s.player.get()->get<engine::AudioSource>()->isPlaying());
  // Brings the clock to 1.25, the first frame past the fire time of 1.0.
  s.quarters(3);
  ASSERT_EQ(s.bullets.size(), 2u);
  EXPECT_NEAR(s.bullets[1].get()->transform().position().x, -0.2f, 1e-4f) << "from the second offset";
}

TEST(Firing, AtExactlyTheThresholdTheTriggerNeitherFiresNorLetsGo) {
  struct Case {
    float pull;
    bool fires;
    bool stillShooting;
  };
  // Above 0.7 fires and below 0.7 lets go; at 0.7 itself neither happens, so the shooting flag
  // keeps its earlier value.
  const Case cases[] = {{0.69f, false, false}, {0.7f, false, true}, {0.71f, true, true}};
  for (const Case& c : cases) {
    FiringStage s;
    s.rifle.firerate = 0.5f;
    s.begin(1);
    // One shot at full pull raises the shooting flag first, which is why firing is judged below by
    // more than one bullet.
    s.quarters(1);
    ASSERT_TRUE(s.mover().shooting);
    s.aim(c.pull);
    s.quarters(3);  // past the next fire time
    EXPECT_EQ(s.bullets.size() > 1, c.fires) << c.pull;
    EXPECT_EQ(s.mover().shooting, c.stillShooting) << c.pull;
  }
}

TEST(Firing, ASingleShotFansFiveBulletsAndDrawsOneRound) {
  FiringStage s;
  s.pistol.weaponType = WeaponType::Single;
  s.begin(2);
  s.quarters(1);
  ASSERT_EQ(s.bullets.size(), 5u);
  // In the order the bullets are made: straight ahead, two to one side, then two to the other.
  const float fan[] = {0, 5, 10, -5, -10};
  for (size_t i = 0; i < 5; ++i) {
    engine::Entity& pellet = *s.bullets[i].get();
    EXPECT_NEAR(pellet.transform().rotation(), fan[i], 1e-3f) << i;
    engine::Vec2 v = pellet.get<engine::Body>()->velocity();
    // atan2 measures from the x axis in radians, while rotation 0 faces up: a velocity of (0, 10)
    // gives 90 degrees, less 90 is 0.
    float heading = std::atan2(v.y, v.x) * 57.29578f - 90;
    EXPECT_NEAR(heading, fan[i], 1e-2f) << i << ": along its own facing";
    EXPECT_EQ(pellet.get<PlayerBullet>()->Damage, 33) << i;
  }
  // The pistol holds 6, so five bullets took a single round.
  EXPECT_EQ(s.patternOf(2)->currentammo, 5);
  EXPECT_TRUE(s.flag("Single"));
  s.letGo();
  s.quarters(2);
  EXPECT_TRUE(s.flag("Single")) << "never cleared once a fan has fired";
}

TEST(Firing, CameraFlagsFollowTheShootingAndTheTrigger) {
  FiringStage s;
  s.rifle.firerate = 0.5f;
  s.begin(1);
  s.quarters(1);
  EXPECT_TRUE(s.flag("Auto"));
  // Fire needs this second frame, because the first one began before any shooting.
  s.quarters(1);
  EXPECT_TRUE(s.flag("Fire"));
  s.letGo();
  s.quarters(1);
  EXPECT_FALSE(s.flag("Auto"));
  EXPECT_TRUE(s.flag("Fire")) << "it follows the shooting as it stood when the frame began";
  s.quarters(1);
  EXPECT_FALSE(s.flag("Fire"));
}

TEST(Firing, TheMagazineCountsDownReloadsAndNoShotLeavesMeanwhile) {
  FiringStage s;  // rifle: 3 rounds, 2 s reload
  s.rifle.firerate = 0.25f;
  s.begin(1);
  // Shots at 0.5, 1.0 (0.75 is not past 0.75), 1.5; the reload then takes 2 s.
  s.quarters(5);
  // The third shot, at 1.5, empties the magazine and starts the reload in the same frame.
  EXPECT_EQ(s.bullets.size(), 3u);
  EXPECT_EQ(s.patternOf(1)->currentammo, 0);
  EXPECT_TRUE(s.mover().reloading);
  s.quarters(1);
  EXPECT_FALSE(s.flag("Fire")) << "no shake while reloading";
  // The clock is now at 3.25, still within the 2 s counted from 1.5, so the bullet count must not
  // have moved.
  s.quarters(6);
  EXPECT_EQ(s.bullets.size(), 3u);
  s.letGo();
  s.quarters(1);
  EXPECT_FALSE(s.mover().shooting) << "letting go still counts during a reload";
  // The release cleared the shooting flag, so the trigger has to be pulled again for the fourth
  // shot.
  s.aim(1);
  s.quarters(2);
  EXPECT_FALSE(s.mover().reloading);
  EXPECT_EQ(s.bullets.size(), 4u);
}

TEST(Beam, DamagesATargetOncePerTickWithinItsRangeAndLeavesHitsOnScenery) {
  struct Case {
    const char* name;
    float distance;
    bool soldier;
    std::vector<int> damageAfter;  // each quarter
    int hits;
  };
  const Case cases[] = {
      // Ticks of 0.5 s under a beam that fires every frame: 0.5, 1.25 (1.0 is not past 1.0), 2.0.
      {"soldier in range", 3, true, {9, 9, 9, 18, 18, 18, 27}, 0},
      {"soldier out of range", 7, true, {0, 0, 0}, 0},
      {"wall in range", 3, false, {0, 0, 0}, 3},
  };
  for (const Case& c : cases) {
    GunTemplate beamGun{100, {{0, 1}}, true};
    FiringStage s(beamGun);
    s.rifle.weaponType = WeaponType::Line;
    // Shorter than a frame, so the beam fires in each quarter and the damage is held back by
    // LazerdamageRate alone.
    s.rifle.firerate = 0.125f;
    s.rifle.givedamage = 9;
    s.rifle.LazerdamageRate = 0.5f;
    s.rifle.WeaponRange = 5;
    int hits = 0;
    // Counts the hit marks as they are made; they are expected on the wall and not on the
    // soldiers.
    s.templates.add("Hit", [&hits](engine::Entity&) { ++hits; });
    // The muzzle is at y = 1, so the distance counts from there.
    engine::Entity& thing = s.target(c.name, {0, 1 + c.distance});
    Enemy* soldier = c.soldier ? &sturdySoldier(thing) : nullptr;
    OilTank* tank = c.soldier ? nullptr : &thing.add<OilTank>();
    if (tank) {
      tank->Health = kSturdy;
      // Each hit takes 1 from the tank, so its loss of health must equal the number of marks.
      tank->takedamage = 1;
    }
    if (soldier) thing.setTag("Enemy");
    s.begin(1);
    for (size_t i = 0; i < c.damageAfter.size(); ++i) {
      s.quarters(1);
      if (soldier) {
        EXPECT_EQ(damageTo(*soldier), c.damageAfter[i]) << c.name << " quarter " << i;
      }
    }
    auto* beam = s.visual(1)->transform().children()[3].get()->get<engine::LineRenderer>();
    EXPECT_TRUE(beam->isVisible()) << c.name;
    // The beam stops at the target's near edge, 0.5 before its centre, or else at full range: a
    // distance of 3 ends at 3.5, a distance of 7 at 6.
    float end = c.distance <= 5 ? 1 + c.distance - 0.5f : 1 + 5;
    EXPECT_NEAR(beam->end.y, end, 1e-3f) << c.name;
    EXPECT_EQ(hits, c.hits) << c.name;
    if (tank) {
      EXPECT_EQ(kSturdy - tank->Health, c.hits) << c.name;
    }
    s.letGo();
    s.quarters(1);
    EXPECT_FALSE(beam->isVisible()) << c.name;
  }
}

TEST(Beam, LettingGoAndPullingAgainDamagesAtTheNextShot) {
  GunTemplate beamGun{100, {{0, 1}}, true};
  FiringStage s(beamGun);
  s.rifle.weaponType = WeaponType::Line;
  s.rifle.firerate = 0.125f;
  s.rifle.givedamage = 9;
  // Far longer than the test runs, so the second 9 can only come from letting go, which makes the
  // damage due again.
  s.rifle.LazerdamageRate = 5;
  engine::Entity& thing = s.target("soldier", {0, 3});
  thing.setTag("Enemy");
  Enemy& soldier = sturdySoldier(thing);
  s.begin(1);
  s.quarters(3);
  EXPECT_EQ(damageTo(soldier), 9);
  s.letGo();
  s.quarters(1);
  s.aim(1);
  s.quarters(1);
  EXPECT_EQ(damageTo(soldier), 18);
}

TEST(Knife, StrikesOncePerKnifeRateAtWhatItCanHurtWithinReach) {
  struct Case {
    const char* name;
    float distance;
    bool zombie;
    bool enemyBehaviour;
    int damage;
    bool stab;
  };
  // Two strikes of 50 make the 100. The attack animation is expected in all four cases, but the
  // stab is heard only where something was hurt.
  const Case cases[] = {
      {"soldier close", 2, false, true, 100, true},
      {"zombie close", 2, true, false, 100, true},
      {"soldier out of reach", 6, false, true, 0, false},
      // Tagged, but with nothing a knife can hurt: no stab is heard.
      {"tagged, but neither", 2, false, false, 0, false},
  };
  for (const Case& c : cases) {
    FiringStage s;
    s.mover().Knifefirerate = 1;
    engine::Entity& thing = s.target(c.name, {0, c.distance});
    thing.setTag("Enemy");
    Enemy* soldier = c.enemyBehaviour ? &sturdySoldier(thing) : nullptr;
    Zombie* zombie = c.zombie ? &thing.add<Zombie>() : nullptr;
    if (zombie) zombie->Health = kSturdy;
    s.begin(0);
    // The window closes at 1.75, in the frame of the second strike.
    s.quarters(6);  // strikes at 0.5 and 1.75 (1.5 is not past 1.5)
    int dealt = soldier ? damageTo(*soldier) : zombie ? kSturdy - zombie->Health : 0;
    EXPECT_EQ(dealt, c.damage) << c.name;
    EXPECT_EQ(s.soldierState(), "knife attack") << c.name;
    EXPECT_EQ(s.player.get()->get<engine::AudioSource>()->isPlaying(), c.stab) << c.name;
    EXPECT_TRUE(s.bullets.empty()) << c.name;
  }
}

TEST(Firing, TheMuzzleFlashShowsOnEachShotAndGoesOutATenthOfASecondAfter) {
  FiringStage s;
  s.rifle.firerate = 0.5f;
  s.begin(1);
  engine::Entity& flash = *s.visual(1)->transform().children()[0].get();
  // Put out by hand before the first quarter, so the light seen there must come from the shot.
  flash.setActive(false);
  // Shots at 0.5 and 1.25; in between the flash is put out once the fire time is still ahead.
  const bool litAfter[] = {true, true, false, true};
  for (int i = 0; i < 4; ++i) {
    s.quarters(1);
    EXPECT_EQ(flash.activeSelf(), litAfter[i]) << "t = " << 0.5f + kQuarter * i;
  }
  s.letGo();
  // With the trigger held, the flash was still lit one quarter after a shot; once let go, it must
  // be out within that quarter.
  s.quarters(1);
  EXPECT_FALSE(flash.activeSelf());
}

TEST(Firing, AFlamerKeepsItsFlamePlayingWhileHeldAndStopsItOnLettingGoOrReloading) {
  struct Case {
    const char* name;
    int magazine;
    bool letGo;
  };
  // The magazine of 2 is emptied in the second quarter with the trigger still held, so there the
  // flame can stop only because of the reload.
  const Case cases[] = {{"let go", 50, true}, {"emptied", 2, false}};
  for (const Case& c : cases) {
    GunTemplate flamer{c.magazine, {{0, 1}}, false, true};
    FiringStage s(flamer);
    s.rifle.weaponType = WeaponType::Particle;
    s.rifle.firerate = 0.125f;
    s.begin(1);
    auto* flame = s.visual(1)->transform().children()[3].get()->get<engine::ParticleSystem>();
    s.quarters(1);
    EXPECT_TRUE(flame->isEmitting()) << c.name;
    EXPECT_EQ(s.patternOf(1)->currentammo, c.magazine - 1) << c.name;
    if (c.letGo) s.letGo();
    s.quarters(1);
    EXPECT_FALSE(flame->isEmitting()) << c.name;
    EXPECT_EQ(s.mover().reloading, !c.letGo) << c.name;
    EXPECT_TRUE(s.bullets.empty()) << c.name;
  }
}

TEST(Beam, AReloadPutsOutTheBeam) {
  GunTemplate beamGun{2, {{0, 1}}, true};
  FiringStage s(beamGun);
  s.rifle.weaponType = WeaponType::Line;
  s.rifle.firerate = 0.125f;
  s.begin(1);
  auto* beam = s.visual(1)->transform().children()[3].get()->get<engine::LineRenderer>();
  s.quarters(1);
  EXPECT_TRUE(beam->isVisible());
  EXPECT_TRUE(s.player.get()->get<engine::AudioSource>()->isPlaying());
  s.quarters(1);  // the second round empties it
  EXPECT_TRUE(s.mover().reloading);
  // The trigger is still held, so the beam goes dark because of the reload and not because of a
  // release.
  EXPECT_FALSE(beam->isVisible());
}

TEST(Firing, AGunDrawnEmptyWithTheTriggerHeldFiresNothingAndReloadsAtOnce) {
  struct Case {
    const char* name;
    bool throughTheKnife;  // pistol, knife, rifle; otherwise straight from the pistol to the rifle
  };
  for (const Case c : {Case{"straight back", false}, Case{"by way of the knife", true}}) {
    FiringStage s;  // rifle: 3 rounds, 2 s reload; pistol: 6 rounds
    s.rifle.firerate = 0.25f;
    s.pistol.firerate = 0.25f;
    s.begin(1);
    // Shots at 0.5, 1.0 and 1.5 use up the rifle's three rounds.
    s.quarters(5);
    ASSERT_EQ(s.patternOf(1)->currentammo, 0) << c.name;
    ASSERT_TRUE(s.mover().reloading) << c.name;
    s.inv().Select(2);  // the loaded pistol ends the rifle's reload
    s.quarters(3);
    ASSERT_FALSE(s.mover().reloading) << c.name;
    ASSERT_LT(s.patternOf(2)->currentammo, 6) << c.name << ": the pistol fired";
    if (c.throughTheKnife) {
      s.inv().Select(0);
      s.quarters(1);
    }
    s.inv().Select(1);  // the empty rifle, with the trigger still held
    // Taken before any frame runs with the rifle in hand, so the pistol's shots are already in the
    // count.
    const size_t shotsBefore = s.bullets.size();
    s.quarters(2);
    EXPECT_TRUE(s.mover().reloading) << c.name << ": an empty gun in hand reloads at once";
    // With the two quarters before, this covers the 2 s reload; a round drawn from the empty
    // magazine would show as a count below 0.
    for (int i = 0; i < 6; ++i) {
      EXPECT_GE(s.patternOf(1)->currentammo, 0) << c.name;
      s.quarters(1);
    }
    EXPECT_EQ(s.bullets.size(), shotsBefore) << c.name << ": no shot leaves an empty gun";
    s.quarters(2);
    EXPECT_FALSE(s.mover().reloading) << c.name;
    EXPECT_GT(s.bullets.size(), shotsBefore) << c.name << ": refilled, it fires again";
    EXPECT_GE(s.patternOf(1)->currentammo, 0) << c.name;
  }
}

TEST(GunParts, AGunWhoseTemplateBuildsItsChildrenInAnotherOrderStillFiresFlashesAndBeams) {
  struct Case {
    const char* name;
    bool beam, flame;
  };
  for (Case c : {Case{"rifle", false, false}, Case{"beam", true, false}, Case{"flamer", false, true}}) {
    // The last flag changes the order of the gun's children, so the parts are looked up through
    // GunRig instead of by index.
    GunTemplate look{50, {{0, 1}}, c.beam, c.flame, true};
    FiringStage s(look);
    s.rifle.weaponType = c.beam ? WeaponType::Line : c.flame ? WeaponType::Particle : WeaponType::Auto;
    s.rifle.firerate = 0.5f;
    s.rifle.WeaponRange = 5;
    s.begin(1);
    const GunRig& rig = *s.visual(1)->get<GunRig>();
    // Without this check the test would also pass on the usual order and prove nothing.
    ASSERT_NE(s.visual(1)->transform().children()[0], rig.flash) << c.name << ": the order really differs";
    s.quarters(1);
    EXPECT_TRUE(rig.flash.get()->activeSelf()) << c.name << ": the flash shows";
    // Beams and flames use up rounds as a rifle does, but make no bullets.
    EXPECT_EQ(s.bullets.size(), c.beam || c.flame ? 0u : 1u) << c.name;
    if (c.beam) {
      EXPECT_TRUE(rig.beam.get()->isVisible()) << c.name;
    }
    if (c.flame) {
      EXPECT_TRUE(rig.stream.get()->isEmitting()) << c.name;
    }
    EXPECT_EQ(s.patternOf(1)->currentammo, 49) << c.name << ": a round came out of this gun's magazine";
  }
}
