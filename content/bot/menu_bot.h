#pragma once

#include <memory>

#include "engine/core/vec2.h"

namespace engine {
class Scene;
struct InputState;
}  // namespace engine

namespace content::bot {

class StageBot;
class ZombieBot;

/// Plays from the main menu on: taps through the maker's tag and the intro, PLAY, then the defusal mode,
/// waits out the loading screen and hands the stage to the stage's own bot. Back on the menu (after the
/// stage's MAIN MENU) it starts over.
class MenuBot {
 public:
  MenuBot();
  ~MenuBot();
  MenuBot(const MenuBot&) = delete;
  MenuBot& operator=(const MenuBot&) = delete;

  void play(engine::Scene& scene, engine::InputState& input);

 private:
  /// Taps the middle of the named element (down this frame, up the next). False when it is not there.
  bool tap(engine::Scene& scene, engine::InputState& input, const char* name);

  std::unique_ptr<StageBot> stageBot_;
  std::unique_ptr<ZombieBot> zombieBot_;
  int wait_ = 0;
  bool lifting_ = false;
  engine::Vec2 tapAt_{};
};

}  // namespace content::bot
