/*
 * Drives on-screen joysticks with simulated fingers and input axes, then checks the value they
 * report and where their base and handle sit. Each test queues down, move and up events in canvas
 * units and runs a frame, after which the stick's state is read. The cases cover the dead zone and
 * rim, fixed and dynamic bases, which finger owns a stick, and the fallback to a keyboard or pad
 * axis when no finger holds it. Sticks gives every case a fresh scene, so no finger or setting
 * carries over.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/joystick.h"
#include "ui_test_scene.h"

using namespace engine;
using namespace engine::testing;

namespace {

constexpr Vec2 kMoveHome{300, 300};
constexpr Vec2 kAimHome{1600, 300};
constexpr float kRadius = 100;

// Two sticks as the game lays them out: movement bottom-left, aim bottom-right, 400x400 touch areas.
struct Sticks {
  // Declaration order matters: members are initialised from top to bottom, the canvas needs the
  // scene, and makeStick uses both. Moving a stick above either would read a member that does not
  // exist yet.
  Scene scene;
  Entity& canvas = makeCanvas(scene);
  Joystick& moveStick = makeStick(kMoveHome, "move stick");
  Joystick& aimStick = makeStick(kAimHome, "aim stick");

  // One frame runs before any press, so the tests start from a scene that has already been updated
  // once.
  Sticks() { scene.tick(kFrame); }
  Joystick& makeStick(Vec2 centre, std::string name) {
    Joystick& stick = makeBox(scene, canvas.ref(), centre, {400, 400}, std::move(name)).add<Joystick>();
    // Set explicitly so that expected values are plain hundredths: a thumb 50 units out reads 0.5.
    stick.radius = kRadius;
    return stick;
  }
  void frame() { scene.tick(kFrame); }
};

void expectVec(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

}  // namespace

TEST(JoystickValue, DeadZoneReadsZeroAndTheRimClampsToLengthOne) {
  struct Case {
    const char* name;
    Vec2 thumb;  // from the stick's centre, canvas units
    Vec2 expected;
  };
  // With radius 100 a dead zone of 0.2 ends 20 units out, so 19.9 still reads zero. Beyond it the
  // value is not rescaled: 50 units give 50 / 100 = 0.5, not (0.5 - 0.2) / 0.8. Past the rim the
  // direction is kept and the length cut to 1, so (150, 150) becomes (0.707, 0.707).
  const Case cases[] = {
      {"resting thumb", {0, 0}, {0, 0}},
      {"inside the dead zone", {10, 0}, {0, 0}},
      {"just inside the dead zone", {0, -19.9f}, {0, 0}},
      {"halfway right", {50, 0}, {0.5f, 0}},
      {"full down", {0, -100}, {0, -1}},
      {"past the rim", {300, 0}, {1, 0}},
      {"past the rim diagonally", {150, 150}, {0.70711f, 0.70711f}},
  };
  for (const Case& c : cases) {
    Sticks s;
    s.moveStick.deadZone = 0.2f;
    down(s.scene, 1, kMoveHome);
    move(s.scene, 1, kMoveHome + c.thumb);
    s.frame();
    expectVec(s.moveStick.value(), c.expected, c.name);
    EXPECT_LE(s.moveStick.value().length(), 1.0f + 1e-5f) << c.name;
    // Holds for the resting thumb too: being pressed depends on the finger, not on the value
    // leaving zero.
    EXPECT_TRUE(s.moveStick.pressed()) << c.name;
  }
}

TEST(JoystickValue, TheHandleTravelsAFractionOfTheRadiusButTheValueUsesAllOfIt) {
  Sticks s;
  s.moveStick.handleRange = 0.5f;
  down(s.scene, 1, kMoveHome);
  // The thumb is 250 units up, past the rim, so the value clamps to 1. The handle then moves 1 *
  // 0.5 * 100 = 50 units.
  move(s.scene, 1, kMoveHome + Vec2{0, 250});
  s.frame();
  expectVec(s.moveStick.value(), {0, 1}, "value");
  expectVec(s.moveStick.handlePosition(), kMoveHome + Vec2{0, 50}, "handle");
}

TEST(JoystickMode, FixedMeasuresFromHomeAndDynamicFromWhereTheThumbLands) {
  struct Case {
    JoystickMode mode;
    Vec2 landing;  // a fixed stick takes only a press on its ring
    Vec2 valueOnLanding;
    Vec2 baseWhileHeld;
  };
  // About 112 units from home, so outside the ring of 100 but inside the 400x400 touch area, which
  // is all a dynamic stick asks for.
  const Vec2 far = kMoveHome + Vec2{100, -50};
  for (Case c : {Case{JoystickMode::Fixed, kMoveHome + Vec2{60, -30}, {0.6f, -0.3f}, kMoveHome},
                 Case{JoystickMode::Dynamic, far, {0, 0}, far}}) {
    const char* name = c.mode == JoystickMode::Fixed ? "fixed" : "dynamic";
    Sticks s;
    s.moveStick.mode = c.mode;
    // A fixed stick already reads (0.6, -0.3) from the landing alone, since the thumb is off its
    // centre. A dynamic one moves its base under the thumb and so starts at zero.
    down(s.scene, 1, c.landing);
    s.frame();
    expectVec(s.moveStick.value(), c.valueOnLanding, name);
    expectVec(s.moveStick.baseCentre(), c.baseWhileHeld, name);
    // Measured from the base as it now stands, so both modes must give the same -0.5.
    move(s.scene, 1, c.baseWhileHeld + Vec2{-50, 0});
    s.frame();
    expectVec(s.moveStick.value(), {-0.5f, 0}, name);
    up(s.scene, 1, c.baseWhileHeld);
    s.frame();
    EXPECT_FALSE(s.moveStick.pressed()) << name;
    expectVec(s.moveStick.value(), {0, 0}, name);
    expectVec(s.moveStick.baseCentre(), kMoveHome, std::string(name) + ": back home");
  }
}

TEST(JoystickMode, TheBaseAndHandleGraphicsFollowTheStick) {
  Sticks s;
  Joystick& stick = s.moveStick;
  stick.mode = JoystickMode::Dynamic;
  stick.radius = 0;  // from the base graphic: 160 wide
  Entity& base = s.scene.create("base", {}, 0, stick.self());
  auto& baseRect = base.add<UiRect>();
  baseRect.sizeDelta = {160, 160};
  Entity& knob = s.scene.create("knob", {}, 0, base.ref());
  auto& knobRect = knob.add<UiRect>();
  knobRect.sizeDelta = {60, 60};
  s.scene.commit(base);
  stick.base = baseRect;
  stick.handle = knobRect;
  // Half the width of the base graphic: 160 / 2.
  EXPECT_FLOAT_EQ(stick.radiusInCanvas(), 80);

  const Vec2 landing = kMoveHome + Vec2{120, 90};
  down(s.scene, 4, landing);
  // 40 units against the derived radius of 80 give 0.5, and the handle lands 40 units from the
  // base, right under the thumb.
  move(s.scene, 4, landing + Vec2{40, 0});
  s.frame();
  expectVec(stick.value(), {0.5f, 0}, "value");
  expectVec(baseRect.rectInCanvas().centre(), landing, "base under the thumb");
  expectVec(knobRect.rectInCanvas().centre(), landing + Vec2{40, 0}, "handle under the thumb");
  up(s.scene, 4, landing);
  s.frame();
  expectVec(baseRect.rectInCanvas().centre(), kMoveHome, "base home");
  // The knob is a child of the base, so it comes home only if its own offset is cleared as well as
  // the base moved back.
  expectVec(knobRect.rectInCanvas().centre(), kMoveHome, "handle home");
}

// The panel turned over to the other side while a thumb holds the stick: it lets go, its graphics go home,
// and the place the new layout gives the base is where it rests from then on.
TEST(JoystickMode, ReturningHomeLetsGoAndTakesTheNextLayoutAsItsRestingPlace) {
  Sticks s;
  Joystick& stick = s.moveStick;
  stick.mode = JoystickMode::Dynamic;
  Entity& base = s.scene.create("base", {}, 0, stick.self());
  auto& baseRect = base.add<UiRect>();
  baseRect.sizeDelta = {160, 160};
  s.scene.commit(base);
  stick.base = baseRect;
  s.frame();

  const Vec2 landing = kMoveHome + Vec2{120, 90};
  down(s.scene, 4, landing);
  move(s.scene, 4, landing + Vec2{40, 0});
  s.frame();
  ASSERT_TRUE(stick.heldByFinger());
  expectVec(baseRect.rectInCanvas().centre(), landing, "base under the thumb");

  // Takes effect inside the call: finger, value and base are all checked before another frame
  // runs.
  stick.returnHome();
  EXPECT_FALSE(stick.heldByFinger());
  expectVec(stick.value(), {}, "value once let go");
  expectVec(baseRect.rectInCanvas().centre(), kMoveHome, "base home at once");

  // An offset from the stick's centre, so the base should rest at (300 - 100, 300 + 50) = (200,
  // 350). It is written only after the stick has let go; while held, the base sits at the landing
  // point instead.
  const Vec2 newRest{-100, 50};
  baseRect.anchoredPosition = newRest;
  s.frame();
  expectVec(baseRect.rectInCanvas().centre(), kMoveHome + newRest, "base rests where the new layout put it");
  // The thumb that held it lifts without effect; the next one measures from the new home.
  up(s.scene, 4, landing);
  s.frame();
  expectVec(baseRect.rectInCanvas().centre(), kMoveHome + newRest, "still there");
  // This landing is (-90, 60) from the stick's centre, still inside the touch area, which did not
  // move along with the base.
  down(s.scene, 5, kMoveHome + newRest + Vec2{10, 10});
  s.frame();
  expectVec(baseRect.rectInCanvas().centre(), kMoveHome + newRest + Vec2{10, 10}, "jumps from the new home");
}

TEST(JoystickFingers, AFingerThatSlidesOntoTheOtherStickStillDrivesItsOwn) {
  Sticks s;
  down(s.scene, 1, kMoveHome);
  // 1300 units to the right, far past the rim, so the value clamps to (1, 0). The press decides
  // which stick a finger drives, not where the finger is now.
  move(s.scene, 1, kAimHome);
  s.frame();
  EXPECT_TRUE(s.moveStick.pressed());
  expectVec(s.moveStick.value(), {1, 0}, "move stick follows the finger");
  EXPECT_FALSE(s.aimStick.pressed());
  expectVec(s.aimStick.value(), {0, 0}, "aim stick untouched");
}

TEST(JoystickFingers, ASecondFingerCannotStealAHeldStick) {
  Sticks s;
  down(s.scene, 1, kMoveHome);
  move(s.scene, 1, kMoveHome + Vec2{50, 0});
  // Lands on the ring, where it would have taken a free stick.
  down(s.scene, 2, kMoveHome + Vec2{-50, 0});
  move(s.scene, 2, kMoveHome + Vec2{0, -90});
  s.frame();
  expectVec(s.moveStick.value(), {0.5f, 0}, "first finger keeps it");
  EXPECT_TRUE(ui(s.scene).isPointerOverUi(2)) << "the second finger is swallowed, not the game's";
  up(s.scene, 2, kMoveHome);
  s.frame();
  EXPECT_TRUE(s.moveStick.pressed()) << "the second finger lifting does not release it";
  expectVec(s.moveStick.value(), {0.5f, 0}, "still the first finger's");
  up(s.scene, 1, kMoveHome);
  s.frame();
  EXPECT_FALSE(s.moveStick.pressed());
}

TEST(JoystickFingers, TwoSticksHeldAtOnceAndEachFingerReleasesOnlyItsOwn) {
  Sticks s;
  down(s.scene, 10, kMoveHome);
  down(s.scene, 11, kAimHome);
  // The moves are interleaved and differ in direction, so a mix-up of the two fingers would show
  // in both values.
  move(s.scene, 10, kMoveHome + Vec2{50, 0});
  move(s.scene, 11, kAimHome + Vec2{0, 100});
  s.frame();
  expectVec(s.moveStick.value(), {0.5f, 0}, "move");
  expectVec(s.aimStick.value(), {0, 1}, "aim");
  up(s.scene, 10, kMoveHome);
  s.frame();
  EXPECT_FALSE(s.moveStick.pressed());
  EXPECT_TRUE(s.aimStick.pressed());
  expectVec(s.aimStick.value(), {0, 1}, "aim still held");
}

TEST(JoystickAxis, WithNoFingerAStickShowsTheKeyboardOrPadAxis) {
  Sticks s;
  s.moveStick.axisSource = StickAxis::Move;
  s.aimStick.axisSource = StickAxis::Aim;
  InputState& input = s.scene.input();
  // This has length exactly 1, so it passes unclamped and puts the handle 100 * (0.6, 0.8) = (60,
  // 80) from home. The aim axis of length 3 is cut to 1.
  input.moveAxis = {0.6f, 0.8f};
  input.moveAxisActive = true;
  input.aimAxis = {-3, 0};
  input.aimAxisActive = true;
  s.frame();
  expectVec(s.moveStick.value(), {0.6f, 0.8f}, "move axis");
  EXPECT_TRUE(s.moveStick.pressed()) << "a held key counts as a thumb on the stick";
  EXPECT_FALSE(s.moveStick.heldByFinger());
  expectVec(s.moveStick.handlePosition(), kMoveHome + Vec2{60, 80}, "handle shows the axis");
  expectVec(s.aimStick.value(), {-1, 0}, "aim axis, clamped");

  down(s.scene, 1, kMoveHome);
  // The move axis is still active at (0.6, 0.8) here, so a value of exactly -0.5 shows that the
  // finger replaces the axis and is not added to it.
  move(s.scene, 1, kMoveHome + Vec2{0, -50});
  s.frame();
  expectVec(s.moveStick.value(), {0, -0.5f}, "a finger overrides the axis");
  up(s.scene, 1, kMoveHome);
  // Only the flag is cleared; the axis keeps its old numbers, and they must be ignored.
  input.moveAxisActive = false;
  s.frame();
  expectVec(s.moveStick.value(), {0, 0}, "an inactive axis shows nothing");
  EXPECT_FALSE(s.moveStick.pressed());
  expectVec(s.moveStick.handlePosition(), kMoveHome, "handle at rest");
}

TEST(JoystickFingers, AStickHiddenOrDestroyedWhileHeldLetsGo) {
  Sticks s;
  down(s.scene, 1, kMoveHome);
  down(s.scene, 2, kAimHome);
  move(s.scene, 1, kMoveHome + Vec2{80, 0});
  s.frame();
  // Switched off and on with no frame between, so the hold has to be dropped by the switch itself;
  // a check made once a frame would see an enabled stick.
  s.moveStick.setEnabled(false);
  s.moveStick.setEnabled(true);
  // Taken before the destroy, since the plain reference in Sticks must not be used afterwards. The
  // Ref reads as empty once the stick is gone.
  Ref<Joystick> aim(s.aimStick);
  s.scene.destroy(s.aimStick.self());
  s.frame();
  ASSERT_FALSE(aim);
  EXPECT_FALSE(s.moveStick.pressed());
  down(s.scene, 3, kMoveHome + Vec2{0, 30});
  s.frame();
  expectVec(s.moveStick.value(), {0, 0.3f}, "a new finger takes it");
  // Would read 0.8 to the right if finger 1 still drove the stick. Finger 2 now moves for a stick
  // that no longer exists.
  move(s.scene, 1, kMoveHome + Vec2{80, 0});
  move(s.scene, 2, kAimHome + Vec2{0, 80});
  s.frame();
  expectVec(s.moveStick.value(), {0, 0.3f}, "the old finger does not come back to it");
  up(s.scene, 1, kMoveHome);
  up(s.scene, 2, kAimHome);
  s.frame();
  EXPECT_TRUE(s.moveStick.pressed()) << "nor does its lift release the new finger's hold";
}

TEST(JoystickReach, AStickTakesOnlyAPressOnItsRingOrInItsZone) {
  struct Case {
    const char* name;
    JoystickMode mode;
    Vec2 press;  // from home, canvas units; the rect is 400x400, the ring's radius 100
    bool grabbed;
  };
  // The ring is a true circle: (70, 70) is 99 units out and counts, while (150, 150) is 212 out
  // and misses even though the rect reaches 200 each way. A dynamic stick takes a press in the
  // whole rect, so 250 to the side is outside.
  for (Case c : {Case{"fixed, on the ring", JoystickMode::Fixed, {70, 70}, true},
                 Case{"fixed, in the rect's corner beside the ring", JoystickMode::Fixed, {150, 150}, false},
                 Case{"fixed, just past the rim", JoystickMode::Fixed, {0, 104}, false},
                 Case{"dynamic, anywhere in its zone", JoystickMode::Dynamic, {150, 150}, true},
                 Case{"dynamic, outside its zone", JoystickMode::Dynamic, {250, 0}, false}}) {
    Sticks s;
    s.moveStick.mode = c.mode;
    down(s.scene, kMousePointer, kMoveHome + c.press);
    s.frame();
    EXPECT_EQ(s.moveStick.heldByFinger(), c.grabbed) << c.name;
    EXPECT_EQ(ui(s.scene).worldPointers().size(), c.grabbed ? 0u : 1u)
        << c.name << ": a press the stick does not take is the game's (a click fires)";
  }
}
