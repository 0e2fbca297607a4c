/*
 * Checks that dash and weapon input given during a pause has no effect, either at once or after
 * the resume. Each case gets a new paused stage, makes one press, lets frames pass while paused,
 * resumes and lets more pass, then compares the soldier with his state before the press.
 */
#include <gtest/gtest.h>

#include "tests/game/player/firing_stage.h"

using namespace game;
using namespace game::testing;

namespace {

// The soldier stands with the knife out; the stage is paused from its menu.
struct PausedStage : FiringStage {
  // One frame runs before the menu opens, so the pause hits a stage already in play; two more let
  // it settle before a test presses anything.
  PausedStage() {
    start();
    frames(1, kQuarter);
    controller().OpenPauseMenu();
    frames(2, kQuarter);
  }
  void resume() { controller().ClosePauseMenu(); }
};

}  // namespace

TEST(PausedInput, WhatIsPressedWhilePausedIsDroppedNotKeptForTheResume) {
  enum class Press { DashButton, DashKey, SwitchButton, SwitchKey, FirstGunKey };
  struct Case {
    const char* name;
    Press press;
  };
  const Case cases[] = {{"the dash button", Press::DashButton},
                        {"the dash key", Press::DashKey},
                        {"the switch button", Press::SwitchButton},
                        {"the switch key", Press::SwitchKey},
                        {"the first gun's key", Press::FirstGunKey}};
  for (const Case& c : cases) {
    PausedStage s;
    const engine::Vec2 before = s.playerPosition();
    // The button cases call the same methods the interface would, while the key cases go through
    // the input system and are only seen when a frame reads them.
    switch (c.press) {
      case Press::DashButton:
        s.mover().Dash();
        break;
      case Press::DashKey:
        s.scene.input().press(engine::Action::Dash);
        break;
      case Press::SwitchButton:
        s.inv().ChangeWeapon();
        break;
      case Press::SwitchKey:
        s.scene.input().press(engine::Action::SwitchWeapon);
        break;
      case Press::FirstGunKey:
        s.scene.input().press(engine::Action::SelectFirst);
        break;
    }
    // Four quarter-second frames on each side of the resume: the first four give the paused game a
    // chance to take the press, the next four would reveal one that had been stored.
    s.frames(4, kQuarter);
    s.resume();
    s.frames(4, kQuarter);
    EXPECT_FALSE(s.mover().isdashing) << c.name;
    EXPECT_NEAR(engine::distance(s.playerPosition(), before), 0, 1e-4f)
        << c.name << ": no dash on the resume";
    EXPECT_EQ(s.inv().equipnumber, 0) << c.name << ": the knife is still in hand";
    EXPECT_FALSE(s.mover().Bullet_point) << c.name;
  }
}
