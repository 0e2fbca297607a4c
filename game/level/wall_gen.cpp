#include "game/level/wall_gen.h"

#include <vector>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/set_active.h"

namespace game {

void WallGen::onStart() {
  if (!variants.empty()) {
    int kept = scene().random().range(0, static_cast<int>(variants.size()));
    // Built hidden, like a layout that waited among its children, then shown: its behaviours join the scene
    // in the same order either way.
    engine::EntityRef built =
        scene().spawn(variants[static_cast<size_t>(kept)], transform().position(), 0, entity().ref());
    engine::setActive(built, true);
    return;
  }
  // A copy: the destroys are deferred, but the list must not change under the loop whatever they do.
  const std::vector<engine::EntityRef> children = transform().children();
  int kept = scene().random().range(0, static_cast<int>(children.size()));
  for (int i = 0; i < static_cast<int>(children.size()); ++i) {
    engine::Entity* variant = children[static_cast<size_t>(i)].get();
    if (!variant) continue;
    if (i == kept)
      variant->setActive(true);
    else
      scene().destroy(variant->ref());
  }
}

}  // namespace game
