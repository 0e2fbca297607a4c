#include "game/stage/camera_follow.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/player/player_movement.h"
#include "game/stage/stage_statics.h"

namespace game {

namespace {
constexpr float kCreatedSize = 50;
}

void CameraFollow::onStart() {
  engine::Vec2 half{SizeX / 2, SizeY / 2};
  rightbound = center + half;
  leftbound = center - half;
  // Not the origin: a camera that starts outside the rectangle stays where it stands until it can follow.
  lastpos = transform().position();
  if (engine::Entity* player = scene().system<StageStatics>().Player.get()) {
    Player = player->ref();
    playerMovement = player->get<PlayerMovement>();
  }
}

void CameraFollow::onFrame(float) {
  if (!bound) {
    PlayerFollow();
    return;
  }
  engine::Vec2 p = transform().position();
  if (insideBounds(p)) {
    lastpos = p;
    stoodInside_ = true;
    PlayerFollow();
  } else if (!stoodInside_) {
    // A stage that starts its player (and the camera with him) beyond the rectangle: the camera waits where
    // it stands, and eases in after him once he is inside.
    engine::Entity* player = Player.get();
    if (player && insideBounds(player->transform().position())) PlayerFollow();
  } else {
    // Put outside by something else (authored there, or shaken out): back to where it last was inside.
    transform().setPosition(lastpos);
  }
}

void CameraFollow::PlayerFollow() {
  engine::Entity* player = Player.get();
  if (!player) return;
  const PlayerMovement* movement = playerMovement.get();
  engine::Vec2 push = movement ? movement->MoveInput() : engine::Vec2{};
  engine::Vec2 at = player->transform().position();
  const engine::Vec2 ahead = lookAhead();
  targetpos = {at.x + push.x * ahead.x, at.y + push.y * ahead.y};
  float k = std::clamp(followspeed * scene().clock().dt(), 0.0f, 1.0f);
  engine::Vec2 p = transform().position();
  engine::Vec2 eased = p + (targetpos - p) * k;
  if (bound && stoodInside_) {
    // Easing out and being put back on the next frame would make the camera jump to and fro every frame
    // while the player is beyond the rectangle; stopping at the edge lets it rest there, sliding along it.
    eased = {std::clamp(eased.x, leftbound.x, rightbound.x), std::clamp(eased.y, leftbound.y, rightbound.y)};
  }
  transform().setPosition(eased);
}

engine::Vec2 CameraFollow::lookAhead() const {
  const auto* camera = entity().get<engine::Camera>();
  if (!camera) return ExtraMoveAheadPos;
  const engine::Vec2 half = camera->halfExtents();
  if (!(half.x > 0 && half.y > half.x)) return ExtraMoveAheadPos;
  const float shortOverLong = half.x / half.y;
  return {ExtraMoveAheadPos.y * shortOverLong, ExtraMoveAheadPos.x * shortOverLong};
}

bool CameraFollow::insideBounds(engine::Vec2 p) const {
  return p.x <= rightbound.x && p.x >= leftbound.x && p.y >= leftbound.y && p.y <= rightbound.y;
}

void CameraFollow::CreatePos() {
  SizeX = kCreatedSize;
  SizeY = kCreatedSize;
  center = transform().position();
}

}  // namespace game
