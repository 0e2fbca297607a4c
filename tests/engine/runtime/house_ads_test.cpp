#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/runtime/house_ads.h"
#include "engine/ui/visible_texts.h"

using namespace engine;

namespace {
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
  ads.show("rewardedVideo", [&](AdResult r) { finished += r == AdResult::Finished; });
  EXPECT_FALSE(ads.isReady("video")) << "one advert at a time";
  scene.clock().setTimeScale(0);  // adverts count real time, even over a paused game
  for (int i = 0; i < 90; ++i) scene.tick(1 / 60.0f);
  EXPECT_TRUE(showsText(scene, "HARDPOINT"));
  EXPECT_TRUE(showsText(scene, "Reward in 4"));
  EXPECT_FALSE(ads.tapClose());
  for (int i = 0; i < 4 * 60 - 25; ++i) scene.tick(1 / 60.0f);
  EXPECT_TRUE(ads.tapClose());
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
  for (int i = 0; i < 2 * 60 + 2; ++i) scene.tick(1 / 60.0f);
  EXPECT_FALSE(ads.isShowing());
  EXPECT_EQ(calls, 1);
}
