/*
 * Turns the player's grenade count and the inventory's ability slot into the look and response of
 * two buttons, rewritten on each refresh.
 */
#include "game/input/control_readiness.h"

#include "engine/core/entity.h"
#include "engine/ui/button.h"
#include "game/input/ui_button.h"
#include "game/items/ui_inventory.h"
#include "game/player/player_movement.h"

namespace game {

namespace {

void look(const engine::EntityRef& button, bool ready) {
  engine::Entity* e = button.get();
  if (!e) return;
  if (auto* touch = e->get<UiButton>()) {
    // Only the rest alpha changes here; UiButton puts it on screen in its own frame update while
    // unpressed.
    touch->defaultAlpha = ready ? ControlReadiness::kReadyAlpha : ControlReadiness::kDimmedAlpha;
    // Held, a button that cannot act stays dim: nothing is about to happen.
    touch->Interactable = ready;
  }
  if (auto* b = e->get<engine::Button>()) b->interactable = ready;
}

}  // namespace

bool ControlReadiness::grenadeReady() const {
  const PlayerMovement* p = player.get();
  return p && p->GrenadeAmount > 0;
}

bool ControlReadiness::abilityReady() const {
  // An ability still recharging counts as ready; only an empty slot or a missing inventory dims
  // the button.
  const UiInventory* inv = inventory.get();
  return inv && inv->Ability != nullptr;
}

void ControlReadiness::refresh() {
  look(grenadeButton, grenadeReady());
  look(abilityButton, abilityReady());
}

}  // namespace game
