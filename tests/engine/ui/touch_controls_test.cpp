/*
 * Drives a panel of touch controls through the other input devices and back to a finger. For each
 * device the controls must stop being shown within a frame, fade their group's alpha to 0 and
 * leave the mouse to the game; a finger then brings them back. TouchPanel builds the scene, and
 * input written between frames is read by the next tick.
 */
#include <gtest/gtest.h>

#include "engine/ui/joystick.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_group.h"
#include "ui_test_scene.h"

using namespace engine;
using namespace engine::testing;

namespace {

constexpr Vec2 kStickHome{300, 300};

// A panel of touch-only controls holding one stick, as the stage lays out its sticks and action buttons.
struct TouchPanel {
  // Members initialise in declaration order and the later ones use the earlier ones, so the order
  // must stay.
  Scene scene;
  Entity& canvas = makeCanvas(scene);
  // Centred and sized to fill the canvas, so its bottom-left corner is the canvas's and kStickHome
  // means the same point in both.
  Entity& panel = makeBox(scene, canvas.ref(), {960, 540}, {1920, 1080}, "touch controls");
  UiGroup& group = panel.add<UiGroup>();
  TouchControls& controls = panel.add<TouchControls>();
  Joystick& stick = makeBox(scene, panel.ref(), kStickHome, {300, 300}, "stick").add<Joystick>();

  TouchPanel() {
    stick.radius = 100;
    scene.tick(kFrame);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.tick(kFrame);
  }
};

}  // namespace

TEST(TouchControls, TheMouseOrKeysFadeThemOutAndTheNextTouchBringsThemBack) {
  struct Case {
    const char* name;
    void (*use)(Scene&);
  };
  for (Case c : {Case{"mouse moved", [](Scene& s) { s.input().aimPointerActive = true; }},
                 Case{"mouse pressed",
                      [](Scene& s) {
                        down(s, kMousePointer, {1500, 800});
                      }},
                 Case{"key pressed", [](Scene& s) { s.input().press(Action::Dash); }},
                 Case{"movement key held", [](Scene& s) {
                        s.input().moveAxis = {1, 0};
                        s.input().moveAxisActive = true;
                      }}}) {
    TouchPanel t;
    EXPECT_TRUE(t.controls.shown()) << c.name << ": a touch screen sees them from the start";
    c.use(t.scene);
    t.frames(1);
    // Resets the input to idle, so the fade runs on without the device still being in use.
    t.scene.input() = InputState{.screenSize = kReferenceScreen};
    EXPECT_FALSE(t.controls.shown()) << c.name;
    // 30 frames of 1/60 s give the fade half a second.
    t.frames(30);
    EXPECT_EQ(t.group.alpha, 0.0f) << c.name << ": faded out";

    // With the stick hidden, a click where it stands is the game's: it fires.
    down(t.scene, kMousePointer, kStickHome);
    t.frames(1);
    EXPECT_FALSE(t.stick.heldByFinger()) << c.name;
    EXPECT_EQ(ui(t.scene).worldPointers().size(), 1u) << c.name;
    up(t.scene, kMousePointer, kStickHome);
    t.frames(1);

    // The next finger brings them back and works the stick at once.
    down(t.scene, 7, kStickHome + Vec2{50, 0});
    t.frames(1);
    EXPECT_TRUE(t.controls.shown()) << c.name;
    EXPECT_TRUE(t.stick.heldByFinger()) << c.name << ": the touch that brings them back takes the stick";
    // 50 units out on a radius of 100 reads as 0.5.
    EXPECT_NEAR(t.stick.value().x, 0.5f, 1e-3f) << c.name;
    t.frames(30);
    EXPECT_EQ(t.group.alpha, 1.0f) << c.name << ": faded in";
  }
}
