/*
 * Builds small scenes and checks what a RenderView collects from them for drawing: which sprites,
 * lines and particle batches are in it, in what order, with which corners, camera and pictures.
 * Each kind has its own list, and drawOrder() ties them together: an item names a kind and an
 * index into that kind's list. A view is built after the scene has been set up, and a new one is
 * built to see a later change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_view.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

namespace {

// The id serves as both entity name and sprite name, so the tests can tell from the drawn names
// which entity came where.
SpriteRenderer& addSprite(Scene& scene, const std::string& id, int order) {
  Entity& e = scene.create(id);
  auto& r = e.add<SpriteRenderer>();
  r.sprite = id;
  r.order = order;
  scene.commit(e);
  return r;
}

std::vector<std::string> drawnSprites(const Scene& scene) {
  std::vector<std::string> out;
  RenderView view(scene);
  // The names are copied into strings of their own, since the view is gone when this returns.
  for (const SpriteDraw& d : view.sprites()) out.emplace_back(d.sprite);
  return out;
}

}  // namespace

TEST(RenderView, SpritesDrawByOrderThenByCreation) {
  struct Case {
    const char* what;
    std::vector<int> orders;  // one sprite per entry, created in this sequence, named s0, s1, ...
    std::vector<std::string> expected;
  };
  // Enough equal orders that a sort which is not stable would shuffle them. Names are appended, not
  // `"s" + temporary`: GCC 12 at -O3 wrongly reports -Wrestrict on that.
  Case crowd{"a crowd in three layers", {}, {}};
  // The orders run 2, 1, 0, 2, 1, 0 and so on, and are pushed in the first pass only. Each pass
  // then adds the names whose order equals its layer: s2, s5, s8 first, then s1, s4, then s0, s3,
  // twenty names a layer.
  for (int layer = 0; layer < 3; ++layer)
    for (int i = 0; i < 60; ++i) {
      if (layer == 0) crowd.orders.push_back(2 - i % 3);
      if (2 - i % 3 == layer) crowd.expected.push_back(std::string("s").append(std::to_string(i)));
    }
  for (const Case& c : {
           Case{"equal orders keep creation order", {0, 0, 0}, {"s0", "s1", "s2"}},
           Case{"higher order on top", {5, -1, 0}, {"s1", "s2", "s0"}},
           Case{"ties inside a sort", {1, 0, 1, 0}, {"s1", "s3", "s0", "s2"}},
           crowd,
       }) {
    Scene scene;
    for (size_t i = 0; i < c.orders.size(); ++i)
      addSprite(scene, std::string("s").append(std::to_string(i)), c.orders[i]);
    EXPECT_EQ(drawnSprites(scene), c.expected) << c.what;
  }
}

TEST(RenderView, HiddenSpritesAreLeftOut) {
  Scene scene;
  addSprite(scene, "shown", 0);
  addSprite(scene, "disabled", 0).setEnabled(false);
  addSprite(scene, "inactive", 0).entity().setActive(false);
  SpriteRenderer& dying = addSprite(scene, "dying", 0);
  // No tick follows, so the entity is only marked for destruction when the view is built; that
  // must already hide it.
  scene.destroy(dying.self());
  Entity& parent = scene.create("parent");
  parent.setActive(false);
  Entity& child = scene.create("child", {}, 0, parent.ref());
  // The child is not switched off itself; it is hidden only because its parent is.
  child.add<SpriteRenderer>().sprite = "child of inactive";
  scene.commit(parent);
  EXPECT_EQ(drawnSprites(scene), std::vector<std::string>{"shown"});
}

TEST(RenderView, SpriteQuadFollowsPositionTurnScaleAndPivot) {
  Scene scene;
  Entity& e = scene.create("crate", {2, 1}, 90);
  e.transform().setLocalScale({2, 1});
  auto& r = e.add<SpriteRenderer>();
  r.size = {1, 2};
  r.pivot = {0, 0};
  scene.commit(e);
  RenderView view(scene);
  ASSERT_EQ(view.sprites().size(), 1u);
  const SpriteDraw& d = view.sprites()[0];
  // The scale multiplies the size per axis: 1 * 2 and 2 * 1.
  EXPECT_FLOAT_EQ(d.size.x, 2);
  EXPECT_FLOAT_EQ(d.size.y, 2);
  // Pivot at the bottom-left: that corner sits on the entity; the quarter turn sends +x to +y.
  const Vec2 expected[4] = {{2, 1}, {2, 3}, {0, 3}, {0, 1}};
  // The corners go round from the bottom-left: (0,0), (2,0), (2,2), (0,2) before the turn. A
  // quarter turn takes (x, y) to (-y, x), and adding the position (2, 1) gives, for (2, 0), the
  // corner (2, 3).
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(d.corners[i].x, expected[i].x, 1e-5f) << "corner " << i;
    EXPECT_NEAR(d.corners[i].y, expected[i].y, 1e-5f) << "corner " << i;
  }
}

TEST(RenderView, SpritesParticlesAndLinesShareOneDrawOrder) {
  Scene scene;
  addSprite(scene, "floor", -10);
  Entity& blood = scene.create("blood");
  auto& ps = blood.add<ParticleSystem>();
  ps.order = -5;
  ps.emissionRate = 0;
  ps.bursts = {{0, 3}};
  scene.commit(blood);
  addSprite(scene, "zombie", 0);
  Entity& laser = scene.create("laser");
  auto& line = laser.add<LineRenderer>();
  line.order = 0;  // ties with the zombie: created later, so on top
  line.end = {4, 0};
  scene.commit(laser);
  // The burst only fires in a tick; without this one the system would have no particles to draw.
  scene.tick(0.1f);

  RenderView view(scene);
  // Four items, not six: the three particles of a system share one batch and so one place in the
  // order.
  ASSERT_EQ(view.drawOrder().size(), 4u);
  using Kind = DrawItem::Kind;
  const std::vector<Kind> kinds{Kind::Sprite, Kind::Particles, Kind::Sprite, Kind::Line};
  for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(view.drawOrder()[i].kind, kinds[i]) << i;
  // The index counts within the kind's own list, so the zombie, third in the draw order, is still
  // the second sprite.
  EXPECT_EQ(view.sprites()[view.drawOrder()[0].index].sprite, "floor");
  EXPECT_EQ(view.sprites()[view.drawOrder()[2].index].sprite, "zombie");
  const ParticleBatch& batch = view.batches()[view.drawOrder()[1].index];
  EXPECT_EQ(batch.system, &ps);
  EXPECT_EQ(batch.count, 3u);
  EXPECT_EQ(view.lines()[0].end, (Vec2{4, 0}));

  line.setEnabled(false);
  EXPECT_TRUE(RenderView(scene).lines().empty()) << "a disabled line is not drawn";
}

// Kinds of the drawn ones, as a game might make them, and a behaviour that draws nothing.
class Banner : public SpriteRenderer {};
class Tracer : public LineRenderer {};
class Thinker : public Behaviour {};

// A view has to find Banner and Tracer by the base class they derive from. The orders of both are
// left at their defaults, so everything here ties at 0 and the order of creation and attachment
// decides.
TEST(RenderView, ASubclassOfADrawnKindDrawsAsItsKind) {
  Scene scene;
  addSprite(scene, "plain", 0);
  Entity& e = scene.create("flag");
  e.add<Thinker>();
  e.add<Banner>().sprite = "banner";
  auto& tracer = e.add<Tracer>();
  tracer.end = {2, 0};
  Entity& hidden = scene.create("hidden flag");
  hidden.add<Banner>().sprite = "hidden banner";
  // Switched off through the subclass, to show that the hiding rule holds for derived kinds too.
  hidden.get<Banner>()->setEnabled(false);
  scene.commit(e);
  scene.commit(hidden);
  addSprite(scene, "after", 0);

  EXPECT_EQ(drawnSprites(scene), (std::vector<std::string>{"plain", "banner", "after"}));
  RenderView view(scene);
  ASSERT_EQ(view.lines().size(), 1u);
  EXPECT_EQ(view.lines()[0].renderer, &tracer);
  using Kind = DrawItem::Kind;
  // Three sprites and one line; neither the Thinker nor the hidden banner takes a place.
  ASSERT_EQ(view.drawOrder().size(), 4u);
  EXPECT_EQ(view.drawOrder()[2].kind, Kind::Line) << "the line is attached after the banner, before 'after'";
}

TEST(RenderView, CarriesTheMainCameraAndThePicturesOfALibrary) {
  Scene scene;
  // With no camera in the scene the view still has a background to clear to, so callers need to
  // check only the camera for null.
  EXPECT_EQ(RenderView(scene).camera(), nullptr);
  EXPECT_EQ(RenderView(scene).background(), Color::black());
  Entity& cam = scene.create("cam");
  cam.setTag("MainCamera");
  auto& camera = cam.add<Camera>();
  camera.backgroundColor = Color::hex(0x336699);
  scene.commit(cam);
  addSprite(scene, "Crate", 0);
  addSprite(scene, "NoSuchArt", 0);

  SpriteLibrary library;
  library.add("Crate", Image(8, 8), 8);
  RenderView view(scene, &library);
  EXPECT_EQ(view.camera(), &camera);
  EXPECT_EQ(view.background(), Color::hex(0x336699));
  ASSERT_EQ(view.sprites().size(), 2u);
  EXPECT_EQ(view.sprites()[0].picture, library.find("Crate"));
  // An id the library does not have gets the placeholder, not a null picture, so the sprite stays
  // visible.
  EXPECT_EQ(view.sprites()[1].picture, &library.placeholder());
}
