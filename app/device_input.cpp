/*
 * Turns SDL events into the game's InputState. During a frame, handle deals with one event at a
 * time: presses and pointer events go straight into the input, while held keys, mouse buttons and
 * pad axes are only remembered here. Then finishFrame, run once after the frame's events, works
 * out movement, aim and fire from what is remembered. Fullscreen, the controls panel and
 * screenshots are not game input, so handle returns them as a WindowCommand. When mouseIsFinger_
 * is set, the mouse takes a separate path that produces only touches.
 */
#include "app/device_input.h"

#include <algorithm>

#include "app/bindings.h"

namespace app {

using engine::Action;
using engine::PointerEvent;
using engine::Vec2;

namespace {

// A trigger counts as pulled past half way, so a resting trigger's noise never fires.
constexpr float kTriggerPulled = 0.5f;

// The raw range is lopsided: -32768 divided by 32767 is just below -1, and the clamp brings it
// back.
float axisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// The strongest of several sticks after the dead zone; zero when every one is centred.
template <class Pads, class Stick>
Vec2 strongestStick(const Pads& pads, Stick stick) {
  // The dead zone comes before the comparison, so a drifting stick on one pad cannot beat a
  // centred one on another. On a tie the earlier pad stays.
  Vec2 best{};
  for (const auto& pad : pads) {
    Vec2 v = applyRadialDeadZone(stick(pad));
    if (v.lengthSquared() > best.lengthSquared()) best = v;
  }
  return best;
}

}  // namespace

Vec2 PixelSpace::fromWindow(float x, float y) const {
  // Mouse events come in window units, which differ from pixels on a high-density display: with a
  // window 1280 wide and a drawable 2560 wide, x 100 becomes 200. A window without a size would
  // mean dividing by zero, so the point is passed through.
  if (windowSize.x <= 0 || windowSize.y <= 0) return {x, y};
  return {x * drawableSize.x / windowSize.x, y * drawableSize.y / windowSize.y};
}

Vec2 PixelSpace::fromNormalised(float x, float y) const { return {x * drawableSize.x, y * drawableSize.y}; }

bool PixelSpace::onScreen(Vec2 point) const {
  // The far edges are outside: on a picture 1280 wide, x 1280 is already off the screen.
  return point.x >= 0 && point.y >= 0 && point.x < drawableSize.x && point.y < drawableSize.y;
}

Vec2 applyRadialDeadZone(Vec2 stick, float deadZone) {
  float length = stick.length();
  // Also keeps the divisions below from a zero divisor, for a centred stick with no dead zone and
  // for a dead zone of 1 or more.
  if (length <= deadZone || deadZone >= 1) return {};
  // Rescales what is left so that movement starts from zero at the rim of the dead zone instead of
  // jumping. With a dead zone of 0.2, a length of 0.6 reads as 0.5. Lengths over 1, which square
  // corners can give, count as 1, and the direction is kept.
  float reading = (std::min(length, 1.0f) - deadZone) / (1 - deadZone);
  return stick * (reading / length);
}

void addPointerEvent(engine::InputState& input, PointerEvent event) {
  // A run of moves by one pointer is folded into its latest position. Only the last event is
  // looked at, so a move is never carried across a press, a release or another pointer's event,
  // and the order of events stays true.
  auto& events = input.pointerEvents;
  if (event.phase == PointerEvent::Phase::Move && !events.empty() &&
      events.back().phase == PointerEvent::Phase::Move && events.back().pointerId == event.pointerId) {
    events.back().screenPosition = event.screenPosition;
    return;
  }
  events.push_back(event);
}

WindowCommand DeviceInput::handle(const SDL_Event& event, engine::InputState& input,
                                  const PixelSpace& space) {
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      PointerEvent::Phase phase = event.type == SDL_FINGERDOWN ? PointerEvent::Phase::Down
                                  : event.type == SDL_FINGERUP ? PointerEvent::Phase::Up
                                                               : PointerEvent::Phase::Move;
      // Touch positions arrive as fractions of the window, from 0 to 1, and are not in window
      // units as the mouse's are.
      addPointerEvent(input, {static_cast<int64_t>(event.tfinger.fingerId), phase,
                              space.fromNormalised(event.tfinger.x, event.tfinger.y)});
      break;
    }
    // SDL repeats every touch as a mouse event too; the finger events above already carry it.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      if (mouseIsFinger_)
        fingerButton(event.button, input, space);
      else
        mouseButton(event.button, input, space);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      if (mouseIsFinger_)
        fingerMotion(event.motion, input, space);
      else
        mouseMotion(event.motion, input, space);
      break;
    case SDL_MOUSEWHEEL: {
      // A phone has no wheel: a wheel step would count as a key and fade the controls being tried.
      if (event.wheel.which == SDL_TOUCH_MOUSEID || mouseIsFinger_) break;
      // A flipped wheel reports the opposite sign, so it is turned back first: a flipped 1 becomes
      // -1 and asks for the next weapon. However many notches one event carries, it makes a single
      // press.
      int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (notches < 0) input.press(Action::NextWeapon);
      if (notches > 0) input.press(Action::PreviousWeapon);
      break;
    }
    case SDL_KEYDOWN:
      return keyDown(event.key, input);
    case SDL_KEYUP:
      keysHeld_.reset(static_cast<size_t>(event.key.keysym.scancode));
      break;
    case SDL_CONTROLLERAXISMOTION:
      padAxis(event.caxis);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      // Called so that the pad gets an entry with its first button press; the returned reference
      // is not needed.
      pad(event.cbutton.which);
      pressAll(input, padButtonActions(event.cbutton.button));
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Dropping the entry drops its sticks and trigger too, so a pad unplugged with the trigger
      // pulled does not go on firing.
      std::erase_if(pads_, [&](const Pad& p) { return p.id == event.cdevice.which; });
      break;
    case SDL_WINDOWEVENT:
      // Key and button releases may go to another window once focus is lost, which would leave
      // them held here.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll(input);
      break;
    default:
      break;
  }
  return WindowCommand::None;
}

WindowCommand DeviceInput::keyDown(const SDL_KeyboardEvent& key, engine::InputState& input) {
  SDL_Scancode code = key.keysym.scancode;
  // Repeats are dealt with before the window commands, so holding F11 toggles fullscreen only
  // once.
  if (key.repeat) {
    if (repeatsWhileHeld(code)) pressAll(input, keyActions(code));
    return WindowCommand::None;
  }
  bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  // Tested before the key's actions are pressed, or Alt+Enter would also confirm whatever a menu
  // has selected.
  if (code == SDL_SCANCODE_F11 || (alt && code == SDL_SCANCODE_RETURN))
    return WindowCommand::ToggleFullscreen;
  if (code == SDL_SCANCODE_F1) return WindowCommand::ToggleControls;
  if (code == SDL_SCANCODE_F12) return WindowCommand::Screenshot;
  // The move keys W, A, S and D have no entry in keyActions and work only through this set, which
  // finishFrame reads.
  if (code >= 0 && code < SDL_NUM_SCANCODES) keysHeld_.set(static_cast<size_t>(code));
  pressAll(input, keyActions(code));
  return WindowCommand::None;
}

void DeviceInput::mouseButton(const SDL_MouseButtonEvent& button, engine::InputState& input,
                              const PixelSpace& space) {
  mousePosition_ = space.fromWindow(static_cast<float>(button.x), static_cast<float>(button.y));
  mouseSeen_ = true;
  bool down = button.type == SDL_MOUSEBUTTONDOWN;
  // The right button sends nothing to the game; holding it only keeps the mouse aiming in
  // finishFrame.
  if (button.button == SDL_BUTTON_RIGHT) mouseRightHeld_ = down;
  if (button.button != SDL_BUTTON_LEFT) return;
  if (down) {
    mouseLeftHeld_ = true;
    // Remembers a click that is pressed and released between two frames, which finishFrame would
    // otherwise miss because the button is already up.
    mousePressedThisFrame_ = true;
    addPointerEvent(input, {engine::kMousePointer, PointerEvent::Phase::Down, mousePosition_});
  } else if (mouseLeftHeld_) {
    // A release is passed on only if its press is still open. After releaseAll has sent the
    // release, the real one arriving later adds no second.
    mouseLeftHeld_ = false;
    addPointerEvent(input, {engine::kMousePointer, PointerEvent::Phase::Up, mousePosition_});
  }
}

void DeviceInput::mouseMotion(const SDL_MouseMotionEvent& motion, engine::InputState& input,
                              const PixelSpace& space) {
  mousePosition_ = space.fromWindow(static_cast<float>(motion.x), static_cast<float>(motion.y));
  mouseSeen_ = true;
  secondsSinceMouseMoved_ = 0;
  // The pointer moves only as a drag; without the left button the position is remembered for
  // aiming alone.
  if (mouseLeftHeld_)
    addPointerEvent(input, {engine::kMousePointer, PointerEvent::Phase::Move, mousePosition_});
}

void DeviceInput::fingerButton(const SDL_MouseButtonEvent& button, engine::InputState& input,
                               const PixelSpace& space) {
  if (button.button != SDL_BUTTON_LEFT) return;
  Vec2 at = space.fromWindow(static_cast<float>(button.x), static_cast<float>(button.y));
  if (button.type == SDL_MOUSEBUTTONDOWN) {
    // No finger lands off the glass: a press reported beyond the picture (another button held the mouse
    // captured) touches nothing, and so do its drag and its release.
    if (fingerDown_ || !space.onScreen(at)) return;
    fingerDown_ = true;
    fingerPosition_ = at;
    addPointerEvent(input, {kMouseFinger, PointerEvent::Phase::Down, at});
  } else if (fingerDown_) {
    // Let go where it is, even beyond the window: a button dragged off and let go there is not clicked.
    fingerDown_ = false;
    fingerPosition_ = at;
    addPointerEvent(input, {kMouseFinger, PointerEvent::Phase::Up, at});
  }
}

void DeviceInput::fingerMotion(const SDL_MouseMotionEvent& motion, engine::InputState& input,
                               const PixelSpace& space) {
  if (!fingerDown_) return;
  // Beyond the window too: a stick pulled past the edge keeps pointing where the hand went.
  fingerPosition_ = space.fromWindow(static_cast<float>(motion.x), static_cast<float>(motion.y));
  addPointerEvent(input, {kMouseFinger, PointerEvent::Phase::Move, fingerPosition_});
}

DeviceInput::Pad& DeviceInput::pad(SDL_JoystickID id) {
  // Pads are few, so a plain search will do. An unknown id gets a fresh entry with its first
  // event. Use the returned reference before pads_ changes again.
  for (Pad& p : pads_)
    if (p.id == id) return p;
  return pads_.emplace_back(Pad{.id = id});
}

void DeviceInput::padAxis(const SDL_ControllerAxisEvent& axis) {
  Pad& p = pad(axis.which);
  float value = axisValue(axis.value);
  // Pads report y down; the game's axes point up.
  switch (axis.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      p.leftStick.x = value;
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      p.leftStick.y = -value;
      break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      p.rightStick.x = value;
      break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      p.rightStick.y = -value;
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      p.rightTrigger = value;
      break;
    default:
      break;
  }
}

// Asks about keys, not direction: with A and D held together keyboardMove gives no sideways
// movement, yet the keys still count as in use and a stick does not take over.
bool DeviceInput::anyMoveKeyHeld() const {
  for (SDL_Scancode key : {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_UP,
                           SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT})
    if (keysHeld_.test(static_cast<size_t>(key))) return true;
  return false;
}

Vec2 DeviceInput::keyboardMove() const {
  // Two keys for one direction count once, so D with the right arrow is no faster than D alone.
  auto held = [&](SDL_Scancode a, SDL_Scancode b) {
    return keysHeld_.test(static_cast<size_t>(a)) || keysHeld_.test(static_cast<size_t>(b)) ? 1.0f : 0.0f;
  };
  Vec2 move{held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) - held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT),
            held(SDL_SCANCODE_W, SDL_SCANCODE_UP) - held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN)};
  // A diagonal is brought back to length 1: W and D give about 0.71 on each axis, not 1.
  return move.normalized();
}

void DeviceInput::finishFrame(engine::InputState& input, float dt, bool mouseOnInterface) {
  // Keys win over a stick: someone pressing keys means it, a stick may just be resting off-centre.
  Vec2 padMove = strongestStick(pads_, [](const Pad& p) { return p.leftStick; });
  if (anyMoveKeyHeld()) {
    input.moveAxis = keyboardMove();
    input.moveAxisActive = true;
  } else {
    input.moveAxis = padMove;
    input.moveAxisActive = padMove.lengthSquared() > 0;
  }
  input.aimAxis = strongestStick(pads_, [](const Pad& p) { return p.rightStick; });
  input.aimAxisActive = input.aimAxis.lengthSquared() > 0;

  bool leftDown = mouseLeftHeld_ || mousePressedThisFrame_;
  // A press on the interface must not also fire a shot; the caller says whether the mouse is on
  // it. The pad's trigger is not affected.
  bool mouseFires = leftDown && !mouseOnInterface;
  bool triggerFires =
      std::any_of(pads_.begin(), pads_.end(), [](const Pad& p) { return p.rightTrigger > kTriggerPulled; });
  input.setHeld(Action::Fire, mouseFires || triggerFires);

  // A mouse dragging an on-screen stick is steering with it, not pointing where the player should look.
  bool mouseAims = mouseSeen_ && !(leftDown && mouseOnInterface) &&
                   (secondsSinceMouseMoved_ < kMouseAimSeconds || leftDown || mouseRightHeld_);
  // The mouse aims for kMouseAimSeconds after it last moved, and for as long as either button is
  // held even if it stays still. After that a pad's right stick is left to aim alone.
  input.aimPointerActive = mouseAims;
  input.aimPointerScreen = mouseAims ? mousePosition_ : Vec2{};
  // Counted after the test above, so a mouse moved in this frame is judged with zero seconds. A
  // negative frame time adds nothing.
  secondsSinceMouseMoved_ += std::max(dt, 0.0f);
  // Cleared last, once fire and aim have both read it.
  mousePressedThisFrame_ = false;
}

void DeviceInput::releaseAll(engine::InputState& input) {
  keysHeld_.reset();
  // The releases go out before the flags are cleared, since the flags tell which pointers are
  // down. Without them a button or stick on the interface would stay pressed.
  if (mouseLeftHeld_)
    addPointerEvent(input, {engine::kMousePointer, PointerEvent::Phase::Up, mousePosition_});
  if (fingerDown_) addPointerEvent(input, {kMouseFinger, PointerEvent::Phase::Up, fingerPosition_});
  mouseLeftHeld_ = mouseRightHeld_ = fingerDown_ = false;
  // Each pad keeps its id but is read as centred until its next axis event.
  for (Pad& p : pads_) p = Pad{.id = p.id};
}

}  // namespace app
