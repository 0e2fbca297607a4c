#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/vec2.h"

namespace engine {

/// Where an element goes on a landscape screen and where on a portrait one (narrower than tall), next to
/// its UiRect. A phone held upright, or a narrow desktop window, gets the layout made for it, so every
/// button stays on screen. Applied before the first frame and every frame after.
class AspectLayout : public Behaviour {
 public:
  struct Placement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
  };
  Placement landscape;
  Placement portrait;

  /// The screen is narrower than it is tall.
  bool isPortrait() const;
  /// Writes the placement for the current screen into the UiRect.
  void apply();

  void onStart() override { apply(); }
  void onFrame(float) override { apply(); }
  /// Only the screen's shape moves it, never play: a phone turned, or a layout given to one more element,
  /// leaves a run's state as it was.
  bool holdsState() const override { return false; }
};

}  // namespace engine
