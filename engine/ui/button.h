#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_event.h"

namespace engine {

class UiImage;

/// A tap target. It clicks when a pointer that went down on it comes up still on it (nothing on top of it
/// in between). A button that is not interactable, or sits under a non-interactable group, still takes the
/// touch (the game never sees it) but does not click. The UI system presses and releases it.
class Button : public Behaviour {
 public:
  bool interactable = true;
  UiEvent onClick;
  /// Set on a control that moves sideways while selected, like a slider: the pad's or keyboard's left (-1)
  /// or right (+1) goes to it instead of moving the selection, when it returns true.
  std::function<bool(int direction)> onStep;
  /// Tinted to show the button's state; null uses the image on the button's own entity.
  Ref<UiImage> targetImage;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  /// Chosen by pad or keyboard navigation.
  Color selectedColor{0.9f, 0.9f, 0.6f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

  /// Interactable itself and by its groups, active and enabled.
  bool isInteractable() const;
  /// Held by a pointer that is still over it.
  bool isPressed() const { return pressedBy_.has_value() && pointerInside_; }
  /// Clicks as a tap would (pad Submit): true if it was interactable and the listeners ran.
  bool click();

  /// The tint for its current state; `selected` comes from the UI system's navigation.
  Color currentTint(bool selected) const;
  /// Writes currentTint onto the target image.
  void applyTint(bool selected);

  /// Joins the UI system's list of controls it brings up to date each frame.
  void onEnable() override;
  void onDisable() override;

 private:
  friend class UiSystem;
  /// False when another pointer already holds it.
  bool press(int64_t pointerId);
  bool holds(int64_t pointerId) const { return pressedBy_ == pointerId; }
  void setPointerInside(bool inside) { pointerInside_ = inside; }
  /// Lets go of the pointer; clicks when it came up over the button.
  void release(int64_t pointerId, bool overButton);

  std::optional<int64_t> pressedBy_;
  bool pointerInside_ = false;
};

}  // namespace engine
