/*
 * Runs the zombie stage through a GameSession and checks it from the outside: the wave countdown,
 * tank and mine blasts, stored coins, the report and a restart. Each test starts its own session,
 * and those that step time by hand choose a class before the first tick, while the bot test leaves
 * its frames to playFrame. Results come from the entities found in the scene and from its
 * ZombieCensus and BlastTally systems. The tank test reads the kill and explosion counts straight
 * after the blows, but looks for vanished zombies only after more ticks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/bot/zombie_bot.h"
#include "content/scenes/explosive_templates.h"
#include "content/scenes/scene_list.h"
#include "content/scenes/zombie_templates.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/persist/preferences.h"
#include "engine/runtime/report.h"
#include "engine/ui/visible_texts.h"
#include "game/enemies/wave_spawner.h"
#include "game/enemies/zombie.h"
#include "game/enemies/zombie_census.h"
#include "game/hazards/blast.h"
#include "game/hazards/land_mine.h"
#include "game/hazards/oil_tank.h"
#include "game/hazards/wall.h"
#include "game/player/player_movement.h"
#include "tests/content/world/session_fixture.h"

namespace {

using engine::Vec2;

constexpr float kFrame = 1 / 60.0f;

// Advances by whole frames, rounded to the nearest: 0.1 s is 6 ticks and 4.2 s is 252. Without the
// added half, a quotient that lands just under a whole number would lose a frame.
void run(engine::Scene& scene, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) scene.tick(kFrame);
}

// Matches a whole text, not a part of one, so "Wave :1" is not found in "Wave :10".
bool shows(const engine::Scene& scene, const std::string& text) {
  auto texts = engine::visibleTexts(scene);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

int zombies(engine::Scene& scene) { return static_cast<int>(scene.findAll<game::Zombie>().size()); }

}  // namespace

TEST(ZombieStage, TheFirstWaveComesOverTheNorthEdgeAfterItsCountdown) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kZombieScene);
  testing_support::chooseClass(session);
  engine::Scene& scene = session.scene();
  run(scene, 0.1f);
  EXPECT_TRUE(shows(scene, "Wave :1"));
  EXPECT_TRUE(shows(scene, "CoolDownTime :4")) << "the first second went by behind the class panel";
  EXPECT_EQ(zombies(scene), 0);
  // Together with the 0.1 s above this makes 4.3 s, enough for the 4 on the display to run out.
  run(scene, 4.2f);
  EXPECT_EQ(zombies(scene), 3);
  EXPECT_FALSE(shows(scene, "CoolDownTime :0"));
  for (game::Zombie* z : scene.findAll<game::Zombie>()) EXPECT_GT(z->transform().position().y, 11);
}

TEST(ZombieStage, ATankShotFiveTimesClearsTheCrowdAroundItInSlowMotion) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kZombieScene);
  testing_support::chooseClass(session);
  engine::Scene& scene = session.scene();
  run(scene, 0.1f);
  game::OilTank* tank = nullptr;
  for (game::OilTank* t : scene.findAll<game::OilTank>())
    if (engine::distance(t->transform().position(), {-11, 6}) < 0.1f) tank = t;
  ASSERT_TRUE(tank);
  // The farthest of the five stands about 2.1 units from the tank, at (1.5, 1.5), so the blast has
  // to reach at least about that far.
  for (Vec2 offset : {Vec2{1, 0}, Vec2{-1, 0.5f}, Vec2{0, 1.2f}, Vec2{1.5f, 1.5f}, Vec2{-1.5f, -1}})
    scene.spawn(content::kZombieWalker, Vec2{-11, 6} + offset);
  run(scene, 0.05f);
  // Taken just before the shots, so that the difference below counts only what the tank kills.
  const int before = scene.system<game::ZombieCensus>().killed;
  // No tick runs between the hits or before the next three checks: the kills, the single explosion
  // and the slow motion must all come from these calls.
  for (int hit = 0; hit < 5; ++hit) tank->Blast();
  EXPECT_EQ(scene.system<game::ZombieCensus>().killed - before, 5);
  EXPECT_EQ(scene.system<game::BlastTally>().explosions, 1);
  EXPECT_FLOAT_EQ(scene.clock().timeScale(), 0.05f);
  run(scene, 0.1f);
  EXPECT_EQ(zombies(scene), 0);
  run(scene, 1.5f);
  EXPECT_FLOAT_EQ(scene.clock().timeScale(), 1);
}

TEST(ZombieStage, AMineGoesOffUnderAZombieWalkingIn) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kZombieScene);
  testing_support::chooseClass(session);
  engine::Scene& scene = session.scene();
  run(scene, 0.1f);
  // Counted before the walker is spawned; exactly one mine may be missing afterwards.
  const size_t mines = scene.findAll<game::LandMine>().size();
  // Straight above the soldier's yard, on the mine at (0, 10.5): the zombie walks down onto it.
  engine::EntityRef walker = scene.spawn(content::kZombieWalker, {0, 12.5f});
  // The walker has 90 ticks to cover the 2 units down to the mine.
  run(scene, 1.5f);
  EXPECT_FALSE(walker.get());
  EXPECT_EQ(scene.findAll<game::LandMine>().size(), mines - 1);
  EXPECT_GE(scene.system<game::BlastTally>().explosions, 1);
}

TEST(ZombieStage, TheBotHoldsOutFiveWavesAndItsCoinsAreStored) {
  content::GameSession session(testing_support::sessionOptions(1));
  session.start(content::kZombieScene);
  engine::Scene& scene = session.scene();
  content::bot::ZombieBot bot;
  const auto* waves = scene.findFirst<game::WaveSpawner>();
  ASSERT_TRUE(waves);
  int wallsAtStart = static_cast<int>(scene.findAll<game::Wall>().size());
  // The frame cap ends the loop if the waves stall, so the wave number is checked again below. The
  // spawner pointer is read on every pass and must outlive the fight.
  for (int frame = 0; frame < 14000 && waves->i <= 5; ++frame) testing_support::playFrame(scene, bot);
  auto* player = scene.findFirst<game::PlayerMovement>();
  ASSERT_TRUE(player) << "the soldier fell in wave " << waves->i;
  EXPECT_FALSE(player->died);
  EXPECT_GE(waves->i, 6) << "five waves cleared";
  // Each wave brings three more than the last, which makes 45 kills over five waves.
  EXPECT_GE(scene.system<game::ZombieCensus>().killed, 3 + 6 + 9 + 12 + 15);
  EXPECT_GT(player->coins, 0);
  EXPECT_EQ(session.preferences().getInt("Coins"), player->coins) << "every coin picked up is in the balance";
  EXPECT_LT(static_cast<int>(scene.findAll<game::Wall>().size()), wallsAtStart)
      << "the horde wore walls down";
}

TEST(ZombieStage, TheReportCountsWavesZombiesExplosionsAndGrenades) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kZombieScene);
  testing_support::chooseClass(session);
  engine::Scene& scene = session.scene();
  run(scene, 4.5f);  // the first wave is out
  auto* player = scene.findFirst<game::PlayerMovement>();
  ASSERT_TRUE(player);
  player->GrenadeAmount = 2;
  for (game::OilTank* tank : scene.findAll<game::OilTank>()) {
    // One point of health left lets a single hit set the tank off; only the first tank found is
    // used.
    tank->Health = 1;
    tank->Blast();
    break;
  }
  game::Zombie* first = scene.findFirst<game::Zombie>();
  ASSERT_TRUE(first);
  // Damage equal to its whole health kills it at once. The wave brought three, so the report must
  // show two alive and one killed, which also needs the tank's blast to have hit no zombie.
  first->TakeDamage(first->Health);
  run(scene, 0.05f);
  auto report = session.report().build(scene, content::kZombieScene, 0, 1);
  EXPECT_EQ(report["wave"], 1);
  EXPECT_EQ(report["zombiesAlive"], 2);
  EXPECT_EQ(report["zombiesKilled"], 1);
  EXPECT_EQ(report["explosions"], 1);
  EXPECT_EQ(report["player"]["grenades"], 2);
}

TEST(ZombieStage, ARetryStartsTheCountsAfresh) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kZombieScene);
  testing_support::chooseClass(session);
  engine::Scene& scene = session.scene();
  run(scene, 4.5f);
  game::Zombie* first = scene.findFirst<game::Zombie>();
  ASSERT_TRUE(first);
  first->TakeDamage(first->Health);
  run(scene, 0.05f);
  // Makes sure there is something to clear, or the zeros after the restart would prove nothing.
  ASSERT_EQ(scene.system<game::ZombieCensus>().alive, 2);
  // The scene reference taken before this restart is used after it, so start must keep the same
  // Scene object.
  session.start(content::kZombieScene);
  scene.tick(kFrame);
  EXPECT_EQ(scene.system<game::ZombieCensus>().alive, 0) << "the last stage's zombies went with it";
  EXPECT_EQ(scene.system<game::ZombieCensus>().killed, 0);
  EXPECT_EQ(scene.findFirst<game::WaveSpawner>()->i, 1);
}
