#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/set_active.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "game/items/item_records.h"
#include "game/items/ui_inventory.h"
#include "game/player/player_firing.h"
#include "game/player/player_movement.h"
#include "game/player/recoil_pattern.h"
#include "game/stage/stage_statics.h"

namespace game {

void PlayerFiring::magazineStep() {
  PlayerMovement& s = soldier_;
  RecoilPattern* magazine = s.RecoilPattern.get();
  if (!magazine) return;
  // At or below zero: a magazine never holds less than nothing, but one that did must reload, not fire on.
  if (magazine->currentammo <= 0 && !s.reloading) {
    s.reloading = true;
    if (engine::LineRenderer* beam = Lazer.get(); beam && beam->isVisible()) {
      if (engine::AudioSource* audio = playeraudio.get()) audio->stop();
      beam->setEnabled(false);
    }
    if (engine::ParticleSystem* flame = particle.get()) flame->stop();
    engine::setActive(muzzleflash, false);
    s.restartRoutine(reloadRoutine, reload(s.reloadtime));
  } else if (magazine->currentammo > 0 && s.reloading) {
    // A switch put a loaded gun in hand mid-reload: the reload ends here, its sound with it, and must not
    // refill anything later.
    s.reloading = false;
    if (engine::AudioSource* audio = playeraudio.get()) audio->stop();
    s.stopRoutine(reloadRoutine);
  }
}

engine::Routine PlayerFiring::reload(float reloadTime) {
  const UiInventory* weapons = inventory.get();
  const Weapon* gun = weapons ? weapons->CurrentWeapon : nullptr;
  if (engine::AudioSource* audio = playeraudio.get(); audio && gun && gun->reloadsound)
    audio->playOneShot(gun->reloadsound);
  co_await engine::wait(reloadTime);
  // Whichever gun is in hand now is refilled: with both guns empty a switch lets the running reload finish
  // on the other one.
  if (RecoilPattern* magazine = soldier_.RecoilPattern.get())
    magazine->currentammo = magazine->OriginalClipSize;
  soldier_.reloading = false;
}

}  // namespace game
