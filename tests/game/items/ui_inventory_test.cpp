/*
 * Tests which weapon the player has drawn and what follows from it: the visible sprite, the muzzle
 * and recoil pattern, the damage and timing numbers and the ammo text. Saved item containers are
 * read when the stage starts and become numbered states, 0 for the knife and then one for each
 * usable gun. A switch press, a key or a pad button moves between these states. Changes to the
 * saved slots or the weapon records therefore have to come before start().
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/input.h"
#include "tests/game/items/inventory_fixture.h"

using namespace game;
using namespace game::testing;

TEST(WeaponInventory, AStageStartsWithTheKnifeOutAndBothGunsSpawnedHiddenWithTheirSkins) {
  InventoryFixture s;
  s.start();
  s.frames(1);
  // The knife plus two guns. All three visuals exist from the start, and drawing a weapon only
  // switches which one is active.
  ASSERT_EQ(s.holder.get()->transform().children().size(), 3u);
  EXPECT_TRUE(s.shown(s.knife));
  EXPECT_FALSE(s.visual(1)->activeSelf());
  EXPECT_FALSE(s.visual(2)->activeSelf());
  EXPECT_EQ(s.inv().equipnumber, 0);
  EXPECT_FALSE(s.mover().Bullet_point);
  // The skin goes on the gun's own sprite, not on the muzzle flash below it.
  EXPECT_EQ(s.visual(1)->get<engine::SpriteRenderer>()->sprite, "rifle_skin");
  EXPECT_EQ(s.visual(2)->get<engine::SpriteRenderer>()->sprite, "pistol_skin");
  EXPECT_EQ(s.inv().weaponCount(), 2);
  // The first gun is already the current weapon although the knife is out, so CurrentWeapon does
  // not tell whether a gun is in hand; equipnumber does.
  EXPECT_EQ(s.inv().CurrentWeapon, &s.rifle);
}

TEST(WeaponInventory, TheSwitchButtonCyclesKnifeFirstSecondOverTheSlotsThatHoldAGun) {
  struct Case {
    const char* name;
    std::vector<int> slots;   // 0 rifle, 1 pistol, 2 the character, -1 an empty container
    std::vector<int> states;  // after each press
  };
  // States number the usable guns, not the slots. With {-1, 1, 2} the empty container is skipped
  // and the pistol becomes state 1, so the presses give 1, 0, 1.
  const Case cases[] = {
      {"two guns", {0, 1, 2}, {1, 2, 0, 1}},
      {"one gun", {0, 2}, {1, 0, 1, 0}},
      {"an empty first slot", {-1, 1, 2}, {1, 0, 1}},
      {"a character in a gun slot", {2, 1, 2}, {1, 0}},
      {"no gun at all", {2}, {0, 0}},
      {"nothing saved", {}, {0, 0}},
  };
  for (const Case& c : cases) {
    InventoryFixture s;
    // The fixture's own slots are dropped before start(), so the inventory is built from this
    // case's slots alone.
    s.save.itemContainers.clear();
    for (int slot : c.slots) {
      Item* items[] = {&s.rifle, &s.pistol, &s.hero};
      s.save.itemContainers.emplace_back(slot < 0 ? nullptr : items[slot]);
    }
    s.start();
    s.frames(1);
    for (size_t i = 0; i < c.states.size(); ++i) {
      s.change();
      int state = c.states[i];
      EXPECT_EQ(s.inv().equipnumber, state) << c.name << " press " << i;
      EXPECT_EQ(s.inv().current, state) << c.name << " press " << i;
      EXPECT_TRUE(s.visual(state)->activeSelf()) << c.name << " press " << i;
      if (state == 0) {
        EXPECT_FALSE(s.mover().Bullet_point) << c.name;
      } else {
        EXPECT_EQ(s.mover().Bullet_point.get(), s.muzzleOf(state)) << c.name;
        EXPECT_EQ(s.mover().RecoilPattern.get(), s.patternOf(state)) << c.name;
      }
      // Each remaining child of the holder must be hidden, so that two weapons are not seen at
      // once.
      for (int other = 0; other < static_cast<int>(s.holder.get()->transform().children().size()); ++other)
        if (other != state) {
          EXPECT_FALSE(s.visual(other)->activeSelf()) << c.name << " child " << other;
        }
    }
  }
}

TEST(WeaponInventory, TheGunInHandSetsThePlayersNumbersAndTheKnifeKeepsTheLastGunsNumbers) {
  InventoryFixture s;
  s.start();
  s.frames(1);
  struct Step {
    int presses;
    int damage;
    float firerate;
    float reload;
    Weapon* gun;
    bool muzzle;
  };
  // One press per row walks the states 1, 2, 0, 1. The last row shows that the rifle's numbers
  // replace the pistol's, which were kept while the knife was out.
  const Step steps[] = {
      {1, 11, 0.2f, 2, &s.rifle, true},
      {1, 33, 0.5f, 1, &s.pistol, true},
      {1, 33, 0.5f, 1, &s.pistol, false},  // knife: the pistol's numbers stay
      {1, 11, 0.2f, 2, &s.rifle, true},
  };
  for (const Step& step : steps) {
    s.change(step.presses);
    EXPECT_EQ(s.mover().giveDamage, step.damage);
    EXPECT_FLOAT_EQ(s.mover().firerate, step.firerate);
    EXPECT_FLOAT_EQ(s.mover().reloadtime, step.reload);
    EXPECT_EQ(s.mover().Bulletsound, step.gun->weaponsound);
    EXPECT_EQ(s.inv().CurrentWeapon, step.gun);
    EXPECT_EQ(static_cast<bool>(s.mover().Bullet_point), step.muzzle);
  }
  // With the knife out the last gun's pattern is still the player's, for a reload to finish on.
  s.change(2);
  // The steps ended on the rifle, state 1, so two presses pass the pistol and stop at the knife.
  // The pattern must be that of state 2, the last gun drawn.
  EXPECT_EQ(s.mover().RecoilPattern.get(), s.patternOf(2));
}

TEST(WeaponInventory, DrawingAnotherWeaponClearsTheNextFireTimeButStayingDoesNot) {
  InventoryFixture s;
  s.start();
  s.frames(1);
  // 50 is just a value that a reset would visibly change. The plain frame that follows shows that
  // time passing without a draw leaves it alone.
  s.mover().nextfirerate = 50;
  s.frames(1);
  EXPECT_FLOAT_EQ(s.mover().nextfirerate, 50);
  s.change();
  EXPECT_FLOAT_EQ(s.mover().nextfirerate, 0);
  s.mover().nextfirerate = 50;
  s.frames(3);
  EXPECT_FLOAT_EQ(s.mover().nextfirerate, 50);
  s.change();
  EXPECT_FLOAT_EQ(s.mover().nextfirerate, 0);
}

TEST(WeaponInventory, KeysAndPadButtonsDrawStatesAndSkipASlotWithoutAGun) {
  struct Case {
    const char* name;
    bool oneGun;
    std::vector<engine::Action> presses;
    std::vector<int> states;
  };
  using A = engine::Action;
  // Both directions wrap: from the knife, PreviousWeapon goes to 2, and from 2 SwitchWeapon goes
  // to 0. With one gun SelectSecond has no state to draw, so it leaves 0 at 0 and 1 at 1.
  const Case cases[] = {
      {"direct picks", false, {A::SelectSecond, A::SelectFirst, A::SelectKnife}, {2, 1, 0}},
      {"back and forth",
       false,
       {A::PreviousWeapon, A::PreviousWeapon, A::NextWeapon, A::SwitchWeapon},
       {2, 1, 2, 0}},
      {"no second gun",
       true,
       {A::SelectSecond, A::SelectFirst, A::SelectSecond, A::PreviousWeapon},
       {0, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    InventoryFixture s;
    // Removes the second container, the pistol's, before start() so that only state 1 holds a gun.
    if (c.oneGun) s.save.itemContainers.erase(s.save.itemContainers.begin() + 1);
    s.start();
    s.frames(1);
    for (size_t i = 0; i < c.presses.size(); ++i) {
      s.scene.input().press(c.presses[i]);
      s.frames(1);
      EXPECT_EQ(s.inv().equipnumber, c.states[i]) << c.name << " press " << i;
    }
  }
}

TEST(WeaponInventory, TheAmmoTextShowsTheShotsLeftInTheGunInHandAndNothingForTheKnife) {
  InventoryFixture s;
  s.start();
  s.frames(1);
  EXPECT_EQ(s.ammoText.get()->text, "");
  s.change();
  EXPECT_EQ(s.ammoText.get()->text, "3");
  // The count is written straight into the pattern with no shot fired. The text must follow on the
  // next frame, so it has to come from the pattern and not from a tally of shots.
  s.patternOf(1)->currentammo = 2;
  s.frames(1);
  EXPECT_EQ(s.ammoText.get()->text, "2");
  s.change();
  EXPECT_EQ(s.ammoText.get()->text, "6");
  s.change();
  EXPECT_EQ(s.ammoText.get()->text, "");
}

TEST(WeaponInventory, AGunWhoseVisualCannotBeMadeIsNotCarried) {
  InventoryFixture s;
  // No template has this name, so the rifle's visual cannot be spawned at start. The pistol then
  // moves up to state 1, which is why its muzzle is looked up there.
  s.rifle.Prefab = "no such template";
  s.start();
  s.frames(1);
  EXPECT_EQ(s.inv().weaponCount(), 1);
  s.change();
  EXPECT_EQ(s.inv().CurrentWeapon, &s.pistol);
  EXPECT_EQ(s.mover().Bullet_point.get(), s.muzzleOf(1));
}

TEST(WeaponInventory, QuittingEmptiesTheCarriedList) {
  InventoryFixture s;
  s.start();
  s.frames(1);
  // Asserted first, so that the 0 after quitting means the list was emptied and not that it was
  // never filled.
  ASSERT_EQ(s.inv().weaponCount(), 2);
  s.inv().onQuit();
  EXPECT_EQ(s.inv().weaponCount(), 0);
}

// The inventory knows each state's visual by name, not by its place among the holder's children: another
// child of the holder (here one built before the guns join) shifts no gun and is left as it is.
TEST(WeaponInventory, AnotherChildOfTheWeaponHolderShiftsNoGun) {
  InventoryFixture s;
  // The sling joins the holder before start() spawns the guns, so a gun's child index no longer
  // equals its state. That is why this test asks visualOf for the visuals.
  engine::EntityRef sling = s.scene.create("Sling", {}, 0, s.holder).ref();
  s.start();
  s.frames(1);
  engine::Entity* rifle = s.inv().visualOf(1);
  engine::Entity* pistol = s.inv().visualOf(2);
  ASSERT_TRUE(rifle && pistol);
  EXPECT_EQ(rifle->name(), "Gun_Rifle");
  EXPECT_EQ(pistol->name(), "Gun_Pistol");
  EXPECT_EQ(s.inv().visualOf(0), s.knife.get());
  struct Step {
    engine::Entity* shown;
    const char* muzzleOf;
  };
  // The muzzleOf strings are not compared with anything; only whether they are null matters, and
  // null marks the knife, which has no muzzle.
  const Step steps[] = {{rifle, "rifle"}, {pistol, "pistol"}, {s.knife.get(), nullptr}};
  for (const Step& step : steps) {
    s.change();
    for (engine::Entity* v : {s.knife.get(), rifle, pistol})
      EXPECT_EQ(v->activeSelf(), v == step.shown) << v->name() << " with " << step.shown->name() << " drawn";
    EXPECT_TRUE(sling.get()->activeSelf()) << "not one of the inventory's visuals";
    // A visual without a GunRig counts as having an empty muzzle. The check after the comparison
    // is needed because two empty references would also be equal for a gun.
    engine::EntityRef muzzle =
        step.shown->get<GunRig>() ? step.shown->get<GunRig>()->muzzle : engine::EntityRef{};
    EXPECT_EQ(s.mover().Bullet_point, muzzle) << step.shown->name();
    EXPECT_EQ(static_cast<bool>(s.mover().Bullet_point), step.muzzleOf != nullptr) << step.shown->name();
  }
}
