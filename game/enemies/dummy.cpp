/*
 * Wears health down by a fixed step, then swaps the dummy for its remains.
 */
#include "game/enemies/dummy.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"

namespace game {

void Dummy::TakeDamage() {
  if (Health <= 0) return;
  // At 100 health and 10 a hit, the tenth hit falls through.
  if (takeDamage < Health) {
    Health -= takeDamage;
    return;
  }
  Health = 0;
  if (!DiePrefab.empty()) scene().spawn(DiePrefab, transform().position(), transform().rotation());
  scene().destroy(self());
}

}  // namespace game
