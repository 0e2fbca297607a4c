#include "game/level/item_spawn.h"

#include "engine/core/color.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "game/stage/stage_statics.h"

namespace game {

namespace {

constexpr engine::Color kBlocked{1, 0, 0, 1};
constexpr engine::Color kFree{1, 1, 1, 54 / 255.0f};

std::vector<engine::Ref<engine::Collider>> collidersOf(const std::vector<engine::OverlapHit>& hits) {
  std::vector<engine::Ref<engine::Collider>> out;
  out.reserve(hits.size());
  for (const engine::OverlapHit& hit : hits) out.push_back(hit.collider);
  return out;
}

void tint(engine::Entity& e, engine::Color color) {
  if (auto* sprite = e.get<engine::SpriteRenderer>()) sprite->color = color;
}

}  // namespace

void ItemSpawn::onStart() {
  if (type == ItemPlacetype::spawnable) removeIfLandedOnSomething();
}

void ItemSpawn::onFrame(float) {
  if (type == ItemPlacetype::Placable) testPlacement();
}

void ItemSpawn::removeIfLandedOnSomething() {
  auto hits =
      scene().system<engine::PhysicsWorld>().overlapCircle(transform().position(), radius, blockingLayers);
  havecollider = collidersOf(hits);
  // The entity's own colliders are in the world already and always overlap it; the player may stand on a
  // fresh item and pick it up.
  engine::EntityRef player = scene().system<StageStatics>().Player;
  for (const engine::OverlapHit& hit : hits) {
    if (hit.entity == self() || (player && hit.entity == player)) continue;
    scene().destroy(self());
    return;
  }
}

void ItemSpawn::testPlacement() {
  auto hits = scene().system<engine::PhysicsWorld>().overlapBox(
      transform().position() + Offset, {SizeX, SizeY}, transform().rotation(), blockingLayers);
  // A ghost is authored without colliders; should one carry one anyway, it is not in its own way.
  std::erase_if(hits, [&](const engine::OverlapHit& hit) { return hit.entity == self(); });
  havecollider = collidersOf(hits);
  Canspwan = hits.empty();
  engine::Color color = Canspwan ? kFree : kBlocked;
  tint(entity(), color);
  for (const engine::EntityRef& child : transform().children())
    if (engine::Entity* e = child.get()) tint(*e, color);
}

}  // namespace game
