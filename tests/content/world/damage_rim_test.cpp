// The red rim of a hit lies evenly round the screen: as deep and as strong on every edge and into every
// corner, fading smoothly inwards, and clear of the middle, at every window size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/scene_list.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "tests/content/world/session_fixture.h"

using namespace engine;

namespace {

struct Piece {
  UiBox box;
  float alpha;
};

void collect(const Entity& e, Vec2 size, std::vector<Piece>& out) {
  for (const EntityRef& child : e.transform().children()) {
    if (!child->activeInHierarchy()) continue;
    if (const auto* image = child->get<UiImage>(); image && image->enabled())
      out.push_back({uiBoxOnScreen(*child.get(), size), image->color.a});
    collect(*child.get(), size, out);
  }
}

// How strongly the rim tints the screen at a point: every piece over it lets through only what it does not
// cover.
float tint(const std::vector<Piece>& pieces, Vec2 p) {
  float through = 1;
  for (const Piece& piece : pieces)
    // Half-open, as pixels are filled: a point on the seam of two pieces belongs to one of them.
    if (p.x >= piece.box.min.x && p.x < piece.box.max.x && p.y >= piece.box.min.y && p.y < piece.box.max.y)
      through *= 1 - piece.alpha;
  return 1 - through;
}

}  // namespace

TEST(DamageRim, LiesEvenlyRoundTheScreenAndFadesSmoothlyInwards) {
  for (Vec2 size : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{720, 1280}, Vec2{1280, 400}}) {
    std::string where =
        std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
    content::GameSession session(testing_support::sessionOptions());
    session.start(content::kDefusalScene);
    Scene& scene = session.scene();
    EntityRef rim = scene.findByName("Damage Effect", true);
    ASSERT_TRUE(rim) << where;
    rim->setActive(true);
    for (int i = 0; i < 2; ++i) {
      scene.input().screenSize = size;
      scene.tick(1 / 60.0f);
    }
    std::vector<Piece> pieces;
    collect(*rim.get(), size, pieces);
    ASSERT_FALSE(pieces.empty()) << where;

    EXPECT_GE(tint(pieces, {size.x / 2, 0.5f}), 0.5f) << where << ": it reads at the very edge";
    EXPECT_EQ(tint(pieces, size / 2), 0) << where << ": the middle stays clear";
    // Off the seams between pieces, where which side a point falls on is the rasteriser's business.
    float last = tint(pieces, {size.x / 2, 0.3f});
    for (float d = 0.3f; d < size.y / 4; d += 1) {
      float atTop = tint(pieces, {size.x / 2, d});
      // Along each edge and into each corner, the same distance from the nearest edge tints the same.
      const Vec2 others[] = {{size.x / 2, size.y - d},
                             {d, size.y / 2},
                             {size.x - d, size.y / 2},
                             {d, d},
                             {size.x - d, d},
                             {d, size.y - d},
                             {size.x - d, size.y - d},
                             {d, d + size.y / 8},
                             {size.x - d - size.x / 8, size.y - d}};
      for (Vec2 p : others)
        EXPECT_NEAR(tint(pieces, p), atTop, 1e-4f) << where << " at (" << p.x << ", " << p.y << ")";
      // No hard step: inwards the tint only falls, a little at a time.
      EXPECT_LE(atTop, last + 1e-6f) << where << " at depth " << d;
      EXPECT_LE(last - atTop, 0.08f) << where << " at depth " << d;
      last = atTop;
    }
  }
}
