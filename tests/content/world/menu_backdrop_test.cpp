// The still of the fight behind the title fills the whole window, whatever its shape, with no bar at a side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/scene_list.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/content/world/session_fixture.h"

using namespace engine;

namespace {

const Vec2 kSizes[] = {{1920, 1080}, {1280, 720}, {1280, 400}, {1920, 600},
                       {2520, 1080}, {720, 1280}, {360, 800},  {3200, 400}};

using testing_support::sizeName;

struct Tile {
  Vec2 min, max;
  bool holds(Vec2 p) const {
    constexpr float kSlack = 1e-3f;
    return p.x >= min.x - kSlack && p.x <= max.x + kSlack && p.y >= min.y - kSlack && p.y <= max.y + kSlack;
  }
};

std::vector<Tile> floorTiles(Scene& scene) {
  std::vector<Tile> out;
  for (SpriteRenderer* r : scene.findAll<SpriteRenderer>())
    if (r->sprite == "floor_dirt" && r->isActiveAndEnabled()) {
      Vec2 at = r->transform().position(), half = r->size * 0.5f;
      out.push_back({at - half, at + half});
    }
  return out;
}

}  // namespace

TEST(MenuBackdrop, TheFloorCoversTheWholeWindowAtEveryShape) {
  for (Vec2 size : kSizes) {
    content::GameSession session(testing_support::sessionOptions());
    session.start(content::kMainMenuScene);
    Scene& scene = session.scene();
    for (int i = 0; i < 2; ++i) {
      scene.input().screenSize = size;
      scene.tick(1 / 60.0f);
    }
    const Camera* camera = Camera::main(scene);
    ASSERT_NE(camera, nullptr);
    // Pictures keep their shape: one world unit is as many pixels across as up.
    EXPECT_NEAR(camera->worldToScreen({1, 0}, size).x - camera->worldToScreen({0, 0}, size).x,
                camera->pixelsPerUnit(size), 1e-2f)
        << sizeName(size);
    const std::vector<Tile> tiles = floorTiles(scene);
    ASSERT_FALSE(tiles.empty());
    // Every point of a grid over the window, its edges and corners included, lies on the floor.
    std::vector<std::string> bare;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i)
      for (int j = 0; j <= kSteps; ++j) {
        Vec2 pixel{size.x * i / kSteps, size.y * j / kSteps};
        Vec2 world = camera->screenToWorld(pixel, size);
        bool covered = false;
        for (const Tile& t : tiles) covered = covered || t.holds(world);
        if (!covered) bare.push_back(std::to_string(int(pixel.x)) + "," + std::to_string(int(pixel.y)));
      }
    EXPECT_EQ(bare, std::vector<std::string>{}) << sizeName(size);
  }
}
