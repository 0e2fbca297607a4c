#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/bot/room_route.h"
#include "content/bot/stage_bot.h"
#include "content/scenes/scene_list.h"
#include "content/scenes/stage_layout.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/persist/preferences.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/text.h"
#include "game/enemies/enemy.h"
#include "game/level/real_item.h"
#include "game/level/room_templates.h"
#include "game/player/player_movement.h"
#include "game/stage/game_manage.h"
#include "game/stage/stage_statics.h"
#include "tests/content/world/session_fixture.h"

namespace {

using content::bot::RoomCell;
using engine::Vec2;

constexpr float kFrame = 1 / 60.0f;

using testing_support::playFrame;

// The grown room the most doors away from the start.
RoomCell farthestRoom(const content::bot::RoomMap& rooms) {
  RoomCell farthest{};
  size_t most = 0;
  for (const auto& [cell, openings] : rooms)
    if (auto route = content::bot::roomRoute(rooms, {0, 0}, cell); route && route->size() > most) {
      most = route->size();
      farthest = cell;
    }
  return farthest;
}

// Something to walk to and shoot at: a solid box counted as an enemy soldier, standing still.
engine::EntityRef standIn(engine::Scene& scene, Vec2 at) {
  engine::Entity& soldier = scene.create("Stand-in", at);
  soldier.setTag("Enemy");
  soldier.setLayer(content::layers::kEnemy);
  soldier.add<engine::BoxCollider>().setSize({1, 1});
  soldier.add<game::Enemy>();
  scene.commit(soldier);
  return soldier.ref();
}

bool shown(const engine::Scene& scene, const char* name) {
  engine::EntityRef e = scene.findByName(name, true);
  return e && e->activeInHierarchy();
}

TEST(AutoplayStage, TheBotClearsAFirstStageThenTapsNextStageAndPlaysOn) {
  // Seed 2 is a middling map of eight guards. By hand, the bot cleared the first stage of every seed from 1
  // to 40, in 22 to 41 seconds, with 70 to 100 health left.
  content::GameSession session(testing_support::sessionOptions(2));
  session.start(content::kDefusalScene);
  engine::Scene& scene = session.scene();
  auto* player = scene.findFirst<game::PlayerMovement>();
  ASSERT_TRUE(player);
  engine::Ref<game::PlayerMovement> alive(*player);
  content::bot::StageBot bot;
  const int bound = 60 * 60 * 3;
  int frames = 0;
  auto* manage = scene.findFirst<game::GameManage>();
  const engine::Ref<game::GameManage> first(*manage);
  auto cleared = [&] {
    return manage->counted() && scene.system<game::StageStatics>().diedenemies == manage->totalEnemies();
  };
  for (; frames < bound && alive && !cleared(); ++frames) playFrame(scene, bot);

  ASSERT_TRUE(alive) << "the player fell after " << frames << " frames";
  const int32_t total = manage->totalEnemies();
  EXPECT_GT(total, 5);
  ASSERT_TRUE(cleared()) << "within " << bound / 60 << " seconds";
  EXPECT_EQ(session.preferences().getInt("Stage"), 1);
  EXPECT_GT(player->Health, 0);

  // Until the clear screen is up the bot stands: no shot, no step.
  const Vec2 clearedAt = player->transform().position();
  const int32_t shots = player->shotsFired;
  for (int i = 0; i < 240 && !shown(scene, "Stage Clear"); ++i) playFrame(scene, bot);
  ASSERT_TRUE(shown(scene, "Stage Clear"));
  EXPECT_EQ(player->shotsFired, shots) << "no shot after the stage is cleared";
  EXPECT_LT(engine::distance(player->transform().position(), clearedAt), 0.05f) << "nor a step";

  // Then it taps NEXT STAGE, waits out the advert and plays the next, larger stage.
  for (int i = 0; i < 60 * 20 && first; ++i) playFrame(scene, bot);
  ASSERT_FALSE(first) << "the first stage is still running";
  auto* next = scene.findFirst<game::GameManage>();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->Stage->text, "Stage :2");
  for (int i = 0; i < 60 * 60 && scene.system<game::StageStatics>().diedenemies < 2; ++i)
    playFrame(scene, bot);
  EXPECT_GE(scene.system<game::StageStatics>().diedenemies, 2) << "it fights on in the second stage";
  EXPECT_GT(next->totalEnemies(), total) << "a larger stage";
  auto* rooms = scene.findFirst<game::RoomTemplates>();
  ASSERT_TRUE(rooms);
  EXPECT_EQ(rooms->rooms.size(), 11u);
  EXPECT_EQ(session.preferences().getInt("Stage"), 1) << "stored once for the one stage cleared";
}

TEST(AutoplayStage, TheBotFindsItsWayToTheFarthestRoomOfALargerStage) {
  for (uint64_t seed : {3u, 7u, 21u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    content::GameSession session(testing_support::sessionOptions(seed));
    session.preferences().setInt("Stage", 2);
    session.start(content::kDefusalScene);
    engine::Scene& scene = session.scene();
    // The map grows in its first seconds. Its guards go, so that the walk is all there is to it; its
    // closed doors stay.
    for (int i = 0; i < 360; ++i) scene.tick(kFrame);
    for (const engine::EntityRef& guard : scene.findAllWithTag("Enemy")) scene.destroy(guard);
    const content::bot::RoomMap rooms = content::bot::roomMapOf(scene);
    const RoomCell far = farthestRoom(rooms);
    ASSERT_GE(content::bot::roomRoute(rooms, {0, 0}, far)->size(), 4u) << "a map worth walking";
    // Off the cross between the doors, beside the corner cover.
    const Vec2 post = content::bot::centreOf(far) + Vec2{2.5f, 2.5f};
    engine::EntityRef soldier = standIn(scene, post);

    content::bot::StageBot bot;
    auto* player = scene.findFirst<game::PlayerMovement>();
    ASSERT_TRUE(player);
    int frames = 0;
    const int bound = 60 * 60;
    for (; frames < bound && soldier; ++frames) playFrame(scene, bot);
    const Vec2 at = player->transform().position();
    EXPECT_FALSE(soldier) << "still standing in room " << far.x << "," << far.y << "; the bot is at " << at.x
                          << "," << at.y;
    EXPECT_LE(engine::distance(at, post), content::bot::StageBotSettings{}.fireRange)
        << "shot from within reach";
    EXPECT_TRUE(player->Bullet_point) << "with the first gun drawn";
  }
}

TEST(AutoplayStage, ThePickupsComeBeforeTheHunt) {
  struct Case {
    const char* name;
    const char* pickup;
    int doorsAway;  // from the starting room
    int32_t health;
  };
  const Case cases[] = {
      {"coins lying close by", "Coin", 0, 100},
      {"badly hurt, a medkit two rooms away", "Medkit", 2, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    content::GameSession session(testing_support::sessionOptions(5));
    session.preferences().setInt("Stage", 1);
    session.start(content::kDefusalScene);
    engine::Scene& scene = session.scene();
    for (int i = 0; i < 360; ++i) scene.tick(kFrame);
    // Only the stand-in to hunt, and only this pickup to fetch.
    for (const engine::EntityRef& guard : scene.findAllWithTag("Enemy")) scene.destroy(guard);
    for (game::RealItem* item : scene.findAll<game::RealItem>()) scene.destroy(item->self());
    scene.tick(kFrame);
    const content::bot::RoomMap rooms = content::bot::roomMapOf(scene);
    const RoomCell far = farthestRoom(rooms);
    engine::EntityRef soldier = standIn(scene, content::bot::centreOf(far) + Vec2{2.5f, 2.5f});
    Vec2 spot{4, -5};  // in the starting room, out of the magnet's reach of the soldier's start
    if (c.doorsAway > 0) {
      auto room = std::find_if(rooms.begin(), rooms.end(), [&](const auto& entry) {
        auto route = content::bot::roomRoute(rooms, {0, 0}, entry.first);
        return route && static_cast<int>(route->size()) == c.doorsAway + 1 && entry.first != far;
      });
      ASSERT_NE(room, rooms.end());
      spot = content::bot::centreOf(room->first) + Vec2{-2.5f, 2.5f};
    }
    engine::EntityRef pickup = scene.spawn(c.pickup, spot);
    ASSERT_TRUE(pickup);

    auto* player = scene.findFirst<game::PlayerMovement>();
    player->Health = c.health;
    const int32_t coins = player->coins;
    content::bot::StageBot bot;
    int frames = 0;
    for (; frames < 60 * 30 && pickup; ++frames) playFrame(scene, bot);
    EXPECT_FALSE(pickup) << "picked up within 30 seconds";
    EXPECT_TRUE(soldier) << "before the soldier was hunted down";
    if (c.health < player->maxhealth)
      EXPECT_GT(player->Health, c.health);
    else
      EXPECT_GT(player->coins, coins);
  }
}

}  // namespace
