/*
 * Tests what happens when the player reaches an item lying on the map. PickupStage places one item
 * record on a trigger or on a solid shape, starts the stage and then moves the player onto it. A
 * collected item is gone from the scene, and its coins and health show on the mover. The two kinds
 * of contact follow different health rules: a trigger heals up to the maximum and may leave the
 * item lying, while a solid touch gives the whole bonus.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/body.h"
#include "engine/physics/circle_collider.h"
#include "game/items/item_records.h"
#include "game/level/real_item.h"
#include "tests/game/stage_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

AbilityItem collectable(int32_t coins, int32_t health) {
  AbilityItem a;
  a.abilityType = AbilityType::collectable;
  a.givecoins = coins;
  a.bonusHealth = health;
  return a;
}

enum class Path { Trigger, Solid };

// The test stage with the player at the origin and one pickup 3 units to its right: a trigger lying still,
// or a solid one on a body, as a fallen soldier's coins are. The player then steps onto it.
struct PickupStage : StageFixture {
  engine::EntityRef pickup;

  // The stage keeps only a pointer to the record, so the caller's record has to outlive it; the
  // tests declare the record first. Shape and record are set before start(), and null is allowed
  // as a record.
  PickupStage(Item* record, Path path) {
    engine::Entity& e = extra("pickup", {3, 0});
    if (path == Path::Solid) e.add<engine::Body>().setType(engine::BodyType::Dynamic);
    auto& shape = e.add<engine::CircleCollider>();
    shape.setRadius(0.3f);
    shape.setTrigger(path == Path::Trigger);
    e.add<RealItem>().item = record;
    pickup = e.ref();
    start();
    frames(1);
  }
  void setHealth(int32_t health, int32_t max) {
    mover().Health = health;
    mover().maxhealth = max;
  }
  // Puts the player 0.2 units from the pickup's centre, inside its radius of 0.3. The frames are
  // needed for the physics to notice the contact.
  void stepOnto() {
    playerTransform().setPosition({2.8f, 0});
    frames(2);
  }
  // Six units from the pickup, which ends the contact, so that the next stepOnto() makes a new
  // one.
  void stepAway() {
    playerTransform().setPosition({-3, 0});
    frames(2);
  }
  bool lying() const { return pickup.get() != nullptr; }
};

}  // namespace

TEST(RealItem, ThroughTheTriggerHealthIsCappedAtTheMaximumAndAFullSoldierLeavesItLying) {
  struct Case {
    const char* name;
    int32_t coins, bonus;
    int32_t health, max;
    int32_t healthAfter, coinsAfter;
    bool collected;
  };
  // The gain is the smaller of the bonus and the missing health: at 95 of 100 a bonus of 10 gives
  // 5. At 104 the missing health is -4, which must not be taken off.
  const Case cases[] = {
      {"50 health, 20 missing: gives 20", 0, 50, 80, 100, 100, 0, true},
      {"50 health, 70 missing: gives 50", 0, 50, 30, 100, 80, 0, true},
      {"health at full: stays on the map", 0, 50, 100, 100, 100, 0, false},
      {"healed past the maximum: takes nothing away and stays", 0, 50, 104, 100, 104, 0, false},
      {"coins at full health: collected all the same", 5, 0, 100, 100, 100, 5, true},
      {"coins and health", 3, 10, 95, 100, 100, 3, true},
  };
  for (const Case& c : cases) {
    AbilityItem record = collectable(c.coins, c.bonus);
    PickupStage s(&record, Path::Trigger);
    s.setHealth(c.health, c.max);
    s.stepOnto();
    EXPECT_EQ(s.mover().Health, c.healthAfter) << c.name;
    EXPECT_EQ(s.mover().coins, c.coinsAfter) << c.name;
    // The coins must also be in the stored preferences at once, not only in the mover's running
    // count.
    EXPECT_EQ(s.stored("Coins"), c.coinsAfter) << c.name;
    EXPECT_EQ(s.lying(), !c.collected) << c.name;
  }
}

TEST(RealItem, AHealthPickupLeftAtFullHealthIsCollectedOnALaterVisit) {
  AbilityItem record = collectable(0, 50);
  PickupStage s(&record, Path::Trigger);
  s.setHealth(100, 100);
  s.stepOnto();
  ASSERT_TRUE(s.lying());
  s.stepAway();
  // 30 points are missing now, so the bonus of 50 gives 30 and the item goes.
  s.mover().Health = 70;
  s.stepOnto();
  EXPECT_FALSE(s.lying());
  EXPECT_EQ(s.mover().Health, 100);
}

TEST(RealItem, ThroughASolidTouchTheWholeBonusIsGivenAtOnceEvenAtFullHealth) {
  struct Case {
    int32_t health, healthAfter;
  };
  // The maximum is 100 in both cases and is passed: 80 + 50 = 130 and 100 + 50 = 150.
  for (const Case& c : {Case{80, 130}, Case{100, 150}}) {
    AbilityItem record = collectable(2, 50);
    PickupStage s(&record, Path::Solid);
    s.setHealth(c.health, 100);
    s.stepOnto();
    EXPECT_EQ(s.mover().Health, c.healthAfter) << "from " << c.health;
    EXPECT_EQ(s.mover().coins, 2);
    EXPECT_FALSE(s.lying());
  }
}

TEST(RealItem, OnlyACollectableAbilityRecordIsEverCollected) {
  Weapon gun;
  // It carries coins and health like a real pickup, so its type alone is what keeps it from being
  // collected.
  AbilityItem equipable = collectable(5, 50);
  equipable.abilityType = AbilityType::equipable;
  Props prop;
  struct Case {
    const char* name;
    Item* record;
  };
  const Case cases[] = {
      {"a weapon", &gun}, {"an equipable ability", &equipable}, {"a prop", &prop}, {"no record", nullptr}};
  for (const Case& c : cases) {
    for (Path path : {Path::Trigger, Path::Solid}) {
      PickupStage s(c.record, path);
      // 40 points are missing, so a refusal cannot be put down to full health.
      s.setHealth(60, 100);
      s.stepOnto();
      std::string what = std::string(c.name) + (path == Path::Trigger ? ", trigger" : ", solid");
      EXPECT_TRUE(s.lying()) << what;
      EXPECT_EQ(s.mover().Health, 60) << what;
      EXPECT_EQ(s.mover().coins, 0) << what;
    }
  }
}

TEST(RealItem, SomethingOtherThanThePlayerCollectsNothing) {
  AbilityItem record = collectable(5, 0);
  for (Path path : {Path::Trigger, Path::Solid}) {
    PickupStage s(&record, path);
    // The centres lie 0.2 apart and the radii are 0.3 and 0.4, so the two shapes overlap while the
    // player stays at the origin. The Enemy tag marks it as not the player.
    engine::Entity& crate = s.scene.create("soldier", {3.2f, 0});
    crate.setTag("Enemy");
    crate.add<engine::Body>();
    crate.add<engine::CircleCollider>().setRadius(0.4f);
    s.scene.commit(crate);
    s.frames(3);
    EXPECT_TRUE(s.lying());
    EXPECT_EQ(s.mover().coins, 0);
  }
}
