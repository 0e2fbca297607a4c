/*
 * Follows a stage from start to exit: labels and shared references at the start, the count of
 * soldiers one second in, the deaths that complete it, the stage-clear screen, the pause menu and
 * the way to the next scene. The tests set the mode, the stored values and the soldiers before
 * start(), because the controller reads them from there on. Much of it depends on exact frames,
 * since the count, the counter text and the screen's one-second delay follow one another.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/runtime/house_ads.h"
#include "game/blackmarket/black_market_manager.h"
#include "game/level/room_templates.h"
#include "game/stage/time_manager.h"
#include "tests/game/player/vitals_stage.h"
#include "tests/game/stage_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

// Frames of 0.02 s: the count happens in frame 50 (1 s), after that frame's counter text.
constexpr int kBeforeCount = 49;
constexpr int kAfterCount = 51;

// Sets the mode before start() is called; the plain StageFixture serves as the zombie stage.
struct DefusalStage : StageFixture {
  DefusalStage() { controller().gameMode = GameMode::DefusalMode; }
};

}  // namespace

TEST(StageLabel, ADefusalStageShowsTheStoredStagePlusOneAndSizesItsRooms) {
  struct Case {
    const char* name;
    std::optional<int32_t> stored;
    const char* label;
    int32_t rooms;
  };
  // Five rooms for each stage shown: a stored 3 is labelled stage 4 and gets 4 * 5 = 20 rooms.
  const Case cases[] = {
      {"nothing stored yet", std::nullopt, "Stage :1", 5},
      {"first stage stored", 0, "Stage :1", 5},
      {"second stage", 1, "Stage :2", 10},
      {"fourth stage", 3, "Stage :4", 20},
      // Not an empty "0/0" stage that clears at once and never advances.
      {"a stored negative stage reads as the first", -1, "Stage :1", 5},
  };
  for (const Case& c : cases) {
    DefusalStage s;
    // Left out when there is no value, so that the missing key itself is tested and not a stored
    // 0.
    if (c.stored) s.preferences.setInt("Stage", *c.stored);
    engine::Entity& holder = s.extra("rooms");
    holder.setTag("Rooms");
    engine::Ref<RoomTemplates> rooms = holder.add<RoomTemplates>();
    s.start();
    EXPECT_EQ(s.stageText.get()->text, c.label) << c.name;
    EXPECT_EQ(s.stage1Text.get()->text, c.label) << c.name;
    EXPECT_EQ(rooms.get()->NoofRooms, c.rooms) << c.name;
  }
}

TEST(StageLabel, AZombieStageLeavesLabelsRoomsAndCounterAlone) {
  StageFixture s;
  // A defusal stage would turn this 3 into \"Stage :4\"; here the texts must keep what they held
  // before the start.
  s.preferences.setInt("Stage", 3);
  engine::Ref<RoomTemplates> rooms = s.extra("rooms").add<RoomTemplates>();
  s.start();
  s.frames(kAfterCount);
  EXPECT_EQ(s.stageText.get()->text, "stage");
  EXPECT_EQ(s.enemysText.get()->text, "kills");
  EXPECT_EQ(rooms.get()->NoofRooms, 0);
}

TEST(StageController, PublishesTheStageReferencesAndHidesItsScreens) {
  StageFixture s;
  // Left over from an earlier stage.
  s.statics().diedenemies = 7;
  engine::Entity& market = s.extra("black market");
  engine::Ref<BlackMarketManager> manager = market.add<BlackMarketManager>();
  s.start();

  StageStatics& shared = s.statics();
  EXPECT_EQ(shared.instance, s.stage);
  EXPECT_EQ(shared.Player, s.player);
  EXPECT_EQ(shared.Camera, s.camera);
  EXPECT_EQ(shared.CamShake, s.shake);
  EXPECT_EQ(shared.blackMarket, manager);
  EXPECT_EQ(shared.diedenemies, 0);
  EXPECT_FALSE(s.shown(s.pauseMenu));
  EXPECT_FALSE(s.shown(s.stageClearCanvas));
  EXPECT_FALSE(s.shown(s.loadingCanvas));
  EXPECT_EQ(shared.PlayStoreID, "1234567");
  // The service is handed out by its general type; the cast reaches the game id, and the assertion
  // stops the test before a null pointer is used.
  auto* ads = dynamic_cast<engine::HouseAds*>(&s.scene.system<engine::Adverts>().service());
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->gameId(), "1234567");
}

TEST(StageController, WithoutAClassCanvasTheOneFromBeforeStaysPublished) {
  struct Case {
    const char* name;
    bool authored;
  };
  for (const Case c : {Case{"stage with a class choice", true}, Case{"stage without one", false}}) {
    StageFixture s;
    engine::EntityRef earlier = s.scene.create("earlier canvas").ref();
    s.statics().abiltycanvas = earlier;
    // The canvas exists in both cases, but it is published only when the controller refers to it:
    // being in the scene is not enough.
    engine::EntityRef own = s.extra("class canvas").ref();
    if (c.authored) s.controller().Abiltycanvas = own;
    s.start();
    EXPECT_EQ(s.statics().abiltycanvas, c.authored ? own : earlier) << c.name;
  }
}

TEST(StageController, WithoutABlackMarketNoneIsPublished) {
  StageFixture s;
  // Alive but not part of the stage: a manager on an inactive entity is not found.
  engine::Entity& stale = s.extra("stale market");
  stale.setActive(false);
  // Published by hand first, so an empty reference afterwards means that start() cleared it. The
  // class canvas differs: there the earlier one is kept.
  s.statics().blackMarket = stale.add<BlackMarketManager>();
  s.start();
  // The search that includes inactive entities still finds the manager, so the reference is empty
  // by choice and not because the manager is gone.
  ASSERT_TRUE(s.scene.findFirst<BlackMarketManager>(true));
  EXPECT_FALSE(s.statics().blackMarket);
}

TEST(EnemyCount, TheSoldiersActiveOneSecondInAreTheTotal) {
  DefusalStage s;
  for (int i = 0; i < 3; ++i) s.enemy({float(i), 5});
  // Inactive when the count is taken in frame 50, so it is left out of the total.
  engine::Entity& late = s.enemy({9, 9});
  late.setActive(false);
  engine::EntityRef lateSoldier = late.ref();
  s.start();
  s.frames(kBeforeCount);
  EXPECT_EQ(s.enemysText.get()->text, "0/1") << "a provisional total of one";
  // Two more frames: the count falls in the first, and the second writes its total to the text.
  s.frames(kAfterCount - kBeforeCount);
  EXPECT_EQ(s.enemysText.get()->text, "0/3");
  lateSoldier.get()->setActive(true);
  s.frames(100);
  EXPECT_EQ(s.enemysText.get()->text, "0/3") << "soldiers that appear later are not added";
}

TEST(StageClear, TheLastCountedDeathAdvancesTheStageOnceAndTheScreenOpensASecondLater) {
  DefusalStage s;
  s.preferences.setInt("Stage", 2);
  engine::EntityRef a = s.enemy().ref(), b = s.enemy().ref(), c = s.enemy().ref();
  s.start();
  s.frames(kAfterCount);  // counted: 3
  s.killEnemy(a);
  s.killEnemy(b);
  // The text is written once a frame, so it needs this frame to show the two deaths; the stored
  // stage below needs none.
  s.frames(1);
  EXPECT_EQ(s.enemysText.get()->text, "2/3");
  EXPECT_EQ(s.stored("Stage"), 2);

  s.killEnemy(c);
  EXPECT_EQ(s.stored("Stage"), 3) << "at the moment of the death that completes the count";
  s.frames(50);  // the frame after the death starts the opening; one second later it shows
  EXPECT_FALSE(s.shown(s.stageClearCanvas));
  s.frames(1);
  EXPECT_TRUE(s.shown(s.stageClearCanvas));
  EXPECT_EQ(s.enemysText.get()->text, "3/3");

  // A soldier beyond the count: the equality no longer holds, so nothing advances again.
  engine::Entity& straggler = s.scene.create("straggler");
  straggler.add<Enemy>();
  s.scene.commit(straggler);
  s.killEnemy(straggler.ref());
  s.frames(100);
  EXPECT_EQ(s.stored("Stage"), 3);
  // The counter is not capped at the total.
  EXPECT_EQ(s.enemysText.get()->text, "4/3");
}

TEST(StageClear, TheLastCountedDeathSlowsTimeInADefusalStageOnly) {
  for (GameMode mode : {GameMode::DefusalMode, GameMode::ZombieMode}) {
    StageFixture s;
    s.controller().gameMode = mode;
    // The slow motion belongs to this component, so it is present in both modes to make the mode
    // the sole difference.
    s.extra("time").add<TimeManager>();
    engine::EntityRef a = s.enemy().ref(), b = s.enemy().ref();
    s.start();
    s.frames(kAfterCount);
    s.killEnemy(a);
    // One death of two must not slow anything yet.
    EXPECT_EQ(s.scene.clock().timeScale(), 1.0f);
    s.killEnemy(b);
    const bool defusal = mode == GameMode::DefusalMode;
    EXPECT_EQ(s.scene.clock().timeScale(), defusal ? TimeManager::kSlowTimeScale : 1.0f);
    // A tenth of a scaled second: a hundred frames at the slow step.
    s.frames(100);
    EXPECT_EQ(s.scene.clock().timeScale(), 1.0f);
  }
}

// Before the count the total is a provisional 1, so a first death would already match it. Such a
// death must neither advance the stage nor be lost: the real total is the one fallen plus the two
// standing, 3.
TEST(StageClear, ADeathBeforeTheCountIsPartOfItAndClearsNothingOnItsOwn) {
  DefusalStage s;
  engine::EntityRef first = s.enemy().ref();
  s.enemy();
  s.enemy();
  s.start();
  s.frames(10);
  s.killEnemy(first);
  EXPECT_EQ(s.stored("Stage"), 0) << "not against the provisional total";
  s.frames(kAfterCount);
  EXPECT_FALSE(s.shown(s.stageClearCanvas)) << "two soldiers still stand";
  EXPECT_EQ(s.enemysText.get()->text, "1/3") << "the fallen one is part of the count";

  // Takes whichever soldier is still found by its tag, as the test kept no reference to these two.
  s.killEnemy(s.scene.findWithTag("Enemy"));
  s.frames(1);
  EXPECT_EQ(s.stored("Stage"), 0);
  s.killEnemy(s.scene.findWithTag("Enemy"));
  EXPECT_EQ(s.stored("Stage"), 1) << "once, at the death that completes the real count";
  // The opening starts in the first of these frames and shows the screen in the 51st, so 52 is
  // enough.
  s.frames(52);
  EXPECT_TRUE(s.shown(s.stageClearCanvas));
  EXPECT_EQ(s.enemysText.get()->text, "3/3");
  EXPECT_EQ(s.stored("Stage"), 1);
}

// With no death left to complete the total, the count itself has to notice that 2 of 2 have fallen
// and do what the last death would have done.
TEST(StageClear, WhenEverySoldierFellBeforeTheCountTheCountClearsTheStageOnce) {
  DefusalStage s;
  engine::EntityRef a = s.enemy().ref(), b = s.enemy().ref();
  s.start();
  s.frames(10);
  s.killEnemy(a);
  s.killEnemy(b);
  EXPECT_EQ(s.stored("Stage"), 0);
  s.frames(kAfterCount);
  EXPECT_EQ(s.enemysText.get()->text, "2/2");
  EXPECT_EQ(s.stored("Stage"), 1);
  // Long enough for the screen to open, and for a second advance to show if the clearing were
  // repeated.
  s.frames(60);
  EXPECT_TRUE(s.shown(s.stageClearCanvas));
  EXPECT_EQ(s.stored("Stage"), 1);
}

TEST(StageClear, NoSoldiersAtTheCountClearsTheStageWithoutAdvancingIt) {
  DefusalStage s;
  s.start();
  s.frames(kAfterCount);
  EXPECT_EQ(s.enemysText.get()->text, "0/0");
  s.frames(49);  // 100 frames in: the opening started in frame 51
  EXPECT_FALSE(s.shown(s.stageClearCanvas));
  s.frames(1);
  EXPECT_TRUE(s.shown(s.stageClearCanvas));
  EXPECT_EQ(s.stored("Stage"), 0);
  // The stored number reads as 0 with or without a key, so this is what shows that nothing was
  // written.
  EXPECT_FALSE(s.preferences.hasKey("Stage"));
}

TEST(StageClear, AZombieStageAdvancesTheStageButNeverOpensTheScreen) {
  StageFixture s;
  engine::EntityRef soldier = s.enemy().ref();
  s.start();
  s.frames(kAfterCount);
  s.killEnemy(soldier);
  EXPECT_EQ(s.stored("Stage"), 1);
  // Four seconds, well past the one-second delay after which a defusal stage would show the
  // screen.
  s.frames(200);
  EXPECT_FALSE(s.shown(s.stageClearCanvas));
}

TEST(StageClear, WithoutAStageClearScreenTheStageStillAdvances) {
  DefusalStage s;
  // An empty reference must do no more than leave out the screen; the frames below run past the
  // moment at which it would have opened.
  s.controller().StageClearCanvas = {};
  engine::EntityRef soldier = s.enemy().ref();
  s.start();
  s.frames(kAfterCount);
  s.killEnemy(soldier);
  s.frames(100);
  EXPECT_EQ(s.stored("Stage"), 1);
  EXPECT_EQ(s.enemysText.get()->text, "1/1");
}

TEST(Pause, TheMenuStopsGameTimeAndResumingRestartsIt) {
  StageFixture s;
  s.start();
  s.frames(5);
  auto* click = s.manager.get()->get<engine::AudioSource>();
  // Silent before the button is used, so the sound below comes from opening the menu.
  EXPECT_FALSE(click->isPlaying());

  s.controller().OpenPauseMenu();
  EXPECT_TRUE(s.shown(s.pauseMenu));
  EXPECT_TRUE(click->isPlaying()) << "every button plays the click";
  float pausedAt = s.scene.clock().gameTime();
  // A whole second of frames adds nothing to game time while the time scale is 0.
  s.frames(50);
  EXPECT_EQ(s.scene.clock().gameTime(), pausedAt);

  s.controller().ClosePauseMenu();
  EXPECT_FALSE(s.shown(s.pauseMenu));
  s.frames(5);
  // Time goes on from where it stopped: five frames add 0.1 s, with no catching up for the pause.
  EXPECT_NEAR(s.scene.clock().gameTime(), pausedAt + 5 * kStep, 1e-4f);
}

TEST(Pause, ThePauseActionOpensAndClosesTheSameMenu) {
  StageFixture s;
  s.start();
  s.frames(1);
  s.scene.input().press(engine::Action::Pause);
  s.frames(1);
  EXPECT_TRUE(s.shown(s.pauseMenu));
  EXPECT_EQ(s.scene.clock().timeScale(), 0);
  s.frames(3);
  EXPECT_TRUE(s.shown(s.pauseMenu)) << "a press acts once, not every frame it is remembered";
  // This press arrives while the time scale is 0, so the pause action must be handled even when
  // game time stands still.
  s.scene.input().press(engine::Action::Pause);
  s.frames(1);
  EXPECT_FALSE(s.shown(s.pauseMenu));
  EXPECT_EQ(s.scene.clock().timeScale(), 1);
}

TEST(Pause, ThePauseKeyOpensNothingOnceTheSoldierHasFallenOrTheStageIsCleared) {
  struct Case {
    const char* name;
    GameMode mode;
    // Plain function pointers, so the lambdas below cannot capture. An ASSERT that fails inside
    // one leaves just the lambda, and the presses are still tried.
    void (*endTheFight)(VitalsStage&);
  };
  const Case cases[] = {
      {"the soldier falling", GameMode::ZombieMode,
       [](VitalsStage& s) {
         // Exactly the health VitalsStage gives the soldier, so one hit is fatal.
         s.mover().TakeDamage(100);
         s.frames(1);
       }},
      {"the death screen", GameMode::DefusalMode,
       [](VitalsStage& s) {
         s.mover().TakeDamage(100);
         s.frames(110);
         ASSERT_TRUE(s.shown(s.endScreen));
       }},
      {"the stage-clear screen", GameMode::DefusalMode,
       [](VitalsStage& s) {
         s.killEnemy(s.scene.findWithTag("Enemy"));
         s.frames(60);
         ASSERT_TRUE(s.shown(s.stageClearCanvas));
       }},
  };
  for (const Case& c : cases) {
    VitalsStage s;
    s.controller().gameMode = c.mode;
    // The one soldier of the stage, so killing it completes the count; in the other cases it stays
    // alive and the stage uncleared.
    s.enemy({30, 30});
    s.start();
    s.frames(kAfterCount);
    c.endTheFight(s);
    // Pressed twice because the action toggles: neither the first press nor the second may open
    // the menu or stop time.
    for (int press = 0; press < 2; ++press) {
      s.scene.input().press(engine::Action::Pause);
      s.frames(1);
      EXPECT_FALSE(s.shown(s.pauseMenu)) << c.name << ", press " << press;
      EXPECT_EQ(s.scene.clock().timeScale(), 1) << c.name << ", press " << press;
    }
  }
}

TEST(LeavingTheStage, FromThePauseMenuTheNextSceneLoadsAtNormalSpeedAfterTheAdvertGate) {
  struct Case {
    const char* name;
    bool toMainMenu;
    int32_t adPreference;
    const char* marker;
    int advertsShown;
  };
  const Case cases[] = {
      {"back to the main menu", true, 0, "menu marker", 1},
      {"back to the main menu, adverts off", true, 1, "menu marker", 0},
      {"next stage", false, 0, "next stage marker", 1},
      {"next stage, adverts off", false, 1, "next stage marker", 0},
  };
  for (const Case& c : cases) {
    StageFixture s;
    // A preference of 0 is not stored, so those cases run with no advert key at all.
    if (c.adPreference) s.preferences.setInt("Ad", c.adPreference);
    s.start();
    s.frames(2);
    s.controller().OpenPauseMenu();
    s.frames(2);
    auto* click = s.manager.get()->get<engine::AudioSource>();
    // Opening the menu has already played the click; stopping it makes sure the sound checked
    // below comes from the button that leaves.
    click->stop();
    if (c.toMainMenu) {
      s.controller().BacKtoMainMenu();
    } else {
      s.controller().LoadLevel(2);
    }
    // Read before another frame runs: leaving must itself undo the time scale of 0 that the pause
    // menu set.
    EXPECT_EQ(s.scene.clock().timeScale(), 1) << c.name;
    EXPECT_TRUE(click->isPlaying()) << c.name;
    auto* ads = dynamic_cast<engine::HouseAds*>(&s.scene.system<engine::Adverts>().service());
    // The advert is shown, or skipped, within the call that leaves and not later during loading.
    EXPECT_EQ(ads->shownCount(), c.advertsShown) << c.name;
    // Through the loading screen: a second, the build, then its least time of Loadingtime seconds.
    for (int i = 0; i < 600 && s.entitiesNamed(c.marker) == 0; ++i) s.frames(1);
    EXPECT_EQ(s.entitiesNamed(c.marker), 1) << c.name;
    // The main menu is scene 0; the other cases asked for scene 2.
    EXPECT_EQ(s.scene.system<engine::SceneLoader>().currentIndex(), c.toMainMenu ? 0 : 2) << c.name;
    // The reference turns empty once its entity is destroyed, so the old stage has been cleared
    // away and not just covered by the new scene.
    EXPECT_FALSE(s.manager) << c.name << ": the stage is gone";
  }
}
