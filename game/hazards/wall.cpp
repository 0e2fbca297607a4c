#include "game/hazards/wall.h"

#include "engine/core/scene.h"

namespace game {

void Wall::onStart() { fullHealth_ = WallHealth; }

void Wall::Damagepersec() {
  float now = scene().clock().gameTime();
  if (now <= nextdamagerate) return;
  nextdamagerate = now + damagerate;
  TakeDamage();
}

void Wall::TakeDamage() {
  if (WallHealth <= 0) return;
  if (getdamage < WallHealth) {
    WallHealth -= getdamage;
    // The bar shows what is left of the hit points the wall started with, so it is empty only when the
    // wall falls.
    if (engine::UiImage* bar = Health.get(); bar && fullHealth_ > 0)
      bar->setFillAmount(static_cast<float>(WallHealth) / static_cast<float>(fullHealth_));
    return;
  }
  WallHealth = 0;
  if (engine::UiImage* bar = Health.get()) bar->setFillAmount(0);
  scene().destroy(self());
}

}  // namespace game
