#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_image.h"

namespace game {

/// A wall segment with hit points that zombies wear down by leaning on it. Only zombies damage walls: each
/// contact report of a zombie calls Damagepersec(), and the wall paces itself so a crowd costs it no more
/// than one zombie would.
class Wall : public engine::Behaviour {
 public:
  enum class Walltype { Normal = 0, Damageable = 1 };

  Walltype walltype = Walltype::Normal;  // Damageable walls hurt the zombies touching them
  int32_t getdamage = 1;                 // hit points lost per tick
  float damagerate = 1;                  // seconds between ticks
  float nextdamagerate = 0;              // game clock after which the next tick may come
  int32_t WallHealth = 10;
  int32_t givedamage = 5;  // per hurt to a touching zombie, paced by the zombie
  engine::Ref<engine::UiImage> Health;

  void onStart() override;
  /// Paced loss: at most one tick per damagerate however many zombies report contact.
  void Damagepersec();
  /// One tick of loss; ignored once the wall has fallen.
  void TakeDamage();

 private:
  int32_t fullHealth_ = 0;
};

}  // namespace game
