// Kept recordings of a new player's first minutes, made in a real window; each showed a fault once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/scenes/room_templates.h"
#include "content/scenes/scene_list.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/runtime/headless_run.h"
#include "engine/runtime/house_ads.h"
#include "engine/runtime/input_recording.h"
#include "engine/runtime/report.h"
#include "engine/runtime/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/enemies/enemy.h"
#include "game/input/ui_button.h"
#include "game/items/item_records.h"
#include "game/items/ui_inventory.h"
#include "game/level/add_room.h"
#include "game/player/player_movement.h"
#include "game/player/recoil_pattern.h"
#include "game/stage/game_manage.h"
#include "game/stage/threat_arrows.h"
#include "tests/content/world/session_fixture.h"

using namespace engine;

namespace {

InputRecording keptReplay(const char* name) {
  std::string error;
  auto replay = loadRecording(std::filesystem::path(HARDPOINT_TEST_DATA_DIR) / "replays" / name, &error);
  EXPECT_TRUE(replay) << error;
  return replay ? *replay : InputRecording{};
}

Vec2 playerPosition(content::GameSession& session) {
  auto report = session.report().build(session.scene(), 0, 0, 0);
  return {report["player"]["position"][0].get<float>(), report["player"]["position"][1].get<float>()};
}

int closedRoomsAt(Scene& scene, Vec2 cell) {
  int n = 0;
  scene.forEachEntity(false, [&](Entity& e) {
    n += e.name() == content::kClosedRoom && (e.transform().position() - cell).length() < 1;
    return true;
  });
  return n;
}

// Paused, RESTART clicked with the mouse, the advert closed with a click: a reloaded stage once walled its
// own starting room up with a plug grown by two exits meeting there, and the physics shoved the soldier out
// of it into the bottom doorway, against the next room's closed door.
TEST(FirstMinutes, AStageRestartedByAMouseClickLeavesTheSoldierWhereHeStarts) {
  InputRecording replay = keptReplay("defusal-restart-click.json");
  ASSERT_FALSE(replay.frames.empty());
  content::GameSession session(testing_support::sessionOptions(replay.seed));
  session.start(replay.scene);
  Vec2 start = playerPosition(session);
  int loads = 0;
  int lastIndex = -1;
  runHeadless(session.scene(), {.frames = static_cast<int>(replay.frames.size()),
                                .frameTime = replay.frameTime,
                                .replay = &replay,
                                .beforeFrame = [&](Scene& scene, InputState&, int) {
                                  auto& loader = scene.system<SceneLoader>();
                                  if (loader.isLoading() && lastIndex != 1) ++loads;
                                  lastIndex = loader.isLoading() ? 1 : 0;
                                }});
  ASSERT_EQ(loads, 1) << "the recording restarts the stage once";
  EXPECT_EQ(session.loader().currentIndex(), content::kDefusalScene);
  EXPECT_EQ(closedRoomsAt(session.scene(), {0, 0}), 0) << "nothing is grown over the starting room";
  Vec2 end = playerPosition(session);
  EXPECT_NEAR(end.x, start.x, 0.01f);
  EXPECT_NEAR(end.y, start.y, 0.01f) << "the soldier stands where the restarted stage put him";
}

// The first gun drawn, then two left clicks held a second each in the lower-left quarter of a 1280x720
// window: beside the movement stick's corner and on it. Both once went to the stick (a mouse never fires
// there); now the mouse fades the touch controls out and both clicks are the game's, so they fire.
TEST(FirstMinutes, ALeftClickInTheLowerLeftFiresInsteadOfGrabbingTheMovementStick) {
  InputRecording replay = keptReplay("defusal-left-click-lower-left.json");
  ASSERT_FALSE(replay.frames.empty());
  content::GameSession session(testing_support::sessionOptions(replay.seed));
  session.start(replay.scene);
  Vec2 start = playerPosition(session);
  int framesStickHeld = 0, framesMouseIsTheGames = 0;
  bool controlsShownWhileClicking = false;
  runHeadless(session.scene(), {.frames = static_cast<int>(replay.frames.size()),
                                .frameTime = replay.frameTime,
                                .replay = &replay,
                                .beforeFrame = [&](Scene& scene, InputState&, int) {
                                  auto* controls = scene.findFirst<TouchControls>();
                                  EntityRef stick = scene.findByName("Move Stick");
                                  ASSERT_TRUE(stick);
                                  framesStickHeld += stick->get<Joystick>()->heldByFinger();
                                  for (const WorldPointer& p : scene.system<UiSystem>().worldPointers())
                                    if (p.pointerId == kMousePointer) {
                                      ++framesMouseIsTheGames;
                                      controlsShownWhileClicking |= !controls || controls->shown();
                                    }
                                }});
  EXPECT_EQ(framesStickHeld, 0) << "the mouse never takes the movement stick";
  EXPECT_GT(framesMouseIsTheGames, 100) << "both held clicks are the game's, about a second each";
  EXPECT_FALSE(controlsShownWhileClicking) << "the touch controls have faded out for the mouse";
  auto report = session.report().build(session.scene(), 0, 0, 0);
  EXPECT_GT(report["shots"].get<int>(), 8);
  Vec2 end = playerPosition(session);
  EXPECT_NEAR((end - start).length(), 0.0f, 0.01f) << "and the soldier stands where he was";
}

// Shot dead in the first room, RETRY clicked, the house advert shown and closed with Enter once it may be.
// The retried stage used to run behind the advert: its guards could shoot a player who could not see them.
TEST(FirstMinutes, TheStageAfterRetryWaitsBehindTheAdvertUntilItIsClosed) {
  InputRecording replay = keptReplay("defusal-retry-advert.json");
  ASSERT_FALSE(replay.frames.empty());
  content::GameSession session(testing_support::sessionOptions(replay.seed));
  session.start(replay.scene);
  int advertFrames = 0, loads = 0;
  bool wasLoading = false;
  float heldAt = -1;
  bool timeMovedBehindIt = false, closedByKeyInTime = false;
  runHeadless(session.scene(), {.frames = static_cast<int>(replay.frames.size()),
                                .frameTime = replay.frameTime,
                                .replay = &replay,
                                .beforeFrame = [&](Scene& scene, InputState& input, int) {
                                  auto* ads = dynamic_cast<HouseAds*>(&scene.system<Adverts>().service());
                                  bool loading = scene.system<SceneLoader>().isLoading();
                                  loads += loading && !wasLoading;
                                  wasLoading = loading;
                                  // From the button to the swap the loading screen covers the stage too.
                                  const auto* manage = scene.findFirst<game::GameManage>();
                                  loading |= manage && manage->isLoadingScreenUp();
                                  bool showing = ads && ads->isShowing();
                                  if (showing) {
                                    ++advertFrames;
                                    if (heldAt < 0 && !loading) heldAt = scene.clock().gameTime();
                                    if (heldAt >= 0 && scene.clock().gameTime() != heldAt)
                                      timeMovedBehindIt = true;
                                    if (input.pressed(Action::Submit)) closedByKeyInTime = true;
                                  }
                                }});
  ASSERT_EQ(loads, 1) << "one retry";
  EXPECT_GT(advertFrames, 3 * 60) << "the advert showed for its locked seconds at least";
  EXPECT_LT(advertFrames, 8 * 60) << "and Enter closed it before it would have closed itself";
  EXPECT_TRUE(closedByKeyInTime);
  // Either the advert closed before the loading screen's least time was up (the stage came after it), or the
  // retried stage waited behind it from its first moment.
  EXPECT_TRUE(heldAt < 0 || heldAt == 0.0f)
      << heldAt << ": the retried stage had not begun while the advert showed";
  EXPECT_FALSE(timeMovedBehindIt);
  auto* ads = dynamic_cast<HouseAds*>(&session.scene().system<Adverts>().service());
  EXPECT_FALSE(ads->isShowing());
  EXPECT_FALSE(session.scene().clock().held());
  auto report = session.report().build(session.scene(), 0, 0, 0);
  EXPECT_EQ(report["player"]["health"], 100) << "nobody shot at him behind it";
}

}  // namespace

namespace {

struct ButtonLook {
  float restAlpha;
  bool interactable;
};

ButtonLook lookOf(Scene& scene, const char* name) {
  EntityRef e = scene.findByName(name, true);
  EXPECT_TRUE(e) << name;
  if (!e) return {};
  auto* touch = e->get<game::UiButton>();
  auto* button = e->get<Button>();
  return {touch ? touch->defaultAlpha : -1, button && button->interactable};
}

}  // namespace

TEST(FirstMinutes, ControlsThatCannotActLookSoUntilTheSoldiersStateLetsThem) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kDefusalScene);
  Scene& scene = session.scene();
  runHeadless(scene, {.frames = 5});
  for (const char* name : {"Grenade Button", "Ability Button"}) {
    ButtonLook look = lookOf(scene, name);
    EXPECT_LT(look.restAlpha, 0.3f) << name << ": no grenade, no class: dimmed";
    EXPECT_FALSE(look.interactable) << name;
  }
  EXPECT_GT(lookOf(scene, "Dash Button").restAlpha, 0.4f) << "a dash is always there to be had";
  EntityRef reward = scene.findByName("Reward", true);
  ASSERT_TRUE(reward);
  EXPECT_TRUE(reward->get<Button>()->interactable) << "WATCH AD pays the reward at once";

  auto* player = scene.findFirst<game::PlayerMovement>();
  auto* inventory = scene.findFirst<game::UiInventory>();
  ASSERT_TRUE(player && inventory);
  player->GrenadeAmount = 2;
  game::AbilityItem shield;
  inventory->Ability = &shield;
  runHeadless(scene, {.frames = 2});
  for (const char* name : {"Grenade Button", "Ability Button"}) {
    ButtonLook look = lookOf(scene, name);
    EXPECT_GT(look.restAlpha, 0.4f) << name << ": lit up by the soldier's own state";
    EXPECT_TRUE(look.interactable) << name;
  }
  player->GrenadeAmount = 0;
  inventory->Ability = nullptr;
  runHeadless(scene, {.frames = 2});
  EXPECT_FALSE(lookOf(scene, "Grenade Button").interactable) << "the last grenade thrown dims it again";
}

TEST(FirstMinutes, TheWeaponPanelNamesTheWeaponInHandAndShowsNoAmmoForTheKnife) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kDefusalScene);
  Scene& scene = session.scene();
  runHeadless(scene, {.frames = 3});
  auto text = [&](const char* name) {
    EntityRef e = scene.findByName(name, true);
    EXPECT_TRUE(e) << name;
    return e && e->get<Text>() ? e->get<Text>()->text : std::string("?");
  };
  EntityRef magazine = scene.findByName("Magazine", true);
  ASSERT_TRUE(magazine);
  EXPECT_EQ(text("Weapon Name"), "Knife");
  EXPECT_FALSE(magazine->activeInHierarchy()) << "nothing is shown for the knife's ammo";

  runHeadless(scene, {.frames = 3, .beforeFrame = [](Scene&, InputState& in, int frame) {
                        if (frame == 0) in.press(Action::SelectFirst);
                      }});
  auto* inventory = scene.findFirst<game::UiInventory>();
  ASSERT_TRUE(inventory && inventory->CurrentWeapon);
  EXPECT_EQ(text("Weapon Name"), inventory->CurrentWeapon->NameofItem);
  const UiImage* icon = scene.findByName("Weapon Icon", true)->get<UiImage>();
  EXPECT_EQ(icon->sprite, inventory->CurrentWeapon->Skin);
  // The gun is drawn standing up: the panel lays it on its side, as large as its plate allows, in a wide
  // rect clear of the name beside it.
  EXPECT_TRUE(icon->quarterTurn && icon->fitPainted);
  const Vec2 screen = scene.input().screenSize;
  const engine::UiBox iconBox = engine::uiBoxOnScreen(icon->entity(), screen);
  EXPECT_GT(iconBox.width(), 1.5f * iconBox.height());
  EXPECT_LE(iconBox.max.x, engine::uiBoxOnScreen(*scene.findByName("Weapon Name", true).get(), screen).min.x);
  EXPECT_TRUE(magazine->activeInHierarchy());
  auto* player = scene.findFirst<game::PlayerMovement>();
  ASSERT_TRUE(player && player->RecoilPattern);
  EXPECT_EQ(text("Clip"), "/ " + std::to_string(player->RecoilPattern->OriginalClipSize));

  // Empty the magazine: the bar drains with it, then refills across the reload.
  auto* bar = scene.findByName("Magazine Bar", true)->transform().children()[0]->get<UiImage>();
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f) << "a full clip";
  std::vector<float> duringReload;
  runHeadless(scene, {.frames = 400, .beforeFrame = [&](Scene&, InputState& in, int) {
                        if (player->reloading) duringReload.push_back(bar->fillAmount());
                        bool reloadedOnce = !duringReload.empty() && !player->reloading;
                        in.aimAxis = reloadedOnce ? Vec2{} : Vec2{0, 1};
                        in.aimAxisActive = !reloadedOnce;
                      }});
  ASSERT_GT(duringReload.size(), 10u) << "the clip ran dry and reloaded";
  EXPECT_LT(duringReload.front(), 0.1f);
  EXPECT_GT(duringReload.back(), 0.8f);
  EXPECT_TRUE(std::is_sorted(duringReload.begin(), duringReload.end())) << "the bar fills as the reload runs";
  EXPECT_EQ(text("Reloading"), "");
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f) << "full again";
}

TEST(FirstMinutes, ASoldierFiringFromOffScreenGetsAnArrowAtTheEdgePointingAtHim) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kDefusalScene);
  Scene& scene = session.scene();
  runHeadless(scene, {.frames = 120});
  auto* arrows = scene.findFirst<game::ThreatArrows>();
  auto* camera = Camera::main(scene);
  std::vector<game::Enemy*> guards = scene.findAll<game::Enemy>();
  ASSERT_TRUE(arrows && camera && !guards.empty());
  EXPECT_TRUE(arrows->shownAt().empty()) << "nobody shoots yet";
  Vec2 view = camera->transform().position();
  game::Enemy& guard = *guards.front();
  for (game::Enemy* other : guards) other->playerFound = false;
  guard.transform().setPosition(view + Vec2{30, 0});  // far off to the right
  guard.playerFound = true;
  runHeadless(scene,
              {.frames = 1, .beforeFrame = [&](Scene&, InputState&, int) { guard.playerFound = true; }});
  view = camera->transform().position();
  std::vector<Vec2> shown = arrows->shownAt();
  ASSERT_EQ(shown.size(), 1u);
  float halfWidth = camera->orthographicSize * 1280.0f / 720.0f;
  EXPECT_GT(shown[0].x - view.x, halfWidth - 1.5f) << "at the right edge of the view";
  EXPECT_LT(shown[0].x - view.x, halfWidth);
  guard.transform().setPosition(view + Vec2{1, 1});  // in sight: no arrow needed
  runHeadless(scene,
              {.frames = 1, .beforeFrame = [&](Scene&, InputState&, int) { guard.playerFound = true; }});
  EXPECT_TRUE(arrows->shownAt().empty());
}

// However a map grows, and after a reload too, a cell holds one room or one plug: never a plug or a second
// room over a room, whose walls and door would then stand through its floor.
TEST(FirstMinutes, EveryCellOfAGrownMapHoldsOneRoomOrOnePlug) {
  for (uint64_t seed : {1u, 2u, 3u, 7u})
    for (int32_t stage : {0, 2, 5}) {
      content::GameSession session(testing_support::sessionOptions(seed));
      session.preferences().setInt("Stage", stage);
      session.start(content::kDefusalScene);
      Scene& scene = session.scene();
      for (int load = 0; load < 2; ++load) {
        if (load == 1) {  // the same stage again, as RETRY loads it
          scene.system<SceneLoader>().loadAsync(content::kDefusalScene);
          for (int i = 0; i < 10 && scene.system<SceneLoader>().isLoading(); ++i) scene.tick(1 / 60.0f);
        }
        runHeadless(scene, {.frames = 300});
        std::vector<Vec2> cells;
        scene.forEachEntity(false, [&](Entity& e) {
          if ((e.get<game::AddRoom>() || e.name() == content::kClosedRoom) && !e.transform().parent())
            cells.push_back(e.transform().position());
          return true;
        });
        ASSERT_GT(cells.size(), 3u);
        for (size_t i = 0; i < cells.size(); ++i)
          for (size_t j = i + 1; j < cells.size(); ++j)
            EXPECT_GT((cells[i] - cells[j]).length(), 1.0f)
                << "seed " << seed << ", stage " << stage << (load ? ", reloaded" : "")
                << ": two in the cell at " << cells[i].x << "," << cells[i].y;
        Vec2 player = playerPosition(session);
        EXPECT_NEAR(player.y, -2.0f, 0.01f) << "seed " << seed << ", stage " << stage;
      }
    }
}
