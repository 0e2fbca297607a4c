#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "game/items/item_records.h"
#include "game/items/ui_inventory.h"
#include "game/player/player_movement.h"
#include "game/player/recoil_pattern.h"
#include "game/stage/stage_statics.h"

namespace game {

void PlayerMovement::magazineStep() {
  ::game::RecoilPattern* magazine = RecoilPattern.get();
  if (!magazine) return;
  // At or below zero: a magazine never holds less than nothing, but one that did must reload, not fire on.
  if (magazine->currentammo <= 0 && !reloading) {
    reloading = true;
    if (engine::LineRenderer* beam = Lazer.get(); beam && beam->isVisible()) {
      if (engine::AudioSource* audio = playeraudio.get()) audio->stop();
      beam->setEnabled(false);
    }
    if (engine::ParticleSystem* flame = particle.get()) flame->stop();
    if (engine::Entity* flash = muzzleflash.get()) flash->setActive(false);
    restartRoutine(reloadRoutine, Reload(reloadtime));
  } else if (magazine->currentammo > 0 && reloading) {
    // A switch put a loaded gun in hand mid-reload: the reload ends here, its sound with it, and must not
    // refill anything later.
    reloading = false;
    if (engine::AudioSource* audio = playeraudio.get()) audio->stop();
    stopRoutine(reloadRoutine);
  }
}

engine::Routine PlayerMovement::Reload(float reloadTime) {
  const UiInventory* weapons = inventory.get();
  const Weapon* gun = weapons ? weapons->CurrentWeapon : nullptr;
  if (engine::AudioSource* audio = playeraudio.get(); audio && gun && gun->reloadsound)
    audio->playOneShot(gun->reloadsound);
  co_await engine::wait(reloadTime);
  // Whichever gun is in hand now is refilled: with both guns empty a switch lets the running reload finish
  // on the other one.
  if (::game::RecoilPattern* magazine = RecoilPattern.get())
    magazine->currentammo = magazine->OriginalClipSize;
  reloading = false;
}

}  // namespace game
