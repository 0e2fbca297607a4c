/*
 * Follows the player's death from the fatal hit to the end screen about two seconds later.
 * TakeDamage at once hides the play canvas and sprite and leaves the mark; frames() then carries
 * the fall to its end, where the end screen shows and the soldier's entity goes. In between, the
 * tests throw further hits, medkits, coins and a fire pit at the falling soldier to show that none
 * of them revives him, pays him or restarts the sequence. References to the entity have to be
 * checked before use once the fall is over.
 */
#include <gtest/gtest.h>

#include "engine/physics/body.h"
#include "engine/physics/circle_collider.h"
#include "game/hazards/fire_pit.h"
#include "game/items/item_records.h"
#include "game/level/real_item.h"
#include "tests/game/player/vitals_stage.h"

using namespace game;
using namespace game::testing;

TEST(PlayerDeath, HidesThePlayAndTheBodyLeavesAMarkThenTheEndScreenAndTheEntityGoes) {
  VitalsStage s;
  s.start();
  s.frames(2);
  // A place and turn away from the defaults, so a mark left at the origin or unturned would be
  // noticed.
  s.playerTransform().setPosition({3, -2});
  s.playerTransform().setRotation(45);
  s.mover().TakeDamage(100);

  EXPECT_FALSE(s.shown(s.playCanvas));
  EXPECT_FALSE(s.shown(s.playerSprite));
  EXPECT_EQ(s.deathMarks, 1);
  EXPECT_EQ(rounded(s.deathMarkAt), (engine::Vec2{3, -2}));
  EXPECT_NEAR(s.deathMarkRotation, 45, 1e-3f);
  EXPECT_FALSE(s.shown(s.endScreen));

  s.frames(95);  // 1.9 s
  EXPECT_FALSE(s.shown(s.endScreen)) << "the end screen waits two seconds";
  EXPECT_TRUE(s.player.get()) << "the soldier's entity is still there while it falls";
  // 95 and 10 frames make 2.1 s, just past the two seconds.
  s.frames(10);
  EXPECT_TRUE(s.shown(s.endScreen));
  EXPECT_FALSE(s.player.get()) << "the soldier's entity is gone with the end screen";
  EXPECT_FALSE(s.statics().Player.get()) << "the published player now reads as absent";
  EXPECT_EQ(s.deathMarks, 1);
}

TEST(PlayerDeath, TheHealthBarKeepsTheHealthFromBeforeTheFatalHit) {
  VitalsStage s;
  s.start();
  s.mover().TakeDamage(40);
  s.frames(1);
  EXPECT_FLOAT_EQ(s.healthBar.get()->fillAmount(), 0.6f);
  // 80 is more than the 60 left, so this kills; the bar then stays at 60 of 100 and never shows
  // the 0.
  s.mover().TakeDamage(80);
  s.frames(1);
  EXPECT_EQ(s.mover().Health, 0);
  EXPECT_FLOAT_EQ(s.healthBar.get()->fillAmount(), 0.6f);
}

TEST(PlayerDeath, HitsWhileFallingChangeNothingButTheFlash) {
  VitalsStage s;
  s.mover().HitSound = testClip("hit", 100);
  s.start();
  s.mover().TakeDamage(100);
  s.frames(25);  // the hit sound is long over
  // Counted once the sound has ended, since a hit sound still playing would by itself keep a new
  // one from starting.
  int voicesBefore = s.voices();
  // A reduction larger than the hit: 10 less 50 is -40, which must not come back as health.
  s.mover().disdamage = 50;
  s.mover().TakeDamage(10);  // with the old fault this would have "healed" the dead soldier
  EXPECT_EQ(s.mover().Health, 0);
  EXPECT_TRUE(s.mover().died);
  EXPECT_EQ(s.voices(), voicesBefore);
  EXPECT_TRUE(s.shown(s.damageEffect));
  // This is 2.1 s after the fatal hit; a sequence restarted by the second hit at 0.5 s would not
  // end before 2.5 s.
  s.frames(80);
  EXPECT_EQ(s.deathMarks, 1);
  EXPECT_TRUE(s.shown(s.endScreen)) << "the death sequence keeps its own time";
}

// The soldier's entity goes with the end screen and takes the flash's timer with it: a flash still up then
// would stay on round the end screen for good.
TEST(PlayerDeath, TheDamageFlashIsDownUnderTheEndScreen) {
  struct Case {
    const char* name;
    int framesBeforeLastHit;  // after the fatal hit; 0 for none
  };
  // A flash lasts one second, so the hits at 1.5 s and 1.98 s would keep it up until 2.5 s and
  // 2.98 s, beyond the end screen at about 2 s.
  const Case cases[] = {
      {"no hit after the fatal one", 0},
      {"a hit late in the fall outlasts it", 75},
      {"a hit in the fall's last frame", 99},
  };
  for (const Case& c : cases) {
    VitalsStage s;
    s.start();
    s.mover().TakeDamage(100);
    if (c.framesBeforeLastHit > 0) {
      s.frames(c.framesBeforeLastHit);
      s.mover().TakeDamage(5);
    }
    EXPECT_TRUE(s.shown(s.damageEffect)) << c.name;
    // Stops in the first frame that shows the end screen, so the flash is checked at that very
    // moment. The limit of 200 frames turns a screen that never comes into a failure instead of an
    // endless loop.
    for (int frame = 0; frame < 200 && !s.shown(s.endScreen); ++frame) s.frames(1);
    ASSERT_TRUE(s.shown(s.endScreen)) << c.name;
    EXPECT_FALSE(s.shown(s.damageEffect)) << c.name << ": down as the end screen shows";
    s.frames(100);
    EXPECT_FALSE(s.shown(s.damageEffect)) << c.name << ": and stays down";
  }
}

TEST(PlayerDeath, TheStageCoinsStayReadableAfterTheEntityIsGone) {
  VitalsStage s;
  s.mover().Cointakesounds = {testClip("coin", 100)};
  s.start();
  s.mover().Addamount(7, 0);
  s.mover().Addamount(5, 0);
  s.mover().TakeDamage(100);
  s.frames(110);
  ASSERT_FALSE(s.player.get());
  // Both totals are read from outside the mover, which went with its entity: 7 + 5 = 12.
  EXPECT_EQ(s.statics().stageCoins, 12);
  EXPECT_EQ(s.stored("Coins"), 12);
}

TEST(PlayerDeath, AFallingSoldierTakesNoHealNoPickupAndNoSecondDeath) {
  enum class Healer { MedkitTrigger, MedkitSolid, CoinTrigger, FirePit };
  struct Case {
    const char* name;
    Healer healer;
  };
  const Case cases[] = {{"a medkit walked into", Healer::MedkitTrigger},
                        {"a medkit flung at him", Healer::MedkitSolid},
                        {"coins walked into", Healer::CoinTrigger},
                        {"a fire pit", Healer::FirePit}};
  for (const Case& c : cases) {
    VitalsStage s;
    AbilityItem record;
    record.abilityType = AbilityType::collectable;
    record.givecoins = c.healer == Healer::CoinTrigger ? 5 : 0;
    record.bonusHealth = c.healer == Healer::CoinTrigger ? 0 : 50;
    engine::EntityRef thing;
    if (c.healer == Healer::FirePit) {
      // Built 30 units away, so nothing can touch the soldier before the fatal hit.
      FirePit& pit = s.extra("fire pit", {30, 0}).add<FirePit>();
      pit.healthincreaserate = 0.1f;
      pit.Healthamount = 25;
      pit.EffectTime = 100;
      thing = pit.self();
    } else {
      engine::Entity& e = s.extra("pickup", {30, 0});
      // The flung medkit is a moving solid body, while the others lie as triggers, so both kinds
      // of contact are tried.
      if (c.healer == Healer::MedkitSolid) e.add<engine::Body>().setType(engine::BodyType::Dynamic);
      auto& shape = e.add<engine::CircleCollider>();
      shape.setRadius(0.3f);
      shape.setTrigger(c.healer != Healer::MedkitSolid);
      e.add<RealItem>().item = &record;
      thing = e.ref();
    }
    s.start();
    s.frames(2);
    s.mover().TakeDamage(100);
    ASSERT_TRUE(s.mover().died) << c.name;
    s.frames(5);
    // Brought to 0.2 from the soldier 0.1 s into the fall; a pickup's radius of 0.3 then reaches
    // over his centre.
    thing.get()->transform().setPosition(s.playerPosition() + engine::Vec2{0.2f, 0});
    s.frames(20);  // 0.5 s in
    EXPECT_EQ(s.mover().Health, 0) << c.name << ": no heal while falling";
    EXPECT_EQ(s.mover().coins, 0) << c.name << ": no pickup while falling";
    EXPECT_EQ(s.stored("Coins"), 0) << c.name;
    if (c.healer != Healer::FirePit) {
      EXPECT_TRUE(thing.get()) << c.name << ": the pickup stays lying";
    }
    // Another hit large enough to kill, 0.5 s into the fall; if it counted, there would be a
    // second mark and a later end screen.
    s.mover().TakeDamage(100);
    EXPECT_EQ(s.deathMarks, 1) << c.name << ": one death";
    s.frames(80);  // 2.1 s after the fatal hit
    EXPECT_TRUE(s.shown(s.endScreen)) << c.name << ": the end screen keeps the first death's time";
    EXPECT_FALSE(s.player.get()) << c.name;
  }
}
