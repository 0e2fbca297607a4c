/*
 * Sets off oil tanks, grenades and land mines in a small staged scene and measures what their
 * blasts do to the player, enemies, doors, turrets and other explosives. BlastStage registers
 * templates that do nothing but count, so a spawned effect shows up as a number. A test places its
 * entities, calls start(), runs frames and then reads health, counts and Refs. The Refs matter
 * because a spent explosive or a dead zombie is destroyed, after which get() gives null and a
 * plain reference would dangle.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "game/enemies/enemy.h"
#include "game/hazards/blast.h"
#include "game/hazards/breachable.h"
#include "game/hazards/grenade.h"
#include "game/hazards/land_mine.h"
#include "game/hazards/oil_tank.h"
#include "game/hazards/sentry_gun.h"
#include "game/names.h"
#include "game/stage/time_manager.h"
#include "tests/game/enemies/zombie_stage.h"

using namespace game;
using namespace game::testing;

namespace {

// So much health that a blast of 100 leaves the soldier standing and the damage can be read as a
// difference: 100000 - 99900 = 100.
constexpr int32_t kSturdy = 100000;

// The player stands at the origin; the explosives and their targets a little to the right.
struct BlastStage : ZombieStage {
  int blasts = 0, marks = 0, wrecks = 0;

  BlastStage() {
    // The callbacks hold `this`, so the stage must stay at the address where it was built.
    templates.add("Boom", [this](engine::Entity&) { ++blasts; });
    templates.add("Mark", [this](engine::Entity&) { ++marks; });
    templates.add("Wreck", [this](engine::Entity&) { ++wrecks; });
  }
  // A static body is not moved by the physics, so the distances to a blast stay as the test set
  // them.
  engine::Entity& solid(const char* name, engine::Vec2 at, float radius = 0.4f) {
    engine::Entity& e = extra(name, at);
    e.add<engine::Body>().setType(engine::BodyType::Static);
    e.add<engine::CircleCollider>().setRadius(radius);
    return e;
  }
  OilTank& tank(engine::Vec2 at) {
    auto& t = solid("tank", at).add<OilTank>();
    t.BlastPrefab = "Boom";
    t.BlastMark = "Mark";
    t.BlastRadius = 3;
    return t;
  }
  // The fuse, blastTime, keeps its default here; tests that want a quick blast shorten it before
  // start().
  Grenade& grenade(engine::Vec2 at, GrenadeType type) {
    engine::Entity& e = extra("grenade", at);
    e.add<engine::Body>().setType(engine::BodyType::Dynamic);
    e.add<engine::CircleCollider>().setRadius(0.15f);
    auto& g = e.add<Grenade>();
    g.grenadeType = type;
    g.BlastPrefab = "Boom";
    g.BlastMark = "Mark";
    g.BlastRadius = 3;
    return g;
  }
  LandMine& mine(engine::Vec2 at) {
    auto& m = extra("mine", at).add<LandMine>();
    m.BlastPrefab = "Boom";
    m.BlastMark = "Mark";
    m.BlastRadius = 1.5f;
    return m;
  }
  Enemy& soldier(engine::Vec2 at) {
    engine::Entity& e = solid("soldier", at);
    e.setTag("Enemy");
    auto& s = e.add<Enemy>();
    s.Health = kSturdy;
    return s;
  }
  // Zero speed keeps the zombie at its spot, inside or outside the circle as the test placed it.
  Zombie& still(engine::Vec2 at, int32_t health = 100) {
    Zombie& z = zombie(at);
    z.MoveSpeed = 0;
    z.Health = health;
    z.coinprefab.clear();
    return z;
  }
  // Comes from the scene's own tally and not from the templates, so it checks the number of blasts
  // by a second route.
  int explosions() { return scene.system<BlastTally>().explosions; }
};

}  // namespace

TEST(OilTank, TakesFourHitsUnchangedAndGoesUpOnTheFifthOnce) {
  BlastStage s;
  engine::Ref<OilTank> tank = s.tank({2, 0});
  s.start();
  s.frames(1);
  // Health runs 40, 30, 20, 10, so the next hit brings it to 0 and sets the tank off.
  for (int hit = 1; hit <= 4; ++hit) {
    tank.get()->Blast();
    EXPECT_EQ(tank.get()->Health, 50 - 10 * hit);
  }
  EXPECT_EQ(s.blasts, 0);
  tank.get()->Blast();
  tank.get()->Blast();  // later hits in the same frame are ignored
  // The destruction shows after a frame; until then the Ref still reaches the tank, which the
  // repeated call above relies on.
  s.frames(1);
  EXPECT_FALSE(tank.get());
  EXPECT_EQ(s.blasts, 1);
  EXPECT_EQ(s.marks, 1);
  EXPECT_EQ(s.explosions(), 1);
}

TEST(OilTank, ItsBlastKillsEnemiesHurtsThePlayerAndLeavesOtherTanksDoorsAndTurretsWhole) {
  BlastStage s;
  OilTank& t = s.tank({2, 0});
  t.Health = 10;
  engine::Ref<OilTank> tank = t;
  // The neighbour, the door and the turret lie 2, 2 and about 2.2 units from the tank, inside its
  // radius of 3, so they are spared for what they are and not for their distance. The zombie at
  // (9, 0) is 7 away and out of reach.
  engine::Ref<OilTank> neighbour = s.tank({4, 0});
  engine::Ref<Enemy> soldier = s.soldier({2, 2});
  engine::Ref<Zombie> near = s.still({3, -1});
  engine::Ref<Zombie> far = s.still({9, 0});
  engine::Entity& doorEntity = s.solid("door", {2, -2});
  Breachable& door = doorEntity.add<Breachable>();
  door.brechaeble = "Wreck";
  engine::Entity& turretEntity = s.solid("turret", {1, 2});
  engine::Ref<SentryGun> turret = turretEntity.add<SentryGun>();
  turret.get()->Target = names::kPlayerTag;  // the enemies' turret, which takes hits
  s.start();
  s.frames(1);
  const int32_t health = s.mover().Health;
  // No frame runs between the blast and the checks, so the dead zombie can still be read through
  // its Ref, with Health 0.
  tank.get()->Blast();
  EXPECT_EQ(s.mover().Health, health - 40);
  EXPECT_EQ(kSturdy - soldier.get()->Health, 100);
  EXPECT_EQ(near.get()->Health, 0);
  EXPECT_EQ(far.get()->Health, 100);
  EXPECT_EQ(neighbour.get()->Health, 50) << "no chain reaction";
  EXPECT_EQ(s.wrecks, 0) << "a tank does not breach doors";
  EXPECT_EQ(turret.get()->TotalHealth, 100) << "nor hit turrets";
}

TEST(Grenade, LyingItIsCollectedByThePlayersTouchOnly) {
  struct Case {
    const char* name;
    bool byPlayer;
    int32_t grenades;
    bool stays;
  };
  for (const Case& c :
       {Case{"the player walks into it", true, 1, false}, Case{"a zombie walks into it", false, 0, true}}) {
    BlastStage s;
    // Grenade, zombie and player stand far apart, so the contacts that count are the ones the test
    // reports by hand.
    engine::Ref<Grenade> grenade = s.grenade({5, 5}, GrenadeType::Equippable);
    engine::EntityRef zombie = s.still({8, 8}).self();
    s.start();
    s.frames(1);
    engine::Contact touch;
    touch.other = c.byPlayer ? s.player : zombie;
    grenade.get()->onContactBegin(touch);
    grenade.get()->onContactBegin(touch);  // the same step's second report
    s.frames(1);
    EXPECT_EQ(s.mover().GrenadeAmount, c.grenades) << c.name;
    EXPECT_EQ(grenade.get() != nullptr, c.stays) << c.name;
  }
}

TEST(Grenade, ThrownItGoesOffAfterItsFuseWhateverItTouches) {
  BlastStage s;
  // Six units from the player with a radius of 3, so the blast does not reach him.
  Grenade& g = s.grenade({6, 0}, GrenadeType::Throwable);
  engine::Ref<Grenade> grenade = g;
  s.start();
  s.frames(1);
  engine::Contact touch;
  touch.other = s.player;
  grenade.get()->onContactBegin(touch);
  EXPECT_EQ(s.mover().GrenadeAmount, 0) << "a live grenade is no pickup";
  s.frames(147);  // 2.96 s
  EXPECT_TRUE(grenade.get());
  EXPECT_EQ(s.blasts, 0);
  // 1 + 147 frames made 2.96 s; three more make 3.02 s and pass the fuse of 3 s.
  s.frames(3);
  EXPECT_FALSE(grenade.get());
  EXPECT_EQ(s.blasts, 1);
  EXPECT_EQ(s.marks, 1);
}

TEST(Grenade, ItsBlastTakesWhatThePlayerHasLeftUnlessHisShieldAbsorbsSome) {
  struct Case {
    const char* name;
    int32_t shield;
    int32_t left;
  };
  for (const Case& c : {Case{"no shield", 0, 0}, Case{"a shield of 6", 6, 6}}) {
    BlastStage s;
    Grenade& g = s.grenade({1, 0}, GrenadeType::Throwable);
    g.blastTime = 0.1f;
    s.start();
    s.frames(1);
    // Set while the fuse of 0.1 s, five frames, is still burning. The blow equals the health he
    // has, so of 120 a shield of 6 saves 6, and without one 0 is left.
    s.mover().disdamage = c.shield;
    s.frames(10);
    EXPECT_EQ(s.mover().Health, c.left) << c.name;
  }
}

TEST(Grenade, ItsBlastKillsEnemiesBreachesDoorsHitsTurretsAndSparesOtherExplosives) {
  BlastStage s;
  Grenade& g = s.grenade({10, 0}, GrenadeType::Throwable);
  g.blastTime = 0.1f;
  engine::Ref<Enemy> soldier = s.soldier({10, 2});
  engine::Ref<Zombie> zombie = s.still({11, -1});
  // Two colliders inside the circle: two blows.
  Zombie& twice = s.still({8.5f, 0}, 300);
  twice.entity().add<engine::BoxCollider>().setSize({0.3f, 0.3f});
  engine::Ref<Zombie> doubled = twice;
  engine::Entity& doorEntity = s.solid("door", {12, 0});
  doorEntity.add<Breachable>().brechaeble = "Wreck";
  engine::Ref<SentryGun> turret = s.solid("turret", {10, -2}).add<SentryGun>();
  turret.get()->Target = names::kPlayerTag;
  // The tank and the other grenade are about 1.8 and 1.4 units from the blast, within its radius
  // of 3, and are spared by kind.
  engine::Ref<OilTank> tank = s.tank({9, 1.5f});
  engine::Ref<Grenade> other = s.grenade({11, 1}, GrenadeType::Equippable);
  engine::Ref<LandMine> mine = s.mine({10, -15});
  s.start();
  s.frames(10);
  EXPECT_EQ(kSturdy - soldier.get()->Health, 100);
  // Frames have run since the blast, so a zombie brought to 0 is already gone, unlike in the
  // tank's test.
  EXPECT_FALSE(zombie.get()) << "a zombie with 100 falls";
  // 300 less 100 for the circle collider and 100 for the box.
  EXPECT_EQ(doubled.get()->Health, 100);
  EXPECT_EQ(s.wrecks, 1);
  EXPECT_EQ(turret.get()->TotalHealth, 97) << "one hit of 3";
  EXPECT_EQ(tank.get()->Health, 50);
  EXPECT_TRUE(other.get());
  EXPECT_TRUE(mine.get());
  EXPECT_EQ(s.explosions(), 1);
}

TEST(LandMine, ThePlayerWalksOverItAZombieSetsItOffAndEveryZombieInsideTakesTheBlast) {
  BlastStage s;
  engine::Ref<LandMine> mine = s.mine({0, 0.5f});  // the player stands on it
  s.start();
  s.frames(5);
  EXPECT_TRUE(mine.get());
  EXPECT_EQ(s.blasts, 0);
  // Zombies made after start() join the scene through the commits below. Both are committed before
  // the next frame, so a single blast meets them together, each about 1.1 units from the mine with
  // its radius of 1.5.
  engine::Entity& first = s.extra("z1", {1, 1});
  ZombieStage::build(first).MoveSpeed = 0;
  engine::Ref<Zombie> z1 = *first.get<Zombie>();
  engine::Entity& second = s.extra("z2", {-1, 1});
  Zombie& z = ZombieStage::build(second);
  z.MoveSpeed = 0;
  z.Health = 250;
  engine::Ref<Zombie> z2 = z;
  s.scene.commit(first);
  s.scene.commit(second);
  s.frames(2);
  EXPECT_FALSE(mine.get());
  EXPECT_FALSE(z1.get());
  EXPECT_EQ(z2.get()->Health, 150);
  EXPECT_EQ(s.blasts, 1);
  EXPECT_EQ(s.marks, 1);
  EXPECT_EQ(s.explosions(), 1);
  EXPECT_EQ(s.mover().Health, 120) << "the player is never hurt by a mine";
}

TEST(Blast, KillingSeveralZombiesAtOnceSlowsTimeForAMoment) {
  struct Case {
    const char* name;
    int zombies;
    bool slowed;
  };
  for (const Case& c : {Case{"two fall", 2, false}, Case{"three fall", 3, true}}) {
    BlastStage s;
    s.extra("time").add<TimeManager>();
    engine::Ref<OilTank> tank = s.tank({10, 0});
    tank.get()->Health = 1;
    // The x positions are 9.1, 10 and 10.9, at most 1.5 units from the tank, so each zombie is in
    // the circle and its 100 health falls to one blast.
    for (int i = 0; i < c.zombies; ++i) s.still({10.0f + 0.9f * static_cast<float>(i - 1), 1.2f});
    s.start();
    s.frames(1);
    tank.get()->Blast();
    // Read before another frame runs: the slowdown is set within the Blast() call itself.
    EXPECT_EQ(s.scene.clock().timeScale(), c.slowed ? TimeManager::kSlowTimeScale : 1.0f) << c.name;
    s.frames(120);  // a second of real time later (less in these long frames), time runs again
    EXPECT_EQ(s.scene.clock().timeScale(), 1.0f) << c.name;
  }
}
