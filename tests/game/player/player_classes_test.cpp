/*
 * Tests the class choice that pauses a stage shortly after it starts, and the throwing of
 * grenades. ClassStage wires the ability records, buttons and grenade template into the fixture
 * before starting it; the tests then run frames up to a chosen moment, click or throw, and read
 * the clock, inventory and texts. A default frame is a fiftieth of a second, so 55 frames lie just
 * past the pause at one second.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/hazards/grenade.h"
#include "tests/game/stage_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

// A stage offering the class choice: a canvas with the two class buttons, and the two ability records.
struct ClassStage : StageFixture {
  // The mover keeps plain pointers to these records and the tests compare their addresses, so a
  // stage must stay where it was built.
  AbilityItem reconRecord, breacherRecord;
  BlackMarketItem grenadeRecord;
  engine::EntityRef classCanvas;
  engine::Ref<engine::Button> reconButton, breacherButton;
  engine::Ref<engine::Text> grenades;
  int grenadesMade = 0;

  explicit ClassStage(bool offered = true) {
    reconRecord.NameofItem = "Recon";
    reconRecord.abilitytime = 5;
    reconRecord.abiltycooldown = 12;
    reconRecord.bonusspeed = 15;
    breacherRecord.NameofItem = "Breacher";
    breacherRecord.abilitytime = 6;
    breacherRecord.abiltycooldown = 15;
    breacherRecord.discountdamage = 6;
    grenadeRecord.ItemPrefab = "Grenade";
    // The builder counts its calls, which shows how many throws really made a grenade. The long
    // blast time keeps them from going off before the test looks at them.
    templates.add("Grenade", [this](engine::Entity& e) {
      ++grenadesMade;
      auto& body = e.add<engine::Body>();
      body.setType(engine::BodyType::Dynamic);
      body.setMass(5);
      e.add<engine::CircleCollider>().setRadius(0.15f);
      e.add<Grenade>().blastTime = 100;
    });
    engine::Entity& canvas = extra("class canvas");
    // Hidden at first, so a canvas that is later shown was opened by the stage itself.
    canvas.setActive(false);
    classCanvas = canvas.ref();
    reconButton = scene.create("recon", {}, 0, canvas.ref()).add<engine::Button>();
    breacherButton = scene.create("breacher", {}, 0, canvas.ref()).add<engine::Button>();
    grenades = scene.create("grenades", {}, 0, playCanvas).add<engine::Text>();
    // The buttons exist either way; without this wiring the controller doesn't know them, which
    // lets a test click one and expect nothing.
    if (offered) {
      controller().Abiltycanvas = classCanvas;
      controller().ReaconClass = reconButton;
      controller().BreacherClass = breacherButton;
    }
    mover().recon = &reconRecord;
    mover().Breacher = &breacherRecord;
    mover().Grenade = &grenadeRecord;
    mover().grenadetext = grenades;
    start();
  }
  UiInventory& inventory() { return *player.get()->get<UiInventory>(); }
  float timeScale() { return scene.clock().timeScale(); }
};

}  // namespace

TEST(ClassChoice, AButtonActsOnlyOnceTheStageHasPausedItselfAndOnlyOnce) {
  ClassStage s;
  s.frames(25);  // half a second in: the game still runs behind the panel
  // Too early: the click must neither choose a class nor use up the choice, as the later Recon
  // click still has to work.
  s.breacherButton.get()->click();
  EXPECT_EQ(s.timeScale(), 1.0f);
  EXPECT_EQ(s.inventory().currentAbility, nullptr);
  s.frames(30);
  EXPECT_EQ(s.timeScale(), 0.0f) << "paused one second in";
  EXPECT_TRUE(s.shown(s.classCanvas));
  EXPECT_FALSE(s.shown(s.playCanvas));

  s.reconButton.get()->click();
  EXPECT_EQ(s.timeScale(), 1.0f);
  EXPECT_EQ(s.inventory().currentAbility, &s.reconRecord);
  // Exactly 5, since no frame has run since the click to count it down.
  EXPECT_FLOAT_EQ(s.inventory().abilitytime, 5) << "active at once for its full time";
  EXPECT_FALSE(s.shown(s.classCanvas));
  EXPECT_TRUE(s.shown(s.playCanvas));

  s.breacherButton.get()->click();
  EXPECT_EQ(s.inventory().currentAbility, &s.reconRecord) << "the choice is made once";
  // Two more seconds, enough for the opening pause to return if its timer were still running.
  s.frames(100);
  EXPECT_EQ(s.timeScale(), 1.0f);
}

TEST(ClassChoice, TheBreacherButtonEquipsTheShield) {
  ClassStage s;
  s.frames(55);
  s.breacherButton.get()->click();
  EXPECT_EQ(s.inventory().currentAbility, &s.breacherRecord);
  // Taken from the record's discountdamage.
  EXPECT_EQ(s.mover().disdamage, 6);
}

TEST(ClassChoice, ThePauseMenuClosedDuringTheChoiceLeavesTheChoiceOpen) {
  ClassStage s;
  s.frames(55);
  s.controller().OpenPauseMenu();
  s.controller().ClosePauseMenu();  // would set the game running behind the still open panel
  // A single frame must be enough for the open panel to stop the clock again.
  s.frames(1);
  EXPECT_EQ(s.timeScale(), 0.0f) << "the panel holds the game until the choice";
  EXPECT_TRUE(s.shown(s.classCanvas));
  s.reconButton.get()->click();
  EXPECT_EQ(s.inventory().currentAbility, &s.reconRecord) << "the panel must not become a dead end";
  EXPECT_TRUE(s.shown(s.playCanvas));
}

TEST(ClassChoice, AStageWithoutTheChoiceNeverPauses) {
  ClassStage s(false);
  // Two seconds, twice the delay after which a stage with the choice pauses.
  s.frames(100);
  EXPECT_EQ(s.timeScale(), 1.0f);
  s.reconButton.get()->click();
  EXPECT_EQ(s.inventory().currentAbility, nullptr);
}

TEST(GrenadeThrow, ThrowsOneLiveGrenadeAlongTheFacingPerPressWhileAnyAreLeft) {
  ClassStage s;
  s.frames(55);
  // The choice is made first so that the panel no longer holds the game when the throws begin.
  s.reconButton.get()->click();
  s.mover().GrenadeThrow();
  EXPECT_EQ(s.grenadesMade, 0) << "none carried: nothing happens";
  s.mover().GrenadeAmount = 2;
  s.mover().GrenadeThrow();
  // The text follows the count on the next frame, not within the throw.
  s.frames(1);
  EXPECT_EQ(s.grenades.get()->text, "1");
  s.mover().GrenadeThrow();
  s.frames(1);
  EXPECT_EQ(s.grenades.get()->text, "0");
  // The third press finds none left, so the count must stay at 0 and not go negative.
  s.mover().GrenadeThrow();
  EXPECT_EQ(s.grenadesMade, 2);
  EXPECT_EQ(s.mover().GrenadeAmount, 0);
  auto thrown = s.scene.findAll<Grenade>();
  ASSERT_EQ(thrown.size(), 2u);
  for (Grenade* g : thrown) {
    EXPECT_EQ(g->grenadeType, GrenadeType::Throwable);
    // Facing up (rotation 0): 50 over a mass of 5.
    EXPECT_GT(g->entity().get<engine::Body>()->velocity().y, 5);
  }
}

TEST(GrenadeThrow, WithoutAGrenadeTemplateTheCountIsKept) {
  ClassStage s;
  // No template has this name, so the throw creates nothing and must not spend a grenade.
  s.grenadeRecord.ItemPrefab = "Missing";
  s.frames(1);
  s.mover().GrenadeAmount = 1;
  s.mover().GrenadeThrow();
  EXPECT_EQ(s.mover().GrenadeAmount, 1);
}
