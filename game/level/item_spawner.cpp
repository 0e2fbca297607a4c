#include "game/level/item_spawner.h"

#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace game {

namespace {

// Attempts are kept or dropped by chance, so a table whose every chance is 0 (or below) would keep drawing
// for ever. Such a table is an authoring slip: it is reported once and spawns nothing.
bool canEverSpawn(const std::vector<ItemSpawnRate>& rows) {
  for (const ItemSpawnRate& row : rows)
    if (row.Chance > 0) return true;
  return false;
}

}  // namespace

engine::Vec2 randomPoint(const ItemSpawner& spawner, engine::Rng& random) {
  float halfX = spawner.itemSpawnRange.SizeX / 2, halfY = spawner.itemSpawnRange.SizeY / 2;
  int dx = engine::roundHalfEven(random.range(-halfX, halfX));
  int dy = engine::roundHalfEven(random.range(-halfY, halfY));
  return {spawner.Center.x + static_cast<float>(dx), spawner.Center.y + static_cast<float>(dy)};
}

void ItemSpawner::onStart() {
  Center = transform().position();
  if (!items.empty()) GenerateItem();
}

void ItemSpawner::GenerateItem() {
  if (MaxItems < 1 || items.empty()) return;
  if (!canEverSpawn(items)) {
    engine::logWarning("item spawner \"" + entity().name() + "\": no row of its table has a chance above 0");
    MaxItems = 0;
    return;
  }
  engine::Rng& random = scene().random();
  while (MaxItems >= 1) {
    // Every draw is made in every attempt, in this order, whether or not the attempt spawns.
    int row = random.range(0, static_cast<int>(items.size()));
    engine::Vec2 at = randomPoint(*this, random);
    // An angle from 0 down to -89 degrees.
    float angle = static_cast<float>(-random.range(0, 90));
    float keep = random.fraction();
    const ItemSpawnRate& picked = items[static_cast<size_t>(row)];
    if (picked.Chance < keep) continue;
    scene().spawn(picked.Item, at, angle);
    --MaxItems;
  }
}

void ItemSpawner::CreatePos() {
  Center = transform().position();
  itemSpawnRange.SizeX = 5;
  itemSpawnRange.SizeY = 5;
}

}  // namespace game
