/*
 * Tests a timed soldier ability from equipping through its active time, its recharge and its next
 * use. AbilityStage fills in an ability record, starts the stage and steps it in quarter-second
 * frames. Equipping goes through the inventory, and a test then reads the effects back from the
 * mover's speed, damage reduction and shield and from the fill image. The record has to be
 * equipped before a press can do anything, and time moves on only when a test runs frames.
 */
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "tests/game/items/inventory_fixture.h"

using namespace game;
using namespace game::testing;

namespace {
// Frames of a quarter second: sums of it are exact, so the ability's edges fall on known frames.
constexpr float kQuarter = 0.25f;

struct AbilityStage : InventoryFixture {
  AbilityItem ability;
  explicit AbilityStage(float active = 1, float cooldown = 1, float bonusspeed = 14, int discount = 5) {
    ability.abilitytime = active;
    ability.abiltycooldown = cooldown;
    ability.bonusspeed = bonusspeed;
    ability.discountdamage = discount;
    // Speed is the soldier's own speed and lower-case speed the one in force. The tests expect the
    // latter to return to this 10 when the active time ends.
    mover().Speed = 10;
    start();
    frames(1, kQuarter);
  }
  // EquipAbility takes no argument and works on the Ability field, so the field is set first.
  // Equipping also starts the active time at once, with no press needed.
  void equip() {
    inv().Ability = &ability;
    inv().EquipAbility();
  }
  void quarters(int n) { frames(n, kQuarter); }
  float fill() { return abilityFill.get()->fillAmount(); }
  bool shieldUp() { return shown(mover().Shield); }
};
}  // namespace

TEST(Ability, EquippedItRunsItsActiveTimeThenRechargesAndStaysReady) {
  AbilityStage s;  // 1 s active, 1 s recharge
  s.equip();
  EXPECT_FLOAT_EQ(s.mover().speed, 14);
  EXPECT_EQ(s.mover().disdamage, 5);
  struct Frame {
    float fill;
    float speed;
    int disdamage;
    bool shield;
  };
  // Active: 1 down; the frame whose time runs out to exactly 0 already ends the effects and starts the
  // recharge, 0 up to 1; then ready at 1.
  const Frame frames[] = {
      {0.75f, 14, 5, true}, {0.5f, 14, 5, true},   {0.25f, 14, 5, true}, {0.25f, 10, 0, false},
      {0.5f, 10, 0, false}, {0.75f, 10, 0, false}, {1, 10, 0, false},    {1, 10, 0, false},
  };
  int i = 0;
  // With four quarters active, the frame at index 3 both ends the effects and adds its quarter to
  // the recharge, hence a fill of 0.25 there and not 0. The recharge is full at index 6, and index
  // 7 shows that it stays there.
  for (const Frame& f : frames) {
    s.quarters(1);
    EXPECT_FLOAT_EQ(s.fill(), f.fill) << "frame " << i;
    EXPECT_FLOAT_EQ(s.mover().speed, f.speed) << "frame " << i;
    EXPECT_EQ(s.mover().disdamage, f.disdamage) << "frame " << i;
    EXPECT_EQ(s.shieldUp(), f.shield) << "frame " << i;
    ++i;
  }
  EXPECT_FLOAT_EQ(s.inv().abilitycooldown, s.ability.abiltycooldown);
}

TEST(Ability, TheButtonWorksOnlyWhenTheAbilityHasRecharged) {
  AbilityStage s;
  s.equip();
  struct Press {
    int quartersBefore;
    bool used;
  };
  // The waits add up: the presses come 1, 5 and 9 quarters after equipping, and the last one a
  // quarter after the successful use.
  const Press presses[] = {
      {1, false},  // active
      {4, false},  // recharging
      {4, true},   // ready
      {1, false},  // active again
  };
  for (const Press& p : presses) {
    s.quarters(p.quartersBefore);
    float before = s.inv().abilitytime;
    s.inv().ShowAbility();
    // A press counts as used when it brings abilitytime back to its full value from some other
    // value. Without the check on before, a counter that was already full would pass for a use.
    EXPECT_EQ(s.inv().abilitytime == s.ability.abilitytime && before != s.ability.abilitytime, p.used)
        << "after " << p.quartersBefore;
  }
}

TEST(Ability, UsedFromTheButtonOrTheKeyItGivesItsSpeedDamageReductionAndShield) {
  for (bool key : {false, true}) {
    AbilityStage s;
    s.equip();
    // Ten quarters cover the active second and the recharge. The assertion on 10 proves the equip
    // bonus is over, so a later 14 must come from this use.
    s.quarters(10);
    ASSERT_FLOAT_EQ(s.mover().speed, 10);
    if (key) {
      s.scene.input().press(engine::Action::Ability);
      // A frame of zero length lets the key be read without using up active time, so both paths
      // show a fill of 0.75 one quarter later.
      s.frames(1, 0);
    } else {
      s.inv().ShowAbility();
    }
    EXPECT_FLOAT_EQ(s.mover().speed, 14) << key;
    EXPECT_EQ(s.mover().disdamage, 5) << key;
    s.quarters(1);
    EXPECT_TRUE(s.shieldUp()) << key;
    EXPECT_FLOAT_EQ(s.fill(), 0.75f) << key;
  }
}

TEST(Ability, BonusSpeedAndDamageReductionCasesWhetherEquippedOrUsed) {
  struct Case {
    const char* name;
    float bonusspeed;
    int discount;
    float activeSpeed;
    bool shield;
  };
  // The bonus replaces the soldier's speed and is not added to it: 14 gives 14, not 24, while 0
  // and -3 leave 10. The shield depends on the reduction alone.
  const Case cases[] = {
      {"faster, shielded", 14, 5, 14, true},
      {"own speed, one point off", 0, 1, 10, true},
      {"no reduction, no shield", 12, 0, 12, false},
      // A negative bonus would walk the soldier backwards; it keeps the soldier's own speed instead.
      {"negative bonus", -3, 2, 10, true},
  };
  for (const Case& c : cases) {
    for (bool fromButton : {false, true}) {
      AbilityStage s(1, 1, c.bonusspeed, c.discount);
      s.equip();
      if (fromButton) {
        s.quarters(10);
        s.inv().ShowAbility();
      }
      EXPECT_FLOAT_EQ(s.mover().speed, c.activeSpeed) << c.name << (fromButton ? " button" : " equip");
      EXPECT_EQ(s.mover().disdamage, c.discount) << c.name;
      s.quarters(1);
      EXPECT_EQ(s.shieldUp(), c.shield) << c.name;
      EXPECT_FLOAT_EQ(s.mover().speed, c.activeSpeed) << c.name;
    }
  }
}

TEST(Ability, WithNoRechargeItIsReadyAsSoonAsItsActiveTimeIsOverButNotBefore) {
  AbilityStage s(0.5f, 0);
  s.equip();
  s.quarters(1);
  s.inv().ShowAbility();  // still active: the press must not restart it
  EXPECT_FLOAT_EQ(s.inv().abilitytime, 0.25f);
  s.quarters(1);
  ASSERT_FLOAT_EQ(s.inv().abilitytime, 0);
  s.inv().ShowAbility();
  EXPECT_FLOAT_EQ(s.inv().abilitytime, 0.5f);
}

TEST(Ability, WithoutAClassNothingIsResetAndTheFillIsLeftAlone) {
  AbilityStage s;
  // 7 is neither the soldier's own 10 nor the bonus 14, so a reset of either kind would show.
  s.mover().speed = 7;
  s.mover().disdamage = 3;
  s.abilityFill.get()->setFillAmount(0.4f);
  s.quarters(8);
  s.inv().ShowAbility();
  EXPECT_FLOAT_EQ(s.mover().speed, 7);
  EXPECT_EQ(s.mover().disdamage, 3);
  EXPECT_FLOAT_EQ(s.fill(), 0.4f);
  // A record that is not an ability equips nothing.
  s.inv().Ability = &s.rifle;
  s.inv().EquipAbility();
  s.quarters(2);
  EXPECT_EQ(s.inv().currentAbility, nullptr);
  EXPECT_FLOAT_EQ(s.mover().speed, 7);
}
