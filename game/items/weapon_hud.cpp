/*
 * Shows the weapon in hand by polling: each refresh reads the inventory and the player, then
 * writes the widgets that are set. Name, picture and row visibility come first, and the rest is
 * skipped without a magazine. The reload's start time is noted when the player's flag rises, and
 * reloadProgress measures from it.
 */
#include "game/items/weapon_hud.h"

#include <algorithm>
#include <string>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/items/item_records.h"
#include "game/items/ui_inventory.h"
#include "game/player/player_movement.h"
#include "game/player/recoil_pattern.h"

namespace game {

namespace {
constexpr const char* kKnifeName = "Knife";
constexpr const char* kKnifePicture = "knife";
}  // namespace

float WeaponHud::reloadProgress() const {
  const PlayerMovement* p = player.get();
  if (!p || !p->reloading) return -1;
  // Also keeps the division below from dividing by zero.
  if (p->reloadtime <= 0) return 1;
  // With a reloadtime of 2, half a second in gives 0.25.
  return std::clamp((scene().clock().gameTime() - reloadStartedAt_) / p->reloadtime, 0.0f, 1.0f);
}

void WeaponHud::refresh() {
  const UiInventory* inv = inventory.get();
  PlayerMovement* p = player.get();
  // CurrentWeapon keeps the last gun while the knife is out, so equipnumber has to decide.
  const Weapon* gun = inv && inv->equipnumber != 0 ? inv->CurrentWeapon : nullptr;
  const RecoilPattern* magazine = gun && p ? p->RecoilPattern.get() : nullptr;

  if (engine::Text* name = weaponName.get()) name->text = gun ? gun->NameofItem : kKnifeName;
  if (engine::UiImage* icon = weaponIcon.get()) icon->sprite = gun ? gun->Skin : kKnifePicture;
  if (engine::Entity* row = magazineRow.get(); row && row->activeSelf() != (magazine != nullptr))
    row->setActive(magazine != nullptr);

  bool reloading = p && p->reloading;
  // Must stay above the early return, so a reload is timed even with the knife drawn.
  if (reloading && !wasReloading_) reloadStartedAt_ = scene().clock().gameTime();
  wasReloading_ = reloading;
  if (!magazine) return;

  int32_t clip = std::max(magazine->OriginalClipSize, 0);
  if (engine::Text* t = clipText.get()) t->text = "/ " + std::to_string(clip);
  float progress = reloadProgress();
  if (engine::UiImage* bar = magazineBar.get()) {
    // 12 rounds of 30 give 0.4; an empty clip size gives 0.
    float left = clip > 0 ? static_cast<float>(std::clamp(magazine->currentammo, 0, clip)) / clip : 0;
    bar->setFillAmount(progress >= 0 ? progress : left);
  }
  if (engine::Text* t = reloadText.get()) t->text = progress >= 0 ? "RELOADING" : "";
}

}  // namespace game
