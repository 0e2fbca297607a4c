#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/random.h"
#include "engine/core/vec2.h"

namespace game {

enum class ItemPlacetype : int32_t { spawnable = 0, Placable = 1 };

/// Full width and height of a spawner's area, in world units.
struct ItemSpawnRange {
  float SizeX = 0;
  float SizeY = 0;
};

/// One row of a spawner's chance table.
struct ItemSpawnRate {
  /// Template to spawn.
  std::string Item;
  /// 0..1: how likely an attempt that picked this row spawns it.
  float Chance = 0;
};

/// Scatters items over a rectangle once, before its first frame. The rectangle and its random-point rule
/// also serve the wave spawner and the black-market delivery as a place to put things.
class ItemSpawner : public engine::Behaviour {
 public:
  ItemSpawnRange itemSpawnRange;
  /// May be empty: nothing is spawned then.
  std::vector<ItemSpawnRate> items;
  /// Items still to spawn; counts down to 0.
  int32_t MaxItems = 10;
  /// Centre of the area; the spawner's own position from its start on.
  engine::Vec2 Center{};

  void onStart() override;

  /// Spawns until MaxItems is used up. A row is chosen in two stages: uniformly among the rows, then kept
  /// with its own chance, so a row's share of the items is its chance over the sum of all chances.
  void GenerateItem();
  /// Authoring aid, never called in play: centres the area on the spawner with a 5 by 5 size.
  void CreatePos();
};

/// The random point of a spawner's area: the centre plus whole-unit offsets, each drawn uniformly from
/// minus to plus half the size (both ends included) and rounded half to even; x is drawn before y. An
/// area 1 wide therefore always gives the centre column (both -0.5 and 0.5 round to 0).
engine::Vec2 randomPoint(const ItemSpawner& spawner, engine::Rng& random);

}  // namespace game
