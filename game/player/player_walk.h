#pragma once

#include "engine/core/handle.h"
#include "engine/core/vec2.h"

namespace engine {
class Body;
}  // namespace engine

namespace game {

class PlayerMovement;

/// The soldier's walking, one physics step at a time: reads the two sticks, faces the aim (or the walk),
/// turns smoothly, walks at his speed (slower while shooting), dashes along the facing and leaves
/// footprints. Its run-time state is its own; it reads the soldier's authored numbers and writes only
/// `isdashing` there.
class PlayerWalk {
 public:
  explicit PlayerWalk(PlayerMovement& soldier) : soldier_(soldier) {}

  /// Once the soldier is set up: the body it moves, and the dash ready from the start.
  void create();
  /// Sticks, facing, animation speed, footprints, turn and walk.
  void move();
  void handleDash();
  void dash();
  void handleFootsteps();
  /// Movement stick of the latest physics step.
  engine::Vec2 moveInput() const { return moveinput; }
  /// Aim stick of the latest physics step.
  engine::Vec2 aimInput() const { return shootdir; }

 private:
  PlayerMovement& soldier_;
  engine::Vec2 moveinput{};
  engine::Vec2 move_dir{};
  engine::Vec2 shootdir{};
  engine::Ref<engine::Body> rb;
  float dashtime = 0;
  float dashcooldown = 0;
  float angle = 0;
  float rotsmoothspeed = 0;
  float nextfootsteprate = 0;
};

}  // namespace game
