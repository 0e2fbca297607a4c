/*
 * Checks how wounds, bullets and the soldier's death play out in a live stage. The tests start a
 * session, take a class and run a tenth of a second, then deal damage directly or launch a round
 * and look again after measured stretches of game time. The end screen's delay and a bullet's
 * lifetime are pinned from both sides, by a look just before and one just after.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/scenes/scene_list.h"
#include "engine/core/scene.h"
#include "engine/core/set_active.h"
#include "engine/persist/preferences.h"
#include "engine/physics/body.h"
#include "engine/ui/visible_texts.h"
#include "game/blackmarket/black_market_manager.h"
#include "game/enemies/dummy.h"
#include "game/player/player_movement.h"
#include "tests/content/world/session_fixture.h"

using namespace engine;
using testing_support::shows;

namespace {

constexpr float kFrame = 1 / 60.0f;

// Adding a half before the cut to int rounds to the nearest frame: 0.1 s gives 6 frames, 1.9 s
// gives 114. Without it, a quotient just under 6 would lose a frame.
void run(Scene& scene, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) scene.tick(kFrame);
}

// Adds each comparison as 0 or 1. The callback returns true to keep the walk going, so entities
// that share the name are all counted.
int named(Scene& scene, const std::string& name) {
  int n = 0;
  scene.forEachEntity(false, [&](Entity& e) {
    n += e.name() == name;
    return true;
  });
  return n;
}

// Spawns the round from its template and sets its velocity with no gun involved, so the test
// decides the path. The template must carry a Body. The returned reference turns empty once the
// round is destroyed.
EntityRef fire(Scene& scene, const char* templateName, Vec2 from, Vec2 velocity) {
  EntityRef shot = scene.spawn(templateName, from);
  shot.get()->get<Body>()->setVelocity(velocity);
  return shot;
}

}  // namespace

TEST(StageVitals, TheFallenSoldierGetsTheEndScreenWithTheStagesCoinsTwoSecondsLater) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kZombieScene);
  testing_support::chooseClass(session);
  Scene& scene = session.scene();
  run(scene, 0.1f);
  auto* soldier = scene.findFirst<game::PlayerMovement>();
  ASSERT_TRUE(soldier);
  // The raw pointer is good only while the soldier exists; this reference can still be asked after
  // he is destroyed.
  Ref<game::PlayerMovement> player(*soldier);
  EXPECT_FALSE(shows(scene, "YOU DIED")) << "hidden while the soldier lives";
  soldier->Addamount(6, 0);
  run(scene, 0.05f);  // the counters follow from the next frame
  soldier->TakeDamage(soldier->Health);
  EXPECT_EQ(named(scene, "PlayerDeath"), 1);
  // The two looks fall 1.9 s and 2.1 s after the fatal hit, either side of the two-second delay.
  run(scene, 1.9f);
  EXPECT_FALSE(shows(scene, "YOU DIED"));
  run(scene, 0.2f);
  EXPECT_TRUE(shows(scene, "YOU DIED"));
  EXPECT_TRUE(shows(scene, "Coins :6"));
  EXPECT_TRUE(shows(scene, "RETRY"));
  EXPECT_FALSE(player.get());
  EXPECT_EQ(session.preferences().getInt("Coins"), 6);
}

// Shopping is no shelter: a soldier who falls with the market open gets the end screen alone, in both modes.
TEST(StageVitals, TheMarketClosesWhenTheSoldierFalls) {
  for (int stage : {content::kZombieScene, content::kDefusalScene}) {
    SCOPED_TRACE(stage);
    content::GameSession session(testing_support::sessionOptions());
    session.start(stage);
    testing_support::chooseClass(session);
    Scene& scene = session.scene();
    run(scene, 0.1f);
    auto* soldier = scene.findFirst<game::PlayerMovement>();
    auto* market = scene.findFirst<game::BlackMarketManager>();
    ASSERT_TRUE(soldier && market);
    engine::setActive(market->BlackMarketCanvas, true);  // open, as after the phone is collected
    run(scene, 0.05f);
    // Shows the market stays open while the soldier lives, so its closing below can be put down to
    // his fall.
    ASSERT_TRUE(market->BlackMarketCanvas->activeInHierarchy());
    soldier->TakeDamage(soldier->Health);
    run(scene, 2.5f);
    EXPECT_TRUE(shows(scene, "YOU DIED"));
    EXPECT_FALSE(market->BlackMarketCanvas->activeInHierarchy());
  }
}

TEST(StageVitals, APlayersBulletStrikesTheTrainingDummyAndItsSparksGoWithinASecond) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kZombieScene);
  testing_support::chooseClass(session);
  Scene& scene = session.scene();
  run(scene, 0.1f);
  EntityRef dummy = scene.spawn("Dummy", {15, -10});
  // Three units at 20 units a second take about 0.15 s, so the 0.3 s run covers the hit and still
  // finds the sparks, which must be gone one second later.
  EntityRef shot = fire(scene, "Bullet", {12, -10}, {20, 0});
  run(scene, 0.3f);
  EXPECT_FALSE(shot.get());
  ASSERT_TRUE(dummy.get());
  EXPECT_EQ(dummy.get()->get<game::Dummy>()->Health, 90);
  EXPECT_EQ(named(scene, "HitEffect"), 1);
  run(scene, 1.0f);
  EXPECT_EQ(named(scene, "HitEffect"), 0);
}

TEST(StageVitals, AnEnemyBulletWoundsThePlayerFlashesTheScreenAndLeavesBloodThatFades) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kZombieScene);
  testing_support::chooseClass(session);
  Scene& scene = session.scene();
  run(scene, 0.1f);
  auto* soldier = scene.findFirst<game::PlayerMovement>();
  ASSERT_TRUE(soldier);
  int32_t before = soldier->Health;
  Vec2 at = soldier->transform().position();
  EntityRef shot = fire(scene, "EnemyBullet", at + Vec2{3, 0}, {-20, 0});
  run(scene, 0.3f);
  EXPECT_FALSE(shot.get());
  EXPECT_EQ(soldier->Health, before - 10) << "a hostile round takes a tenth of a fresh soldier";
  EXPECT_EQ(named(scene, "Blood"), 1);
  EntityRef flash = scene.findByName("Damage Effect");
  EXPECT_TRUE(flash) << "the red flash is up";
  run(scene, 1.0f);
  EXPECT_FALSE(scene.findByName("Damage Effect")) << "and down a second after the hit";
  run(scene, 4.0f);
  EXPECT_EQ(named(scene, "Blood"), 0);
}

TEST(StageVitals, ABulletThatMeetsNothingIsGoneAfterItsLifetime) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kZombieScene);
  testing_support::chooseClass(session);
  Scene& scene = session.scene();
  run(scene, 0.1f);
  // With no velocity the bullet stays where it is spawned, so it is left to its lifetime. The
  // looks at 2.9 s and 3.1 s put that at about three seconds.
  EntityRef shot = fire(scene, "Bullet", {5, -12}, {0, 0});
  run(scene, 2.9f);
  EXPECT_TRUE(shot.get());
  run(scene, 0.2f);
  EXPECT_FALSE(shot.get());
}
