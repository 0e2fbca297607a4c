#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/set_active.h"
#include "engine/ui/ui_image.h"
#include "game/items/ui_inventory.h"
#include "game/player/player_movement.h"

namespace game {

namespace {
void setFill(const engine::Ref<engine::UiImage>& image, float amount) {
  if (engine::UiImage* fill = image.get()) fill->setFillAmount(amount);
}
// A positive bonus replaces the walking speed while the ability runs; none (or a nonsensical negative one)
// keeps the soldier's own speed.
float abilitySpeed(const AbilityItem& ability, const PlayerMovement& player) {
  return ability.bonusspeed > 0 ? ability.bonusspeed : player.Speed;
}
}  // namespace

void UiInventory::EquipAbility() {
  currentAbility = asAbilityItem(Ability);
  if (!currentAbility) return;
  abilitycooldown = 0;
  abilitytime = currentAbility->abilitytime;
  if (PlayerMovement* p = player.get()) {
    p->speed = abilitySpeed(*currentAbility, *p);
    p->disdamage = currentAbility->discountdamage;
  }
}

void UiInventory::ShowAbility() {
  // Still active is never ready, even for an ability that needs no recharge. Pressed while paused, it is
  // dropped like every other press.
  if (!currentAbility || abilitytime > 0 || abilitycooldown != currentAbility->abiltycooldown ||
      scene().clock().stopped())
    return;
  abilitycooldown = 0;
  abilitytime = currentAbility->abilitytime;
  if (PlayerMovement* p = player.get()) {
    p->disdamage = currentAbility->discountdamage;
    p->speed = abilitySpeed(*currentAbility, *p);
  }
}

void UiInventory::HandleAbility(float dt) {
  if (const AbilityItem* ability = currentAbility) {
    if (abilitytime > 0) {
      if (ability->discountdamage >= 1)
        if (PlayerMovement* p = player.get()) setActive(p->Shield, true);
      abilitytime -= dt;
      setFill(abilityfill, abilitytime / ability->abilitytime);
    } else {
      abilitytime = 0;
    }
    if (abilitycooldown < ability->abiltycooldown && abilitytime == 0) {
      abilitycooldown += dt;
      setFill(abilityfill, abilitycooldown / ability->abiltycooldown);
    } else if (abilitycooldown > ability->abiltycooldown) {
      setFill(abilityfill, 1);
      // Exactly equal is the ready test of the ability button.
      abilitycooldown = ability->abiltycooldown;
    }
  }
  EquipAbilty();
}

void UiInventory::EquipAbilty() {
  if (!currentAbility || abilitytime != 0) return;
  PlayerMovement* p = player.get();
  if (!p) return;
  setActive(p->Shield, false);
  p->speed = p->Speed;
  p->disdamage = 0;
}

}  // namespace game
