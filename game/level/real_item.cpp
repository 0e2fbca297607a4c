#include "game/level/real_item.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/items/item_records.h"
#include "game/player/player_movement.h"

namespace game {

namespace {

const AbilityItem* collectable(Item* item) {
  const AbilityItem* ability = asAbilityItem(item);
  return ability && ability->abilityType == AbilityType::collectable ? ability : nullptr;
}

PlayerMovement* playerOf(engine::Entity* e) {
  return e && e->compareTag("Player") ? e->get<PlayerMovement>() : nullptr;
}

}  // namespace

void RealItem::onTriggerEnter(engine::Collider& other) {
  PlayerMovement* player = playerOf(&other.entity());
  const AbilityItem* pickup = collectable(item);
  if (!player || !pickup) return;
  int bonus = 0;
  if (pickup->bonusHealth >= 1) {
    if (player->Health == player->maxhealth) return;
    // A soldier healed past the maximum (a fire pit's last heal) gets a negative bonus here, which brings
    // them back to it: the pickup limits health to the maximum, it never adds beyond it.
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
