#pragma once

#include <array>
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "game/items/item_records.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace game {

class PlayerMovement;
struct SaveDataBase;

/// The weapon inventory on the player's entity. It spawns the two saved guns under the weapon holder, keeps
/// one of three states in force (0 knife, 1 first gun, 2 second gun), pushes the numbers of the gun in hand
/// into the player controller every frame, and runs the soldier-class ability: its active time, its
/// recharge, its speed and damage reduction, the shield and the fill of the ability button.
///
/// Each state has its visual under the weapon holder: the knife's, which the player template names, and the
/// copy spawned for each gun, which the inventory remembers. The holder's children are never counted, so
/// another child of the holder, or the knife built after it, shifts no gun.
class UiInventory : public engine::Behaviour {
 public:
  // ---- Authored
  /// The guns carried in this stage: entry 0 the first, entry 1 the second. Emptied on creation and at quit.
  Inventory Weaponinventory;
  /// Fill image of the ability button: remaining active time, then the recharge.
  engine::Ref<engine::UiImage> abilityfill;
  /// The save database whose itemContainers name the equipped primary, secondary and character. Unset, the
  /// one in GameServices is used; without either the soldier carries only the knife.
  SaveDataBase* saveData = nullptr;
  /// The class ability to equip; set by the class choice before it calls EquipAbility.
  Item* Ability = nullptr;
  /// Optional: shots left in the gun in hand; empty with the knife out.
  engine::Ref<engine::Text> ammoText;
  /// The weapon holder's visual shown in knife mode.
  engine::EntityRef KnifeVisual;

  // ---- Run-time state
  /// Recharge progress; the ability is ready when it equals the ability's abiltycooldown exactly.
  float abilitycooldown = 0;
  /// The state asked for by the switch button.
  int32_t current = 0;
  /// Remaining active time of the ability; 0 when it is not active.
  float abilitytime = 0;
  /// The state in force, one frame behind `current` at most.
  int32_t equipnumber = 0;
  /// The gun whose numbers are in force; it keeps the last gun while the knife is out.
  Weapon* CurrentWeapon = nullptr;
  /// None until a class is chosen.
  AbilityItem* currentAbility = nullptr;

  // ---- Hooks
  void onCreate() override;
  /// Spawns the saved guns' visuals; the stage still starts with the knife out.
  void onStart() override;
  /// Keys and pad buttons, then the weapons, then the ability.
  void onFrame(float dt) override;
  void onQuit() override;

  // ---- Operations
  void EquipFirstWeapon();
  void EquipSecondWeapon();
  /// Switch-weapon button: knife, first, second, knife... skipping slots that hold no gun.
  void ChangeWeapon();
  /// The switch the other way (a pad's previous-weapon button).
  void PreviousWeapon();
  /// Draws a state directly (number keys): ignored for a slot that holds no gun.
  void Select(int32_t state);
  void HandleWeapons();
  void SwitchWeapons();
  void HideWeapons(int32_t equipnumber);
  void CurrentWeaponStat(int32_t equipnumber);
  void SetWeapon(int32_t equipnumber);
  void HandleAbility(float dt);
  /// Resets the ability's effects while it is idle.
  void EquipAbilty();
  /// Ability button: uses the ability if it has recharged.
  void ShowAbility();
  /// Equips `Ability`; it starts active for its full time.
  void EquipAbility();

  /// Guns carried (0, 1 or 2).
  int32_t weaponCount() const { return static_cast<int32_t>(Weaponinventory.items.size()); }
  /// The visual of a state (0 knife, 1 first gun, 2 second gun); null for a state without one.
  engine::Entity* visualOf(int32_t state) const;

 private:
  static constexpr int32_t kStates = 3;
  /// Spawns the gun's visual as the one of `state` (1 shown, 2 hidden).
  bool spawnVisual(Weapon& weapon, int32_t state);
  void refreshAmmoText();

  // The spawned guns' visuals by state; entry 0 stays empty (the knife's is KnifeVisual).
  std::array<engine::EntityRef, kStates> gunVisuals_{};

  engine::Ref<PlayerMovement> player;
};

}  // namespace game
