#include "engine/ui/touch_controls.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_system.h"

namespace engine {

void TouchControls::onEnable() {
  UiSystem& ui = scene().system<UiSystem>();
  ui.addTouchControls(*this);
  show(ui.touchInUse());
  visibility_ = shown_ ? 1.0f : 0.0f;
  fade(0);
}

void TouchControls::onDisable() {
  if (auto* ui = scene().findSystem<UiSystem>()) ui->removeTouchControls(*this);
}

void TouchControls::show(bool on) {
  shown_ = on;
  // Hidden controls take nothing: a click where a stick would be fires, as it would anywhere else.
  if (auto* group = entity().get<UiGroup>()) group->blocksRaycasts = group->interactable = on;
}

void TouchControls::fade(float realSeconds) {
  float step = fadeSeconds > 0 ? realSeconds / fadeSeconds : 1;
  visibility_ = std::clamp(visibility_ + (shown_ ? step : -step), 0.0f, 1.0f);
  if (auto* group = entity().get<UiGroup>()) group->alpha = visibility_;
}

}  // namespace engine
