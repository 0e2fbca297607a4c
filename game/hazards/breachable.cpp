/*
 * Breaks the door once, whether a hit or a dashing player's touch comes first: both end in Breach,
 * where broken_ lets only the first one through.
 */
#include "game/hazards/breachable.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "game/names.h"
#include "game/stage/stage_statics.h"

namespace game {

void Breachable::onStart() {
  if (engine::Entity* p = scene().system<StageStatics>().Player.get())
    if (PlayerMovement* m = p->get<PlayerMovement>()) player = *m;
}

bool Breachable::dashedInto(const engine::Contact& contact) const {
  const engine::Entity* other = contact.other.get();
  const PlayerMovement* p = player.get();
  return other && other->compareTag(names::kPlayerTag) && p && p->isdashing;
}

void Breachable::onContactBegin(const engine::Contact& contact) {
  if (dashedInto(contact)) Breach();
}

// A player already leaning on the door when his dash starts makes no new first touch, so the
// lasting touch has to be tested too.
void Breachable::onContactStay(const engine::Contact& contact) {
  if (dashedInto(contact)) Breach();
}

void Breachable::Breach() {
  if (broken_) return;
  broken_ = true;
  engine::Vec2 at = transform().position();
  scene().destroy(self());
  if (!brechaeble.empty()) scene().spawn(brechaeble, at, 0);
}

}  // namespace game
