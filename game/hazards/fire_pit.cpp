#include "game/hazards/fire_pit.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/stage/stage_statics.h"

namespace game {

void FirePit::onStart() {
  if (engine::Entity* p = scene().system<StageStatics>().Player.get())
    if (PlayerMovement* m = p->get<PlayerMovement>()) player = *m;
  effecttime = EffectTime;
}

void FirePit::onFrame(float dt) {
  if (engine::UiImage* bar = Health.get())
    bar->setFillAmount(EffectTime > 0 ? std::max(effecttime, 0.0f) / EffectTime : 0.0f);
  if (effecttime > 0) {
    effecttime -= dt;
  } else {
    // Burnt out: it goes at the end of the frame and heals no more.
    scene().destroy(self());
    return;
  }
  CheckPlayer();
}

void FirePit::CheckPlayer() {
  auto inside =
      scene().system<engine::PhysicsWorld>().overlapCircle(transform().position(), EffectRadius, PlayerMask);
  if (inside.empty()) {
    // Stepping back in heals at once.
    nexthealthincreaserate = 0;
    return;
  }
  float now = scene().clock().gameTime();
  if (now <= nexthealthincreaserate) return;
  // The pace runs on at full health, so a heal after a hurt waits for the next tick.
  nexthealthincreaserate = now + healthincreaserate;
  PlayerMovement* p = player.get();
  // Not capped: the last heal below full health may carry the soldier a little past it, as the pit is meant
  // to.
  // Nor does it raise a falling soldier.
  if (p && !p->died && p->Health < p->maxhealth) p->Health += Healthamount;
}

}  // namespace game
