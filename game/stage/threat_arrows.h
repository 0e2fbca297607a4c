#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "engine/core/vec2.h"

namespace game {

/// Arrows at the edge of the view, one for each soldier who has found the player and fires at him from
/// outside it, pointing his way: the player learns where the shots come from and can turn to answer.
/// Drawn in the world, just inside the main camera's view, so they turn and move with it.
class ThreatArrows : public engine::Behaviour {
 public:
  /// At most this many arrows at once; the nearest soldiers get them.
  static constexpr int kArrows = 4;
  /// A soldier counts as firing for this long after his last shot, as long as a round flies.
  static constexpr float kRecentShotSeconds = 1.5f;
  /// World units between an arrow and the view's edge.
  float inset = 0.7f;
  engine::Color tint = engine::Color::hex(0xff5a3c, 0.9f);

  void onStart() override;
  void onFrame(float) override;

  /// Where the arrows stand now (shown ones only), for tests and the report.
  std::vector<engine::Vec2> shownAt() const;

 private:
  std::vector<engine::EntityRef> arrows_;
};

}  // namespace game
