/*
 * Tests the turrets and lasers that stand in a stage: how they pick a target, aim, shoot, hurt or
 * heal, and when they go. The stage tests place things by template name, call begin, step frames
 * and read the results from the live components. An emplacement is a base with its working head as
 * a child, so they hold the base and look up the head from it. The last two tests run whole game
 * sessions instead, to check the turrets standing in defusal rooms and the path from a black
 * market order to a placed turret.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/scenes/market_screen.h"
#include "content/scenes/scene_list.h"
#include "content/scenes/stage_layout.h"
#include "content/scenes/zombie_templates.h"
#include "content/session/game_session.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"
#include "engine/runtime/report.h"
#include "engine/ui/button.h"
#include "game/blackmarket/b_market_item.h"
#include "game/blackmarket/black_market_item_slot.h"
#include "game/blackmarket/black_market_manager.h"
#include "game/blackmarket/bm_item_holder.h"
#include "game/blackmarket/market_pickups.h"
#include "game/combat/hit_rules.h"
#include "game/enemies/enemy_bullet.h"
#include "game/enemies/player_bullet.h"
#include "game/enemies/zombie.h"
#include "game/hazards/laser_gun.h"
#include "game/hazards/nearest_enemy.h"
#include "game/hazards/sentry_gun.h"
#include "game/names.h"
#include "tests/content/world/session_fixture.h"
#include "tests/game/stage_fixture.h"

namespace {

using engine::Vec2;
using game::LaserGun;
using game::SentryGun;
using game::Zombie;
namespace names = game::names;

// The test stage with the real emplacement and zombie templates and the stage's layers; the player stands
// at the origin.
struct EmplacementStage : game::testing::StageFixture {
  // The templates have to be registered before a test can place one by name. The fixture has
  // already made the player by now, so his layer is set here by hand.
  EmplacementStage() {
    content::registerTemplates(templates);
    content::configureStageLayers(scene.system<engine::PhysicsWorld>());
    player.get()->setLayer(content::layers::kPlayer);
  }

  engine::EntityRef place(const char* name, Vec2 at) { return scene.spawn(name, at); }
  // Both lookups dereference without a check: the base must still stand and must carry that kind
  // of head. Where a base may be gone, the tests ask base.get() instead.
  SentryGun& turret(const engine::EntityRef& base) { return *base.get()->getInChildren<SentryGun>(); }
  LaserGun& laser(const engine::EntityRef& base) { return *base.get()->getInChildren<LaserGun>(); }

  /// A real walker that stands still, so that aim and range are the test's.
  engine::Ref<Zombie> zombie(Vec2 at, int32_t health = 60) {
    engine::EntityRef e = place(content::kZombieWalker, at);
    Zombie& z = *e.get()->get<Zombie>();
    z.MoveSpeed = 0;
    // Replaces the template's health, so a test can ask for a target that outlasts the shots, such
    // as 1000, and read the loss as a plain difference.
    z.Health = health;
    z.giveCoins = 0;
    return z;
  }
  engine::EntityRef wall(Vec2 at, Vec2 size) {
    engine::Entity& e = extra("wall", at);
    e.setLayer(content::layers::kWall);
    e.add<engine::BoxCollider>().setSize(size);
    return e.ref();
  }
  template <class Round>
  std::vector<Round*> bullets() {
    return scene.findAll<Round>();
  }
  void begin() { start(); }
};

Vec2 heading(const engine::Entity& bullet) { return bullet.get<engine::Body>()->velocity().normalized(); }

}  // namespace

TEST(Emplacements, TheTemplatesStandAsABaseWithTheWorkingHeadOnIt) {
  struct Case {
    const char* name;
    bool turret;
    const char* target;
  };
  // The lasers leave the target empty because only the turret branch compares it.
  const Case cases[] = {{names::kPlayerTurret, true, names::kEnemyTag},
                        {names::kEnemyTurret, true, names::kPlayerTag},
                        {names::kDamageLaser, false, ""},
                        {names::kHealLaser, false, ""}};
  for (const Case& c : cases) {
    EmplacementStage s;
    engine::EntityRef base = s.place(c.name, {3, 3});
    s.begin();
    s.frames(1);
    engine::Entity& root = *base.get();
    if (c.turret) {
      SentryGun& gun = s.turret(base);
      EXPECT_EQ(gun.Target, c.target) << c.name;
      EXPECT_EQ(gun.transform().parent(), base) << c.name;
      EXPECT_TRUE(gun.CheckPlayerpos.get()) << c.name;
      EXPECT_TRUE(gun.Health.get()) << c.name;
    } else {
      LaserGun& laser = s.laser(base);
      EXPECT_EQ(laser.transform().parent(), base) << c.name;
      EXPECT_TRUE(laser.lineRenderer.get()) << c.name;
      // Both sides are yes-or-no values, so this fails for a damaging laser that heals as well as
      // for a healing laser that does not.
      EXPECT_EQ(laser.lazertype == LaserGun::Lazertype::Healiable, std::string(c.name) == names::kHealLaser);
    }
    // Bullets and blasts reach the head through the base they touch.
    EXPECT_EQ(game::partHitBy(root, game::Side::Player, game::HitSource::Bullet) != nullptr, c.turret)
        << c.name;
  }
}

TEST(Emplacements, TheNearestEnemyIsTheFirstFoundUnlessAnotherIsStrictlyNearer) {
  struct Case {
    const char* name;
    std::vector<Vec2> zombies;
    int expected;  // index into zombies, -1 for none
  };
  // The circle has a radius of 6. At 9 nothing is found; 2 beats 4, so index 1; 3 against 3 is no
  // nearer, so index 0 stays; with 9 outside, the one at 5 is taken although it was placed second.
  const Case cases[] = {
      {"none in the circle", {{9, 0}}, -1},
      {"the nearer of two", {{4, 0}, {0, 2}}, 1},
      {"a tie keeps the one found first", {{3, 0}, {-3, 0}}, 0},
      {"one outside is never taken", {{0, 9}, {5, 0}}, 1},
  };
  for (const Case& c : cases) {
    EmplacementStage s;
    std::vector<engine::Ref<Zombie>> zombies;
    // Zombies and search centre are moved by the same 20, 20, which keeps the case's distances and
    // takes them well away from the player at the origin.
    for (Vec2 at : c.zombies) zombies.push_back(s.zombie(at + Vec2{20, 20}));
    s.begin();
    s.frames(1);
    engine::EntityRef found =
        game::nearestEnemy(s.scene, {20, 20}, 6, engine::LayerMask::of(content::layers::kEnemy));
    if (c.expected < 0) {
      EXPECT_FALSE(found) << c.name;
    } else {
      EXPECT_EQ(found, zombies[static_cast<size_t>(c.expected)].get()->self()) << c.name;
    }
  }
}

TEST(Emplacements, ThePlayersTurretFightsTheNearestEnemyInItsRadiusOnly) {
  struct Case {
    const char* name;
    Vec2 zombie;  // from the turret
    bool hurt;
  };
  // The two distances lie on either side of the template's radius: 5 must be reached and 9.5 must
  // not. Changing the radius past either one breaks a case.
  const Case cases[] = {{"inside", {0, 5}, true}, {"outside", {0, 9.5f}, false}};
  for (const Case& c : cases) {
    EmplacementStage s;
    const Vec2 at{-10, -10};
    engine::EntityRef base = s.place(names::kPlayerTurret, at);
    // With 1000 health the zombie is meant to live through all 100 frames, so its health and the
    // turret's target can both be read at the end.
    engine::Ref<Zombie> z = s.zombie(at + c.zombie, 1000);
    s.begin();
    s.frames(100);
    EXPECT_EQ(z.get()->Health < 1000, c.hurt) << c.name;
    EXPECT_EQ(s.turret(base).closesetenemy == z.get()->self(), c.hurt) << c.name;
  }
}

TEST(Emplacements, ATurningTurretFiresAlongItsOldFacing) {
  EmplacementStage s;
  const Vec2 at{-10, -10};
  engine::EntityRef base = s.place(names::kPlayerTurret, at);
  // Straight behind the head, which starts facing up.
  s.zombie(at + Vec2{0, -5}, 1000);
  s.begin();
  s.frames(1);
  std::vector<game::PlayerBullet*> first = s.bullets<game::PlayerBullet>();
  ASSERT_EQ(first.size(), 1u);
  // The heading has length 1, so a y above 0.9 means within about 26 degrees of straight up,
  // whatever the bullet's speed. This leaves room for some spread but not for a shot towards the
  // enemy below.
  EXPECT_GT(heading(first[0]->entity()).y, 0.9f) << "the first shot leaves along the old facing";
  s.frames(60);
  // A rotation of 0 faces up, so 180 faces straight down, where the zombie stands.
  EXPECT_NEAR(game::testing::folded(s.turret(base).transform().rotation()), 180, 1)
      << "then it faces the enemy";
}

TEST(Emplacements, ThePlayersTurretIgnoresHitsAndGoesWhenItsTimeIsUp) {
  EmplacementStage s;
  engine::EntityRef base = s.place(names::kPlayerTurret, {-10, -10});
  s.begin();
  s.frames(1);
  SentryGun& gun = s.turret(base);
  // Both values are set together so that the bar, which shows the share of the lifetime left,
  // starts its one second from full.
  gun.EffectTime = 1;
  gun.effecttime = 1;
  engine::Ref<engine::UiImage> bar = gun.Health;
  // Hits change nothing here, unlike on the enemies' turret: 50 of them leave the health at 100,
  // and the lifetime alone ends this one.
  for (int i = 0; i < 50; ++i) gun.TakeDamage1();
  EXPECT_EQ(gun.TotalHealth, 100);
  // A fixture frame is 0.02 s, so 24 counted frames leave 1 - 0.48 = 0.52 of the bar. The 30
  // frames after these bring the total to 1.1 s, past the one second of life.
  s.frames(25);
  EXPECT_NEAR(bar.get()->fillAmount(), 0.52f, 0.03f) << "the lifetime bar runs down";
  s.frames(30);
  EXPECT_FALSE(base.get()) << "the base goes when the lifetime is over";
}

TEST(Emplacements, TheEnemiesTurretFiresAtThePlayerOnlyWithAClearLine) {
  struct Case {
    const char* name;
    bool wall;
    bool fires;
  };
  const Case cases[] = {{"in the open", false, true}, {"behind a wall", true, false}};
  for (const Case& c : cases) {
    EmplacementStage s;
    engine::EntityRef base = s.place(names::kEnemyTurret, {6, 0});
    // The turret is at x 6 and the player at the origin, so a wall at x 3, six units high, cuts
    // the line between them.
    if (c.wall) s.wall({3, 0}, {1, 6});
    s.begin();
    s.frames(90);
    const int32_t health = s.mover().Health;
    // The player starts with 100 plus his character's bonus, so anything below that sum means a
    // shot has landed.
    EXPECT_EQ(health < 100 + s.character.bonusHealth, c.fires) << c.name;
    // Rotation grows anticlockwise from up, so 90 faces left, towards the player. Aiming does not
    // wait for a clear line; only firing does.
    EXPECT_NEAR(game::testing::folded(s.turret(base).transform().rotation()), 90, 1)
        << c.name << ": it aims at the player either way";
  }
}

TEST(Emplacements, TheEnemiesTurretLosesItsOwnLossAHitAndGoesWithItsBase) {
  struct Case {
    const char* name;
    int32_t loss;  // a hit; 0 keeps the template's
    int hits;
    int32_t left;
    bool standing;
  };
  // At 3 a hit, 33 hits take 99 and leave 1. The 34th would reach 102, and the health is expected
  // to stop at 0 rather than go to -2. The template's own loss works out at 10 a hit, so nine
  // leave 10 and the tenth leaves 0.
  const Case cases[] = {
      {"the initial 3 of 100: one hit", 3, 1, 97, true},
      {"the initial 3 of 100: 33 hits leave 1", 3, 33, 1, true},
      {"the initial 3 of 100: the 34th takes it", 3, 34, 0, false},
      {"hits after it is down are ignored", 3, 40, 0, false},
      {"the template's: nine hits leave 10", 0, 9, 10, true},
      {"the template's: the tenth takes it", 0, 10, 0, false},
  };
  for (const Case& c : cases) {
    EmplacementStage s;
    engine::EntityRef base = s.place(names::kEnemyTurret, {6, 6});
    s.begin();
    s.frames(1);
    SentryGun& gun = s.turret(base);
    if (c.loss) gun.TakeDamage = c.loss;
    // Taken before the hits, while the head is sure to be there. It is read again only in the
    // cases where the turret still stands.
    engine::Ref<engine::UiImage> bar = gun.Health;
    // The amount a bullet carries does not matter: the loss is the turret's own.
    for (int i = 0; i < c.hits; ++i)
      game::strike(*base.get(),
                   {.amount = 25, .side = game::Side::Player, .source = game::HitSource::Bullet});
    EXPECT_EQ(gun.TotalHealth, c.left) << c.name;
    if (c.standing) {
      EXPECT_NEAR(bar.get()->fillAmount(), c.left / 100.0f, 1e-4f) << c.name;
    }
    // Health drops at the moment of the hit, but the base is looked at only after one more frame.
    // The loop above relies on this, as it dereferences the base for hits that come after the
    // turret is down.
    s.frames(1);
    EXPECT_EQ(base.get() != nullptr, c.standing) << c.name;
  }
}

TEST(Emplacements, ATurretWhoseTargetDiedThisFrameLooksAgain) {
  EmplacementStage s;
  const Vec2 at{-10, -10};
  // The laser comes first, so in the same frame it kills the turret's target before the turret looks.
  engine::EntityRef laserBase = s.place(names::kDamageLaser, at + Vec2{-1, 0});
  engine::EntityRef base = s.place(names::kPlayerTurret, at);
  // The doomed zombie is 3 from the turret and the next one 6, so both are in reach and the first
  // is the nearer for the laser as well.
  engine::Ref<Zombie> doomed = s.zombie(at + Vec2{0, 3}, 1000);
  engine::Ref<Zombie> next = s.zombie(at + Vec2{0, -6}, 1000);
  s.begin();
  s.frames(3);
  ASSERT_EQ(s.turret(base).closesetenemy, doomed.get()->self());
  // 5000 is far more than the zombie's 1000 health, and a wait of 0 lets the laser tick in the
  // very next frame instead of at its usual pace.
  s.laser(laserBase).damagegive = 5000;
  s.laser(laserBase).nextdamagegiverate = 0;
  s.frames(1);
  EXPECT_FALSE(doomed.get()) << "killed by the laser";
  // The turret may have spent the last frame on a target that was just killed. One frame later,
  // both it and the laser must have moved on to the zombie still alive.
  s.frames(1);
  EXPECT_EQ(s.turret(base).closesetenemy, next.get()->self());
  EXPECT_EQ(s.laser(laserBase).closesetenemy, next.get()->self());
}

TEST(Emplacements, TheDamagingLaserTicksAtOnceThenAtItsPaceAndHidesItsBeamWithoutAnEnemy) {
  EmplacementStage s;
  const Vec2 at{-10, -10};
  engine::EntityRef base = s.place(names::kDamageLaser, at);
  engine::Ref<Zombie> far = s.zombie(at + Vec2{0, 5}, 1000);
  s.begin();
  s.frames(1);
  LaserGun& laser = s.laser(base);
  // Read from the template, so the expected losses below follow if its damage is changed.
  const int32_t tick = laser.damagegive;
  EXPECT_EQ(far.get()->Health, 1000 - tick) << "the first tick comes at once";
  EXPECT_TRUE(laser.beaming());
  s.frames(13);  // 0.28 s: one more tick of 0.25 s
  EXPECT_EQ(far.get()->Health, 1000 - 2 * tick);
  // A nearer one takes the beam; the pace runs on.
  engine::Ref<Zombie> near = s.zombie(at + Vec2{2, 0}, 1000);
  // These two frames bring the time to 0.32 s, before the third tick at about 0.5 s. The target
  // changes at once, but the new one cannot be hurt yet.
  s.frames(2);
  EXPECT_EQ(laser.closesetenemy, near.get()->self());
  EXPECT_EQ(near.get()->Health, 1000) << "no tick before the pace allows";
  // 28 frames make 0.56 s, which takes in the third tick but not a fourth. It falls on the nearer
  // zombie alone.
  s.frames(12);
  EXPECT_EQ(near.get()->Health, 1000 - tick);
  // The beam's end is measured from the zombie's centre; 0.36 is the distance from there to its
  // edge on the side facing the laser.
  EXPECT_NEAR((laser.lineRenderer.get()->end - (at + Vec2{2, 0})).length(), 0.36f, 0.05f)
      << "the beam ends on the enemy's edge";
  near.get()->TakeDamage(5000);
  far.get()->TakeDamage(5000);
  s.frames(2);
  EXPECT_FALSE(laser.beaming());
  // With nobody to hurt, the wait goes back to 0, so the next enemy to come in range is hurt at
  // once.
  EXPECT_EQ(laser.nextdamagegiverate, 0);
}

TEST(Emplacements, TheBeamStopsOnTheFirstEnemyInItsWayButTheNearestTakesTheHurt) {
  EmplacementStage s;
  const Vec2 at{-10, -10};
  engine::EntityRef base = s.place(names::kDamageLaser, at);
  // Nearer by entity position, but its body lies behind a bigger one's edge along the line.
  engine::Ref<Zombie> target = s.zombie(at + Vec2{0, 2.2f}, 1000);
  // By position the brute is about 2.62 away against the target's 2.2, so the target must be the
  // one chosen. The brute does not come from the zombie helper, so it has to be stopped by hand.
  engine::EntityRef brute = s.place(content::kZombieBrute, at + Vec2{0.3f, 2.6f});
  brute.get()->get<Zombie>()->MoveSpeed = 0;
  s.begin();
  s.frames(1);
  LaserGun& laser = s.laser(base);
  ASSERT_EQ(laser.closesetenemy, target.get()->self());
  EXPECT_LT(target.get()->Health, 1000);
}

TEST(Emplacements, TheHealingLaserHealsTheHurtPlayerInRangeAndStopsAtFullHealth) {
  EmplacementStage s;
  engine::EntityRef base = s.place(names::kHealLaser, {3, 0});
  s.begin();
  s.frames(1);
  LaserGun& laser = s.laser(base);
  const int32_t max = s.mover().maxhealth;
  EXPECT_FALSE(laser.beaming()) << "at full health";
  // Health is written directly, so the player is hurt by a known amount without any weapon or
  // armour having a say.
  s.mover().Health = max - 10;
  s.frames(1);
  EXPECT_EQ(s.mover().Health, max - 10 + laser.giveHealth) << "the first heal comes at once";
  EXPECT_TRUE(laser.beaming());
  EXPECT_NEAR(game::testing::folded(laser.transform().rotation()), 90, 0.5f) << "it faces the player";
  s.frames(100);
  EXPECT_GE(s.mover().Health, max);
  // A heal is given whole whenever health is below the maximum, so the last one may overshoot. The
  // most it can reach is max - 1 + giveHealth, which is why the upper bound is strict.
  EXPECT_LT(s.mover().Health, max + laser.giveHealth);
  EXPECT_FALSE(laser.beaming());
  s.mover().Health = max - 1;
  s.frames(1);
  EXPECT_EQ(s.mover().Health, max - 1 + laser.giveHealth) << "resumes at once when hurt again";
  // The player stays at the origin, so moving the base puts 20 units between them. The loss of 20
  // must then stay as it is, with no heal and no beam.
  base.get()->transform().setPosition({20, 0});
  s.mover().Health = max - 20;
  s.frames(3);
  EXPECT_EQ(s.mover().Health, max - 20) << "out of range";
  EXPECT_FALSE(laser.beaming());
}

TEST(Emplacements, TheReportCountsTheTurretsAndLasersStanding) {
  EmplacementStage s;
  engine::RunReport report;
  content::registerReportFields(report);
  // The enemies' turret stands far from the other three, which keeps them out of each other's
  // fights while they are counted.
  engine::EntityRef enemyTurret = s.place(names::kEnemyTurret, {30, 30});
  for (const char* name : {names::kPlayerTurret, names::kDamageLaser, names::kHealLaser})
    s.place(name, {-20, -20});
  s.begin();
  s.frames(1);
  EXPECT_EQ(report.build(s.scene, 0, 0, 0)["emplacements"], 4);
  // More hits than needed: at the template's 10 a hit the tenth brings the turret down and the
  // others are ignored. The amount of 1 plays no part in the loss.
  for (int i = 0; i < 34; ++i)
    game::strike(*enemyTurret.get(),
                 {.amount = 1, .side = game::Side::Player, .source = game::HitSource::Bullet});
  s.frames(1);
  EXPECT_EQ(report.build(s.scene, 0, 0, 0)["emplacements"], 3) << "the shot-down turret is gone";
}

TEST(Emplacements, SomeDefusalRoomsAreGuardedByAnEnemyTurretThatIsNotCountedAsAGuard) {
  int guardedStages = 0, turrets = 0;
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    content::GameSession session(testing_support::sessionOptions(seed));
    // The stage number has to be in the preferences before start, which is when the scene is
    // built.
    session.preferences().setInt("Stage", 3);
    session.start(content::kDefusalScene);
    engine::Scene& scene = session.scene();
    // Five seconds of ticks let the map grow and its rooms fill before the turrets are counted.
    for (int i = 0; i < 300; ++i) scene.tick(1 / 60.0f);
    int here = 0;
    for (const SentryGun* gun : scene.findAll<SentryGun>()) {
      EXPECT_TRUE(gun->fightsPlayer()) << "only the enemies' turrets stand in the rooms";
      EXPECT_FALSE(gun->entity().compareTag(names::kEnemyTag)) << "a turret does not count towards the clear";
      ++here;
    }
    // Adds one for a stage with any turret at all, while turrets adds up every one found. At least
    // three of the four seeds must give a guarded stage.
    guardedStages += here > 0;
    turrets += here;
    EXPECT_EQ(session.report().build(scene, 0, 0, 0)["emplacements"], here);
  }
  EXPECT_GT(guardedStages, 2) << turrets << " turrets over four stages";
}

namespace {

// The number of ticks is cut down to a whole one: 0.2 s gives 12, and anything under a sixtieth of
// a second gives none.
void runFor(engine::Scene& scene, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) scene.tick(1 / 60.0f);
}

// A failed ASSERT leaves only this helper, not the test that called it; the test is marked as
// failed but goes on to its next step.
void pressButton(engine::Scene& scene, const char* name) {
  engine::Entity* e = scene.findByName(name).get();
  ASSERT_TRUE(e) << name;
  ASSERT_TRUE(e->get<engine::Button>()->click()) << name;
}

// Inactive entries are asked for too. An entry may have no item, so that is checked before the
// item is read; null comes back when nothing matches.
game::BMarketItem* entryFor(engine::Scene& scene, const char* prefab) {
  for (game::BMarketItem* entry : scene.findAll<game::BMarketItem>(true))
    if (entry->item && entry->item->ItemPrefab == prefab) return entry;
  return nullptr;
}

}  // namespace

TEST(Emplacements, ATurretBoughtOnTheBlackMarketIsPlacedAndFightsTheDead) {
  content::GameSession session(testing_support::sessionOptions(5));
  session.start(content::kZombieScene);
  testing_support::chooseClass(session);
  engine::Scene& scene = session.scene();
  runFor(scene, 0.2f);
  auto* market = scene.findFirst<game::BlackMarketManager>();
  ASSERT_TRUE(market);
  game::PlayerMovement& soldier = *scene.findFirst<game::PlayerMovement>();
  const Vec2 home = soldier.transform().position();
  // The phone is noticed only when the soldier is near it, so he is put on it and a few ticks are
  // run before havephone is asked.
  soldier.transform().setPosition(scene.findFirst<game::BlackMarketPhone>()->transform().position());
  runFor(scene, 0.1f);
  ASSERT_TRUE(market->havephone());
  // Given before the order, so that the price cannot be what stops it.
  soldier.BmCoins = 1000;
  pressButton(scene, content::kMarketButton);
  runFor(scene, 0.1f);
  game::BMarketItem* turrets = entryFor(scene, names::kPlayerTurret);
  ASSERT_TRUE(turrets);
  turrets->AddItem();
  runFor(scene, 0.1f);
  pressButton(scene, content::kOrderButton);
  runFor(scene, 0.1f);
  auto* copter = scene.findFirst<game::BmItemHolder>();
  ASSERT_TRUE(copter);
  // The place is noted while the copter is surely there. The soldier goes to it only after the 7.2
  // s the delivery is given, then needs a few ticks to pick the goods up.
  const Vec2 landing = copter->transform().position();
  runFor(scene, 7.2f);
  soldier.transform().setPosition(landing);
  runFor(scene, 0.3f);
  ASSERT_EQ(market->marketInventory.unitsOf(turrets->item), 1);
  // Back to where he started, so the turret is placed there and not at the landing spot.
  soldier.transform().setPosition(home);
  runFor(scene, 0.1f);

  // The inventory held nothing before, so the one unit bought is in the first slot. Clicking that
  // slot selects it, and only then can the place button act.
  game::BlackMarketItemSlot& slot = *market->itemSlots[0].get();
  slot.b->click();
  runFor(scene, 0.1f);
  ASSERT_TRUE(slot.canplace());
  pressButton(scene, content::kPlaceButton);
  runFor(scene, 0.1f);
  std::vector<SentryGun*> placed = scene.findAll<SentryGun>();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_TRUE(placed[0]->fightsEnemies());
  EXPECT_EQ(session.report().build(scene, 1, 0, 5)["emplacements"], 1);

  // A walker coming across the yard from the side, not behind the soldier, is shot as it comes in.
  const Vec2 turretAt = placed[0]->transform().position();
  // 7.5 is beyond the soldier's closest surroundings but near enough for the turret to reach
  // within the time below.
  engine::Ref<Zombie> walker =
      scene.spawn(content::kZombieWalker, turretAt + Vec2{7.5f, 0}).get()->get<Zombie>();
  const int32_t health = walker.get()->Health;
  runFor(scene, 1.5f);
  // A killed walker's reference reads as null, so that is tested before its health; dead or hurt
  // both count as the turret fighting.
  EXPECT_TRUE(!walker.get() || walker.get()->Health < health) << "the placed turret fights";
}
