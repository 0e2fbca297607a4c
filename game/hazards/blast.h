#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/scene_system.h"
#include "engine/core/vec2.h"
#include "engine/physics/physics_world.h"

namespace engine {
class Scene;
}

namespace game {

/// Explosions of a stage, counted as they go off.
class BlastTally : public engine::SceneSystem {
 public:
  explicit BlastTally(engine::Scene&) {}
  int32_t explosions = 0;
};

/// Blasts that kill at least this many zombies at once slow time down for a moment.
inline constexpr int kSlowMotionKills = 3;
/// The slow-motion length such a blast asks for: two tenths of a second of play, stretched over a second
/// of real time.
inline constexpr float kBlastSlowMotion = 0.5f;

/// Every collider overlapping the blast circle, with the platform's default selection (every layer, trigger
/// zones too), in the query's order: an entity with two colliders inside is found twice.
std::vector<engine::OverlapHit> blastCircle(engine::Scene& scene, engine::Vec2 at, float radius);

/// What every explosion does before it hurts anything: the blast effect at the explosive's place with the
/// effect's own rotation; and counts it.
void spawnBlastEffect(engine::Scene& scene, const std::string& blastPrefab, engine::Vec2 at);

/// The mark on the ground an explosion leaves, with the explosive's rotation.
void leaveBlastMark(engine::Scene& scene, const std::string& blastMark, engine::Vec2 at, float rotation);

/// After a blast has hurt what it caught: when it killed several zombies (`killedBefore` is the census
/// count before it hurt anything), the stage slows down for a moment.
void slowDownOnCarnage(engine::Scene& scene, int32_t killedBefore);

}  // namespace game
