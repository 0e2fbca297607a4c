#pragma once

// The gun every shooter shares: the player's weapons, the soldiers' rifles and the turrets. A shooter keeps
// its own rate, aim and recoil; what leaves the muzzle, and how the flash goes out, is written here once.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/vec2.h"

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace game {

/// Degrees off the facing of each bullet of a five-bullet fan (a shotgun, a soldier's spread), in the order
/// they leave.
inline constexpr float kFan[] = {0, 5, 10, -5, -10};
/// Seconds the muzzle flash stays after a shot.
inline constexpr float kFlashTime = 0.1f;

/// What one shot of a gun sends out.
struct GunRound {
  /// Bullet template; empty means the gun fires nothing.
  std::string_view bullet;
  /// World units a second.
  float speed = 0;
  /// Written into each bullet as the damage it carries to its target; none keeps the template's own.
  std::optional<int32_t> damage;
};

/// One bullet leaving `from`, turned to `rotation` and flying at `velocity`. Null when there is none.
engine::Entity* launchBullet(engine::Scene& scene, const GunRound& round, engine::Vec2 from, float rotation,
                             engine::Vec2 velocity);
/// One bullet flying along its own heading.
engine::Entity* launchBullet(engine::Scene& scene, const GunRound& round, engine::Vec2 from, float rotation);
/// The five-bullet fan around `facing`, each bullet along its own heading.
void fireFan(engine::Scene& scene, const GunRound& round, engine::Vec2 from, float facing);

bool flashShown(const engine::EntityRef& flash);
/// Hides `flash` once kFlashTime has passed. Start it on the shooter, so that it ends with him.
engine::Routine flashOff(engine::EntityRef flash);

}  // namespace game
