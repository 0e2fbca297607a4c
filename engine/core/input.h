#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/vec2.h"

namespace engine {

/// A finger, the mouse, or any other pointer, in screen pixels (origin top-left, y down).
struct PointerEvent {
  enum class Phase : uint8_t { Down, Move, Up };
  /// Fingers get their own ids; the mouse uses kMousePointer.
  int64_t pointerId = 0;
  Phase phase = Phase::Down;
  Vec2 screenPosition{};
  constexpr bool operator==(const PointerEvent&) const = default;
};
inline constexpr int64_t kMousePointer = -1;

/// Everything a device can ask of the game, whatever the device. The app maps keys, pad buttons and so on
/// onto these; on-screen buttons answer to the action of the same meaning.
enum class Action : uint8_t {
  Fire,
  Dash,
  SwitchWeapon,
  NextWeapon,
  PreviousWeapon,
  SelectKnife,
  SelectFirst,
  SelectSecond,
  Grenade,
  Use,
  Pause,
  Submit,
  Cancel,
  NavigateUp,
  NavigateDown,
  NavigateLeft,
  NavigateRight,
  /// The soldier-class ability.
  Ability,
  Count
};

/// The input of one frame. The app fills it before the frame runs; a recording stores it and a replay feeds
/// it back, so it holds only plain values.
struct InputState {
  Vec2 screenSize{1280, 720};
  std::vector<PointerEvent> pointerEvents;
  /// Movement and aim from a keyboard or a gamepad stick (length at most 1), used when no finger holds the
  /// on-screen stick.
  Vec2 moveAxis{};
  bool moveAxisActive = false;
  Vec2 aimAxis{};
  bool aimAxisActive = false;
  /// Where the mouse points, in screen pixels, while the mouse is the aiming device.
  Vec2 aimPointerScreen{};
  bool aimPointerActive = false;
  uint32_t actionsHeld = 0;
  uint32_t actionsPressed = 0;

  bool held(Action a) const { return (actionsHeld >> static_cast<unsigned>(a)) & 1u; }
  bool pressed(Action a) const { return (actionsPressed >> static_cast<unsigned>(a)) & 1u; }
  void setHeld(Action a, bool on) { setBit(actionsHeld, a, on); }
  void press(Action a) { setBit(actionsPressed, a, true); }

  /// While an overlay covers the game: only what works a menu is left (pointers, Submit, Cancel, the
  /// navigation), and the pause key asks to cancel, so it closes the overlay rather than pausing the game
  /// behind it.
  void keepOnlyMenuInput() {
    bool pause = pressed(Action::Pause);
    uint32_t menu = 0;
    for (Action a : {Action::Submit, Action::Cancel, Action::NavigateUp, Action::NavigateDown,
                     Action::NavigateLeft, Action::NavigateRight})
      setBit(menu, a, true);
    actionsPressed &= menu;
    actionsHeld &= menu;
    if (pause) press(Action::Cancel);
    moveAxis = aimAxis = aimPointerScreen = {};
    moveAxisActive = aimAxisActive = aimPointerActive = false;
  }

  /// Clears what lasts one frame only (pointer events, presses); held state and axes carry over.
  void endFrame() {
    pointerEvents.clear();
    actionsPressed = 0;
  }

  bool operator==(const InputState&) const = default;

 private:
  static void setBit(uint32_t& bits, Action a, bool on) {
    uint32_t mask = 1u << static_cast<unsigned>(a);
    bits = on ? (bits | mask) : (bits & ~mask);
  }
};

}  // namespace engine
