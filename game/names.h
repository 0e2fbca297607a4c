#pragma once

// Names that the game sets or plays and that the templates author, spelt once for both layers: a state a
// template names differently from the code that plays it would silently never play.

namespace game::names {

// The camera shake's animator (StageStatics::CamShake).
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kHitShake = "camera shack on shoot";
inline constexpr const char* kFireFlag = "Fire";
inline constexpr const char* kAutoFlag = "Auto";
inline constexpr const char* kSingleFlag = "Single";

// The player soldier's animator (PlayerMovement::PlayerAni).
inline constexpr const char* kRecoil = "Recoil";
inline constexpr const char* kKnifeAttack = "knife attack";
inline constexpr const char* kSpeed = "Speed";

// The delivery helicopter's animator (BmItemHolder::ani): played when it is collected and flies off.
inline constexpr const char* kHelicopterGo = "helicopter go";

// Tags.
inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kEnemyTag = "Enemy";
inline constexpr const char* kBulletTag = "Bullet";
/// The entity that holds the room catalogue of a growing map.
inline constexpr const char* kRoomsTag = "Rooms";
/// A room's exit, where the next room or a plug is grown.
inline constexpr const char* kSpawnPointTag = "SpawnPoint";
inline constexpr const char* kMainCameraTag = "MainCamera";
/// Sound sources that keep their pitch in slow motion (the music).
inline constexpr const char* kAudioTag = "Audio";

// Templates the game spawns by name (registered by the content, named again where a behaviour spawns them).
inline constexpr const char* kPlayerTemplate = "Player";
inline constexpr const char* kFootstepTemplate = "Footstep";
inline constexpr const char* kPlayerBulletTemplate = "Bullet";
inline constexpr const char* kEnemyBulletTemplate = "EnemyBullet";
inline constexpr const char* kBloodTemplate = "Blood";
inline constexpr const char* kHitEffectTemplate = "HitEffect";
inline constexpr const char* kPlayerDeathTemplate = "PlayerDeath";
inline constexpr const char* kEnemyDeathTemplate = "EnemyDeath";
inline constexpr const char* kDummyTemplate = "Dummy";

// Emplacement templates: the black market places them by these names.
inline constexpr const char* kPlayerTurret = "PlayerTurret";
inline constexpr const char* kEnemyTurret = "EnemyTurret";
inline constexpr const char* kDamageLaser = "DamageLaser";
inline constexpr const char* kHealLaser = "HealLaser";

}  // namespace game::names
