/*
 * Checks who receives each pointer: a control, the interface in general, or the game. Where a
 * pointer goes down decides its owner until it lifts, so later moves do not hand it over. The
 * tests queue events, run a frame and then read the UiSystem: isPointerOverUi, the pointers left
 * to the game and their events for that frame. The others cover which overlapping target is on
 * top, what a control's handlers are given, and what happens when a held control is hidden or the
 * scene changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "ui_test_scene.h"

using namespace engine;
using namespace engine::testing;

TEST(PointerRouting, TouchesOnTheInterfaceAreNotTheGamesAndTheRestAre) {
  Scene scene;
  Entity& canvas = makeCanvas(scene);
  makeButton(scene, canvas.ref(), {200, 200});
  makeBox(scene, canvas.ref(), {1700, 900}, {300, 200}, "score panel").add<UiImage>();
  scene.tick(kFrame);

  down(scene, 1, {200, 200});   // on the button
  down(scene, 2, {1700, 900});  // on a plain panel: still the interface's
  down(scene, 3, {960, 540});   // open ground
  down(scene, kMousePointer, {1200, 300});
  scene.tick(kFrame);
  UiSystem& system = ui(scene);
  EXPECT_TRUE(system.isPointerOverUi(1));
  EXPECT_TRUE(system.isPointerOverUi(2));
  EXPECT_FALSE(system.isPointerOverUi(3));
  EXPECT_FALSE(system.isPointerOverUi(kMousePointer));
  std::vector<int64_t> free;
  for (const WorldPointer& p : system.worldPointers()) free.push_back(p.pointerId);
  // The game's pointers are listed in the order they went down.
  EXPECT_EQ(free, (std::vector<int64_t>{3, kMousePointer}));
  ASSERT_EQ(system.worldPointerEvents().size(), 2u);
  EXPECT_EQ(system.worldPointerEvents()[0].pointerId, 3);

  // A finger that went down on open ground stays the game's even when it slides over a button.
  move(scene, 3, {200, 200});
  // Finger 1 went down on the button, so its move over open ground is not passed to the game.
  move(scene, 1, {960, 540});
  move(scene, 9, {500, 500});  // a hovering mouse that never went down
  scene.tick(kFrame);
  // Just the two new moves, from 3 and 9. The two presses of the previous frame are gone, so the
  // list covers one frame and must be read before the next.
  ASSERT_EQ(system.worldPointerEvents().size(), 2u);
  EXPECT_EQ(system.worldPointerEvents()[0].pointerId, 3);
  EXPECT_EQ(system.worldPointerEvents()[1].pointerId, 9);
  EXPECT_FALSE(system.isPointerOverUi(3));
}

TEST(PointerRouting, TheTopmostTargetTakesTheTouch) {
  struct Case {
    const char* name;
    int lowerSortOrder;
    int upperSortOrder;
    const char* expected;
  };
  for (Case c :
       {Case{"higher sort order on top", 0, 5, "upper"}, Case{"lower sort order below", 5, 0, "lower"},
        Case{"equal: the later canvas", 0, 0, "upper"}}) {
    Scene scene;
    // The canvas called lower is created first in each case, so at equal sort orders the other one
    // wins.
    Entity& lowerCanvas = makeCanvas(scene, c.lowerSortOrder, "lower canvas");
    Entity& upperCanvas = makeCanvas(scene, c.upperSortOrder, "upper canvas");
    // Made before the lower canvas's buttons, so the order in which buttons were created across
    // canvases cannot be what puts it on top.
    makeButton(scene, upperCanvas.ref(), {500, 500}, {200, 200}, "upper");
    makeButton(scene, lowerCanvas.ref(), {500, 500}, {200, 200}, "lower first");
    makeButton(scene, lowerCanvas.ref(), {500, 500}, {200, 200}, "lower");  // later sibling: on top
    EntityRef hit = ui(scene).hitTest(onScreen({500, 500}));
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit->name(), c.expected) << c.name;
  }
}

TEST(PointerRouting, ATouchOnALabelOrIconGoesToTheButtonUnderIt) {
  Scene scene;
  Entity& canvas = makeCanvas(scene);
  Button& button = makeButton(scene, canvas.ref(), {500, 500}, {300, 100});
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  Entity& label = scene.create("label", {}, 0, button.self());
  label.add<Text>().text = "PLAY";
  // Placed from the button's bottom-left corner: the button starts at (350, 450), so the icon is
  // centred at (400, 500). It covers x 380 to 420, which leaves (600, 500) to the label alone.
  Entity& icon = makeBox(scene, button.self(), {50, 50}, {40, 40}, "icon");
  icon.add<UiImage>();
  scene.commit(label);
  EXPECT_EQ(ui(scene).hitTest(onScreen({600, 500})), button.self())
      << "a label that is not a raycast target lets the touch reach the button";
  EXPECT_EQ(ui(scene).hitTest(onScreen({400, 500})), icon.ref());
  // The second touch hits the icon, which is a target itself but has no click of its own. It still
  // has to count for the button that is its parent.
  for (Vec2 at : {Vec2{600, 500}, Vec2{400, 500}}) {
    down(scene, 1, at);
    up(scene, 1, at);
    scene.tick(kFrame);
  }
  EXPECT_EQ(clicks, 2);
}

TEST(PointerRouting, PointerEventsFollowTheirFingerWithCanvasPositionsAndDeltas) {
  Scene scene;
  Entity& canvas = makeCanvas(scene);
  auto& fire = makeBox(scene, canvas.ref(), {1700, 300}, {200, 200}, "fire").add<PointerEvents>();
  std::vector<std::string> log;
  std::vector<PointerData> drags;
  fire.onPointerDown = [&](const PointerData& d) { log.push_back("down " + std::to_string(d.pointerId)); };
  fire.onDrag = [&](const PointerData& d) {
    log.push_back("drag");
    drags.push_back(d);
  };
  fire.onPointerUp = [&](const PointerData& d) { log.push_back("up " + std::to_string(d.pointerId)); };
  scene.tick(kFrame);

  // All three events reach the control in the same frame. They are handed on one by one, in order,
  // so the log holds two drags and not one merged move.
  down(scene, 5, {1700, 300});
  move(scene, 5, {1710, 320});
  move(scene, 5, {100, 100});  // slides far off: still its finger
  scene.tick(kFrame);
  EXPECT_TRUE(fire.isPressed());
  up(scene, 5, {100, 100});
  scene.tick(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"down 5", "drag", "drag", "up 5"}));
  ASSERT_EQ(drags.size(), 2u);
  EXPECT_EQ(drags[0].canvasPosition, (Vec2{1710, 320}));
  // From (1700, 300) to (1710, 320) is 20 units up on the canvas, which is -20 on screen.
  // canvasPosition keeps y up, so the two fields of one event differ in direction.
  EXPECT_EQ(drags[0].delta, (Vec2{10, -20})) << "screen pixels, y down";
  EXPECT_EQ(drags[1].screenPosition, onScreen({100, 100}));
  EXPECT_FALSE(fire.isPressed());
}

TEST(PointerRouting, HidingAHeldControlLiftsItsFingers) {
  Scene scene;
  Entity& canvas = makeCanvas(scene);
  Entity& hud = makeBox(scene, canvas.ref(), {960, 540}, {1920, 1080}, "hud");
  auto& dash = makeBox(scene, hud.ref(), {1700, 300}, {200, 200}, "dash").add<PointerEvents>();
  int ups = 0;
  dash.onPointerUp = [&](const PointerData&) { ++ups; };
  scene.tick(kFrame);
  down(scene, 1, {1700, 300});
  scene.tick(kFrame);
  // The parent is hidden, not the control, and no frame runs before the check: the lift is
  // delivered during the call.
  hud.setActive(false);
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(dash.isPressed());
  hud.setActive(true);
  // The real lift arrives after the control is visible again. The finger was already let go, so it
  // must not be reported twice.
  up(scene, 1, {1700, 300});
  scene.tick(kFrame);
  EXPECT_EQ(ups, 1) << "no second lift for the same finger";
}

TEST(PointerRouting, ADisabledCanvasTakesNoTouches) {
  Scene scene;
  Entity& canvas = makeCanvas(scene);
  makeButton(scene, canvas.ref(), {500, 500});
  scene.tick(kFrame);
  // Switched off after a frame in which the button was live, so neither touches nor drawing may
  // rely on what that frame left behind.
  canvas.get<UiCanvas>()->setEnabled(false);
  down(scene, 1, {500, 500});
  scene.tick(kFrame);
  EXPECT_FALSE(ui(scene).isPointerOverUi(1));
  EXPECT_TRUE(ui(scene).drawList().empty());
}

TEST(PointerRouting, APointerDownBeforeASceneIsEnteredBelongsToNothingInIt) {
  Scene scene;
  makeCanvas(scene);
  scene.tick(kFrame);
  down(scene, kMousePointer, {960, 540});  // on open ground: the old scene's to fire with
  down(scene, 4, {300, 300});
  scene.tick(kFrame);
  // The same system is read before and after the change of scene, so the old presses have to be
  // cleared from it.
  UiSystem& system = ui(scene);
  ASSERT_EQ(system.worldPointers().size(), 2u);

  scene.beginStaging();
  // The new canvas holds no controls, so nothing in it could take the pointer by being underneath.
  Entity& next = scene.create("next scene canvas");
  next.add<UiCanvas>();
  scene.endStaging();
  scene.activateStaged();
  move(scene, kMousePointer, {1000, 500});
  scene.tick(kFrame);
  EXPECT_TRUE(system.worldPointers().empty()) << "neither press is the new scene's";
  EXPECT_TRUE(system.worldPointerEvents().empty()) << "its moves are nobody's either";
  // True although no control is under the mouse: for a held pointer it means the press is not the
  // game's to use.
  EXPECT_TRUE(system.isPointerOverUi(kMousePointer)) << "so the held mouse does not fire";

  // The lift ends the old press; only a new one after it can belong to the new scene.
  up(scene, kMousePointer, {1000, 500});
  scene.tick(kFrame);
  down(scene, kMousePointer, {960, 540});
  scene.tick(kFrame);
  ASSERT_EQ(system.worldPointers().size(), 1u) << "a fresh press is the game's again";
  EXPECT_EQ(system.worldPointers()[0].pointerId, kMousePointer);
}
