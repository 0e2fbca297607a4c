#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/input.h"
#include "engine/core/scene_system.h"
#include "engine/ui/ui_group.h"

namespace engine {

class Button;
class Entity;
class Joystick;
class PointerEvents;
class TouchControls;
class UiCanvas;

/// One element to draw, with what its groups make of it. The pointers are valid until the tree changes:
/// use the list at once, never keep it.
struct UiDrawItem {
  Entity* entity = nullptr;
  UiCanvas* canvas = nullptr;
  UiGroupState group{};
};

/// A pointer that is down and belongs to the game, not to the interface.
struct WorldPointer {
  int64_t pointerId = 0;
  Vec2 screenPosition{};
};

/// Routes this frame's pointers to the interface before the game sees them, and moves the pad selection.
///
/// A pointer that goes down on a raycast target (the topmost: highest canvas, then the latest in
/// hierarchy order) belongs to the nearest control at or above that target until it lifts: a button, a
/// stick, a PointerEvents. Its moves and its lift go to that control wherever they happen. A pointer that
/// lands on no interface at all is the game's (worldPointers, worldPointerEvents). Controls are held
/// through handles, so one destroyed mid-touch is simply gone; its finger stays the interface's until it
/// lifts.
///
/// A raycast target is an active entity on an enabled canvas with an enabled image or text that is a
/// raycast target, or with an enabled control; groups that do not block raycasts hide it, whatever their
/// alpha. A group at alpha 0 that still blocks is an invisible wall, as a modal backdrop wants.
class UiSystem : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene) : scene_(&scene) {}

  /// Before anything else that reads pointers, so the interface has first pick.
  int order() const override { return -100; }
  void onInput(Scene& scene) override;
  /// A pointer already down when a scene is entered belongs to no control and not to the game of the new
  /// scene, until it lifts: a tap that started a stage must not walk, aim or fire in it.
  void onSceneActivated(Scene& scene) override;
  /// Brings button tints and stick graphics up to date for drawing, after the game's frame hooks.
  void onLateFrame(Scene& scene, float dt) override;

  // Canvases enable and disable themselves here.
  void addCanvas(UiCanvas& canvas);
  void removeCanvas(UiCanvas& canvas);
  /// Buttons and sticks list themselves here when enabled, for their per-frame tint and graphics; the list
  /// drops them once they are gone or no longer live.
  void addControl(Behaviour& control);

  void addTouchControls(TouchControls& controls);
  void removeTouchControls(TouchControls& controls);
  /// The player works the game by touch: true until the mouse, the keyboard or a pad is used, and again from
  /// the next finger that goes down.
  bool touchInUse() const { return touchInUse_; }
  /// For a player who wants no touch controls before he touches the screen: hides them now unless a finger
  /// has touched in this run; the next finger brings them back as always.
  void hideTouchControlsUntilAFinger();

  /// Enabled canvases, back to front.
  std::vector<UiCanvas*> canvasesInDrawOrder() const;
  /// Every active element of the enabled canvases, back to front: canvases by sort order, then parents
  /// before children, siblings in order. A canvas nested in another draws as a canvas of its own.
  std::vector<UiDrawItem> drawList() const;
  /// The same without world-space canvases (the bars over soldiers): what a pointer or the keys can reach.
  std::vector<UiDrawItem> screenDrawList() const;
  /// The topmost raycast target under the screen point, or null.
  EntityRef hitTest(Vec2 screenPoint) const;

  /// The pointer went down on the interface (from its down until the frame after its lift).
  bool isPointerOverUi(int64_t pointerId) const;
  /// This frame's events of pointers the interface did not take, in order (mouse hover moves included).
  const std::vector<PointerEvent>& worldPointerEvents() const { return worldEvents_; }
  /// Pointers down now that belong to the game.
  std::vector<WorldPointer> worldPointers() const;

  /// The button pad navigation sits on (null when none).
  Ref<Button> selected() const { return selected_; }
  void setSelected(Ref<Button> button) { selected_ = button; }

 private:
  struct HeldPointer {
    int64_t pointerId = 0;
    Vec2 screenPosition{};
    bool overUi = false;
    /// Its lift came this frame; kept so the game can still ask about it.
    bool lifted = false;
    Ref<Button> button{};
    Ref<PointerEvents> events{};
    Ref<Joystick> stick{};
  };
  struct Hit {
    Entity* entity = nullptr;
    UiCanvas* canvas = nullptr;
  };

  Hit hitAt(Vec2 screenPoint) const;
  /// The control a touch on the hit belongs to: the nearest at or above it on its canvas.
  static Entity* controlOf(Hit hit);
  Entity* controlAt(Vec2 screenPoint) const { return controlOf(hitAt(screenPoint)); }
  HeldPointer* findHeld(int64_t pointerId);
  void pointerDown(const PointerEvent& event);
  void pointerMove(const PointerEvent& event);
  void pointerUp(const PointerEvent& event);
  void cancel(const HeldPointer& pointer);
  void navigate(const InputState& input);
  /// Which device the player is using this frame, and the touch panels shown to match, before any routing.
  void noteDevice(const InputState& input);
  void moveSelection(Vec2 screenDirection);
  /// The selected button when the player can see and reach it, else null.
  Button* reachableSelection();
  /// Left or right on a selected slider-like control moves it; false when the selection should move.
  bool stepSelected(int direction);
  /// Keeps the focus on the topmost menu shown, and lets the hovering mouse move it there.
  void keepFocus(const InputState& input);
  /// The topmost menu canvas shown, or null.
  UiCanvas* topMenu() const;
  Vec2 screenSize() const;

  Scene* scene_;
  std::vector<Ref<UiCanvas>> canvases_;
  std::vector<Ref<TouchControls>> touchControls_;
  bool touchInUse_ = true;
  bool fingerSeen_ = false;
  std::vector<Ref<Behaviour>> controls_;
  std::vector<HeldPointer> pointers_;
  std::vector<PointerEvent> worldEvents_;
  Ref<Button> selected_;
  Ref<Button> hovered_;
};

}  // namespace engine
