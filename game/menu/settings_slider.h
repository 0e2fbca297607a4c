#pragma once

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
class UiImage;
class UiRect;
}  // namespace engine

namespace game {

/// A horizontal slider of the settings panels: a finger or the mouse pressed anywhere on its track sets
/// the value under it and drags it along; the fill, the knob and the percentage follow. Sits beside a
/// PointerEvents on the track's entity.
class SettingsSlider : public engine::Behaviour {
 public:
  engine::Ref<engine::UiImage> fill;
  /// Moved along the track by its anchors.
  engine::Ref<engine::UiRect> knob;
  /// Shows the value, as a whole percentage unless `format` says otherwise; optional.
  engine::Ref<engine::Text> valueText;
  std::function<std::string(float)> format;
  /// Hears every change the player makes (not setValue's).
  std::function<void(float)> onValueChanged;
  /// How far one press of the pad's or keyboard's left or right moves it.
  float step = 0.05f;

  float value() const { return value_; }
  /// Sets what is shown, clamped to [0, 1], without calling onValueChanged.
  void setValue(float value);
  /// A press of left (-1) or right (+1) while the slider is selected: moves one step, stored as a drag
  /// would be; at either end it stays. True: the press was the slider's, the selection stays on it.
  bool stepBy(int direction);

  /// Takes the finger from the PointerEvents and the pad's sideways presses from a Button beside it.
  void onCreate() override;

 private:
  void pressAt(float screenX);
  float value_ = 1;
};

/// An on/off switch of the settings panels: a button whose caption reads ON or OFF.
class SettingsToggle : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> caption;
  engine::Ref<engine::UiImage> background;
  std::function<void(bool)> onValueChanged;

  bool isOn() const { return on_; }
  void setOn(bool on);
  void onCreate() override;

 private:
  bool on_ = false;
};

}  // namespace game
