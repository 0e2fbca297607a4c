#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/vec2.h"

namespace engine {

class UiRect;

enum class JoystickMode : uint8_t {
  /// The base stays where it was laid out.
  Fixed,
  /// The base jumps under the thumb where it lands inside the stick's rect and goes home on release.
  Dynamic,
};

/// Which keyboard or pad axis a stick shows while no finger holds it.
enum class StickAxis : uint8_t { None, Move, Aim };

/// An on-screen thumb stick. Its own rect is the touch area; `base` and `handle` are the graphics it
/// moves (optional, each a UiRect whose authored anchoredPosition is its resting place; the handle is
/// best made a child of the base). The finger that grabs it keeps it, wherever it slides, until it
/// lifts; a second finger cannot take it over. The UI system hands it its finger.
class Joystick : public Behaviour {
 public:
  /// How far the handle travels, as a fraction of the radius; the value still uses the whole radius.
  float handleRange = 1;
  /// A held stick whose deflection is below this (0..1) reads 0.
  float deadZone = 0;
  JoystickMode mode = JoystickMode::Fixed;
  StickAxis axisSource = StickAxis::None;
  /// In reference pixels; 0 takes half the smaller side of the base (or of the stick's rect).
  float radius = 0;
  Ref<UiRect> base;
  Ref<UiRect> handle;

  /// Length at most 1. Held: the thumb's deflection (dead zone applied). Free: the axis it mirrors while
  /// that axis is active, else zero.
  Vec2 value() const;
  /// A finger holds it, or the keyboard or pad axis it mirrors is in use: to the game a held key is a thumb
  /// on the stick.
  bool pressed() const { return heldBy_.has_value() || mirroredAxisActive(); }
  bool heldByFinger() const { return heldBy_.has_value(); }
  bool holds(int64_t pointerId) const { return heldBy_ == pointerId; }
  /// Canvas units.
  Vec2 baseCentre() const;
  Vec2 handlePosition() const;
  float radiusInCanvas() const;

  /// Whether a press here is this stick's: a fixed stick takes it only on its ring (the base graphic, or
  /// the radius when it has none), a dynamic one anywhere in its own rect, which is its zone. Anywhere else
  /// the press passes on, to the game or to what lies below.
  bool catches(Vec2 screenPoint) const;

  /// Lets go, puts the base and handle back where they rest and forgets that place, so that a layout that
  /// moves them afterwards (the panel turned over to the other side in play) gives them their new one.
  void returnHome();

  /// Joins the UI system's list of controls it brings up to date each frame.
  void onEnable() override;
  /// A hidden stick lets go, so it does not come back pushed.
  void onDisable() override;

 private:
  friend class UiSystem;
  /// False when a finger holds it already.
  bool grab(int64_t pointerId, Vec2 screenPoint);
  void drag(int64_t pointerId, Vec2 screenPoint);
  void release(int64_t pointerId);
  /// Moves the base and handle graphics to where the stick is.
  void syncGraphics();

  Vec2 screenSize() const;
  Vec2 homeCentre() const;
  Vec2 mirroredAxis() const;
  bool mirroredAxisActive() const;
  /// Where the handle is shown, in radii from the base centre (length at most 1).
  Vec2 shownOffset() const;
  void follow(Vec2 canvasPoint);
  bool handleRidesOnBase() const;

  std::optional<int64_t> heldBy_;
  Vec2 thumb_{};       // radii from the base centre, length at most 1
  Vec2 baseOffset_{};  // canvas units the base has jumped from home
  Vec2 appliedBaseOffset_{};
  Vec2 baseRest_{};
  Vec2 handleRest_{};
  bool baseRestKnown_ = false;
  bool handleRestKnown_ = false;
};

}  // namespace engine
