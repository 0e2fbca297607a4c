/*
 * Plays out the reload of a gun on a test stage: a test empties a magazine by writing currentammo,
 * steps frames, then reads the reloading flag, the sound and the magazines. The tests begin with
 * the rifle in hand, and from there change() goes to the pistol, the knife and round to the rifle
 * again.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "tests/game/items/inventory_fixture.h"

using namespace game;
using namespace game::testing;

namespace {
// The rifle holds 3 and reloads in 2 s; the pistol holds 6 and reloads in 1 s.
struct ReloadStage : InventoryFixture {
  ReloadStage() {
    start();
    frames(1);
    change();  // the rifle
  }
  RecoilPattern& rifleMag() { return *patternOf(1); }
  RecoilPattern& pistolMag() { return *patternOf(2); }
  bool audioPlaying() { return player.get()->get<engine::AudioSource>()->isPlaying(); }
  // Adding 0.5 turns the cast's truncation into rounding, so a quotient of 94.9999 gives 95 frames
  // and not 94.
  void seconds(float s) { frames(static_cast<int>(s / kStep + 0.5f)); }
};
}  // namespace

TEST(Reload, AnEmptyMagazineReloadsWithItsSoundAndIsFullAfterTheReloadTime) {
  struct Case {
    const char* name;
    int presses;  // to the gun
    float reload;
    int magazine;
  };
  const Case cases[] = {{"rifle", 0, 2, 3}, {"pistol", 1, 1, 6}};
  for (const Case& c : cases) {
    ReloadStage s;
    s.change(c.presses);
    RecoilPattern& mag = *s.mover().RecoilPattern.get();
    mag.currentammo = 0;
    s.frames(1);
    EXPECT_TRUE(s.mover().reloading) << c.name;
    EXPECT_TRUE(s.audioPlaying()) << c.name;
    // For the rifle this is one frame plus 1.9 s, just short of its 2 s; the 0.2 s below carries
    // it across.
    s.seconds(c.reload - 0.1f);
    EXPECT_TRUE(s.mover().reloading) << c.name;
    EXPECT_EQ(mag.currentammo, 0) << c.name;
    s.seconds(0.2f);
    EXPECT_FALSE(s.mover().reloading) << c.name;
    EXPECT_EQ(mag.currentammo, c.magazine) << c.name;
  }
}

TEST(Reload, ALoadedGunNeverReloads) {
  ReloadStage s;
  // One round left is the smallest magazine that still counts as loaded.
  s.rifleMag().currentammo = 1;
  s.seconds(3);
  EXPECT_FALSE(s.mover().reloading);
  EXPECT_FALSE(s.audioPlaying());
}

TEST(Reload, SwitchingToALoadedGunEndsTheReloadAndTheEmptyGunReloadsInFullWhenDrawnAgain) {
  ReloadStage s;
  s.rifleMag().currentammo = 0;
  s.seconds(1);
  ASSERT_TRUE(s.mover().reloading);
  s.change();  // the loaded pistol
  EXPECT_FALSE(s.mover().reloading);
  EXPECT_FALSE(s.audioPlaying());  // the reload sound is cut
  // Longer than the 1 s the rifle had left, so a reload still running unseen would have refilled
  // it by now.
  s.seconds(2);
  EXPECT_EQ(s.rifleMag().currentammo, 0);  // the cancelled reload refilled nothing
  EXPECT_EQ(s.pistolMag().currentammo, 6);
  s.change(2);  // knife, then the rifle again
  EXPECT_TRUE(s.mover().reloading);
  // The redrawn rifle needs its whole 2 s again; the second it served before the switch does not
  // count.
  s.seconds(1.9f);
  EXPECT_EQ(s.rifleMag().currentammo, 0);
  s.seconds(0.2f);
  EXPECT_EQ(s.rifleMag().currentammo, 3);
}

TEST(Reload, WithBothGunsEmptyTheRunningReloadRefillsWhicheverIsInHandWhenItEnds) {
  ReloadStage s;
  s.pistolMag().currentammo = 0;
  s.rifleMag().currentammo = 0;
  s.seconds(0.5f);
  s.change();  // the empty pistol: the rifle's 2 s reload goes on
  EXPECT_TRUE(s.mover().reloading);
  // 0.5 + 1.6 = 2.1 s since the rifle's reload began, so it has just run out with the pistol in
  // hand.
  s.seconds(1.6f);
  EXPECT_FALSE(s.mover().reloading);
  EXPECT_EQ(s.pistolMag().currentammo, 6);
  EXPECT_EQ(s.rifleMag().currentammo, 0);
}

TEST(Reload, AReloadBegunBeforeTheKnifeWasDrawnRefillsTheLastGun) {
  ReloadStage s;
  s.rifleMag().currentammo = 0;
  s.frames(1);
  s.inv().Select(0);
  s.seconds(1);
  EXPECT_TRUE(s.mover().reloading);
  // One frame, 1 s and 1.1 s make 2.12 s since the reload began.
  s.seconds(1.1f);
  EXPECT_EQ(s.rifleMag().currentammo, 3);
  EXPECT_FALSE(s.mover().reloading);
}
