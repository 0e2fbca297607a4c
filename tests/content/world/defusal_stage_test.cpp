/*
 * Runs the defusal stage frame by frame from fixed seeds and checks how its rooms, guards and
 * doors turn out. The stored "Stage" number counts stages cleared, so it decides which stage the
 * session starts on and how large a map is grown. Rooms appear over the first moments of play and
 * the guards are counted after that, so the tests let time pass before they read either. Others
 * follow a cleared stage through the advert into the next one, put the soldier in front of a
 * guard, and shoot doors open.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/room_templates.h"
#include "content/scenes/scene_list.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/persist/preferences.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/house_ads.h"
#include "engine/runtime/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/enemies/enemy.h"
#include "game/hazards/breachable.h"
#include "game/level/room_templates.h"
#include "game/player/player_movement.h"
#include "game/stage/game_manage.h"
#include "game/stage/stage_statics.h"
#include "tests/content/world/session_fixture.h"

namespace {

constexpr float kFrame = 1 / 60.0f;

// Rounded and not cut off, because dividing by the float kFrame can land just under a whole number
// and lose a frame: 1.5 seconds is 90 ticks. These are ticks of real time, so in slow motion less
// play passes than the seconds asked for.
void run(engine::Scene& scene, float seconds) {
  for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) scene.tick(kFrame);
}

// A missing entity and one that is switched off, itself or through a parent, both count as not
// shown.
bool shown(engine::Scene& scene, const char* name) {
  engine::EntityRef e = scene.findByName(name, true);
  return e && e->activeInHierarchy();
}

// Empty when there is no manager or it has no label, so a comparison with a stage name fails
// cleanly instead of following a null pointer.
std::string stageLabel(engine::Scene& scene) {
  auto* manage = scene.findFirst<game::GameManage>();
  engine::Text* label = manage ? manage->Stage.get() : nullptr;
  return label ? label->text : "";
}

}  // namespace

TEST(DefusalStage, GuardsStandInTheGrownRoomsAndAreAllCounted) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    content::GameSession session(testing_support::sessionOptions(seed));
    session.start(content::kDefusalScene);
    engine::Scene& scene = session.scene();
    run(scene, 2);
    std::vector<game::Enemy*> guards = scene.findAll<game::Enemy>();
    ASSERT_FALSE(guards.empty()) << "seed " << seed;
    EXPECT_EQ(scene.findFirst<game::GameManage>()->totalEnemies(), static_cast<int>(guards.size()))
        << "seed " << seed;
    for (game::Enemy* guard : guards) {
      // The starting room is centred on the origin, so the larger of |x| and |y| tells whether a
      // guard is outside it. One coordinate may well be small: a guard straight above, a whole
      // cell up, has x near 0 and still passes.
      engine::Vec2 at = guard->transform().position();
      // Nobody guards the starting room: the soldier gets to draw his gun first.
      EXPECT_GT(std::max(std::abs(at.x), std::abs(at.y)), content::kRoomCell / 2) << "seed " << seed;
      EXPECT_TRUE(guard->entity().compareTag("Enemy"));
    }
  }
}

TEST(DefusalStage, ATenthStageGrowsAllItsRoomsBeforeTheGuardsAreCounted) {
  // The count comes one second in; a map that is still growing then would hide guards from it. The room
  // catalogue favours rooms with many doors so that fifty rooms are grown in time.
  content::GameSession session(testing_support::sessionOptions(1));
  // Nine stages cleared makes this the tenth, which grows fifty rooms; the starting room makes 51.
  session.preferences().setInt("Stage", 9);
  session.start(content::kDefusalScene);
  engine::Scene& scene = session.scene();
  run(scene, 3);
  EXPECT_EQ(scene.findFirst<game::RoomTemplates>()->rooms.size(), 51u);
  EXPECT_EQ(scene.findFirst<game::GameManage>()->totalEnemies(),
            static_cast<int>(scene.findAll<game::Enemy>().size()));
}

TEST(DefusalStage, LateStagesCountEveryGuardOnceTheirMapHasGrown) {
  // From about the fourteenth stage the map is still growing one second in.
  for (int32_t storedStage : {13, 19}) {
    content::GameSession session(testing_support::sessionOptions(1));
    session.preferences().setInt("Stage", storedStage);
    session.start(content::kDefusalScene);
    engine::Scene& scene = session.scene();
    run(scene, 8);
    const size_t guards = scene.findAll<game::Enemy>().size();
    EXPECT_EQ(scene.findFirst<game::GameManage>()->totalEnemies(), static_cast<int>(guards))
        << "stage " << storedStage + 1;
    // The equality above would also hold on a map that had hardly grown, with few guards on both
    // sides, so a least number is asked for too.
    EXPECT_GT(guards, 60u) << "stage " << storedStage + 1;
  }
}

TEST(DefusalStage, AStagePastTheLargestMapPlaysTheLargestMap) {
  content::GameSession session(testing_support::sessionOptions(1));
  // The second stage grows 10 rooms and the tenth 50 in the other tests, five for each stage
  // number. At that rate stage 41 would have 205, but the map stops at 150 while the label goes on
  // counting.
  session.preferences().setInt("Stage", 40);
  session.start(content::kDefusalScene);
  engine::Scene& scene = session.scene();
  run(scene, 6);
  EXPECT_EQ(stageLabel(scene), "Stage :41");
  EXPECT_EQ(scene.findFirst<game::RoomTemplates>()->rooms.size(), 151u) << "the largest map and its start";
  EXPECT_EQ(scene.findFirst<game::GameManage>()->totalEnemies(),
            static_cast<int>(scene.findAll<game::Enemy>().size()));
}

TEST(DefusalStage, ClearingTheStageAdvancesItAndTheNextStageButtonGrowsALargerOne) {
  content::GameSession session(testing_support::sessionOptions(4));
  session.start(content::kDefusalScene);
  engine::Scene& scene = session.scene();
  run(scene, 1.5f);
  EXPECT_EQ(stageLabel(scene), "Stage :1");
  std::vector<game::Enemy*> guards = scene.findAll<game::Enemy>();
  ASSERT_GE(guards.size(), 2u);
  // Damage equal to the guard's health fells him in one call. No tick runs before the checks
  // below, so the stored stage, the count of the dead and the slow motion must all be set within
  // the last death itself.
  for (game::Enemy* guard : guards) guard->TakeDamage(guard->Health);
  EXPECT_EQ(session.preferences().getInt("Stage"), 1) << "stored at the moment of the last death";
  EXPECT_EQ(scene.system<game::StageStatics>().diedenemies, static_cast<int>(guards.size()));
  EXPECT_FLOAT_EQ(scene.clock().timeScale(), 0.05f) << "the last guard falls in slow motion";
  // A second of play after the count is met; its first tenth is stretched over two seconds.
  run(scene, 2.6f);
  EXPECT_FLOAT_EQ(scene.clock().timeScale(), 1);
  // Two slowed seconds give 2 * 0.05 = 0.1 of play, and the other 0.9 passes at full speed, so the
  // screen is due about 2.9 seconds after the last death: not yet at 2.6, but up by 3.1.
  EXPECT_FALSE(shown(scene, "Stage Clear"));
  run(scene, 0.5f);
  EXPECT_TRUE(shown(scene, "Stage Clear")) << "a second of play after the count is met";

  engine::EntityRef next = scene.findByName("Next Stage", true);
  ASSERT_TRUE(next);
  auto* button = next->getInChildren<engine::Button>(true);
  ASSERT_TRUE(button);
  button->onClick.invoke();
  // Through the loading screen: a second, the build, and its least time after.
  auto leaving = [&scene] {
    // Looked up afresh on each call, because loading the next stage replaces the manager and a
    // kept pointer would go stale. Between the two there may be none, hence the null check.
    const auto* manage = scene.findFirst<game::GameManage>();
    return scene.system<engine::SceneLoader>().isLoading() || (manage && manage->isLoadingScreenUp());
  };
  // At most 600 ticks, ten seconds, so a load that never ends fails the checks below instead of
  // hanging the test.
  for (int i = 0; i < 600 && leaving(); ++i) scene.tick(kFrame);
  // The house advert shows on the way out and runs on while the loading screen counts; the next stage waits
  // behind it, grown no further, until it closes.
  auto* ads = dynamic_cast<engine::HouseAds*>(&scene.system<engine::Adverts>().service());
  // The cast gives null if another advert service is in place, and the assertion then stops the
  // test before ads is used.
  ASSERT_TRUE(ads && ads->isShowing());
  run(scene, 1);
  EXPECT_EQ(stageLabel(scene), "Stage :2");
  auto* rooms = scene.findFirst<game::RoomTemplates>();
  ASSERT_TRUE(rooms);
  EXPECT_EQ(rooms->rooms.size(), 1u) << "only the starting room: nothing has grown behind the advert";
  ASSERT_TRUE(ads->tapClose());
  run(scene, 3);
  EXPECT_EQ(rooms->rooms.size(), 11u) << "ten grown rooms and the starting room";
  EXPECT_FALSE(shown(scene, "Stage Clear"));
}

TEST(DefusalStage, AGuardWhoseRoomThePlayerEntersShootsHim) {
  content::GameSession session(testing_support::sessionOptions(4));
  session.start(content::kDefusalScene);
  engine::Scene& scene = session.scene();
  run(scene, 1.5f);
  auto* player = scene.findFirst<game::PlayerMovement>();
  std::vector<game::Enemy*> guards = scene.findAll<game::Enemy>();
  ASSERT_FALSE(guards.empty());
  // Put the soldier in the middle of the first guard's room, in the open.
  engine::Vec2 guard = guards.front()->transform().position();
  // Rooms lie on a grid with their centres at whole multiples of kRoomCell, so rounding finds the
  // centre of the room the guard is in: 1.3 cells along becomes 1.
  engine::Vec2 room{std::round(guard.x / content::kRoomCell) * content::kRoomCell,
                    std::round(guard.y / content::kRoomCell) * content::kRoomCell};
  player->transform().setPosition(room);
  int32_t before = player->Health;
  run(scene, 3);
  EXPECT_TRUE(guards.front()->playerFound);
  EXPECT_LT(player->Health, before);
}

TEST(DefusalStage, SomeDoorwaysAreShutByDoorsThatABulletBreaksOpen) {
  int doorsSeen = 0;
  for (uint64_t seed : {1u, 2u, 3u}) {
    content::GameSession session(testing_support::sessionOptions(seed));
    session.start(content::kDefusalScene);
    engine::Scene& scene = session.scene();
    run(scene, 1.5f);
    std::vector<game::Breachable*> doors = scene.findAll<game::Breachable>();
    auto& physics = scene.system<engine::PhysicsWorld>();
    for (game::Breachable* door : doors) {
      ++doorsSeen;
      // Position and turn are read before the shot, since the door may be gone after it.
      engine::Vec2 at = door->transform().position();
      // The remainder folds half turns together: 0 and 180 degrees give 0, while 90 and 270 give
      // 90 either way, which marks a door in a side wall. It decides which wreck to look for.
      bool side = std::abs(std::remainder(door->transform().rotation(), 180.0f)) > 45;
      ASSERT_FALSE(physics.overlapPoint(at, engine::LayerMask::all(), false).empty()) << "a shut door blocks";
      // A round fired into the door from inside its room (beyond it may lie a plugged cell).
      engine::Vec2 centre{std::round(at.x / content::kRoomCell) * content::kRoomCell,
                          std::round(at.y / content::kRoomCell) * content::kRoomCell};
      // Starts one unit from the door towards the room's centre. At speed 20 a round covers 4
      // units in the 0.2 seconds that follow, ample to reach the door.
      engine::Vec2 from = at + (centre - at).normalized();
      engine::EntityRef round = scene.spawn("Bullet", from);
      round->get<engine::Body>()->setVelocity((at - from).normalized() * 20);
      run(scene, 0.2f);
      EXPECT_TRUE(physics.overlapPoint(at, engine::LayerMask::all(), false).empty()) << "seed " << seed;
      engine::EntityRef wreck = scene.findByName(side ? content::kBrokenSideDoor : content::kBrokenDoor);
      ASSERT_TRUE(wreck) << "seed " << seed;
    }
  }
  // Without this the test would pass on maps with no doors at all, as the loop would check
  // nothing.
  EXPECT_GT(doorsSeen, 3) << "about half the doorways of the grown rooms get a door";
}
