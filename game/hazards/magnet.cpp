#include "game/hazards/magnet.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/stage/stage_statics.h"

namespace game {

void Magnet::onStart() { Player = scene().system<StageStatics>().Player; }

void Magnet::onFrame(float dt) {
  const engine::Entity* target = Player.get();
  if (!target) return;
  engine::Vec2 here = transform().position();
  engine::Vec2 toPlayer = target->transform().position() - here;
  if (!scene().system<engine::PhysicsWorld>().overlapsCircle(here, radius, player)) return;
  // A long frame must not carry it past the player, or it would swing back and forth around them.
  float step = std::min(Speed * dt, toPlayer.length());
  transform().translate(toPlayer.normalized() * step);
}

}  // namespace game
