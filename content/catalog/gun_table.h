#pragma once

#include <cstdint>
#include <span>

#include "engine/core/vec2.h"
#include "game/items/item_records.h"

namespace content {

/// What a gun carries beyond its sprite, muzzle and flash.
enum class GunExtra { None, Beam, Flame };

/// One gun, whole: its record in the catalog and the visual its template builds. The id is the record's
/// instanceID, written here so that a save file of one build names the same gun in the next.
struct GunRow {
  int32_t id;
  const char* name;
  game::WeaponType type;
  int32_t damage;
  float firerate;
  float reload;
  float beamTick;
  float range;
  /// The record's skin and the sprite its visual is drawn with.
  const char* skin;
  /// Template of the visual (under the player's weapon holder).
  const char* prefab;
  /// Clip heard for each shot.
  const char* shot;
  int32_t magazine;
  /// Muzzle offsets from the rest point, walked one per shot; small, so a burst wanders but stays on target.
  std::span<const engine::Vec2> recoil;
  GunExtra extra = GunExtra::None;
};

namespace gun_recoil {
inline constexpr engine::Vec2 kM4[] = {{0, 0},      {0.02f, 0}, {-0.02f, 0}, {0.04f, 0},
                                       {-0.03f, 0}, {0.05f, 0}, {-0.05f, 0}, {0.02f, 0}};
inline constexpr engine::Vec2 kP226[] = {{0, 0}, {0.03f, 0}, {-0.03f, 0}};
inline constexpr engine::Vec2 kVector[] = {{0, 0},      {0.03f, 0}, {-0.03f, 0}, {0.05f, 0},
                                           {-0.06f, 0}, {0.07f, 0}, {-0.04f, 0}};
inline constexpr engine::Vec2 kAk[] = {{0, 0},      {0.03f, 0}, {0.05f, 0},  {-0.02f, 0},
                                       {-0.06f, 0}, {0.07f, 0}, {-0.07f, 0}, {0.03f, 0}};
inline constexpr engine::Vec2 kBreaker[] = {{0, 0}, {0.02f, 0}};
inline constexpr engine::Vec2 kArcBeam[] = {{0, 0}, {0.01f, 0}, {-0.01f, 0}};
inline constexpr engine::Vec2 kDragon[] = {{0, 0}, {0.02f, 0}, {-0.02f, 0}};
}  // namespace gun_recoil

// Tuned so that a standard soldier (100 health) falls to about five rifle hits, a pistol asks for aim rather
// than spray, the shotgun's five-pellet fan one-shots at arm's length, and the beam and flamer trade reach
// for steady damage. Damage here is the first skin's; the store raises it with each upgrade. The first two
// are the starting kit.
inline constexpr GunRow kGuns[] = {
    {1, "M4 Carbine", game::WeaponType::Auto, 22, 0.12f, 1.6f, 0.1f, 30, "gun_rifle", "Gun_M4", "shot_rifle",
     30, gun_recoil::kM4},
    {2, "P226 Sidearm", game::WeaponType::Auto, 30, 0.32f, 1.1f, 0.1f, 25, "gun_pistol", "Gun_P226",
     "shot_pistol", 12, gun_recoil::kP226},
    {3, "Vector SMG", game::WeaponType::Auto, 13, 0.07f, 1.4f, 0.1f, 20, "gun_smg", "Gun_Vector", "shot_smg",
     25, gun_recoil::kVector},
    {4, "AK-74", game::WeaponType::Auto, 28, 0.15f, 2.0f, 0.1f, 30, "gun_ak", "Gun_AK", "shot_rifle", 30,
     gun_recoil::kAk},
    {5, "Breaker Shotgun", game::WeaponType::Single, 18, 0.85f, 2.4f, 0.1f, 12, "gun_shotgun", "Gun_Breaker",
     "shot_shotgun", 6, gun_recoil::kBreaker},
    {6, "Arc Beam", game::WeaponType::Line, 9, 0.05f, 2.6f, 0.1f, 9, "gun_beam", "Gun_ArcBeam", "beam_loop",
     60, gun_recoil::kArcBeam, GunExtra::Beam},
    {7, "Dragon Flamer", game::WeaponType::Particle, 4, 0.05f, 3.0f, 0.1f, 6, "gun_flamer", "Gun_Dragon",
     "flame_loop", 80, gun_recoil::kDragon, GunExtra::Flame},
};

}  // namespace content
