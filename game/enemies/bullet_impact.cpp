#include "game/enemies/bullet_impact.h"

#include "engine/core/behaviour.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "game/level/real_item.h"
#include "game/names.h"

namespace game {

void endBulletFlight(engine::Behaviour& bullet, const std::string& effect) {
  engine::Scene& scene = bullet.scene();
  // Where the bullet is, not where it touched: the effect sits on the bullet's last position.
  if (!effect.empty()) scene.spawn(effect, bullet.transform().position());
  scene.destroy(bullet.self());
}

bool fliesThrough(const engine::Entity& met) {
  return met.get<RealItem>() || met.compareTag(names::kBulletTag);
}

}  // namespace game
