#include "game/level/real_item.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/items/item_records.h"
#include "game/names.h"
#include "game/player/player_movement.h"

namespace game {

namespace {

const AbilityItem* collectable(Item* item) {
  const AbilityItem* ability = asAbilityItem(item);
  return ability && ability->abilityType == AbilityType::collectable ? ability : nullptr;
}

PlayerMovement* playerOf(engine::Entity* e) {
  PlayerMovement* player = e && e->compareTag(names::kPlayerTag) ? e->get<PlayerMovement>() : nullptr;
  // A falling soldier takes nothing; what he touches stays lying.
  return player && !player->died ? player : nullptr;
}

}  // namespace

void RealItem::onTriggerEnter(engine::Collider& other) {
  PlayerMovement* player = playerOf(&other.entity());
  const AbilityItem* pickup = collectable(item);
  if (!player || !pickup) return;
  int bonus = 0;
  if (pickup->bonusHealth >= 1) {
    // Also above the maximum (a fire pit's last heal can take a soldier there): a medkit must never take
    // health away, so it stays lying like it does at full health.
    if (player->Health >= player->maxhealth) return;
    bonus = std::min(pickup->bonusHealth, player->maxhealth - player->Health);
  }
  player->Addamount(pickup->givecoins, bonus);
  scene().destroy(self());
}

void RealItem::onContactBegin(const engine::Contact& contact) {
  PlayerMovement* player = playerOf(contact.other.get());
  const AbilityItem* pickup = collectable(item);
  if (!player || !pickup) return;
  player->Addamount(pickup->givecoins, pickup->bonusHealth);
  scene().destroy(self());
}

}  // namespace game
