// Every device mapped onto the game's input, from SDL events built as the devices send them.
#include "app/device_input.h"

#include <gtest/gtest.h>

#include <bitset>
#include <vector>

#include "app/bindings.h"
#include "sdl_events.h"

using namespace app;
using namespace app::testing;
using engine::Action;
using engine::InputState;
using engine::PointerEvent;
using engine::Vec2;

namespace {

// A HiDPI window: 1280x720 points drawn as 2560x1440 pixels.
const PixelSpace kHiDpi{{2560, 1440}, {1280, 720}};
constexpr float kFrame = 1.0f / 60.0f;

// One mapper with the input state it writes to, used in the order of a real frame: any number of
// send calls, then finish, then nextFrame. Pointer events and pressed actions are in the input as
// soon as send returns; held fire, the axes and aiming are settled in finish, so tests of those
// must call it before looking.
struct Devices {
  DeviceInput devices;
  InputState input;

  WindowCommand send(const SDL_Event& e) { return devices.handle(e, input, kHiDpi); }
  void finish(bool mouseOnInterface = false) { devices.finishFrame(input, kFrame, mouseOnInterface); }
  // What the scene does at the end of its frame.
  void nextFrame() { input.endFrame(); }
};

// The tolerance absorbs float rounding and the five-digit constants in the tables; each axis is
// compared by itself, so a failure names the one that is off.
void expectVec(Vec2 actual, Vec2 expected, const char* what, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// As a bitset a mismatch prints as ones and zeros, which shows the wrong action's bit at once.
std::bitset<32> pressedBits(const InputState& input) { return input.actionsPressed; }

}  // namespace

TEST(TouchInput, FingersBecomePointerEventsInDrawablePixels) {
  Devices d;
  d.send(fingerEvent(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
  d.send(fingerEvent(SDL_FINGERDOWN, 9, 0.75f, 0.5f));
  d.send(fingerEvent(SDL_FINGERMOTION, 7, 0.30f, 0.4f));
  d.send(fingerEvent(SDL_FINGERUP, 9, 0.80f, 0.5f));
  // SDL gives finger positions as fractions of the window, so they are multiplied by the drawable
  // size and not by the points: 0.25 x 2560 = 640 and 0.5 x 1440 = 720. The finger ids pass
  // through unchanged, which keeps the two touches apart when their events interleave.
  const std::vector<PointerEvent> expected{
      {7, PointerEvent::Phase::Down, {640, 720}},
      {9, PointerEvent::Phase::Down, {1920, 720}},
      {7, PointerEvent::Phase::Move, {768, 576}},
      {9, PointerEvent::Phase::Up, {2048, 720}},
  };
  EXPECT_EQ(d.input.pointerEvents, expected);
}

TEST(TouchInput, SdlsMouseEchoOfATouchIsIgnored) {
  Devices d;
  // SDL can repeat a touch as mouse events marked with SDL_TOUCH_MOUSEID. Taking both would count
  // one finger twice, once as a touch and once as a mouse that fires.
  d.send(mouseMotionEvent(300, 200, SDL_TOUCH_MOUSEID));
  d.send(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 200, SDL_TOUCH_MOUSEID));
  d.finish();
  EXPECT_TRUE(d.input.pointerEvents.empty());
  EXPECT_FALSE(d.input.held(Action::Fire)) << "a touch never fires as a mouse would";
  EXPECT_FALSE(d.input.aimPointerActive);
  // The echoed release must be dropped too, or the interface would see an Up with no Down before
  // it.
  d.send(mouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, 200, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(d.input.pointerEvents.empty());
}

TEST(MouseInput, TheLeftButtonIsAPointerForTheOnScreenControls) {
  Devices d;
  d.send(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
  d.send(mouseMotionEvent(110, 60));
  d.send(mouseMotionEvent(120, 70));
  d.send(mouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 130, 80));
  // The right button is down during the last move, yet neither yields an event: only the left
  // button works the on-screen controls.
  d.send(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 130, 80));
  d.send(mouseMotionEvent(140, 90));
  // Mouse positions arrive in window points and are doubled on this HiDPI window, so (100, 50)
  // becomes (200, 100).
  const std::vector<PointerEvent> expected{
      {engine::kMousePointer, PointerEvent::Phase::Down, {200, 100}},
      // Two moves in a row come through as the latest; moves with no button down are no pointer events.
      {engine::kMousePointer, PointerEvent::Phase::Move, {240, 140}},
      {engine::kMousePointer, PointerEvent::Phase::Up, {260, 160}},
  };
  EXPECT_EQ(d.input.pointerEvents, expected);
}

TEST(MouseInput, TheLeftButtonFiresAndAimsUnlessItIsWorkingTheInterface) {
  struct Case {
    const char* name;
    bool onInterface;
    bool fires;
  };
  for (Case c : {Case{"over the world", false, true}, Case{"on an on-screen control", true, false}}) {
    Devices d;
    d.send(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 300));
    // Whether the mouse is on a control is told at the end of the frame and not with the press, so
    // the decision to fire has to wait for finish.
    d.finish(c.onInterface);
    EXPECT_EQ(d.input.held(Action::Fire), c.fires) << c.name << ": pressed";
    d.nextFrame();
    // No new event came in this frame: fire has to follow from the button still being down.
    d.finish(c.onInterface);
    EXPECT_EQ(d.input.held(Action::Fire), c.fires) << c.name << ": held";
    EXPECT_EQ(d.input.aimPointerActive, c.fires) << c.name << ": a mouse on a control does not aim";
    d.send(mouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 400, 300));
    d.finish(c.onInterface);
    EXPECT_FALSE(d.input.held(Action::Fire)) << c.name << ": released";
  }
}

TEST(MouseInput, AClickThatComesAndGoesWithinOneFrameStillFiresThatFrame) {
  Devices d;
  d.send(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 300));
  d.send(mouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 400, 300));
  // Both events arrive before the frame is finished, so the button is already up when fire is
  // decided. The press has to be remembered until then, or quick clicks would be lost at low frame
  // rates.
  d.finish();
  EXPECT_TRUE(d.input.held(Action::Fire));
  d.nextFrame();
  // The remembered click counts for one frame only; otherwise the gun would go on firing with no
  // button down.
  d.finish();
  EXPECT_FALSE(d.input.held(Action::Fire));
}

TEST(MouseInput, TheMouseAimsWhileItMovesOrAButtonIsHeld) {
  Devices d;
  d.finish();
  EXPECT_FALSE(d.input.aimPointerActive) << "a mouse that never moved";
  d.send(mouseMotionEvent(640, 180));
  d.finish();
  EXPECT_TRUE(d.input.aimPointerActive);
  expectVec(d.input.aimPointerScreen, {1280, 360}, "in drawable pixels");
  // Resting for longer than kMouseAimSeconds (in frame time) hands aiming back to the sticks.
  int restingFrames = static_cast<int>(DeviceInput::kMouseAimSeconds / kFrame) + 2;
  // The frame count is cut down to a whole number when it is computed, so the two extra frames
  // make sure the limit is really passed.
  for (int i = 0; i < restingFrames; ++i) d.finish();
  EXPECT_FALSE(d.input.aimPointerActive);
  d.send(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 640, 180));
  // Pressing the button might itself count as using the mouse, so the same long rest is run again:
  // only the button still being held can keep the aim now.
  for (int i = 0; i < restingFrames; ++i) d.finish();
  EXPECT_TRUE(d.input.aimPointerActive) << "a held button keeps the mouse aiming";
}

TEST(MouseInput, TheWheelStepsThroughTheWeapons) {
  struct Case {
    const char* name;
    SDL_Event event;
    Action expected;
  };
  // On a flipped wheel SDL reports the direction the other way round, so a reading of 1 there
  // means the same as -1 on an ordinary one.
  const Case cases[] = {
      {"rolled down", wheelEvent(-1), Action::NextWeapon},
      {"rolled up", wheelEvent(1), Action::PreviousWeapon},
      {"rolled up on a flipped wheel", wheelEvent(1, SDL_MOUSEWHEEL_FLIPPED), Action::NextWeapon},
  };
  for (const Case& c : cases) {
    Devices d;
    d.send(c.event);
    // Compared with the whole set of pressed actions, so a wheel step that pressed a second action
    // would fail too.
    EXPECT_EQ(d.input.actionsPressed, actionBit(c.expected)) << c.name;
  }
}

TEST(MouseAsFinger, TheLeftButtonBecomesOneTouchAndNothingElse) {
  using Phase = PointerEvent::Phase;
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<PointerEvent> expected;
  };
  // The window is 1280 points wide, so x = 1280 is the first position outside it. Only the press
  // decides whether there is a touch: one that starts outside stays nothing even when dragged in,
  // and one that starts inside is followed past the edge without clamping, 1400 points becoming
  // 2800 pixels. Losing focus lifts the touch at its last position, (15, 20) or (30, 40) in
  // pixels, and the button's later release must not lift it a second time.
  const Case cases[] = {
      {"hover, press, drag, let go, hover",
       {mouseMotionEvent(90, 40), mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50),
        mouseMotionEvent(110, 60), mouseMotionEvent(120, 70),
        mouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 130, 80), mouseMotionEvent(140, 90)},
       {{kMouseFinger, Phase::Down, {200, 100}},
        {kMouseFinger, Phase::Move, {240, 140}},
        {kMouseFinger, Phase::Up, {260, 160}}}},
      {"a press beyond the window's area touches nothing, nor does its drag or release",
       {mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1280, 50), mouseMotionEvent(600, 50),
        mouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 600, 50),
        mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, -1),
        mouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 10)},
       {}},
      {"dragged off the window and let go there: the touch lifts where the pointer is",
       {mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1270, 700), mouseMotionEvent(1400, 760),
        mouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1500, 800), mouseMotionEvent(600, 300)},
       {{kMouseFinger, Phase::Down, {2540, 1400}},
        {kMouseFinger, Phase::Move, {2800, 1520}},
        {kMouseFinger, Phase::Up, {3000, 1600}}}},
      {"the window loses focus while the button is held: the touch lifts",
       {mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), mouseMotionEvent(15, 20),
        focusLostEvent(), mouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 15, 20)},
       {{kMouseFinger, Phase::Down, {20, 40}},
        {kMouseFinger, Phase::Move, {30, 40}},
        {kMouseFinger, Phase::Up, {30, 40}}}},
      {"the other buttons and the wheel are no fingers",
       {mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 50),
        mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 100, 50), mouseMotionEvent(200, 50),
        wheelEvent(-1), mouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 200, 50)},
       {}},
  };
  for (const Case& c : cases) {
    // Passing true makes the mouse act as a finger. The Devices helper builds its mapper without
    // it, so this test holds its own mapper and input.
    DeviceInput devices(true);
    InputState input;
    for (const SDL_Event& e : c.events) devices.handle(e, input, kHiDpi);
    // Fire and aiming are decided here, so the checks that they stay off would mean nothing before
    // this call.
    devices.finishFrame(input, kFrame, false);
    EXPECT_EQ(input.pointerEvents, c.expected) << c.name;
    // The mouse is not the mouse: it fires, aims and presses nothing, so the touch controls stay.
    EXPECT_FALSE(input.held(Action::Fire)) << c.name;
    EXPECT_FALSE(input.aimPointerActive) << c.name;
    EXPECT_EQ(input.actionsPressed, 0u) << c.name;
  }
}

TEST(KeyboardInput, EachKeyPressesItsAction) {
  struct Case {
    SDL_Scancode key;
    ActionSet expected;
  };
  // Escape sets two bits with one press, and whichever screen is open can answer to its own. W
  // presses nothing because it only steers the movement axis, while the arrow keys do both: they
  // steer and also navigate menus.
  const Case cases[] = {
      {SDL_SCANCODE_SPACE, actionBit(Action::Dash)},
      {SDL_SCANCODE_G, actionBit(Action::Grenade)},
      {SDL_SCANCODE_E, actionBit(Action::Use)},
      {SDL_SCANCODE_Q, actionBit(Action::SwitchWeapon)},
      {SDL_SCANCODE_F, actionBit(Action::Ability)},
      {SDL_SCANCODE_1, actionBit(Action::SelectKnife)},
      {SDL_SCANCODE_2, actionBit(Action::SelectFirst)},
      {SDL_SCANCODE_3, actionBit(Action::SelectSecond)},
      {SDL_SCANCODE_ESCAPE, actionBit(Action::Pause) | actionBit(Action::Cancel)},
      {SDL_SCANCODE_P, actionBit(Action::Pause)},
      {SDL_SCANCODE_RETURN, actionBit(Action::Submit)},
      {SDL_SCANCODE_KP_ENTER, actionBit(Action::Submit)},
      {SDL_SCANCODE_BACKSPACE, actionBit(Action::Cancel)},
      {SDL_SCANCODE_UP, actionBit(Action::NavigateUp)},
      {SDL_SCANCODE_DOWN, actionBit(Action::NavigateDown)},
      {SDL_SCANCODE_LEFT, actionBit(Action::NavigateLeft)},
      {SDL_SCANCODE_RIGHT, actionBit(Action::NavigateRight)},
      {SDL_SCANCODE_W, 0},
      {SDL_SCANCODE_Z, 0},
  };
  for (const Case& c : cases) {
    Devices d;
    EXPECT_EQ(d.send(keyEvent(SDL_KEYDOWN, c.key)), WindowCommand::None) << SDL_GetScancodeName(c.key);
    EXPECT_EQ(pressedBits(d.input), std::bitset<32>(c.expected)) << SDL_GetScancodeName(c.key);
    // Clears the press just checked, so that whatever is found after the release can only have
    // come from the release.
    d.nextFrame();
    d.send(keyEvent(SDL_KEYUP, c.key));
    EXPECT_EQ(d.input.actionsPressed, 0u) << SDL_GetScancodeName(c.key) << ": a release presses nothing";
  }
}

TEST(KeyboardInput, ProgramKeysAreCommandsNotGameActions) {
  struct Case {
    const char* name;
    SDL_Event event;
    WindowCommand expected;
  };
  // Return alone is Submit, as the test above shows; with Alt held the same key has to become a
  // command and nothing more.
  const Case cases[] = {
      {"F11", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11), WindowCommand::ToggleFullscreen},
      {"Alt+Enter", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT), WindowCommand::ToggleFullscreen},
      {"F1", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F1), WindowCommand::ToggleControls},
      {"F12", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F12), WindowCommand::Screenshot},
  };
  for (const Case& c : cases) {
    Devices d;
    // The command is the return value of send, for the window to carry out, while the game's input
    // stays untouched.
    EXPECT_EQ(d.send(c.event), c.expected) << c.name;
    EXPECT_EQ(d.input.actionsPressed, 0u) << c.name << " (Alt+Enter must not also confirm a menu)";
  }
}

TEST(KeyboardInput, HeldKeysRepeatOnlyMenuNavigation) {
  Devices d;
  d.send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  d.send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_DOWN));
  // Both first presses are cleared here, leaving only what the repeats add.
  d.nextFrame();
  // The last argument marks the event as the system's key repeat. Holding Space must dash once,
  // while holding Down should go on moving through a menu.
  d.send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, KMOD_NONE, true));
  d.send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_DOWN, KMOD_NONE, true));
  EXPECT_EQ(d.input.actionsPressed, actionBit(Action::NavigateDown));
}

TEST(KeyboardInput, MovementKeysGiveANormalisedAxis) {
  struct Case {
    const char* name;
    std::vector<SDL_Scancode> held;
    Vec2 expected;
    bool active;
  };
  // One over the square root of two: 0.70711 squared, twice, is 1, so moving diagonally is no
  // faster than moving straight.
  const float d = 0.70711f;
  // The active flag says that a movement key is down, not that the axis is non-zero: A and D
  // together give (0, 0) and are still active. W with the up arrow is one direction named twice
  // and stays at length 1.
  const Case cases[] = {
      {"nothing", {}, {0, 0}, false},
      {"W", {SDL_SCANCODE_W}, {0, 1}, true},
      {"S", {SDL_SCANCODE_S}, {0, -1}, true},
      {"A", {SDL_SCANCODE_A}, {-1, 0}, true},
      {"right arrow", {SDL_SCANCODE_RIGHT}, {1, 0}, true},
      {"W and D", {SDL_SCANCODE_W, SDL_SCANCODE_D}, {d, d}, true},
      {"down and left arrows", {SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT}, {-d, -d}, true},
      {"W and the up arrow", {SDL_SCANCODE_W, SDL_SCANCODE_UP}, {0, 1}, true},
      {"A and D cancel", {SDL_SCANCODE_A, SDL_SCANCODE_D}, {0, 0}, true},
  };
  for (const Case& c : cases) {
    Devices devices;
    for (SDL_Scancode key : c.held) devices.send(keyEvent(SDL_KEYDOWN, key));
    devices.finish();
    expectVec(devices.input.moveAxis, c.expected, c.name);
    EXPECT_EQ(devices.input.moveAxisActive, c.active) << c.name;
    // Every key is let go, not just one, because a single one left down would keep the axis
    // active.
    for (SDL_Scancode key : c.held) devices.send(keyEvent(SDL_KEYUP, key));
    devices.finish();
    EXPECT_FALSE(devices.input.moveAxisActive) << c.name << ": released";
  }
}

TEST(KeyboardInput, LosingFocusLetsGoOfEverythingHeld) {
  Devices d;
  // One thing is held on each device, keyboard, mouse and pad, and no release is sent for any of
  // them. The loss of focus alone has to clear all three.
  d.send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
  d.send(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
  d.send(padAxisEvent(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1));
  d.finish();
  // Empties the pointer list, so the mouse's Down is gone and the Up made by the focus loss stands
  // alone.
  d.nextFrame();
  d.send(focusLostEvent());
  d.finish();
  EXPECT_FALSE(d.input.moveAxisActive);
  EXPECT_FALSE(d.input.held(Action::Fire));
  // The Up carries the last known position, (10, 20) in points, as the focus event has none of its
  // own.
  const std::vector<PointerEvent> expected{{engine::kMousePointer, PointerEvent::Phase::Up, {20, 40}}};
  EXPECT_EQ(d.input.pointerEvents, expected) << "the interface hears the mouse let go";
}

TEST(PadInput, TheRadialDeadZoneCentresRestingSticksAndRescalesTheRest) {
  struct Case {
    const char* name;
    Vec2 stick;
    Vec2 expected;
  };
  // The numbers follow from a zone of 0.24, measured on the stick's length and not on each axis. A
  // push of 0.62 gives (0.62 - 0.24) / (1 - 0.24) = 0.5, so output starts from zero at the zone's
  // edge with no jump. The diagonal (0.2, 0.2) is 0.283 long and gives 0.0564, or 0.03986 on each
  // axis. The corner is 1.414 long and is held to length 1.
  const Case cases[] = {
      {"centred", {0, 0}, {0, 0}},
      {"resting a little off", {0.2f, 0}, {0, 0}},
      // Each axis is inside the zone, but together the stick is pushed past it.
      {"diagonal past the zone", {0.2f, 0.2f}, {0.03986f, 0.03986f}},
      {"just past the zone", {0, 0.25f}, {0, 0.01316f}},
      {"half way", {0.62f, 0}, {0.5f, 0}},
      {"full", {-1, 0}, {-1, 0}},
      {"corner of the square gate", {1, 1}, {0.70711f, 0.70711f}},
  };
  for (const Case& c : cases) expectVec(applyRadialDeadZone(c.stick), c.expected, c.name, 1e-3f);
}

TEST(PadInput, SticksAndTheTriggerBecomeAxesAndFire) {
  Devices d;
  // The 3 is the pad's id; the removal further down has to name the same one to take effect.
  d.send(padAxisEvent(3, SDL_CONTROLLER_AXIS_LEFTX, 1));
  d.send(padAxisEvent(3, SDL_CONTROLLER_AXIS_LEFTY, 0));
  d.send(padAxisEvent(3, SDL_CONTROLLER_AXIS_RIGHTY, -1));
  // The trigger is analogue but fire is on or off, with the change at half way: 0.4 stays quiet
  // and 0.6 fires.
  d.send(padAxisEvent(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f));
  d.finish();
  EXPECT_TRUE(d.input.moveAxisActive);
  expectVec(d.input.moveAxis, {1, 0}, "left stick right");
  EXPECT_TRUE(d.input.aimAxisActive);
  expectVec(d.input.aimAxis, {0, 1}, "right stick pushed up aims up (pads report y down)");
  EXPECT_FALSE(d.input.held(Action::Fire)) << "trigger under half way";

  d.send(padAxisEvent(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.6f));
  d.send(padAxisEvent(3, SDL_CONTROLLER_AXIS_RIGHTY, 0.1f));
  d.finish();
  EXPECT_TRUE(d.input.held(Action::Fire));
  EXPECT_FALSE(d.input.aimAxisActive) << "right stick back inside the dead zone";

  // The left stick is still fully to the right, so a mix of the two would show in x. The result is
  // the key's direction alone.
  d.send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
  d.finish();
  expectVec(d.input.moveAxis, {0, 1}, "keys win over a pushed stick");

  // The key goes first, so the pad is the only thing left that could push the axis or fire.
  d.send(keyEvent(SDL_KEYUP, SDL_SCANCODE_W));
  // No axis returns to zero before the removal, so the mapper has to drop the pad's last readings
  // itself.
  d.send(padRemovedEvent(3));
  d.finish();
  EXPECT_FALSE(d.input.moveAxisActive) << "an unplugged pad pushes nothing";
  EXPECT_FALSE(d.input.held(Action::Fire));
}

TEST(PadInput, ButtonsPressTheirActions) {
  struct Case {
    SDL_GameControllerButton button;
    ActionSet expected;
  };
  // A and B each press two actions, one for menus and one for play, so a test for equality has to
  // expect both bits together. The D-pad only navigates and does not move the player.
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, actionBit(Action::Submit) | actionBit(Action::Dash)},
      {SDL_CONTROLLER_BUTTON_B, actionBit(Action::Cancel) | actionBit(Action::Ability)},
      {SDL_CONTROLLER_BUTTON_BACK, actionBit(Action::Use)},
      {SDL_CONTROLLER_BUTTON_X, actionBit(Action::SwitchWeapon)},
      {SDL_CONTROLLER_BUTTON_Y, actionBit(Action::Grenade)},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, actionBit(Action::NextWeapon)},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, actionBit(Action::PreviousWeapon)},
      {SDL_CONTROLLER_BUTTON_START, actionBit(Action::Pause)},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, actionBit(Action::NavigateUp)},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, actionBit(Action::NavigateDown)},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, actionBit(Action::NavigateLeft)},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, actionBit(Action::NavigateRight)},
  };
  for (const Case& c : cases) {
    // A fresh mapper for each button, so no earlier press is left in the set being compared.
    Devices d;
    d.send(padButtonEvent(0, c.button));
    EXPECT_EQ(pressedBits(d.input), std::bitset<32>(c.expected))
        << SDL_GameControllerGetStringForButton(c.button);
  }
}
