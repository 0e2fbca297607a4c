/*
 * The steps explosions share, as free functions whose counters live in the scene's systems. The
 * caller takes the kill count first, deals its own damage to what blastCircle found, and asks for
 * slow motion last.
 */
#include "game/hazards/blast.h"

#include "engine/core/scene.h"
#include "game/enemies/zombie_census.h"
#include "game/stage/time_manager.h"

namespace game {

std::vector<engine::OverlapHit> blastCircle(engine::Scene& scene, engine::Vec2 at, float radius) {
  return scene.system<engine::PhysicsWorld>().overlapCircle(at, radius);
}

void spawnBlastEffect(engine::Scene& scene, const std::string& blastPrefab, engine::Vec2 at) {
  ++scene.system<BlastTally>().explosions;
  if (!blastPrefab.empty()) scene.spawn(blastPrefab, at, 0);
}

void leaveBlastMark(engine::Scene& scene, const std::string& blastMark, engine::Vec2 at, float rotation) {
  if (!blastMark.empty()) scene.spawn(blastMark, at, rotation);
}

void slowDownOnCarnage(engine::Scene& scene, int32_t killedBefore) {
  // Zombies add to the count as they die, so 4 before and 7 now gives 3, enough to slow time; 6
  // now would not be.
  const int32_t killed = scene.system<ZombieCensus>().killed - killedBefore;
  if (killed < kSlowMotionKills) return;
  if (TimeManager* time = scene.findFirst<TimeManager>()) time->StopTime(kBlastSlowMotion);
}

}  // namespace game
