#pragma once

#include <functional>

#include "engine/core/handle.h"

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace content {

/// What the settings panel calls back: the two volume setters of the controller it belongs to, and its
/// close (the click; the panel hides itself).
struct SettingsActions {
  std::function<void(float)> setMusicVolume;
  std::function<void(float)> setSfxVolume;
  std::function<void()> close;
};

/// The settings panel, the same in the main menu and in a stage's pause menu: the music and effects
/// sliders, then the touch controls (left-handed layout, the sticks' size and opacity, and whether they
/// show before the first touch). Every value shown is the kept one; every change is kept at once. Built as
/// its own canvas, hidden; returns the canvas.
engine::EntityRef buildSettingsPanel(engine::Scene& scene, int sortOrder, SettingsActions actions);

}  // namespace content
