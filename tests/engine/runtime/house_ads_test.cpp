/*
 * Drives HouseAds through a live Scene: initialize, show a placement, tick the scene, then close
 * the advert by tap, by key or by leaving it alone. The result comes back through the callback
 * given to show. Ticks of 1/60 s stand for real time, so the loop counts place each check before
 * or after the close lock and the automatic close. Other tests look at what the advert does to its
 * surroundings: the game clock, the input, a scene swap and the picture behind it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/runtime/house_ads.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/visible_texts.h"

using namespace engine;

namespace {
// Matches a whole visible text exactly; a part of a longer text does not count.
bool showsText(const Scene& scene, const std::string& text) {
  auto texts = visibleTexts(scene);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}
}  // namespace

TEST(HouseAds, NothingIsReadyBeforeInitialiseAndOnlyKnownPlacements) {
  Scene scene;
  HouseAds ads(scene);
  EXPECT_FALSE(ads.isReady("video"));
  ads.initialize("1234567", false);
  EXPECT_TRUE(ads.isReady("video"));
  EXPECT_TRUE(ads.isReady("rewardedVideo"));
  EXPECT_FALSE(ads.isReady("banner"));
  // Starts as Finished so that the check for Failed passes only if the callback really ran. No
  // tick comes between, so a refused show must report before it returns.
  AdResult result = AdResult::Finished;
  ads.show("banner", [&](AdResult r) { result = r; });
  EXPECT_EQ(result, AdResult::Failed);
  EXPECT_EQ(ads.shownCount(), 0);
}

TEST(HouseAds, RewardedAdLocksItsCloseButtonThenFinishes) {
  Scene scene;
  HouseAds ads(scene);
  ads.initialize("1234567", false);
  int finished = 0;
  // Adds 1 for a Finished result and 0 for another, so a failed or repeated report would show in
  // the count.
  ads.show("rewardedVideo", [&](AdResult r) { finished += r == AdResult::Finished; });
  EXPECT_FALSE(ads.isReady("video")) << "one advert at a time";
  scene.clock().setTimeScale(0);  // adverts count real time, even over a paused game
  // 90 ticks are 1.5 s, early enough that the close button is still locked and the countdown reads
  // 4.
  for (int i = 0; i < 90; ++i) scene.tick(1 / 60.0f);
  EXPECT_TRUE(showsText(scene, "HARDPOINT"));
  EXPECT_TRUE(showsText(scene, "Reward in 4"));
  EXPECT_FALSE(ads.tapClose());
  // 215 more ticks make 305 in all, about 5.08 s, and by then the close button works.
  for (int i = 0; i < 4 * 60 - 25; ++i) scene.tick(1 / 60.0f);
  EXPECT_TRUE(ads.tapClose());
  // The callback has run by the time tapClose returns; no tick is needed for the reward.
  EXPECT_EQ(finished, 1);
  scene.tick(1 / 60.0f);
  EXPECT_FALSE(ads.isShowing());
  EXPECT_FALSE(showsText(scene, "HARDPOINT"));
}

TEST(HouseAds, SurvivesASceneSwapAndClosesItselfWhenLeftAlone) {
  Scene scene;
  HouseAds ads(scene, {.interstitialLock = 1, .rewardedLock = 1, .autoClose = 2});
  ads.initialize("id", false);
  int calls = 0;
  ads.show("video", [&](AdResult) { ++calls; });
  scene.beginStaging();
  scene.create("next scene");
  scene.endStaging();
  scene.activateStaged();
  EXPECT_TRUE(ads.isShowing()) << "the interstitial stays up while the next scene starts";
  // 122 ticks are about 2.03 s, just past the automatic close at 2 s.
  for (int i = 0; i < 2 * 60 + 2; ++i) scene.tick(1 / 60.0f);
  EXPECT_FALSE(ads.isShowing());
  // Closing by itself also reports to the callback, and exactly once across the scene swap.
  EXPECT_EQ(calls, 1);
}

// A behaviour that counts the game time it lives through, as a guard's gun or a zombie's bite would.
class Stopwatch : public Behaviour {
 public:
  float seen = 0;
  int steps = 0;
  bool heardFire = false;
  void onFrame(float dt) override {
    seen += dt;
    // Stays true once set, so a single frame in which the trigger got through is enough to fail
    // the test.
    heardFire = heardFire || scene().input().held(Action::Fire);
  }
  void onPhysicsStep(float) override { ++steps; }
};

TEST(HouseAds, TheGameBehindAnAdvertStandsStillUntilItCloses) {
  Scene scene;
  HouseAds ads(scene, {.interstitialLock = 1, .rewardedLock = 1, .autoClose = 3});
  ads.initialize("id", false);
  Entity& e = scene.create("stage");
  e.add<Stopwatch>();
  scene.commit(e);
  scene.tick(1 / 60.0f);
  ads.show("video");
  // The next scene starts behind it, as RETRY and MAIN MENU do.
  scene.beginStaging();
  Entity& next = scene.create("next stage");
  next.keepAcrossScenes = true;
  Ref<Stopwatch> nextWatch = next.add<Stopwatch>();
  scene.endStaging();
  scene.activateStaged();
  // 90 ticks are 1.5 s: past the lock of 1 s, so tapClose works below, and short of the automatic
  // close at 3 s, so the advert is still up.
  for (int i = 0; i < 90; ++i) {
    scene.input().setHeld(Action::Fire, true);
    scene.tick(1 / 60.0f);
  }
  ASSERT_TRUE(ads.isShowing());
  ASSERT_TRUE(nextWatch);
  EXPECT_EQ(nextWatch->seen, 0.0f) << "no game time passes while it shows";
  EXPECT_EQ(nextWatch->steps, 0) << "and no physics step";
  EXPECT_FALSE(nextWatch->heardFire) << "nor does the game hear the trigger";
  EXPECT_EQ(scene.clock().gameTime(), 0.0f);

  EXPECT_TRUE(ads.tapClose());
  scene.input().setHeld(Action::Fire, false);
  // 30 ticks are 0.5 s, and the behaviour must see the whole of it. The clock is therefore running
  // again from the first tick after tapClose.
  for (int i = 0; i < 30; ++i) scene.tick(1 / 60.0f);
  EXPECT_NEAR(nextWatch->seen, 0.5f, 1e-4f) << "play starts once it is closed";
  EXPECT_GT(nextWatch->steps, 0);
}

TEST(HouseAds, EnterEscapeAndPadBCloseItOnceItMayBeClosed) {
  struct Case {
    const char* name;
    Action key;  // as the keyboard and pad bindings deliver them
  };
  for (Case c :
       {Case{"Enter", Action::Submit}, Case{"Escape", Action::Pause}, Case{"pad B", Action::Cancel}}) {
    Scene scene;
    HouseAds ads(scene, {.interstitialLock = 1, .rewardedLock = 1, .autoClose = 8});
    ads.initialize("id", false);
    ads.show("video");
    scene.tick(1 / 60.0f);
    // Pressed after one tick, well inside the lock of 1 s, so it must do nothing.
    scene.input().press(c.key);
    scene.tick(1 / 60.0f);
    EXPECT_TRUE(ads.isShowing()) << c.name << ": still locked";
    // With the two ticks before, this makes 62, about 1.03 s: the lock is over, while the
    // automatic close at 8 s is far off, so only the key can close it.
    for (int i = 0; i < 60; ++i) scene.tick(1 / 60.0f);
    scene.input().press(c.key);
    scene.tick(1 / 60.0f);
    scene.tick(1 / 60.0f);
    EXPECT_FALSE(ads.isShowing()) << c.name;
    // The advert holds the clock while it shows; a hold left behind would freeze the game for
    // good.
    EXPECT_FALSE(scene.clock().held()) << c.name;
  }
}

TEST(HouseAds, ItsBackdropCoversTheWholeScreenSoNothingBehindShowsThrough) {
  for (const char* placement : {"video", "rewardedVideo"}) {
    Scene scene;
    HouseAds ads(scene);
    ads.initialize("1234567", false);
    ads.show(placement);
    // Looked up straight after show, with no tick between, so show itself has to create the
    // backdrop.
    EntityRef backdrop = scene.findByName("Backdrop");
    ASSERT_TRUE(backdrop) << placement;
    const auto* image = backdrop->get<UiImage>();
    ASSERT_TRUE(image) << placement;
    EXPECT_EQ(image->color.a, 1.0f) << placement;
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{720, 1280}}) {
      // The box is worked out for the screen size passed in, so landscape and portrait are checked
      // without resizing the scene. It may reach past the edges but not stop short of them.
      UiBox box = uiBoxOnScreen(*backdrop.get(), screen);
      EXPECT_LE(box.min.x, 0) << placement;
      EXPECT_LE(box.min.y, 0) << placement;
      EXPECT_GE(box.max.x, screen.x) << placement;
      EXPECT_GE(box.max.y, screen.y) << placement;
    }
  }
}
