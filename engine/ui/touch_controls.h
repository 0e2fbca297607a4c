#pragma once

#include "engine/core/behaviour.h"

namespace engine {

/// On a panel of on-screen controls that only a touch screen needs (the sticks and the action buttons),
/// next to a UiGroup. Once the mouse, the keyboard or a pad is used the panel fades out and lets every press
/// through to the game; the next touch of a finger brings it back, and that touch already works it. The UI
/// system decides before it routes the frame's pointers.
class TouchControls : public Behaviour {
 public:
  /// Seconds of real time to fade fully in or out (menus and pauses fade too).
  float fadeSeconds = 0.25f;

  /// The panel is meant to be seen and touched (it may still be fading in).
  bool shown() const { return shown_; }
  /// 0 when faded out, 1 when fully shown.
  float visibility() const { return visibility_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class UiSystem;
  void show(bool on);
  void fade(float realSeconds);

  bool shown_ = true;
  float visibility_ = 1;
};

}  // namespace engine
