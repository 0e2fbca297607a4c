#include "game/level/wall_gen.h"

#include <vector>

#include "engine/core/entity.h"
#include "engine/core/scene.h"

namespace game {

void WallGen::onStart() {
  // A copy: the destroys are deferred, but the list must not change under the loop whatever they do.
  const std::vector<engine::EntityRef> variants = transform().children();
  int kept = scene().random().range(0, static_cast<int>(variants.size()));
  for (int i = 0; i < static_cast<int>(variants.size()); ++i) {
    engine::Entity* variant = variants[static_cast<size_t>(i)].get();
    if (!variant) continue;
    if (i == kept)
      variant->setActive(true);
    else
      scene().destroy(variant->ref());
  }
}

}  // namespace game
