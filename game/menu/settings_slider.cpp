/*
 * Two settings controls that hold a value and push it into their UI elements. onCreate connects
 * the slider to pointer and button input; both routes end in setValue and then onValueChanged. The
 * toggle does the same through setOn. The setters never call the callback, so other code can show
 * a stored value without it coming back as a player's change.
 */
#include "game/menu/settings_slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace game {

namespace {
constexpr engine::Color kOnColour = engine::Color::hex(0x3f9d5a);
constexpr engine::Color kOffColour = engine::Color::hex(0x3a4a5c);
}  // namespace

void SettingsSlider::onCreate() {
  setValue(value_);
  if (auto* button = entity().get<engine::Button>()) {
    // The callback holds a Ref rather than a bare this, so once the slider is gone it finds null
    // and returns false, leaving the press unhandled.
    engine::Ref<SettingsSlider> me(*this);
    button->onStep = [me](int direction) {
      auto* s = me.get();
      return s && s->isActiveAndEnabled() && s->stepBy(direction);
    };
  }
  auto* pointer = entity().get<engine::PointerEvents>();
  if (!pointer) return;
  engine::Ref<SettingsSlider> me(*this);
  pointer->onPointerDown = [me](const engine::PointerData& p) {
    if (auto* s = me.get()) s->pressAt(p.screenPosition.x);
  };
  // A drag runs the same handler, so the value follows the pointer's position on the track, not
  // the distance moved.
  pointer->onDrag = pointer->onPointerDown;
}

bool SettingsSlider::stepBy(int direction) {
  float v = std::clamp(value_ + static_cast<float>(direction) * step, 0.0f, 1.0f);
  // Steps from a whole step land on whole steps: twenty presses from 0 reach 1 exactly, not 0.99999.
  if (step > 0) {
    // Only rounding noise is snapped. With a step of 0.05, a value dragged to 0.52 steps to 0.57;
    // the nearest whole step is 0.55, which is 0.02 away, so 0.57 stays.
    float steps = std::round(v / step);
    if (std::abs(v - steps * step) < 1e-4f) v = std::clamp(steps * step, 0.0f, 1.0f);
  }
  if (v == value_) return true;
  setValue(v);
  if (onValueChanged) onValueChanged(value_);
  return true;
}

void SettingsSlider::pressAt(float screenX) {
  const auto* rect = entity().get<engine::UiRect>();
  if (!rect) return;
  engine::UiBox box = rect->rectOnScreen(scene().input().screenSize);
  // Written as a negation so that a NaN width is turned away along with zero, before the division
  // below.
  if (!(box.width() > 0)) return;
  // On a track from 200 to 600, a press at 300 gives 0.25; a drag past either end stays at 0 or 1.
  float v = std::clamp((screenX - box.min.x) / box.width(), 0.0f, 1.0f);
  if (v == value_) return;
  setValue(v);
  if (onValueChanged) onValueChanged(value_);
}

void SettingsSlider::setValue(float value) {
  // NaN would pass through clamp unchanged, so anything not finite becomes 0.
  value_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
  if (engine::UiImage* f = fill.get()) f->setFillAmount(value_);
  if (engine::UiRect* k = knob.get()) {
    k->anchorMin.x = value_;
    k->anchorMax.x = value_;
  }
  if (engine::Text* t = valueText.get())
    t->text = format ? format(value_) : std::to_string(std::lround(value_ * 100)) + "%";
}

void SettingsToggle::onCreate() {
  if (auto* button = entity().get<engine::Button>()) {
    engine::Ref<SettingsToggle> me(*this);
    button->onClick.addListener([me] {
      if (auto* t = me.get()) {
        t->setOn(!t->isOn());
        if (t->onValueChanged) t->onValueChanged(t->isOn());
      }
    });
  }
  // Brings the caption and colour in line with the starting state; no listener hears it.
  setOn(on_);
}

void SettingsToggle::setOn(bool on) {
  on_ = on;
  if (engine::Text* t = caption.get()) t->text = on ? "ON" : "OFF";
  if (engine::UiImage* b = background.get()) b->color = on ? kOnColour : kOffColour;
}

}  // namespace game
