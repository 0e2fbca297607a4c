/*
 * Checks what breaks a breachable door and that it leaves a single wreck. DoorStage builds a
 * turned door and logs each wreck its template makes; the one test then plays a table of blows,
 * each on a new stage, by calling Breach() or the contact handlers directly. The door's removal
 * shows only after a further frame, so several blows can fall on it within one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/hazards/breachable.h"
#include "tests/game/hazards/hazard_stage.h"

using namespace game;
using namespace game::testing;

namespace {

struct Wreck {
  engine::Vec2 at;
  float rotation;
};

struct DoorStage : HazardStage {
  std::vector<Wreck> wrecks;
  engine::Ref<Breachable> door;

  DoorStage() {
    templates.add("Broken door", [this](engine::Entity& e) {
      wrecks.push_back({e.transform().position(), e.transform().rotation()});
    });
    Breachable& b = hazard<Breachable>({2, 1});
    // Turned on purpose: a wreck that copied the door's rotation would show 35 instead of the
    // expected 0.
    hazardEntity.get()->transform().setRotation(35);
    b.brechaeble = "Broken door";
    door = b;
    start();
    frames(1);
  }
  engine::Contact touchBy(engine::EntityRef who) const { return {who}; }
};

// The Begin and Stay pairs make the same call and differ only in whether the player is dashing.
enum class Blow {
  Bullet,
  TwoBullets,
  DashBegin,
  DashStay,
  WalkBegin,
  WalkStay,
  StrangerDashing,
  DashAndBullet
};

}  // namespace

TEST(BreachableDoor, BreaksOnceIntoOneWreckByABlowOrADashButNotByAWalk) {
  struct Case {
    const char* name;
    Blow blow;
    bool breaks;
  };
  const Case cases[] = {
      {"a bullet, particles, a blast or a weapon", Blow::Bullet, true},
      {"two blows in one frame", Blow::TwoBullets, true},
      {"the player dashes into it", Blow::DashBegin, true},
      {"the player dashes while touching it", Blow::DashStay, true},
      {"the player walks into it", Blow::WalkBegin, false},
      {"the player leans on it", Blow::WalkStay, false},
      {"something else touches it while the player dashes", Blow::StrangerDashing, false},
      {"a dash and a bullet in one frame", Blow::DashAndBullet, true},
  };
  for (const Case& c : cases) {
    DoorStage s;
    Breachable& d = *s.door.get();
    // True for the stranger as well, so that row proves that the door looks at who touches it and
    // not just at the player's state.
    bool dashing = c.blow != Blow::WalkBegin && c.blow != Blow::WalkStay;
    s.mover().isdashing = dashing;
    engine::EntityRef stranger = s.scene.create("crate").ref();
    engine::Contact byPlayer = s.touchBy(s.player);
    switch (c.blow) {
      case Blow::Bullet:
        d.Breach();
        break;
      case Blow::TwoBullets:
        // Nothing runs between the two calls, so the door is still there for the second one and
        // must itself refuse to break again.
        d.Breach(), d.Breach();
        break;
      case Blow::DashBegin:
      case Blow::WalkBegin:
        d.onContactBegin(byPlayer);
        break;
      case Blow::DashStay:
      case Blow::WalkStay:
        d.onContactStay(byPlayer);
        break;
      case Blow::StrangerDashing:
        d.onContactBegin(s.touchBy(stranger));
        break;
      case Blow::DashAndBullet:
        d.onContactBegin(byPlayer), d.Breach();
        break;
    }
    s.frames(1);
    EXPECT_EQ(!s.door.get(), c.breaks) << c.name;
    // Has to be an ASSERT: the lines below read the first wreck, which would be out of bounds if
    // none had been made.
    ASSERT_EQ(s.wrecks.size(), c.breaks ? 1u : 0u) << c.name;
    if (!c.breaks) continue;
    EXPECT_EQ(rounded(s.wrecks[0].at), (engine::Vec2{2, 1})) << c.name;
    EXPECT_EQ(s.wrecks[0].rotation, 0) << c.name << ": the wreck stands unturned";
  }
}
