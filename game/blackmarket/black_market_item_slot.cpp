/*
 * Shows one stock line and lets the player place its units through a panel whose two buttons all
 * slots share. Opening the panel makes this slot current, spawns a ghost and hooks the buttons to
 * this slot. Each frame then moves the ghost to the soldier's spawn point and copies its ground
 * test into canplace_, which the place button consults. Placing lowers the count on the shared
 * line, and the next frame clears away a line that has reached zero.
 */
#include "game/blackmarket/black_market_item_slot.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/blackmarket/black_market_manager.h"
#include "game/items/item_records.h"
#include "game/level/item_spawn.h"
#include "game/player/player_movement.h"
#include "game/stage/stage_statics.h"

namespace game {

void BlackMarketItemSlot::onStart() {
  if (!b)
    if (auto* own = entity().get<engine::Button>()) b = *own;
  showEmpty();
  const StageStatics& shared = scene().system<StageStatics>();
  blackMarket = shared.blackMarket;
  if (engine::Entity* soldier = shared.Player.get())
    if (auto* mover = soldier->get<PlayerMovement>()) SpawnPos = mover->SpawnPos;
  if (engine::Button* button = b.get()) {
    // The listener captures a Ref instead of this, so a press after the slot is gone does nothing.
    engine::Ref<BlackMarketItemSlot> self(*this);
    button->onClick.addListener([self] {
      if (auto* slot = self.get()) slot->OpenSpawnPanel();
    });
  }
}

void BlackMarketItemSlot::showEmpty() {
  if (engine::UiImage* icon = sprite.get()) icon->entity().setActive(false);
  if (engine::Text* text = amount.get()) text->text.clear();
}

void BlackMarketItemSlot::onFrame(float) {
  BlackMarketManager* market = blackMarket.get();
  if (engine::Entity* ghost = obj_.get()) {
    // Only the current slot's ghost is shown. Another slot's ghost is hidden rather than
    // destroyed, and is used again when that slot is reopened.
    const bool current = market && market->Currentslot() == engine::Ref<BlackMarketItemSlot>(*this);
    if (ghost->activeSelf() != current) ghost->setActive(current);
  }
  BlackMarketContainer& line = *itemContainer;
  engine::Button* button = b.get();
  if (!line.Item) {
    showEmpty();
    // An empty slot has nothing to place: it cannot be chosen.
    if (button) button->interactable = false;
    return;
  }
  if (engine::UiImage* icon = sprite.get()) {
    icon->entity().setActive(true);
    icon->sprite = line.Item->ItemSprite;
  }
  if (engine::Text* text = amount.get()) text->text = std::to_string(line.amount);
  if (line.amount <= 0) {
    // Removing the line drops the stock's share only. itemContainer still owns it, so the
    // reference stays valid for the write that follows.
    if (market) market->marketInventory.RemoveLine(&line);
    line.Item = nullptr;
    showEmpty();
    if (button) button->interactable = false;
    if (obj_) scene().destroy(obj_);
    obj_ = {};
    return;
  }
  if (button) button->interactable = true;
  engine::Entity* ghost = obj_.get();
  engine::Entity* spot = SpawnPos.get();
  // The ghost follows the spawn point each frame, and the test result is kept for a later press of
  // the place button.
  if (ghost && spot) {
    ghost->transform().setPosition(spot->transform().position());
    ghost->transform().setRotation(spot->transform().rotation());
    if (auto* zone = ghost->get<ItemSpawn>()) canplace_ = zone->Canspwan;
  }
}

void BlackMarketItemSlot::onDisable() {
  // The ghost belongs to the slot: a slot that goes (the stage ends, the screen is torn down) takes it along.
  if (obj_) scene().destroy(obj_);
  obj_ = {};
}

void BlackMarketItemSlot::OpenSpawnPanel() {
  BlackMarketManager* market = blackMarket.get();
  if (!market) return;
  const BlackMarketContainer& line = *itemContainer;
  if (!line.Item || line.amount <= 0) {
    market->PlayButtonsound();
    market->refuse("None left in this slot");
    return;
  }
  // The slot must become current, or onFrame would hide the ghost spawned below.
  market->setCurrentslot(engine::Ref<BlackMarketItemSlot>(*this));
  if (!obj_) {
    engine::Vec2 at = SpawnPos ? SpawnPos->transform().position() : transform().position();
    obj_ = scene().spawn(line.Item->ItemSpawnPrefab, at);
    // Until the ghost has tested its ground, nothing is put down.
    canplace_ = false;
  }
  // Clears the listeners left by an earlier opening before adding new ones. Without this, opening
  // twice would leave two listeners, and one press would place two units.
  closePanel();
  if (engine::Entity* panel = market->SpawnPanel.get()) panel->setActive(true);
  engine::Ref<BlackMarketItemSlot> self(*this);
  if (engine::Button* place = market->SpawnItemB.get())
    place->onClick.addListener([self] {
      if (auto* slot = self.get()) slot->SpawnItem();
    });
  if (engine::Button* cancel = market->CancelItemB.get())
    cancel->onClick.addListener([self] {
      if (auto* slot = self.get()) slot->CloseSpawnPanel();
    });
}

// Removes every listener on both shared buttons, whichever slot added them, so it also detaches
// the previous slot when another one opens the panel.
void BlackMarketItemSlot::closePanel() {
  BlackMarketManager* market = blackMarket.get();
  if (!market) return;
  if (engine::Entity* panel = market->SpawnPanel.get()) panel->setActive(false);
  if (engine::Button* place = market->SpawnItemB.get()) place->onClick.removeAllListeners();
  if (engine::Button* cancel = market->CancelItemB.get()) cancel->onClick.removeAllListeners();
}

// Each refusal returns before the count changes, so a blocked spot or a failed spawn costs no
// unit.
void BlackMarketItemSlot::SpawnItem() {
  BlackMarketManager* market = blackMarket.get();
  if (!market) return;
  market->PlayButtonsound();
  BlackMarketContainer& line = *itemContainer;
  if (!line.Item || line.amount <= 0) return market->refuse("None left in this slot");
  if (!canplace_ || !obj_) return market->refuse("Blocked: find free ground");
  engine::Entity* spot = SpawnPos.get();
  // Without a spawn point, the item goes where the ghost stands.
  engine::Vec2 at = spot ? spot->transform().position() : obj_->transform().position();
  engine::EntityRef placed = scene().spawn(line.Item->ItemPrefab, at);
  if (!placed) return market->refuse("This cannot be placed");
  if (engine::AudioSource* source = market->audioSource(); source && market->buildsound)
    source->playOneShot(market->buildsound);
  if (spot) placed->transform().setRotation(spot->transform().rotation());
  // Going from 2 to 1 leaves the panel open for another placement. Going from 1 to 0 closes it,
  // and onFrame then removes the line and the ghost.
  line.amount -= 1;
  if (line.amount == 0) closePanel();
}

// Cancelling uses no unit. With obj_ reset, the next opening spawns a new ghost that must pass its
// ground test again.
void BlackMarketItemSlot::CloseSpawnPanel() {
  BlackMarketManager* market = blackMarket.get();
  if (market) market->PlayButtonsound();
  if (obj_) scene().destroy(obj_);
  obj_ = {};
  closePanel();
}

}  // namespace game
