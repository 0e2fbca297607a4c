#include "engine/ui/button.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

namespace engine {

bool Button::isInteractable() const {
  return interactable && isActiveAndEnabled() && groupStateOf(entity()).interactable;
}

bool Button::click() {
  if (!isInteractable()) return false;
  onClick.invoke();
  return true;
}

Color Button::currentTint(bool selected) const {
  if (!isInteractable()) return disabledColor;
  if (isPressed()) return pressedColor;
  if (selected) return selectedColor;
  return normalColor;
}

void Button::applyTint(bool selected) {
  // A target that was set and has since gone stays gone: the button does not start tinting its own image.
  UiImage* image = targetImage.id().generation != 0 ? targetImage.get() : entity().get<UiImage>();
  if (image) image->setTint(currentTint(selected));
}

void Button::onEnable() { scene().system<UiSystem>().addControl(*this); }

void Button::onDisable() {
  // A hidden button forgets its finger: showing it again must not finish an old tap.
  pressedBy_.reset();
  pointerInside_ = false;
}

bool Button::press(int64_t pointerId) {
  if (pressedBy_) return false;
  pressedBy_ = pointerId;
  pointerInside_ = true;
  return true;
}

void Button::release(int64_t pointerId, bool overButton) {
  if (!holds(pointerId)) return;
  pressedBy_.reset();
  pointerInside_ = false;
  if (overButton) click();
}

}  // namespace engine
