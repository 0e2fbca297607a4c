#pragma once

#include <SDL.h>

#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/input.h"

namespace app {

/// How SDL's coordinates become the drawable pixels the game's screen space is measured in (on a HiDPI
/// screen the window's points and the drawable's pixels differ).
struct PixelSpace {
  engine::Vec2 drawableSize{1280, 720};
  engine::Vec2 windowSize{1280, 720};

  /// A mouse position in window points.
  engine::Vec2 fromWindow(float x, float y) const;
  /// A finger position, 0..1 across the window.
  engine::Vec2 fromNormalised(float x, float y) const;
  /// The drawable point lies on the window's picture (a captured mouse can report points beyond it).
  bool onScreen(engine::Vec2 point) const;
};

/// The pointer id of the left mouse button while it stands in for a finger. SDL numbers real fingers from
/// the touch device's own ids, never negative on the desktop drivers, and the mouse's own id is -1.
inline constexpr int64_t kMouseFinger = -2;

/// What a key asks of the program itself rather than of the game.
enum class WindowCommand : uint8_t { None, ToggleFullscreen, ToggleControls, Screenshot };

/// Within this radius (of a full deflection of 1) a pad stick reads as centred.
inline constexpr float kStickDeadZone = 0.24f;
/// A radial dead zone: inside it the stick is centred; past it the length is rescaled so the stick reads
/// from just above 0 at the edge of the zone to 1 at full deflection, keeping its direction.
engine::Vec2 applyRadialDeadZone(engine::Vec2 stick, float deadZone = kStickDeadZone);

/// Turns SDL events from every device into the game's input: touch and the mouse become pointer events
/// for the on-screen controls, keys and pad buttons become actions, and the held keys and sticks become
/// axes. Pointer events and presses go into the frame's input as they arrive; what is held is kept here
/// and written once per frame by finishFrame. No SDL call is made, so tests feed it constructed events.
class DeviceInput {
 public:
  /// `mouseIsFinger`: the left button is one finger on a touch screen (press = touch down at the pointer,
  /// moves while held = the touch moves, release = touch up), so the on-screen controls can be tried and
  /// tested on a desktop. The mouse then never counts as a mouse: it neither aims nor fires, its other
  /// buttons and wheel do nothing, and the touch controls do not fade for it.
  explicit DeviceInput(bool mouseIsFinger = false) : mouseIsFinger_(mouseIsFinger) {}

  /// Applies one event. Returns the program command it asks for, if any.
  WindowCommand handle(const SDL_Event& event, engine::InputState& input, const PixelSpace& space);
  /// Writes this frame's held actions and axes. `mouseOnInterface`: the mouse button is working an
  /// on-screen control, so it does not fire. `dt` is the frame's real length.
  void finishFrame(engine::InputState& input, float dt, bool mouseOnInterface);
  /// Lets go of every key and button (the window lost focus, so their releases will never come).
  void releaseAll(engine::InputState& input);

  /// The left button went down since the last finishFrame.
  bool mousePressedThisFrame() const { return mousePressedThisFrame_; }
  engine::Vec2 mousePosition() const { return mousePosition_; }

  /// Seconds after its last move that the mouse stops being the aiming device (unless a button is held).
  static constexpr float kMouseAimSeconds = 2;

 private:
  struct Pad {
    SDL_JoystickID id = 0;
    engine::Vec2 leftStick{};
    engine::Vec2 rightStick{};
    float rightTrigger = 0;
  };

  WindowCommand keyDown(const SDL_KeyboardEvent& key, engine::InputState& input);
  void mouseButton(const SDL_MouseButtonEvent& button, engine::InputState& input, const PixelSpace& space);
  void mouseMotion(const SDL_MouseMotionEvent& motion, engine::InputState& input, const PixelSpace& space);
  void fingerButton(const SDL_MouseButtonEvent& button, engine::InputState& input, const PixelSpace& space);
  void fingerMotion(const SDL_MouseMotionEvent& motion, engine::InputState& input, const PixelSpace& space);
  void padAxis(const SDL_ControllerAxisEvent& axis);
  Pad& pad(SDL_JoystickID id);
  engine::Vec2 keyboardMove() const;
  bool anyMoveKeyHeld() const;

  bool mouseIsFinger_ = false;
  bool fingerDown_ = false;
  engine::Vec2 fingerPosition_{};
  std::bitset<SDL_NUM_SCANCODES> keysHeld_;
  std::vector<Pad> pads_;
  engine::Vec2 mousePosition_{};
  bool mouseLeftHeld_ = false;
  bool mouseRightHeld_ = false;
  bool mousePressedThisFrame_ = false;
  bool mouseSeen_ = false;
  float secondsSinceMouseMoved_ = 0;
};

/// Adds a pointer event; a move right after a move of the same pointer replaces it, since the interface
/// only needs where the pointer is now (and recordings stay small).
void addPointerEvent(engine::InputState& input, engine::PointerEvent event);

}  // namespace app
