#include "game/enemies/wave_spawner.h"

#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/enemies/zombie_census.h"
#include "game/level/item_spawner.h"

namespace game {

namespace {

void setText(const engine::Ref<engine::Text>& ref, std::string text) {
  if (engine::Text* t = ref.get()) t->text = std::move(text);
}

}  // namespace

void WaveSpawner::onStart() {
  setText(WaveCount, "Wave :" + std::to_string(i));
  SpawnCount = SpawnCountIncrease;
  CooldownTime = IncreaseCooldownTime;
  if (EnemyTiers.empty())
    engine::logError("the wave spawner has no enemy tiers; its waves count down and bring nobody");
}

void WaveSpawner::onFrame(float dt) {
  // Counted before this frame's spawns: a wave still arriving keeps the next one back through the zombies
  // it brought in earlier frames.
  enemysCount_ = scene().system<ZombieCensus>().alive;
  setText(CoolDownTime, "CoolDownTime :" + std::to_string(static_cast<int>(std::ceil(CooldownTime))));
  GameTime += dt;
  engine::Text* countdown = CoolDownTime.get();
  if (CooldownTime > 0) {
    if (countdown) countdown->entity().setActive(true);
    CooldownTime -= dt;
  } else {
    if (countdown) countdown->entity().setActive(false);
    CooldownTime = 0;
  }
  const int tiers = static_cast<int>(EnemyTiers.size());
  if (SpawnCount > 0 && CooldownTime == 0) {
    if (currentTier < tiers)
      Spawn(EnemyTiers[static_cast<size_t>(currentTier)].EnemyTemplate);
    else
      SpawnCount = 0;  // nothing to bring: the wave is over as soon as it begins
  }
  if (enemysCount_ == 0 && CooldownTime == 0 && SpawnCount == 0) {
    ++i;
    SpawnCount = i * SpawnCountIncrease;
    CooldownTime = static_cast<float>(i) * IncreaseCooldownTime;
    setText(WaveCount, "Wave :" + std::to_string(i));
  }
  if (currentTier + 1 < tiers && GameTime > EnemyTiers[static_cast<size_t>(currentTier)].TimeInterval)
    ++currentTier;
}

void WaveSpawner::Spawn(const std::string& enemyTemplate) {
  if (SpawnCount <= 0) return;
  const ItemSpawner* area = SpawnPosition.get();
  engine::Scene& stage = scene();
  int n = 0;
  do {
    engine::Vec2 at = area ? randomPoint(*area, stage.random()) : transform().position();
    // A tier authored without a template uses up its places and brings nobody.
    if (!enemyTemplate.empty()) stage.spawn(enemyTemplate, at, 0);
    --SpawnCount;
    ++n;
  } while (n < SpawnCount);
}

}  // namespace game
