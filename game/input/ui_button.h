#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/vec2.h"

namespace engine {
class PointerEvents;
class UiCanvas;
class UiGroup;
class UiRect;
struct PointerData;
}  // namespace engine

namespace game {

/// An on-screen touch button with press feedback: dim at rest, bright while held, and, when Dynamic, it
/// jumps under the finger and follows it until released. It listens to the raw pointer events of its own
/// element and answers a few queries. The element needs a UiGroup and a PointerEvents; missing ones are
/// added on creation.
class UiButton : public engine::Behaviour {
 public:
  /// The canvas the button lies on; a dynamic button is placed under the finger in its units.
  engine::Ref<engine::UiCanvas> myCanvas;
  float defaultAlpha = 0.5f;
  float activeAlpha = 1;
  /// When false, holding the button leaves its alpha alone; everything else works as usual.
  bool Interactable = true;
  bool Dynamic = false;

  void onCreate() override;
  void onStart() override;
  void onFrame(float dt) override;

  /// A finger is on the button.
  bool IsPressed() const { return isPressed; }
  /// From a press until the next frame's routines: true in the frame of the press and the next update.
  bool OnPress() const { return clicked; }
  /// Likewise after a release.
  bool OnRelease() const { return released; }
  /// Flips on every press; never reset.
  bool Toggle() const { return toggle; }
  /// The finger's movement over the last frame, screen pixels.
  engine::Vec2 MoveInput() const;

 private:
  void SetupListeners();
  void pressed(const engine::PointerData& pointer);
  void dragged(const engine::PointerData& pointer);
  void lifted(const engine::PointerData& pointer);
  engine::Routine WasClicked();
  engine::Routine WasReleased();
  void followFinger();

  bool isPressed = false;
  bool toggle = false;
  bool clicked = false;
  bool released = false;
  engine::Ref<engine::UiGroup> canvasGroup;
  engine::Ref<engine::PointerEvents> eventTrigger;
  engine::Vec2 touchInput{};
  engine::Vec2 prevDelta{};
  engine::Vec2 dragInput{};
  engine::Vec2 defaultPos{};
  engine::Vec2 targetPos{};
  engine::Ref<engine::UiRect> rect;
};

}  // namespace game
