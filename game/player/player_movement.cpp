#include "game/player/player_movement.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/body.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/items/item_records.h"
#include "game/items/ui_inventory.h"
#include "game/services/preference_access.h"
#include "game/stage/stage_statics.h"

namespace game {

namespace {
// The aim ray has no end of its own; this is far beyond any stage.
constexpr float kUnlimitedRay = 10000;
// Where the crosshair sits when the aim ray meets nothing.
constexpr float kCrosshairReach = 10;
constexpr float kCrosshairSpin = 100;  // degrees per second

void setActive(const engine::EntityRef& ref, bool active) {
  if (engine::Entity* e = ref.get()) e->setActive(active);
}
void setText(const engine::Ref<engine::Text>& ref, std::string text) {
  if (engine::Text* t = ref.get()) t->text = std::move(text);
}
}  // namespace

void PlayerMovement::onCreate() {
  setActive(DamageEffect, false);
  setActive(Shield, false);
  playeraudio = entity().get<engine::AudioSource>();
  _char = asAbilityItem(character);
  if (!_char) {
    engine::logError("the player's character is not a character record; the soldier is not set up");
    return;
  }
  dashcooldown = dashcooldownTime;  // ready from the start
  maxhealth = Health + _char->bonusHealth;
  Health = maxhealth;
  inventory = entity().get<UiInventory>();
  rb = entity().get<engine::Body>();
  RaycastLine = entity().get<engine::LineRenderer>();
  speed = Speed;
  if (auto* sprite = entity().getInChildren<engine::SpriteRenderer>()) sprite->sprite = character->Skin;
}

void PlayerMovement::onStart() {
  const StageStatics& shared = scene().system<StageStatics>();
  if (!shared.Player || !shared.abiltycanvas) return;
  AbiltyChanger = shared.abiltycanvas;
  setActive(AbiltyChanger, true);
  setActive(playCanvas, false);
  startRoutine(OpenClass());
}

void PlayerMovement::onFrame(float dt) {
  // The class panel holds the game until a class is chosen, even once the pause menu has been closed over it.
  if (classChoiceOpen_ && scene().clock().timeScale() != 0) scene().clock().setTimeScale(0);
  if (died) {
    setActive(Crosshair, false);
    if (engine::LineRenderer* line = RaycastLine.get()) line->setEnabled(false);
    return;
  }
  // A key or pad button reaches the same dash as the on-screen button.
  if (scene().input().pressed(engine::Action::Dash)) Dash();
  if (scene().input().pressed(engine::Action::Grenade)) GrenadeThrow();
  showAim(dt);
  refreshVitals();
  Shoot();
}

void PlayerMovement::showAim(float dt) {
  engine::Entity* muzzle = Bullet_point.get();
  engine::LineRenderer* line = RaycastLine.get();
  if (line) line->setEnabled(muzzle != nullptr);
  setActive(Crosshair, muzzle != nullptr);
  if (!muzzle) return;

  engine::Vec2 from = muzzle->transform().position();
  raycastHit = scene().system<engine::PhysicsWorld>().raycast(from, up(), kUnlimitedRay, RaycastLayer);
  engine::Vec2 to = raycastHit ? raycastHit->point : from + up() * kCrosshairReach;
  if (engine::Entity* crosshair = Crosshair.get()) {
    engine::Transform& t = crosshair->transform();
    t.setLocalRotation(t.localRotation() + kCrosshairSpin * dt);
    t.setPosition(to);
  }
  if (line) {
    line->start = from;
    line->end = to;
  }
}

void PlayerMovement::refreshVitals() {
  // A soldier that was never set up has no maximum to measure against.
  if (engine::UiImage* bar = HealthBar.get())
    bar->setFillAmount(maxhealth > 0 ? static_cast<float>(Health) / static_cast<float>(maxhealth) : 0);
  std::string text = "Coins :" + std::to_string(coins);
  setText(CoinsAmount, text);
  setText(CoinsAmount1, text);
  setText(CoinsAmount2, text);
}

void PlayerMovement::refreshStepTexts() {
  // Only a stage with a class choice keeps the grenade count on screen.
  if (AbiltyChanger) setText(grenadetext, std::to_string(GrenadeAmount));
  setText(Bmcoinstext, "BM Coins :" + std::to_string(BmCoins));
}

void PlayerMovement::onPhysicsStep(float) {
  if (died) return;
  PlayerMove();
  HandleDash();
}

engine::Vec2 PlayerMovement::up() const { return transform().up(); }

void PlayerMovement::Reset() { deleteAllPreferences(scene()); }

}  // namespace game
