#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/set_active.h"
#include "engine/physics/body.h"
#include "engine/ui/text.h"
#include "game/hazards/grenade.h"
#include "game/items/item_records.h"
#include "game/items/ui_inventory.h"
#include "game/player/player_class_choice.h"
#include "game/player/player_movement.h"
#include "game/stage/stage_statics.h"

namespace game {

namespace {
// Sends the grenade about ten units a second along the facing.
constexpr float kThrowImpulse = 50;

}  // namespace

void PlayerClassChoice::create() { inventory = soldier_.entity().get<UiInventory>(); }

void PlayerClassChoice::start() {
  PlayerMovement& s = soldier_;
  const StageStatics& shared = s.scene().system<StageStatics>();
  if (!shared.Player || !shared.abiltycanvas) return;
  AbiltyChanger = shared.abiltycanvas;
  setActive(AbiltyChanger, true);
  setActive(s.playCanvas, false);
  s.startRoutine(openClass());
}

void PlayerClassChoice::holdWhileOpen() {
  engine::Clock& clock = soldier_.scene().clock();
  if (classChoiceOpen_ && clock.timeScale() != 0) clock.setTimeScale(0);
}

engine::Routine PlayerClassChoice::openClass() {
  co_await engine::wait(1);
  soldier_.scene().clock().setTimeScale(0);
  classChoiceOpen_ = true;
}

void PlayerClassChoice::choose(Item* ability) {
  // Not before the stage has paused itself for the choice, and once only. The pause menu may have set
  // the game running again meanwhile: the choice still stands open, so it is still taken.
  if (!classChoiceOpen_) return;
  classChoiceOpen_ = false;
  soldier_.scene().clock().setTimeScale(1);
  UiInventory* kit = inventory.get();
  if (kit) kit->Ability = ability;
  engine::setActive(AbiltyChanger, false);
  engine::setActive(soldier_.playCanvas, true);
  if (kit) kit->EquipAbility();
}

void PlayerClassChoice::grenadeThrow() {
  PlayerMovement& s = soldier_;
  if (s.GrenadeAmount <= 0 || s.died) return;
  if (!s.Grenade || s.Grenade->ItemPrefab.empty()) return;
  engine::Entity* thrown = s.scene().spawn(s.Grenade->ItemPrefab, s.transform().position(), 0).get();
  if (!thrown) return;
  if (auto* body = thrown->get<engine::Body>()) body->addImpulse(s.transform().up() * kThrowImpulse);
  // Before its first frame, so the copy lights its own fuse.
  if (auto* live = thrown->get<::game::Grenade>()) live->grenadeType = GrenadeType::Throwable;
  --s.GrenadeAmount;
}

void PlayerClassChoice::refreshGrenadeText() {
  // Only a stage with a class choice keeps the grenade count on screen.
  if (AbiltyChanger)
    if (engine::Text* t = soldier_.grenadetext.get()) t->text = std::to_string(soldier_.GrenadeAmount);
}

}  // namespace game
