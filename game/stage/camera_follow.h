#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/vec2.h"

namespace game {

class PlayerMovement;

/// Eases the stage camera after the player, looking ahead along the movement stick, and optionally keeps
/// it inside an authored rectangle: it stops on the rectangle's edge, and a camera found outside goes back
/// to the last place it was inside. One that starts outside waits where it stands until the player is
/// inside, then eases in after him. Goes on the camera's entity. The camera's
/// shake is not done here: it is the camera's Animator (StageStatics::CamShake), whose flags firing and
/// damage set.
class CameraFollow : public engine::Behaviour {
 public:
  /// How far ahead of the player the camera aims for a full push of the movement stick, per axis, on a
  /// landscape screen (see lookAhead for an upright one).
  engine::Vec2 ExtraMoveAheadPos{};
  /// Share of the remaining distance covered per second (at most all of it in one frame).
  float followspeed = 5;
  /// Keep the camera inside the rectangle below.
  bool bound = false;
  // If bounded:
  float SizeX = 0;
  float SizeY = 0;
  engine::Vec2 center{};

  /// Computes the rectangle and finds the player.
  void onStart() override;
  void onFrame(float dt) override;
  /// One easing step towards the player, by this frame's time.
  void PlayerFollow();
  /// Authoring command: a 50 × 50 rectangle centred on where the camera is now.
  void CreatePos();

  engine::Vec2 targetPosition() const { return targetpos; }
  /// The look-ahead on this screen: ExtraMoveAheadPos on a landscape one. Upright, the long side is the
  /// height: each axis takes the look-ahead of the side it has become, times the short side over the long,
  /// so a full push carries the soldier the same share of the way to the edge as on the landscape screen
  /// turned on its side, rather than most of the way across the narrow width.
  engine::Vec2 lookAhead() const;
  /// Corners of the rectangle, as computed before the first frame.
  engine::Vec2 upperRight() const { return rightbound; }
  engine::Vec2 lowerLeft() const { return leftbound; }

 private:
  engine::EntityRef Player;
  engine::Ref<PlayerMovement> playerMovement;
  engine::Vec2 targetpos{};
  engine::Vec2 lastpos{};
  engine::Vec2 rightbound{};
  engine::Vec2 leftbound{};
  /// It has been inside the rectangle since the stage began.
  bool stoodInside_ = false;

  bool insideBounds(engine::Vec2 p) const;
};

}  // namespace game
