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

// Tags.
inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kEnemyTag = "Enemy";
inline constexpr const char* kBulletTag = "Bullet";

// Templates the game spawns by name.
inline constexpr const char* kPlayerTemplate = "Player";

}  // namespace game::names
