/*
 * Checks how interface rects are placed: anchors, pivot, offset and size give a box inside the
 * parent's box, which the canvas scale then turns into screen pixels with y flipped. Whole scenes
 * cover corners, stretched panels, nested children and a layout that switches with the screen's
 * shape, while layoutInParent and UiBox::overlaps are called directly. Expected boxes come from
 * the same rule by hand: the pivot point of the box sits at the anchor plus the anchored position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/aspect_layout.h"
#include "ui_test_scene.h"

using namespace engine;
using namespace engine::testing;

namespace {

void expectBox(UiBox actual, UiBox expected, const std::string& what) {
  // A small tolerance for each edge, since scaled positions are float products.
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-2f) << what;
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-2f) << what;
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-2f) << what;
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-2f) << what;
}

}  // namespace

// A pause button in the top-right corner must hug that corner on a 4:3 tablet and a 21:9 phone alike.
TEST(UiRectLayout, ControlsAnchoredToACornerStayInThatCornerOnEveryAspect) {
  struct Corner {
    const char* name;
    Vec2 anchor;  // also the pivot
    Vec2 inward;  // direction of the margin, canvas units (y up)
  };
  const Corner corners[] = {{"bottom-left", {0, 0}, {1, 1}},
                            {"bottom-right", {1, 0}, {-1, 1}},
                            {"top-left", {0, 1}, {1, -1}},
                            {"top-right", {1, 1}, {-1, -1}}};
  const Vec2 screens[] = {{1024, 768}, {1920, 1080}, {1280, 720}, {2520, 1080}};
  const float margin = 30;
  const Vec2 size{200, 120};
  for (Vec2 screen : screens)
    for (const Corner& corner : corners) {
      // A new scene for every pair of screen and corner, so nothing laid out for one aspect is
      // reused for the next.
      Scene scene;
      Entity& canvas = makeCanvas(scene);
      Entity& e = scene.create("control", {}, 0, canvas.ref());
      auto& rect = e.add<UiRect>();
      // With anchor and pivot in the same corner, the offset is exactly the gap between that
      // corner of the box and of the parent. For top-right it is (-30, -30).
      rect.anchorMin = rect.anchorMax = rect.pivot = corner.anchor;
      rect.anchoredPosition = corner.inward * margin;
      rect.sizeDelta = size;
      scene.commit(e);

      float scale = canvas.get<UiCanvas>()->scaleFactor(screen);
      UiBox box = rect.rectOnScreen(screen);
      std::string what = std::string(corner.name) + " at " + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y));
      // The corner of the box nearest the screen corner, in screen pixels (y down).
      Vec2 screenCorner{corner.anchor.x * screen.x, (1 - corner.anchor.y) * screen.y};
      // Picks the edges that face the anchored corner. The y test looks reversed because a top
      // anchor has y 1 on the canvas but the smaller y on screen: at scale 1 and 1920x1080, the
      // top-right box runs from (1690, 30) to (1890, 150).
      Vec2 boxCorner{corner.anchor.x > 0 ? box.max.x : box.min.x,
                     corner.anchor.y > 0 ? box.min.y : box.max.y};
      EXPECT_NEAR(std::abs(boxCorner.x - screenCorner.x), margin * scale, 1e-2f) << what;
      EXPECT_NEAR(std::abs(boxCorner.y - screenCorner.y), margin * scale, 1e-2f) << what;
      EXPECT_NEAR(box.width(), size.x * scale, 1e-2f) << what;
      EXPECT_NEAR(box.height(), size.y * scale, 1e-2f) << what;
      EXPECT_TRUE(UiBox({{0, 0}, screen}).contains(box.centre())) << what << ": on screen";
    }
}

TEST(UiRectLayout, StretchedAnchorsFollowTheParentWithAFixedInset) {
  for (Vec2 screen : {Vec2{1024, 768}, Vec2{2520, 1080}}) {
    Scene scene;
    Entity& canvas = makeCanvas(scene);
    Entity& panel = scene.create("panel", {}, 0, canvas.ref());
    auto& rect = panel.add<UiRect>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    // With stretched anchors this is added to the parent's size, so -40 makes the panel 40
    // narrower and lower, shared between two opposite edges.
    rect.sizeDelta = {-40, -40};  // 20 reference pixels in from every edge
    scene.commit(panel);
    float inset = 20 * canvas.get<UiCanvas>()->scaleFactor(screen);
    expectBox(rect.rectOnScreen(screen), {{inset, inset}, {screen.x - inset, screen.y - inset}}, "panel");
  }
}

TEST(UiRectLayout, ChildrenAreLaidOutInTheirParentsRectAndPlainChildrenFillIt) {
  Scene scene;
  Entity& canvas = makeCanvas(scene);
  Entity& panel =
      makeBox(scene, canvas.ref(), {500, 400}, {400, 200}, "panel");  // canvas 300..700 x 300..500
  Entity& badge = scene.create("badge", {}, 0, panel.ref());
  auto& rect = badge.add<UiRect>();
  // The anchor is the panel's top-right corner (700, 500). Moved by (-10, 5), that puts the
  // badge's bottom-left corner at (690, 505), and 40x20 takes it to (730, 525), partly outside its
  // parent, which does not clip it.
  rect.anchorMin = rect.anchorMax = {1, 1};
  rect.pivot = {0, 0};
  rect.anchoredPosition = {-10, 5};
  rect.sizeDelta = {40, 20};
  Entity& fill = scene.create("fill", {}, 0, panel.ref());  // no UiRect of its own
  scene.commit(panel);

  expectBox(rect.rectInCanvas(), {{690, 505}, {730, 525}}, "badge in canvas units");
  // Flipping y swaps the edges: the canvas top at 525 becomes the smaller screen y, 555.
  expectBox(rect.rectOnScreen(), {{690, 1080 - 525}, {730, 1080 - 505}}, "badge on screen");
  expectBox(uiBoxInCanvas(fill, kReferenceScreen), {{300, 300}, {700, 500}},
            "a plain child fills its parent");
  // A point exactly on the corner counts as inside; one unit past the left or top edge does not.
  EXPECT_TRUE(rect.contains(onScreen({690, 505})));
  EXPECT_TRUE(rect.contains(onScreen({710, 515})));
  EXPECT_FALSE(rect.contains(onScreen({689, 515})));
  EXPECT_FALSE(rect.contains(onScreen({710, 526})));
}

TEST(UiRectLayout, ThePivotIsWhereTheAnchoredPositionPoints) {
  struct Case {
    Vec2 pivot;
    UiBox expected;
  };
  // Anchored at the canvas centre (960, 540), moved by (100, 0), 200x100.
  for (Case c : {Case{{0.5f, 0.5f}, {{960, 490}, {1160, 590}}}, Case{{0, 0}, {{1060, 540}, {1260, 640}}},
                 Case{{1, 1}, {{860, 440}, {1060, 540}}}}) {
    // The pivot's target is (1060, 540) in all three cases. A centred pivot puts 100 units on each
    // side of it, {0, 0} grows the box right and up from there, and {1, 1} left and down.
    UiBox box =
        layoutInParent({{0, 0}, {1920, 1080}}, {0.5f, 0.5f}, {0.5f, 0.5f}, c.pivot, {100, 0}, {200, 100});
    expectBox(box, c.expected, "pivot " + std::to_string(c.pivot.x));
  }
}

TEST(AspectLayoutSwitch, TheScreensShapePicksThePlacementEachFrameAndPlayStateIgnoresIt) {
  // Plays one run over the given screens, a frame for each, and returns the scene's state hash.
  // Boxes are collected only when asked for, since some runs are made just for the hash.
  auto run = [](bool withLayout, std::vector<Vec2> screens, std::vector<UiBox>* boxes) {
    Scene scene;
    Entity& canvas = makeCanvas(scene);
    Entity& panel = makeBox(scene, canvas.ref(), {300, 200}, {400, 200});
    if (withLayout) {
      auto& layout = panel.add<AspectLayout>();
      // The same placement makeBox gave the panel, so a landscape frame should leave it where it
      // was.
      layout.landscape = {{0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 200}, {400, 200}};
      // Stretched along the top edge: 40 units narrower than the canvas, 300 high, with its top 50
      // units down.
      layout.portrait = {{0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-40, 300}};
    }
    for (Vec2 screen : screens) {
      scene.input().screenSize = screen;
      scene.tick(kFrame);
      // Measured after the frame, so a change of screen must already show in the frame that first
      // sees it.
      if (boxes) boxes->push_back(uiBoxOnScreen(panel, screen));
    }
    return scene.stateHash();
  };
  const std::vector<Vec2> turns{{1920, 1080}, {1080, 1920}, {1080, 1920}, {1920, 1080}};
  std::vector<UiBox> boxes;
  uint64_t withLayout = run(true, turns, &boxes);
  ASSERT_EQ(boxes.size(), 4u);
  // Landscape: where the rect was authored. Portrait, from the first frame upright: across the top.
  EXPECT_EQ(boxes[0], (UiBox{{100, 780}, {500, 980}}));
  // Canvas units are no longer pixels on the upright screen, so the margins have to be scaled: the
  // panel is 1080 - 40 * scale pixels wide and starts 50 * scale from the top.
  const float scale = canvasScaleFactor({1920, 1080}, 0.5f, {1080, 1920});
  const float canvasWidth = 1080 / scale;
  EXPECT_NEAR(boxes[1].width(), (canvasWidth - 40) * scale, 0.5f);
  EXPECT_NEAR(boxes[1].min.y, 50 * scale, 0.5f);
  EXPECT_EQ(boxes[2], boxes[1]);
  EXPECT_EQ(boxes[3], boxes[0]) << "turned back, back where it was";
  // Which placement shows is no part of a run's state, and neither is the layout itself.
  EXPECT_EQ(withLayout, run(false, turns, nullptr));
  // Both runs have the layout and the same number of frames but end in different orientations, so
  // neither the active placement nor the screen size may enter the hash.
  EXPECT_EQ(run(true, {{1920, 1080}, {1920, 1080}}, nullptr),
            run(true, {{1920, 1080}, {1080, 1920}}, nullptr));
}

TEST(UiBoxOverlap, SharedAreaOverlapsButASharedEdgeOrCornerDoesNot) {
  const UiBox box{{0, 0}, {10, 10}};
  struct Case {
    UiBox other;
    bool overlaps;
  };
  // In the case marked across, neither box has a corner inside the other, so a test that only
  // looked for corners would miss it. The last case shares the x range but is 1 unit apart in y:
  // both axes must overlap.
  const Case cases[] = {
      {{{5, 5}, {15, 15}}, true},     // a corner in
      {{{2, 2}, {8, 8}}, true},       // inside
      {{{-5, 4}, {15, 6}}, true},     // across
      {{{10, 0}, {20, 10}}, false},   // side by side
      {{{10, 10}, {20, 20}}, false},  // corner to corner
      {{{0, 11}, {10, 20}}, false},   // apart
  };
  for (const Case& c : cases) {
    EXPECT_EQ(box.overlaps(c.other), c.overlaps) << c.other.min.x << "," << c.other.min.y;
    // Asked the other way round as well, because the answer must not depend on which box is which.
    EXPECT_EQ(c.other.overlaps(box), c.overlaps) << c.other.min.x << "," << c.other.min.y;
  }
}
