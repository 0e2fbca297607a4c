#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace game {

class PlayerMovement;
class UiInventory;

/// The weapon panel of the play screen: what is in hand by name and picture, and for a gun its magazine
/// (rounds of the clip, and a bar that empties with it and fills again across a reload). The knife has no
/// magazine, so the magazine row hides while it is drawn. Read from the soldier every frame.
class WeaponHud : public engine::Behaviour {
 public:
  engine::Ref<UiInventory> inventory;
  engine::Ref<PlayerMovement> player;
  engine::Ref<engine::Text> weaponName;
  engine::Ref<engine::UiImage> weaponIcon;
  /// The "/ 30" after the rounds left (the rounds themselves are the inventory's ammo text).
  engine::Ref<engine::Text> clipText;
  /// The row with the rounds, the clip and the bar.
  engine::EntityRef magazineRow;
  engine::Ref<engine::UiImage> magazineBar;
  /// Shows "RELOADING" across a reload.
  engine::Ref<engine::Text> reloadText;

  void onStart() override { refresh(); }
  void onFrame(float) override { refresh(); }

  /// 0 at the start of a reload, 1 when the gun is full; -1 while no reload runs.
  float reloadProgress() const;

 private:
  void refresh();

  bool wasReloading_ = false;
  float reloadStartedAt_ = 0;
};

}  // namespace game
