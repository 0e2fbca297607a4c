#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/body.h"
#include "game/hazards/grenade.h"
#include "game/items/item_records.h"
#include "game/items/ui_inventory.h"
#include "game/player/player_movement.h"

namespace game {

namespace {
// Sends the grenade about ten units a second along the facing.
constexpr float kThrowImpulse = 50;
}  // namespace

engine::Routine PlayerMovement::OpenClass() {
  co_await engine::wait(1);
  scene().clock().setTimeScale(0);
  classChoiceOpen_ = true;
}

void PlayerMovement::Reconclass() { chooseClass(recon); }

void PlayerMovement::Breacherclass() { chooseClass(Breacher); }

void PlayerMovement::chooseClass(Item* ability) {
  // Not before the stage has paused itself for the choice, and once only. The pause menu may have set
  // the game running again meanwhile: the choice still stands open, so it is still taken.
  if (!classChoiceOpen_) return;
  classChoiceOpen_ = false;
  scene().clock().setTimeScale(1);
  UiInventory* kit = inventory.get();
  if (kit) kit->Ability = ability;
  if (engine::Entity* panel = AbiltyChanger.get()) panel->setActive(false);
  if (engine::Entity* play = playCanvas.get()) play->setActive(true);
  if (kit) kit->EquipAbility();
}

void PlayerMovement::GrenadeThrow() {
  if (GrenadeAmount <= 0 || died) return;
  if (!Grenade || Grenade->ItemPrefab.empty()) return;
  engine::Entity* thrown = scene().spawn(Grenade->ItemPrefab, transform().position(), 0).get();
  if (!thrown) return;
  if (auto* body = thrown->get<engine::Body>()) body->addImpulse(up() * kThrowImpulse);
  // Before its first frame, so the copy lights its own fuse.
  if (auto* live = thrown->get<::game::Grenade>()) live->grenadeType = GrenadeType::Throwable;
  --GrenadeAmount;
}

}  // namespace game
