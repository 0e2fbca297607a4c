/*
 * Checks what a UiGroup does to everything below it. Alpha is read from the UI system's draw list,
 * where the groups above an item are multiplied together, and touches are sent through stacked
 * panels and buttons to see which one gets the click. Fading and blocking are separate settings,
 * and neither follows from the other.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_group.h"
#include "ui_test_scene.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Gives the alpha of the groups alone, without the image's own. An entity that is not in the draw
// list gives -1, which cannot be mistaken for one faded to 0.
float drawnAlphaOf(Scene& scene, const Entity& e) {
  for (const UiDrawItem& item : ui(scene).drawList())
    if (item.entity == &e) return item.group.alpha;
  return -1;
}

}  // namespace

TEST(UiGroupAlpha, NestedGroupsMultiplyAndADisabledGroupCountsForNothing) {
  Scene scene;
  Entity& canvas = makeCanvas(scene);
  Entity& outer = makeBox(scene, canvas.ref(), {960, 540}, {800, 800}, "outer");
  Entity& inner = makeBox(scene, outer.ref(), {400, 400}, {400, 400}, "inner");
  Entity& icon = makeBox(scene, inner.ref(), {200, 200}, {50, 50}, "icon");
  auto& image = icon.add<UiImage>();
  image.color = Color::white().withAlpha(0.8f);
  outer.add<UiGroup>().alpha = 0.5f;
  auto& innerGroup = inner.add<UiGroup>();
  innerGroup.alpha = 0.5f;

  EXPECT_FLOAT_EQ(drawnAlphaOf(scene, canvas), 1);
  EXPECT_FLOAT_EQ(drawnAlphaOf(scene, outer), 0.5f);
  EXPECT_FLOAT_EQ(drawnAlphaOf(scene, icon), 0.25f);
  // The image's own alpha comes in only here: 0.5 * 0.5 from the groups, times 0.8, is 0.2.
  EXPECT_FLOAT_EQ(image.drawnColor(drawnAlphaOf(scene, icon)).a, 0.2f);
  EXPECT_FLOAT_EQ(groupStateOf(icon).alpha, 0.25f);
  // Without the inner group its factor of 0.5 drops out and the outer 0.5 is left.
  innerGroup.setEnabled(false);
  EXPECT_FLOAT_EQ(drawnAlphaOf(scene, icon), 0.5f);
}

// A panel over a button: whether the touch reaches the button depends on the panel's group alone.
TEST(UiGroupRaycasts, OnlyAGroupThatStopsBlockingLetsTouchesThrough) {
  struct Case {
    const char* name;
    float alpha;
    bool blocksRaycasts;
    bool buttonClicks;
  };
  for (Case c : {Case{"shown and blocking", 1, true, false}, Case{"faded but blocking", 0, true, false},
                 Case{"shown, not blocking", 1, false, true}, Case{"faded, not blocking", 0, false, true}}) {
    Scene scene;
    Entity& canvas = makeCanvas(scene);
    Button& button = makeButton(scene, canvas.ref(), {960, 540});
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    Entity& panel = makeBox(scene, canvas.ref(), {960, 540}, {1000, 800}, "panel");
    panel.add<UiImage>();
    // Lies in the middle of the panel, right over the counted button. When the group does not
    // block, this button must let the touch through as well as the panel.
    makeBox(scene, panel.ref(), {500, 400}, {300, 300}, "panel button").add<Button>();
    auto& group = panel.add<UiGroup>();
    group.alpha = c.alpha;
    group.blocksRaycasts = c.blocksRaycasts;
    scene.tick(kFrame);
    down(scene, 1, {960, 540});
    up(scene, 1, {960, 540});
    scene.tick(kFrame);
    EXPECT_EQ(clicks, c.buttonClicks ? 1 : 0) << c.name;
    // Holds in each case, because either the panel or the button under it takes the finger; it
    // does not reach the world.
    EXPECT_TRUE(ui(scene).isPointerOverUi(1)) << c.name;
  }
}
