/*
 * Checks which strings visibleTexts reports, in what order, and how a Text's font size follows the
 * screen size. The labels come from label(), which hangs a committed Text under a canvas, a box or
 * another label; a test then changes the component it got back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/visible_texts.h"
#include "ui_test_scene.h"

using namespace engine;
using namespace engine::testing;

namespace {

// The string names the entity before it is moved into the component, so create must come first.
Text& label(Scene& scene, EntityRef parent, std::string text) {
  Entity& e = scene.create(text, {}, 0, parent);
  auto& t = e.add<Text>();
  t.text = std::move(text);
  scene.commit(e);
  return t;
}

}  // namespace

TEST(VisibleTexts, ListsWhatAPlayerCanReadBackToFront) {
  Scene scene;
  // Made first but sorted at 10, so its text comes last: sort order outranks creation order.
  Entity& overlay = makeCanvas(scene, 10, "overlay");
  Entity& hud = makeCanvas(scene, 0, "hud");
  label(scene, overlay.ref(), "PAUSED");
  Text& coins = label(scene, hud.ref(), "COINS 12");
  // A label's child is listed right after it, ahead of the label's next sibling.
  label(scene, coins.self(), "x2");
  label(scene, hud.ref(), "WAVE 3");
  label(scene, hud.ref(), "disabled").setEnabled(false);
  label(scene, hud.ref(), "");
  label(scene, hud.ref(), "clear").color = Color::clear();
  Entity& faded = makeBox(scene, hud.ref(), {0, 0}, {10, 10}, "faded");
  faded.add<UiGroup>().alpha = 0;
  label(scene, faded.ref(), "under a faded group");
  Entity& hidden = makeBox(scene, hud.ref(), {0, 0}, {10, 10}, "hidden");
  label(scene, hidden.ref(), "under an inactive parent");
  hidden.setActive(false);

  EXPECT_EQ(visibleTexts(scene), (std::vector<std::string>{"COINS 12", "x2", "WAVE 3", "PAUSED"}));
  overlay.get<UiCanvas>()->setEnabled(false);
  EXPECT_EQ(visibleTexts(scene), (std::vector<std::string>{"COINS 12", "x2", "WAVE 3"}));
}

TEST(VisibleTexts, FontSizesScaleWithTheCanvas) {
  Scene scene;
  Entity& canvas = makeCanvas(scene);
  Text& title = label(scene, canvas.ref(), "HARDPOINT");
  title.fontSize = 60;
  EXPECT_FLOAT_EQ(title.fontSizeOnScreen({1920, 1080}), 60);
  // Twice the reference width and height doubles the size: 60 * 2 = 120.
  EXPECT_FLOAT_EQ(title.fontSizeOnScreen({3840, 2160}), 120);
  EXPECT_TRUE(visibleTexts(Scene{}).empty()) << "a scene without any interface";
}
