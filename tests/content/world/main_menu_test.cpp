// The main menu as a player meets it: the maker's tag, the intro, the main screen and its panels, and the
// loading screen that every way between scenes goes through.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "content/bot/menu_bot.h"
#include "content/menu/loading_screen.h"
#include "content/scenes/scene_list.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/persist/preferences.h"
#include "engine/runtime/headless_run.h"
#include "engine/runtime/house_ads.h"
#include "engine/runtime/platform_requests.h"
#include "engine/runtime/report.h"
#include "engine/runtime/scene_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/visible_texts.h"
#include "game/menu/music_handler.h"
#include "game/menu/play_manager.h"
#include "game/menu/settings_slider.h"
#include "game/menu/volume.h"
#include "game/player/player_movement.h"
#include "game/services/preference_access.h"
#include "game/stage/game_manage.h"
#include "game/stage/stage_statics.h"
#include "tests/content/world/session_fixture.h"

using namespace engine;
using testing_support::shows;
using testing_support::tap;

namespace {

// Every wait here is counted in these ticks: `4 * 60` of them are four simulated seconds and 30
// are half a second. The bounds that loops and checks use rest on this length.
constexpr float kFrame = 1 / 60.0f;

// Reads the screen's name out of a freshly built report, the same one the tests check. A stage has
// no such field, so the string test fails and the result is empty, which callers take as "no menu
// here".
std::string menuShown(content::GameSession& session) {
  auto report = session.report().build(session.scene(), 0, 0, 0);
  return report["menu"].is_string() ? report["menu"].get<std::string>() : "";
}

// A null in the report's music field means nothing is playing and comes back as an empty string,
// so a test for silence compares with "".
std::string musicPlaying(content::GameSession& session) {
  auto report = session.report().build(session.scene(), 0, 0, 0);
  return report["music"].is_null() ? "" : report["music"].get<std::string>();
}

// A defusal stage with its pause menu open and the settings opened from the pause menu's gear.
Scene& openPauseMenuSettings(content::GameSession& session) {
  // The order matters: the stage needs a tick to run before it can be paused, and the press is
  // only handled in the tick after it. By then the pause menu is up and its Settings button can be
  // tapped. The scene returned belongs to the session and must not outlive it.
  session.start(content::kDefusalScene);
  Scene& scene = session.scene();
  scene.tick(kFrame);
  scene.input().press(Action::Pause);
  scene.tick(kFrame);
  tap(scene, "Settings");
  return scene;
}

// Holds only while the title runs. The manager is looked up anew on each call, so a test can go on
// using this after a load has rebuilt the menu, where a kept reference would not do.
game::PlayManager& menu(content::GameSession& session) {
  auto* manager = session.scene().findFirst<game::PlayManager>();
  EXPECT_TRUE(manager);
  return *manager;
}

// Ticks until scene `index` runs; the seconds it took.
float untilScene(content::GameSession& session, int index, float most = 12) {
  // The wait is in simulated time and gives up after `most` seconds without failing, so callers
  // must check the result or the scene themselves. The calls that pass -1 name no scene and so use
  // it as a plain wait of `most` seconds.
  float waited = 0;
  while (session.loader().currentIndex() != index && waited < most) {
    session.scene().tick(kFrame);
    waited += kFrame;
  }
  return waited;
}

// From the tag or the intro to the main screen, taking the first run's welcome kit on the way.
void toMainScreen(content::GameSession& session) {
  // The screen is read again on each round because the way differs: claiming the kit can land on
  // the main screen at once, while a later menu of the run has only the intro to pass. Four rounds
  // bound the loop; if they are not enough it ends silently and the test's next check fails.
  for (int i = 0; i < 4 && menuShown(session) != "main"; ++i)
    tap(session.scene(), menuShown(session) == "welcome" ? "Claim" : "Tap To Start");
}

}  // namespace

TEST(MainMenu, TheTagShowsOnTheFirstMenuOfARunOnly) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kMainMenuScene);
  session.scene().tick(kFrame);
  EXPECT_EQ(menuShown(session), "tag");
  EXPECT_EQ(menu(session).gameOpened(), 1);
  // It holds a moment, then the intro waits for the tap.
  for (int i = 0; i < 4 * 60; ++i) session.scene().tick(kFrame);
  // The 240 ticks before this are four seconds, enough to outlast the tag.
  EXPECT_EQ(menuShown(session), "welcome") << "a first run: the store greets the player with his kit";
  tap(session.scene(), "Claim");
  EXPECT_EQ(menuShown(session), "main") << "the claim was the first tap: it passes the intro as well";
  EXPECT_FALSE(shows(session.scene(), "TAP TO START"));

  // The session goes on, so this is the second menu of the same run, with the kit already claimed:
  // neither the tag nor the welcome may come back.
  session.loader().loadNow(content::kMainMenuScene);
  session.scene().tick(kFrame);
  EXPECT_EQ(menuShown(session), "intro") << "the second menu of the run starts on the intro";
  EXPECT_FALSE(shows(session.scene(), "NIGHTWATCH GAMES"));
}

// A new player claims his kit and goes for the store: his first tap on STORE opens it. Over the intro, the
// claim is his first tap on the title too; were the intro left up, its tap-anywhere would take the tap on
// STORE and only show the main screen with the focus on STORE.
TEST(MainMenu, TheFirstTapOnAButtonAfterTheWelcomeActsOnIt) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kMainMenuScene);
  // The same 241 ticks as in the test above, one to begin and four seconds to outlast the tag. The
  // assert below stops the test if the welcome is not up, since the two taps would then prove
  // nothing.
  for (int i = 0; i < 4 * 60 + 1; ++i) session.scene().tick(kFrame);
  ASSERT_EQ(menuShown(session), "welcome");
  tap(session.scene(), "Claim");
  tap(session.scene(), "Store");
  EXPECT_EQ(menuShown(session), "store");
}

// The report names the menu screen on the title only; a stage has none, and its report leaves the field out
// rather than writing null.
TEST(MainMenu, OnlyTheTitlesReportNamesAMenuScreen) {
  struct Case {
    int scene;
    bool hasMenu;
  };
  for (const Case& c : {Case{content::kMainMenuScene, true}, Case{content::kZombieScene, false},
                        Case{content::kDefusalScene, false}}) {
    SCOPED_TRACE(c.scene);
    content::GameSession session(testing_support::sessionOptions());
    session.start(c.scene);
    session.scene().tick(kFrame);
    auto report = session.report().build(session.scene(), c.scene, 1, 1);
    // Asks the report itself rather than going through menuShown(), which gives an empty string
    // for a missing field and for a null one alike and so could not tell them apart.
    EXPECT_EQ(report.contains("menu"), c.hasMenu);
    if (c.hasMenu) {
      // Only one tick has run, so the title is still on the tag.
      EXPECT_EQ(report["menu"], "tag");
    }
  }
}

TEST(MainMenu, TheStageLabelCountsFromOneAndChangesOnlyWhenTheMenuIsMade) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kMainMenuScene);
  toMainScreen(session);
  EXPECT_TRUE(shows(session.scene(), "Stage :1")) << "no stored stage: the first";
  // Two clears take the stored stage from the first to the third, yet the label on screen must
  // stay at 1. Only the menu built by the next load shows 3.
  menu(session).StageClear();
  menu(session).StageClear();
  session.scene().tick(kFrame);
  EXPECT_TRUE(shows(session.scene(), "Stage :1")) << "the label is made with the menu";
  session.loader().loadNow(content::kMainMenuScene);
  toMainScreen(session);
  EXPECT_TRUE(shows(session.scene(), "Stage :3"));
  menu(session).StageReset();
  // The first stage is kept as the absence of the key, the same state a new player starts in, so
  // the reset must remove it rather than store a value.
  EXPECT_FALSE(session.preferences().hasKey("Stage")) << "back to the first stage: the key is gone";
  session.loader().loadNow(content::kMainMenuScene);
  toMainScreen(session);
  EXPECT_TRUE(shows(session.scene(), "Stage :1"));
}

TEST(MainMenu, TheCoinCounterShowsTheStoredBalance) {
  content::GameSession session(testing_support::sessionOptions());
  // Stored before the session starts, so that the first menu built already finds the balance.
  session.preferences().setInt("Coins", 1234);
  session.start(content::kMainMenuScene);
  toMainScreen(session);
  EXPECT_TRUE(shows(session.scene(), "1234"));
}

TEST(MainMenu, EachButtonOpensItsScreenAndClosingTheHiddenChooserIsSilent) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kMainMenuScene);
  toMainScreen(session);
  Scene& scene = session.scene();
  struct Step {
    const char* button;
    const char* screen;
  };
  // Each step starts on the screen the one before it left, so the order cannot be shuffled. The
  // last one goes back to the main screen, which leaves the chooser hidden for the check on the
  // click below.
  for (Step step : {Step{"Store", "store"}, Step{"Exit Store", "main"}, Step{"Settings", "settings"},
                    Step{"Close Settings", "main"}, Step{"Play", "modes"}, Step{"Back", "main"}}) {
    tap(scene, step.button);
    EXPECT_EQ(menuShown(session), step.screen) << step.button;
  }
  auto* click = menu(session).entity().get<AudioSource>();
  // A second for the last button's click to ring out. Were it still sounding, the silent close
  // below could not be told from a noisy one.
  for (int i = 0; i < 60; ++i) scene.tick(kFrame);
  ASSERT_FALSE(click->isPlaying());
  menu(session).CloseGameMode();
  EXPECT_FALSE(click->isPlaying()) << "the chooser was hidden: no click";
  menu(session).OpenGameMode();
  // Cuts off any click from opening the chooser, so that a sound after the close can only come
  // from the close.
  click->stop();
  menu(session).CloseGameMode();
  EXPECT_TRUE(click->isPlaying());

  tap(scene, "Website");
  ASSERT_EQ(scene.system<PlatformRequests>().openedUrls().size(), 1u);
  // rfind() from position 0 can match at the very start only, so a result of 0 means that the
  // address begins with the scheme.
  EXPECT_EQ(scene.system<PlatformRequests>().openedUrls()[0].rfind("https://", 0), 0u);
  tap(scene, "Quit");
  // The request is only recorded, which is why the test can look at it after the tap.
  EXPECT_TRUE(scene.system<PlatformRequests>().quitRequested());
}

TEST(MainMenu, ALoadReadyAtOnceStillKeepsTheLoadingScreenUpForItsLeastTime) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kMainMenuScene);
  toMainScreen(session);
  tap(session.scene(), "Play");
  menu(session).LoadLevel(content::kDefusalScene);
  session.scene().tick(kFrame);
  EXPECT_EQ(menuShown(session), "loading");
  EXPECT_TRUE(session.scene().clock().held()) << "nothing runs behind the loading screen";
  EXPECT_FALSE(shows(session.scene(), "CHOOSE YOUR FIGHT")) << "the chooser gives way to the loading screen";
  float waited = untilScene(session, content::kDefusalScene);
  // A second before the load, a few frames to build, then Loadingtime (5) seconds.
  EXPECT_GE(waited, 6.0f);
  // The 0.3 seconds over the six are 18 ticks of room for building the scene. The tick taken
  // before the wait is not in the count.
  EXPECT_LT(waited, 6.3f);
  EXPECT_FALSE(session.scene().clock().held()) << "the stage starts with its time running";
}

// Each load writes the tip of the scene it leads to, whichever screen it starts from: the menu's cards and a
// stage's way back to the menu.
TEST(MainMenu, TheLoadingScreensTipFitsTheSceneBeingLoaded) {
  const std::vector<game::Loading::SceneTip> tips = content::loadingTips();
  // Gives an empty string for a scene without a tip, so each scene's tip is asserted to be there
  // before the test looks for it on the screen.
  auto tipOf = [&](int scene) {
    for (const auto& tip : tips)
      if (tip.scene == scene) return tip.text;
    return std::string();
  };
  ASSERT_FALSE(tipOf(content::kZombieScene).empty());
  EXPECT_EQ(tipOf(content::kZombieScene).find("guard"), std::string::npos)
      << "there are no guards among zombies";
  // If the two stages shared a tip, the check below that no other scene's tip shows would fail for
  // a correct screen.
  EXPECT_NE(tipOf(content::kZombieScene), tipOf(content::kDefusalScene));
  struct Case {
    const char* name;
    int from;
    const char* card;  // on the menu's chooser; null: the stage leaves for the menu
    int to;
  };
  const Case cases[] = {
      {"the menu's zombie card", content::kMainMenuScene, "Zombie Mode", content::kZombieScene},
      {"the menu's defusal card", content::kMainMenuScene, "Defusal Mode", content::kDefusalScene},
      {"a stage's way back to the menu", content::kDefusalScene, nullptr, content::kMainMenuScene},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    content::GameSession session(testing_support::sessionOptions());
    session.start(c.from);
    Scene& scene = session.scene();
    if (c.card) {
      toMainScreen(session);
      tap(scene, "Play");
      tap(scene, c.card);
    } else {
      // A stage has no card to tap, so the load is asked of its manager directly, after one tick
      // for the stage to get going.
      scene.tick(kFrame);
      scene.findFirst<game::GameManage>()->LoadLevel(c.to);
      scene.tick(kFrame);
    }
    // Half a second is well inside the least time the loading screen stays up, so the tip is read
    // while it still shows.
    for (int i = 0; i < 30; ++i) scene.tick(kFrame);
    ASSERT_FALSE(tipOf(c.to).empty());
    EXPECT_TRUE(shows(scene, tipOf(c.to)));
    for (const auto& other : tips) {
      if (other.scene == c.to) continue;
      EXPECT_FALSE(shows(scene, other.text)) << other.text;
    }
  }
}

TEST(MainMenu, PausingBehindTheLoadingScreenCannotFreezeTheNextScene) {
  content::GameSession session(testing_support::sessionOptions());
  // Switches the interstitial adverts off, so that none comes between the load and the checks on
  // the clock.
  session.preferences().setInt("Ad", 1);
  session.start(content::kDefusalScene);
  Scene& scene = session.scene();
  scene.tick(kFrame);
  scene.findFirst<game::GameManage>()->LoadLevel(content::kDefusalScene);
  for (int i = 0; i < 30; ++i) scene.tick(kFrame);
  // The press comes half a second into the load, with the loading screen up. Were it taken as a
  // pause, the time scale would drop to 0 and the stage built next could start frozen.
  scene.input().press(Action::Pause);
  scene.tick(kFrame);
  EXPECT_EQ(scene.clock().timeScale(), 1.0f);
  // The stage loads itself again, so its index is the same before and after, and a wait for that
  // index would return at once. Eight plain seconds outlast the six or so that a load takes.
  untilScene(session, -1, 8);
  EXPECT_EQ(scene.clock().timeScale(), 1.0f) << "the next stage runs";
  EXPECT_FALSE(scene.clock().held());
}

namespace {

// Every row's slider is the same type, so the name of the parent entity is what tells them apart;
// each slider must therefore sit directly under its row. If no row matches, the test is marked as
// failed and the first slider is returned only because a reference has to be.
game::SettingsSlider& sliderOfRow(Scene& scene, const std::string& row) {
  for (game::SettingsSlider* s : scene.findAll<game::SettingsSlider>())
    if (s->entity().transform().parent()->name() == row) return *s;
  ADD_FAILURE() << "no slider in the row " << row;
  return *scene.findAll<game::SettingsSlider>().front();
}

}  // namespace

TEST(SettingsPanel, ThePadsLeftAndRightMoveASelectedSliderAsADragWould) {
  content::GameSession session(testing_support::sessionOptions());
  Scene& scene = openPauseMenuSettings(session);
  ASSERT_TRUE(shows(scene, "SETTINGS"));
  auto& mixer = scene.system<AudioMixer>();
  game::SettingsSlider& music = sliderOfRow(scene, "Music");
  auto* focus = music.entity().get<Button>();
  ASSERT_TRUE(focus) << "the slider takes the pad's focus like a button";
  struct Case {
    const char* name;
    float start;
    Action press;
    float expected;
  };
  // A step is 0.05 on this slider's range of 0 to 1, so 0.5 goes to 0.55 or 0.45, and a step past
  // either end leaves the value at that end.
  for (Case c : {Case{"left at 0 stays 0", 0, Action::NavigateLeft, 0},
                 Case{"right at the top stays at the top", 1, Action::NavigateRight, 1},
                 Case{"right is one step up", 0.5f, Action::NavigateRight, 0.55f},
                 Case{"left is one step down", 0.5f, Action::NavigateLeft, 0.45f}}) {
    // The kept volume, the mixer and the slider all start from the same value, so nothing left
    // over from the case before can pass for the effect of this press.
    game::setMusicVolume(scene, &mixer, c.start);  // as if dragged there before
    music.setValue(c.start);
    scene.system<UiSystem>().setSelected(Ref<Button>(*focus));
    scene.input().press(c.press);
    scene.tick(kFrame);
    EXPECT_NEAR(music.value(), c.expected, 1e-4f) << c.name;
    EXPECT_NEAR(game::keptMusicVolume(scene), c.expected, 1e-4f) << c.name;
    float db = 1;
    ASSERT_TRUE(mixer.getFloat(game::kMusicVolumeParameter, db));
    EXPECT_NEAR(db, game::sliderToDecibels(c.expected), 1e-3f) << c.name;
    // Left and right also move the focus between buttons, so a press that changes the value must
    // not carry the focus off the slider as well.
    EXPECT_EQ(scene.system<UiSystem>().selected().get(), focus)
        << c.name << ": the focus stays on the slider";
  }
  // Up and down still go from row to row.
  scene.input().press(Action::NavigateDown);
  scene.tick(kFrame);
  EXPECT_EQ(scene.system<UiSystem>().selected().get(), sliderOfRow(scene, "Effects").entity().get<Button>());

  // A range slider stores what its drag would: a step is a twentieth of its range.
  game::SettingsSlider& size = sliderOfRow(scene, "Stick Size");
  // Nothing has been stored yet, so this is the value a new player gets, and the step below is
  // counted from it.
  ASSERT_EQ(game::kStoredStickSize.read(scene), 100);
  scene.system<UiSystem>().setSelected(Ref<Button>(*size.entity().get<Button>()));
  scene.input().press(Action::NavigateRight);
  scene.tick(kFrame);
  // One step is 4 here, a twentieth of a range that spans 80, so 100 becomes 104.
  EXPECT_EQ(game::kStoredStickSize.read(scene), 104);
}

TEST(SettingsPanel, TheKeysReachTheMainMenusSettingsAfterTheFirstRunsWelcome) {
  // The first run's welcome had a canvas of its own over the menus; left switched on once claimed, it kept
  // the keys and the pad to itself, so the main menu's settings could not be reached without a pointer.
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kMainMenuScene);
  toMainScreen(session);
  Scene& scene = session.scene();
  tap(scene, "Settings");
  ASSERT_EQ(menuShown(session), "settings");
  scene.input().press(Action::NavigateDown);
  scene.tick(kFrame);
  Button* selected = scene.system<UiSystem>().selected().get();
  ASSERT_TRUE(selected) << "a key press selects a control of the open settings";
  // Climbs to the topmost entity above the selected control, whose name tells which menu got the
  // key. A control of another canvas would end at another root.
  const Entity* root = &selected->entity();
  while (root->transform().parentEntity()) root = root->transform().parentEntity();
  EXPECT_EQ(root->name(), "Settings Menu");
}

TEST(MainMenu, EscapeStepsBackFromThePauseMenusSettingsToThePauseMenu) {
  content::GameSession session(testing_support::sessionOptions());
  Scene& scene = openPauseMenuSettings(session);
  EXPECT_TRUE(shows(scene, "SETTINGS"));
  // The same action steps back one level at a time: the first press closes the settings and leaves
  // the pause on, the second ends the pause. Input has to be handled while the time scale is 0 for
  // this to work.
  scene.input().press(Action::Pause);
  scene.tick(kFrame);
  EXPECT_FALSE(shows(scene, "SETTINGS"));
  EXPECT_TRUE(shows(scene, "PAUSED"));
  EXPECT_EQ(scene.clock().timeScale(), 0.0f) << "still paused";
  scene.input().press(Action::Pause);
  scene.tick(kFrame);
  EXPECT_EQ(scene.clock().timeScale(), 1.0f);
}

TEST(MainMenu, MusicRunsOnFromStageToStageAndTheMenuEndsIt) {
  content::GameSession session(testing_support::sessionOptions());
  session.preferences().setInt("Ad", 1);  // no advert over the menu's intro
  session.start(content::kDefusalScene);
  session.scene().tick(kFrame);
  EXPECT_EQ(musicPlaying(session), "music_zombie") << "the playlist's first track";
  // The reference turns false once its entity is destroyed, so asserting it again after the load
  // proves that this very entity lived through it.
  EntityRef music = session.scene().findWithTag("Audio");
  ASSERT_TRUE(music);
  auto* source = music->get<AudioSource>();
  session.scene().findFirst<game::GameManage>()->LoadLevel(content::kDefusalScene);
  untilScene(session, -1, 0.5f);
  float before = source->time();
  // The stage's index does not change over this load, so the loop waits for the new stage's
  // manager to have counted instead, for eight seconds at most. The manager is looked up on each
  // round because the load replaces it.
  for (int i = 0; i < 60 * 8 && !session.scene().findFirst<game::GameManage>()->counted(); ++i)
    session.scene().tick(kFrame);
  // The stage was built anew around the same music, which never started again.
  ASSERT_TRUE(music);
  // The new stage must not leave a second handler beside the one that was carried over, or two
  // tracks could play at once.
  EXPECT_EQ(session.scene().findAll<game::MusicHandler>().size(), 1u);
  EXPECT_GT(source->time(), before);

  session.scene().findFirst<game::GameManage>()->BacKtoMainMenu();
  untilScene(session, content::kMainMenuScene);
  session.scene().tick(kFrame);
  EXPECT_FALSE(session.scene().findWithTag("Audio", true)) << "the main menu ends the stages' music";
  // The title stays silent on its intro; its music waits for the tap that toMainScreen() gives
  // next.
  EXPECT_EQ(musicPlaying(session), "");
  toMainScreen(session);
  EXPECT_EQ(musicPlaying(session), "music_menu") << "the intro's tap starts the menu's own";
}

TEST(MainMenu, TheRewardPaysTheStagesCoinsTwiceMoreEvenWithInterstitialsOff) {
  // Both settings run through the same steps and must end in the same sums: "Ad" at 1 stops the
  // interstitials, not an advert the player asks for.
  for (int32_t adsOff : {0, 1}) {
    content::GameSession session(testing_support::sessionOptions());
    session.preferences().setInt("Ad", adsOff);
    session.start(content::kDefusalScene);
    Scene& scene = session.scene();
    scene.tick(kFrame);
    auto* player = scene.findFirst<game::PlayerMovement>();
    player->Addamount(40, 0);
    // The coins reach the stored balance as they are earned, so the reward below comes on top of
    // these 40: twice 40 more makes 120.
    EXPECT_EQ(session.preferences().getInt("Coins"), 40);
    // Shot dead: the end screen's button pays on the stage's count, the soldier's entity gone.
    scene.destroy(player->self());
    scene.tick(kFrame);
    scene.findFirst<game::GameManage>()->GetReward();
    EXPECT_EQ(session.preferences().getInt("Coins"), 120) << adsOff;
    auto* ads = dynamic_cast<HouseAds*>(&scene.system<Adverts>().service());
    EXPECT_EQ(ads->shownCount(), 1) << "the rewarded advert shows whatever \"Ad\" says";
    // A second press while it shows pays nothing more.
    scene.findFirst<game::GameManage>()->GetReward();
    // Paying again would make it 200.
    EXPECT_EQ(session.preferences().getInt("Coins"), 120);
    // No call here asks for the title: the reward itself leads back to it, and the wait only gives
    // that time to happen.
    untilScene(session, content::kMainMenuScene);
    EXPECT_EQ(session.loader().currentIndex(), content::kMainMenuScene);
  }
}

TEST(MainMenu, TheVolumesAreKeptAcrossRuns) {
  std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "hardpoint-menu-volumes";
  // Files left by an earlier run that broke off would otherwise be read as this run's preferences.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    // The block ends the first session before the second opens the same directory, so the volumes
    // can reach it through the files alone.
    auto options = testing_support::sessionOptions();
    options.dataDir = dir;
    content::GameSession session(options);
    session.start(content::kMainMenuScene);
    menu(session).SetMusicVolume(0.5f);
    menu(session).SetSfxVolume(0.1f);
    session.preferences().flush();
  }
  auto options = testing_support::sessionOptions();
  options.dataDir = dir;
  content::GameSession session(options);
  // Starts on a stage, not on the menu where the volumes were set, so they have to be put on the
  // mixer without the menu being opened.
  session.start(content::kZombieScene);
  float music = 0, sfx = 0;
  ASSERT_TRUE(session.scene().system<AudioMixer>().getFloat("MusicHandler", music));
  ASSERT_TRUE(session.scene().system<AudioMixer>().getFloat("SfxHandler", sfx));
  // The mixer holds decibels, 20 times the base-ten logarithm of the slider: 0.5 gives about -6.02
  // and 0.1 gives -20.
  EXPECT_NEAR(music, -6.02f, 0.01f);
  EXPECT_NEAR(sfx, -20, 0.01f);
  std::filesystem::remove_all(dir);
}

TEST(MainMenu, TheBotWalksFromTheTagThroughTheIntroIntoAStageAndFights) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kMainMenuScene);
  auto bot = std::make_shared<content::bot::MenuBot>();
  std::vector<std::string> screens;
  // 960 frames are 16 seconds, which must cover the tag, the menus, the six seconds or so of
  // loading and enough of the stage for a shot to be fired.
  runHeadless(session.scene(), {.frames = 60 * 16, .beforeFrame = [&](Scene& scene, InputState& input, int) {
                                  bot->play(scene, input);
                                  std::string shown = menuShown(session);
                                  // Notes a screen only when it differs from the last one noted,
                                  // so many frames on one screen give one entry. The stage's empty
                                  // name is skipped, which leaves "loading" as the last.
                                  if (!shown.empty() && (screens.empty() || screens.back() != shown))
                                    screens.push_back(shown);
                                }});
  // A first run: claiming the welcome's kit passes the intro under it.
  EXPECT_EQ(screens, (std::vector<std::string>{"tag", "welcome", "main", "modes", "loading"}));
  ASSERT_EQ(session.loader().currentIndex(), content::kDefusalScene);
  auto report = session.report().build(session.scene(), 0, 0, 0);
  EXPECT_GT(report["shots"].get<int>(), 0) << "the stage's bot took over";
  EXPECT_EQ(report["music"], "music_zombie");
}

TEST(TouchSettings, TheKeptChoicesShapeTheStagesTouchControls) {
  struct Case {
    int32_t leftHanded, size, opacity, shownBeforeATouch;
  };
  // The first case is the standard layout and the second only mirrors it. The third makes the
  // sticks large and faint, and the last mixes left-handed, small, faint and hidden until a touch.
  for (Case c : {Case{0, 100, 100, 1}, Case{1, 100, 100, 1}, Case{0, 140, 50, 1}, Case{1, 60, 20, 0}}) {
    content::GameSession session(testing_support::sessionOptions());
    session.preferences().setInt("LeftHanded", c.leftHanded);
    session.preferences().setInt("StickSize", c.size);
    session.preferences().setInt("StickOpacity", c.opacity);
    // The choices are all stored before the stage starts, so that its controls are built with
    // them.
    session.preferences().setInt("TouchControlsShown", c.shownBeforeATouch);
    session.start(content::kDefusalScene);
    Scene& scene = session.scene();
    for (int i = 0; i < 3; ++i) scene.tick(kFrame);
    std::string what = std::to_string(c.leftHanded) + " " + std::to_string(c.size) + " " +
                       std::to_string(c.opacity) + " " + std::to_string(c.shownBeforeATouch);
    Vec2 screen = scene.input().screenSize;
    UiBox move = uiBoxOnScreen(*scene.findByName("Move Stick").get(), screen);
    UiBox aim = uiBoxOnScreen(*scene.findByName("Aim Stick").get(), screen);
    UiBox dash = uiBoxOnScreen(*scene.findByName("Dash Button").get(), screen);
    // The near edge of each box is compared with the middle of the screen, so a stick must lie
    // wholly in its half, not just mostly.
    if (c.leftHanded) {
      EXPECT_GT(move.min.x, screen.x / 2) << what << ": the movement stick on the right";
      EXPECT_LT(aim.max.x, screen.x / 2) << what << ": the aim stick on the left";
      EXPECT_LT(dash.max.x, screen.x / 2) << what << ": the buttons beside the aim stick";
    } else {
      EXPECT_LT(move.max.x, screen.x / 2) << what;
      EXPECT_GT(aim.min.x, screen.x / 2) << what;
    }
    // The first child of a stick is its base, the part whose size and colour are checked, so the
    // order of the children matters here.
    UiBox base =
        uiBoxOnScreen(*scene.findByName("Move Stick").get()->transform().children()[0].get(), screen);
    UiBox standard =
        uiBoxOnScreen(*scene.findByName("Aim Stick").get()->transform().children()[0].get(), screen);
    EXPECT_NEAR(base.width(), standard.width(), 0.5f) << what << ": both sticks take the size";
    auto* canvas = scene.findByName("Play Canvas")->get<UiCanvas>();
    // The base is 330 canvas units wide at size 100, so 140 gives 462 and 60 gives 198, each then
    // scaled to the screen. A pixel of difference is allowed.
    EXPECT_NEAR(base.width(), 330 * canvas->scaleFactor(screen) * static_cast<float>(c.size) / 100, 1)
        << what;
    auto* baseImage = scene.findByName("Move Stick").get()->transform().children()[0]->get<UiImage>();
    // Opacity scales the base's own alpha of 0.75 and does not replace it: 50 gives 0.375 and 20
    // gives 0.15.
    EXPECT_NEAR(baseImage->color.a, 0.75f * static_cast<float>(c.opacity) / 100, 1e-3f) << what;
    auto* touch = scene.findFirst<TouchControls>();
    ASSERT_TRUE(touch);
    // No touch was sent in the three ticks, so this is the state before the first one. The last
    // case expects the controls hidden, though their boxes could still be measured above.
    EXPECT_EQ(touch->shown(), c.shownBeforeATouch != 0) << what;
  }
}
