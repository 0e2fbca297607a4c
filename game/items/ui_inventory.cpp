#include "game/items/ui_inventory.h"

#include <string>
#include <string_view>

#include "engine/core/entity.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/combat/gun_rig.h"
#include "game/player/player_movement.h"
#include "game/player/recoil_pattern.h"
#include "game/services/game_services.h"
#include "game/store/save_database.h"

namespace game {

namespace {
constexpr int32_t kMaxWeapons = 2;

// Where the gun's bullets leave from, as its template named it.
engine::EntityRef muzzleOf(const engine::Entity& visual) {
  const GunRig* rig = visual.get<GunRig>();
  return rig ? rig->muzzle : engine::EntityRef{};
}
}  // namespace

void UiInventory::onCreate() {
  if (auto* p = entity().get<PlayerMovement>()) player = *p;
  Weaponinventory.items.clear();
}

void UiInventory::onStart() {
  if (!saveData) saveData = scene().system<GameServices>().saveData;
  // Every saved container but the last (the character) is a gun to carry; a slot without a gun is skipped
  // rather than carried as a hole, so the states stay knife, first gun, second gun.
  if (saveData) {
    const auto& saved = saveData->itemContainers;
    for (size_t i = 0; i + 1 < saved.size() && weaponCount() < kMaxWeapons; ++i)
      if (asWeapon(saved[i].Item)) Weaponinventory.items.push_back(saved[i]);
  }
  EquipFirstWeapon();
  EquipSecondWeapon();
}

void UiInventory::onFrame(float dt) {
  const engine::InputState& input = scene().input();
  if (input.pressed(engine::Action::SwitchWeapon) || input.pressed(engine::Action::NextWeapon))
    ChangeWeapon();
  if (input.pressed(engine::Action::PreviousWeapon)) PreviousWeapon();
  if (input.pressed(engine::Action::SelectKnife)) Select(0);
  if (input.pressed(engine::Action::SelectFirst)) Select(1);
  if (input.pressed(engine::Action::SelectSecond)) Select(2);
  if (input.pressed(engine::Action::Ability)) ShowAbility();
  HandleWeapons();
  HandleAbility(dt);
  refreshAmmoText();
}

void UiInventory::onQuit() { Weaponinventory.items.clear(); }

engine::Entity* UiInventory::visualOf(int32_t state) const {
  if (state == 0) return KnifeVisual.get();
  return state > 0 && state < kStates ? gunVisuals_[static_cast<size_t>(state)].get() : nullptr;
}

bool UiInventory::spawnVisual(Weapon& weapon, int32_t state) {
  PlayerMovement* p = player.get();
  engine::Entity* holder = p ? p->WeaponHolder.get() : nullptr;
  if (!holder) return false;
  engine::EntityRef copy = scene().spawn(weapon.Prefab, holder->transform().position(),
                                         holder->transform().rotation(), holder->ref());
  engine::Entity* visual = copy.get();
  if (!visual) return false;
  if (auto* sprite = visual->getInChildren<engine::SpriteRenderer>(true)) sprite->sprite = weapon.Skin;
  gunVisuals_[static_cast<size_t>(state)] = copy;
  if (state == 1) {
    p->Bullet_point = muzzleOf(*visual);
    CurrentWeapon = &weapon;
    equipnumber = 1;
  } else {
    visual->setActive(false);
  }
  return true;
}

void UiInventory::EquipFirstWeapon() {
  // A gun whose visual cannot be made is not carried: its state would show nothing and fire from nowhere.
  auto& items = Weaponinventory.items;
  while (!items.empty() && !spawnVisual(*asWeapon(items[0].Item), 1)) items.erase(items.begin());
}

void UiInventory::EquipSecondWeapon() {
  auto& items = Weaponinventory.items;
  while (items.size() > 1 && !spawnVisual(*asWeapon(items[1].Item), 2)) items.erase(items.begin() + 1);
}

// A switch asked for while the game is paused would be carried out behind the pause menu, or on the
// resume: it is dropped instead.
void UiInventory::ChangeWeapon() {
  if (scene().clock().stopped()) return;
  current = current >= weaponCount() ? 0 : current + 1;
}

void UiInventory::PreviousWeapon() {
  if (scene().clock().stopped()) return;
  current = current <= 0 ? weaponCount() : current - 1;
}

void UiInventory::Select(int32_t state) {
  if (scene().clock().stopped()) return;
  if (state >= 0 && state <= weaponCount()) current = state;
}

void UiInventory::HandleWeapons() {
  SwitchWeapons();
  HideWeapons(equipnumber);
  CurrentWeaponStat(equipnumber);
  SetWeapon(equipnumber);
}

void UiInventory::SwitchWeapons() {
  PlayerMovement* p = player.get();
  if (!p) return;
  // A newly drawn weapon fires at once, whatever the last one's interval.
  auto draw = [&](int32_t state) {
    p->nextfirerate = 0;
    equipnumber = state;
  };
  if (current == 0 && equipnumber != 0) draw(0);
  if (current == 1 && equipnumber != 1) draw(1);
  if (weaponCount() == kMaxWeapons && current == 2 && equipnumber != 2) draw(2);
}

void UiInventory::HideWeapons(int32_t n) {
  PlayerMovement* p = player.get();
  // With no gun carried the knife stays as it is.
  if (!p || (!visualOf(1) && !visualOf(2))) return;
  for (int32_t i = 0; i < kStates; ++i) {
    engine::Entity* child = visualOf(i);
    if (!child) continue;
    // With the knife out the last gun's pattern stays, so a reload begun before keeps refilling that gun.
    if (n != 0 && i == n) {
      auto* pattern = child->getInChildren<RecoilPattern>(true);
      p->RecoilPattern = pattern ? engine::Ref<RecoilPattern>(*pattern) : engine::Ref<RecoilPattern>{};
    }
    child->setActive(i == n);
  }
}

void UiInventory::CurrentWeaponStat(int32_t n) {
  if (n == 0 || n > weaponCount()) return;
  CurrentWeapon = asWeapon(Weaponinventory.items[static_cast<size_t>(n - 1)].Item);
  PlayerMovement* p = player.get();
  if (!CurrentWeapon || !p) return;
  p->reloadtime = CurrentWeapon->realoadTime;
  p->firerate = CurrentWeapon->firerate;
  p->giveDamage = CurrentWeapon->givedamage;
  p->Bulletsound = CurrentWeapon->weaponsound;
}

void UiInventory::SetWeapon(int32_t n) {
  PlayerMovement* p = player.get();
  if (!p) return;
  if (n == 0) {
    p->Bullet_point = {};
    return;
  }
  engine::Entity* visual = visualOf(n);
  p->Bullet_point = visual ? muzzleOf(*visual) : engine::EntityRef{};
}

void UiInventory::refreshAmmoText() {
  engine::Text* text = ammoText.get();
  if (!text) return;
  PlayerMovement* p = player.get();
  RecoilPattern* pattern = p ? p->RecoilPattern.get() : nullptr;
  text->text = equipnumber != 0 && pattern ? std::to_string(pattern->currentammo) : std::string();
}

}  // namespace game
