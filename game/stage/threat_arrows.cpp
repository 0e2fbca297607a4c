/*
 * Creates a fixed pool of hidden arrows at the start, then each frame gathers the living soldiers
 * firing from outside the main camera's view and sorts them by distance from its centre. Arrow i
 * shows threat i of that list, so an arrow belongs to a rank rather than to a soldier and can
 * switch soldiers as the order changes.
 */
#include "game/stage/threat_arrows.h"

#include <algorithm>
#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemy.h"
#include "game/player/facing.h"

namespace game {

void ThreatArrows::onStart() {
  for (int i = 0; i < kArrows; ++i) {
    engine::Entity& arrow = scene().create("Threat Arrow");
    auto& look = arrow.add<engine::SpriteRenderer>();
    look.sprite = "arrow_edge";
    look.size = {0.9f, 0.9f};
    look.order = 60;
    look.color = tint;
    arrow.setActive(false);
    scene().commit(arrow);
    arrows_.push_back(arrow.ref());
  }
}

void ThreatArrows::onFrame(float) {
  const engine::Camera* camera = engine::Camera::main(scene());
  engine::Vec2 screen = scene().input().screenSize;
  struct Threat {
    engine::Vec2 at;
    float distance;
  };
  std::vector<Threat> threats;
  engine::Vec2 centre{};
  engine::Vec2 half{};
  // Without a camera or a screen size the list stays empty, and the loop below then hides every
  // arrow. The height must also be above zero because it divides the width.
  if (camera && screen.x > 0 && screen.y > 0) {
    centre = camera->transform().position();
    half = {camera->orthographicSize * screen.x / screen.y, camera->orthographicSize};
    for (Enemy* soldier : scene().findAll<Enemy>()) {
      // He has the player in range, or his last shot is still in the air.
      float sinceShot = scene().clock().gameTime() - (soldier->nextfirerate - soldier->firerate);
      // With nextfirerate 10 and firerate 2 the last shot was at 8: at 9.2 he still counts, at 9.6
      // no longer. The test for nextfirerate above 0 matters early on, when a zero would make
      // sinceShot small enough to pass.
      bool firing = soldier->playerFound || (soldier->nextfirerate > 0 && sinceShot < kRecentShotSeconds);
      if (!firing || soldier->Health <= 0) continue;
      engine::Vec2 offset = soldier->transform().position() - centre;
      if (std::abs(offset.x) <= half.x && std::abs(offset.y) <= half.y) continue;  // in sight already
      threats.push_back({soldier->transform().position(), offset.length()});
    }
  }
  std::sort(threats.begin(), threats.end(),
            [](const Threat& a, const Threat& b) { return a.distance < b.distance; });

  for (size_t i = 0; i < arrows_.size(); ++i) {
    engine::Entity* arrow = arrows_[i].get();
    if (!arrow) continue;
    bool shown = i < threats.size();
    if (arrow->activeSelf() != shown) arrow->setActive(shown);
    if (!shown) continue;
    engine::Vec2 direction = (threats[i].at - centre).normalized();
    // Along the direction until it meets the view's rectangle, inset so the whole arrow shows.
    engine::Vec2 room{std::max(half.x - inset, 0.1f), std::max(half.y - inset, 0.1f)};
    // The nearer of the two edges wins. With room {8.3, 4.3} and direction {0.8, 0.6} the sides
    // are 10.4 away and the top 7.2, so the arrow sits on the top edge. The 1e9 stands for an edge
    // the direction never meets.
    float reach = std::min(direction.x != 0 ? room.x / std::abs(direction.x) : 1e9f,
                           direction.y != 0 ? room.y / std::abs(direction.y) : 1e9f);
    arrow->transform().setPosition(centre + direction * reach);
    arrow->transform().setRotation(facingAngle(direction));
  }
}

// Nearest threat first, as onFrame hands out the arrows in that order.
std::vector<engine::Vec2> ThreatArrows::shownAt() const {
  std::vector<engine::Vec2> out;
  for (const engine::EntityRef& ref : arrows_)
    if (const engine::Entity* arrow = ref.get(); arrow && arrow->activeSelf())
      out.push_back(arrow->transform().position());
  return out;
}

}  // namespace game
