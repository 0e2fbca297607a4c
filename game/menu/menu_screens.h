#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace game {

class LoadingController;

/// The maker's tag over the intro: it holds a moment, fades and goes; a tap (or a key) sends it at once.
/// Counted in real time, like every screen the game's time does not run behind.
class MakersTag : public engine::Behaviour {
 public:
  float holdSeconds = 2.2f;
  float fadeSeconds = 0.6f;

  void onFrame(float dt) override;

 private:
  float shownFor_ = 0;
};

/// The intro's "tap to start", breathing so the player sees the game waits for him.
class TapPrompt : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;
  float periodSeconds = 1.6f;

  void onFrame(float dt) override;

 private:
  float time_ = 0;
};

/// The loading screen's bar, filled by how far the controller's load and hold have come.
class LoadingBarFill : public engine::Behaviour {
 public:
  engine::Ref<engine::UiImage> fill;
  engine::Ref<LoadingController> controller;

  void onFrame(float dt) override;
};

}  // namespace game
