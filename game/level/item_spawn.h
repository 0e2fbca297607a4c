#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/vec2.h"
#include "engine/physics/layers.h"
#include "game/level/item_spawner.h"

namespace engine {
class Collider;
}

namespace game {

/// A placement zone on an entity. `spawnable`: a freshly spawned entity that lands on something other than
/// itself or the player removes itself before its first frame. `Placable`: a ghost reports every frame
/// whether its box stands on free ground, tinting itself and its direct children red when it does not and
/// faint white when it does.
class ItemSpawn : public engine::Behaviour {
 public:
  /// Radius of the free-spot circle (`spawnable`).
  float radius = 1;
  /// What the last test found.
  std::vector<engine::Ref<engine::Collider>> havecollider;
  ItemPlacetype type = ItemPlacetype::spawnable;
  /// `Placable`: the box was free at the last test; false until the first one. Keeps its value while the
  /// entity is inactive. Read by the item slot that moves the ghost around.
  bool Canspwan = false;
  /// Width, height and centre offset of the box (`Placable`); the box turns with the entity.
  float SizeX = 0;
  float SizeY = 0;
  engine::Vec2 Offset{};
  /// Layers whose colliders count as being in the way: every layer unless the author narrows it. Rooms lay
  /// their growth bookkeeping (spawn points, destroyer zones) over the whole floor on a layer of its own, and
  /// a zone must be able to look past it, or nothing could ever be put down inside a room.
  engine::LayerMask blockingLayers = engine::LayerMask::all();

  void onStart() override;
  void onFrame(float dt) override;

 private:
  void removeIfLandedOnSomething();
  void testPlacement();
};

}  // namespace game
