/*
 * Hands the soldier's hooks to four parts that work on this object's shared fields. Creation sets
 * health, speed and the parts before onStart may open the class choice. Frames then take presses,
 * aim and firing, while physics steps take counters, walk and dash, until died ends both.
 */
#include "game/player/player_movement.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/set_active.h"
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

void PlayerMovement::onCreate() {
  setActive(DamageEffect, false);
  setActive(Shield, false);
  vitals_.wire();
  firing_.wire();
  _char = asAbilityItem(character);
  if (!_char) {
    engine::logError("the player's character is not a character record; the soldier is not set up");
    return;
  }
  // Health still holds the authored base here: 100 with a bonus of 20 makes both fields 120.
  maxhealth = Health + _char->bonusHealth;
  Health = maxhealth;
  walk_.create();
  firing_.create();
  classes_.create();
  speed = Speed;
  if (auto* sprite = entity().getInChildren<engine::SpriteRenderer>()) sprite->sprite = character->Skin;
}

void PlayerMovement::onStart() { classes_.start(); }

void PlayerMovement::onFrame(float dt) {
  // Comes first, so a clock restarted during the class choice is stopped again before Dash() tests
  // it.
  classes_.holdWhileOpen();
  if (died) {
    firing_.hideAim();
    return;
  }
  // A key or pad button reaches the same dash as the on-screen button.
  if (scene().input().pressed(engine::Action::Dash)) Dash();
  if (scene().input().pressed(engine::Action::Grenade)) GrenadeThrow();
  firing_.showAim(dt);
  vitals_.refresh();
  Shoot();
}

void PlayerMovement::onPhysicsStep(float) {
  if (died) return;
  PlayerMove();
  HandleDash();
}

void PlayerMovement::PlayerMove() {
  refreshStepTexts();
  walk_.move();
}

// Runs on each step of a living soldier, so a grenade thrown in onFrame is counted on screen at
// the next step.
void PlayerMovement::refreshStepTexts() {
  classes_.refreshGrenadeText();
  vitals_.refreshBmCoins();
}

void PlayerMovement::Reset() { deleteAllPreferences(scene()); }

}  // namespace game
