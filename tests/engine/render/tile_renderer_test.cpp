/*
 * Checks that a TileRenderer draws what separate sprites would. The first test builds one room
 * twice, once as a tile list and once as child entities with a SpriteRenderer, then compares the
 * SpriteDraws of two RenderViews index by index. The second mixes tiles with ordinary sprites in
 * one scene, checks the order they come out in, and then hides the tiles by entity and by
 * component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/render_view.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_renderer.h"

using namespace engine;

namespace {

const std::vector<Vec2> kTiles{{-1, -1}, {1, -1}, {0, 2.5f}};

// The same picture laid out both ways: tiles of one renderer, and a sprite on a child at each tile's place.
void buildBoth(Scene& scene, Vec2 at, float rotation, Vec2 scale, bool asTiles) {
  Entity& room = scene.create("Room", at, rotation);
  room.transform().setLocalScale(scale);
  if (asTiles) {
    auto& tiles = room.add<TileRenderer>();
    tiles.sprite = "floor";
    tiles.tileSize = {2, 1.5f};
    tiles.order = -3;
    tiles.color = {0.5f, 0.25f, 1, 1};
    tiles.tiles = kTiles;
  } else {
    for (Vec2 local : kTiles) {
      Entity& tile = scene.create("Tile", at, 0, room.ref());
      // Made at the parent's place and then set wholly in its space, as a template's part is.
      tile.transform().setLocalPosition(local);
      // Local rotation 0 and scale 1 leave the room's own turn and scale as the only ones acting
      // on the child, which is what a tile gets.
      tile.transform().setLocalRotation(0);
      tile.transform().setLocalScale({1, 1});
      auto& sprite = tile.add<SpriteRenderer>();
      sprite.sprite = "floor";
      sprite.size = {2, 1.5f};
      sprite.order = -3;
      sprite.color = {0.5f, 0.25f, 1, 1};
    }
  }
  scene.commit(room);
}

}  // namespace

TEST(TileRenderer, EachTileDrawsAsASpriteOnAChildAtItsPlaceWould) {
  struct Case {
    const char* what;
    Vec2 at;
    float rotation;
    Vec2 scale;
  };
  SpriteLibrary library;
  // The last case scales x and y unevenly and turns by 30 degrees, so turning before scaling would
  // give other corners than scaling before turning.
  for (const Case& c : {Case{"upright", {0, 0}, 0, {1, 1}}, Case{"moved and turned", {16, -32}, 90, {1, 1}},
                        Case{"turned and scaled", {3, 4}, 30, {2, 0.5f}}}) {
    Scene tiled, children;
    buildBoth(tiled, c.at, c.rotation, c.scale, true);
    buildBoth(children, c.at, c.rotation, c.scale, false);
    // Both views look pictures up in the same library, so the picture values can be compared for
    // equality below.
    RenderView a(tiled, &library), b(children, &library);
    // The loop below indexes both lists up to kTiles.size(), so a wrong count has to end the test
    // here.
    ASSERT_EQ(a.sprites().size(), kTiles.size()) << c.what;
    ASSERT_EQ(b.sprites().size(), kTiles.size()) << c.what;
    for (size_t i = 0; i < kTiles.size(); ++i) {
      const SpriteDraw &tile = a.sprites()[i], &sprite = b.sprites()[i];
      EXPECT_EQ(tile.sprite, sprite.sprite) << c.what;
      EXPECT_EQ(tile.picture, sprite.picture) << c.what;
      EXPECT_EQ(tile.order, sprite.order) << c.what;
      EXPECT_EQ(tile.color, sprite.color) << c.what;
      EXPECT_NEAR(tile.rotation, sprite.rotation, 1e-4f) << c.what;
      for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(tile.corners[k].x, sprite.corners[k].x, 1e-4f) << c.what << " tile " << i;
        EXPECT_NEAR(tile.corners[k].y, sprite.corners[k].y, 1e-4f) << c.what << " tile " << i;
      }
      // A draw made from tiles is told apart by its source: tiles is set and renderer is null.
      EXPECT_NE(tile.tiles, nullptr);
      EXPECT_EQ(tile.renderer, nullptr);
    }
  }
}

TEST(TileRenderer, TilesTakeTheirPlaceInTheDrawingOrderAndHideWithTheirEntity) {
  Scene scene;
  Entity& below = scene.create("Below");
  below.add<SpriteRenderer>().order = -10;
  Entity& room = scene.create("Room");
  auto& tiles = room.add<TileRenderer>();
  tiles.order = 0;
  tiles.tiles = {{0, 0}, {1, 0}};
  Entity& above = scene.create("Above");
  above.add<SpriteRenderer>().order = 10;
  for (Entity* e : {&below, &room, &above}) scene.commit(*e);

  RenderView shown(scene);
  // One sprite below, two tiles and one sprite above make four draws.
  ASSERT_EQ(shown.drawOrder().size(), 4u);
  EXPECT_EQ(shown.sprites()[0].renderer, below.get<SpriteRenderer>());
  EXPECT_EQ(shown.sprites()[1].tiles, &tiles);
  EXPECT_EQ(shown.sprites()[2].tiles, &tiles);
  EXPECT_EQ(shown.sprites()[3].renderer, above.get<SpriteRenderer>());

  // Switching off the entity and, further down, the component alone must each drop both tiles and
  // leave the two sprites. A new view is built after each change.
  room.setActive(false);
  EXPECT_EQ(RenderView(scene).sprites().size(), 2u);
  room.setActive(true);
  tiles.setEnabled(false);
  EXPECT_EQ(RenderView(scene).sprites().size(), 2u);
}
