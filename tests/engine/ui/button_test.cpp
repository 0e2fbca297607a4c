/*
 * Sends pointer events to a Button through the UI system and counts the clicks. The helpers down,
 * move and up hand over events, and the next scene tick acts on them in order, so several may be
 * given before one tick. A click needs the same pointer to go down and come up on a button that is
 * usable at both moments. The last two tests exercise UiEvent alone, the listener list behind
 * onClick.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ui_group.h"
#include "ui_test_scene.h"

using namespace engine;
using namespace engine::testing;

namespace {

constexpr Vec2 kButtonCentre{960, 540};  // 200 x 100: x 860..1060, y 490..590
constexpr Vec2 kInside{900, 520};
// Right of the button's edge at x 1060. The panel lies here too, but it has no image, so a touch
// here goes to the world.
constexpr Vec2 kOutside{1200, 540};

// The members are built in this order, each from the ones before it. The listener captures this,
// so a ButtonScene must stay where it was made.
struct ButtonScene {
  Scene scene;
  Entity& canvas = makeCanvas(scene);
  Entity& panel = makeBox(scene, canvas.ref(), {960, 540}, {1920, 1080}, "panel");
  Button& button = makeButton(scene, panel.ref(), kButtonCentre);
  int clicks = 0;
  ButtonScene() {
    button.onClick.addListener([this] { ++clicks; });
    scene.tick(kFrame);
  }
};

}  // namespace

TEST(ButtonTap, ClicksOnlyWhenThePointerComesUpOnAButtonThatCanBeUsed) {
  enum class Setup { Plain, NotInteractable, ParentInactive, GroupLocked, CoveredBeforeRelease };
  struct Case {
    const char* name;
    Setup setup;
    std::vector<Vec2> path;  // down at the first point, moves through the middle ones, up at the last
    int clicks;
    // Whether the interface takes the finger when it lands. A touch is either the interface's or
    // the world's, so worldPointers must be empty exactly when this is true.
    bool overUi;
  };
  const Case cases[] = {
      {"tap", Setup::Plain, {kInside, kInside}, 1, true},
      {"released outside", Setup::Plain, {kInside, kOutside}, 0, true},
      {"slides out and back in", Setup::Plain, {kInside, kOutside, kInside}, 1, true},
      {"lands outside, lifts inside", Setup::Plain, {kOutside, kInside}, 0, false},
      {"not interactable", Setup::NotInteractable, {kInside, kInside}, 0, true},
      {"parent inactive", Setup::ParentInactive, {kInside, kInside}, 0, false},
      {"group locked", Setup::GroupLocked, {kInside, kInside}, 0, true},
      {"covered by a popup before release", Setup::CoveredBeforeRelease, {kInside, kInside}, 0, true},
  };
  for (const Case& c : cases) {
    ButtonScene s;
    if (c.setup == Setup::NotInteractable) s.button.interactable = false;
    if (c.setup == Setup::ParentInactive) s.panel.setActive(false);
    // A locked group stops the click but the button still catches the touch, unlike an inactive
    // parent, which lets it through to the world.
    if (c.setup == Setup::GroupLocked) s.panel.add<UiGroup>().interactable = false;
    down(s.scene, 7, c.path.front());
    s.scene.tick(kFrame);
    EXPECT_EQ(ui(s.scene).isPointerOverUi(7), c.overUi) << c.name;
    EXPECT_EQ(ui(s.scene).worldPointers().empty(), c.overUi) << c.name;
    // The popup spans x 660..1260 and y 240..840 and is added last, so it lies over the button
    // when the finger lifts.
    if (c.setup == Setup::CoveredBeforeRelease)
      makeBox(s.scene, s.canvas.ref(), {960, 540}, {600, 600}, "popup").add<UiImage>();
    // Sends the middle points only; a path of two points has none. Writing i + 1 < size avoids
    // subtracting from an unsigned size.
    for (size_t i = 1; i + 1 < c.path.size(); ++i) move(s.scene, 7, c.path[i]);
    up(s.scene, 7, c.path.back());
    s.scene.tick(kFrame);
    EXPECT_EQ(s.clicks, c.clicks) << c.name;
  }
}

TEST(ButtonTap, ASecondFingerOnAHeldButtonNeitherClicksNorSpoilsTheFirst) {
  ButtonScene s;
  down(s.scene, 1, kInside);
  down(s.scene, 2, kInside);
  up(s.scene, 2, kInside);
  s.scene.tick(kFrame);
  EXPECT_EQ(s.clicks, 0);
  // The press belongs to the first finger, so the second one lifting must not end it.
  EXPECT_TRUE(s.button.isPressed());
  up(s.scene, 1, kInside);
  s.scene.tick(kFrame);
  EXPECT_EQ(s.clicks, 1);
}

TEST(ButtonTap, TheTargetImageShowsPressedNormalAndDisabledTints) {
  ButtonScene s;
  UiImage& image = *s.button.entity().get<UiImage>();
  EXPECT_EQ(image.tint(), s.button.normalColor);
  down(s.scene, 1, kInside);
  s.scene.tick(kFrame);
  EXPECT_EQ(image.tint(), s.button.pressedColor);
  move(s.scene, 1, kOutside);
  s.scene.tick(kFrame);
  EXPECT_EQ(image.tint(), s.button.normalColor) << "a finger that slid off no longer presses it";
  up(s.scene, 1, kOutside);
  s.button.interactable = false;
  s.scene.tick(kFrame);
  EXPECT_EQ(image.tint(), s.button.disabledColor);
  // drawnColor takes the group's alpha; with 1 passed in, the disabled tint's own alpha is what
  // remains.
  EXPECT_EQ(image.drawnColor(1).a, s.button.disabledColor.a);
}

TEST(ButtonTap, HidingAHeldButtonForgetsTheTap) {
  ButtonScene s;
  down(s.scene, 1, kInside);
  s.scene.tick(kFrame);
  // Off and on again with no tick between: the press must be dropped by the hiding itself, since
  // at the next tick the button looks as it did before.
  s.panel.setActive(false);
  s.panel.setActive(true);
  up(s.scene, 1, kInside);
  s.scene.tick(kFrame);
  EXPECT_EQ(s.clicks, 0);
  EXPECT_FALSE(s.button.isPressed());
}

// Run under the sanitizers: the system must not touch the button once it is gone.
TEST(ButtonTap, AButtonDestroyedWhilePressedIsReleasedSafely) {
  ButtonScene s;
  Ref<Button> ref(s.button);
  down(s.scene, 3, kInside);
  s.scene.tick(kFrame);
  s.scene.destroy(s.button.self());
  s.scene.tick(kFrame);
  // The button is gone from here on, so s.button must not be used; the Ref can still be asked.
  ASSERT_FALSE(ref);
  move(s.scene, 3, kOutside);
  move(s.scene, 3, kInside);
  up(s.scene, 3, kInside);
  s.scene.tick(kFrame);
  EXPECT_EQ(s.clicks, 0);
  EXPECT_TRUE(ui(s.scene).isPointerOverUi(3)) << "the finger stays the interface's until it lifts";
  EXPECT_TRUE(ui(s.scene).worldPointerEvents().empty());
  // The lift was handled in the tick before, where the finger still counted as the interface's. It
  // is let go one tick later.
  s.scene.tick(kFrame);
  EXPECT_FALSE(ui(s.scene).isPointerOverUi(3));
}

TEST(ButtonTap, AClickMayDestroyTheWholeMenu) {
  ButtonScene s;
  Button& other = makeButton(s.scene, s.panel.ref(), {300, 300});
  // Adds 100 instead of 1, so a click on the wrong button can be told from a second click on the
  // right one.
  other.onClick.addListener([&] { s.clicks += 100; });
  s.button.onClick.addListener([&] { s.scene.destroy(s.canvas.ref()); });
  s.scene.tick(kFrame);
  // Taken before the click, because s.canvas refers to a destroyed entity afterwards.
  EntityRef canvas = s.canvas.ref();
  down(s.scene, 1, kInside);
  up(s.scene, 1, kInside);
  // Handled in the same tick as the click that destroys the menu, so the system still has an event
  // to deal with after its buttons are gone.
  down(s.scene, 2, {300, 300});
  s.scene.tick(kFrame);
  EXPECT_EQ(s.clicks, 1);
  EXPECT_FALSE(canvas);
  up(s.scene, 2, {300, 300});
  s.scene.tick(kFrame);
  EXPECT_EQ(s.clicks, 1);
}

TEST(ButtonClickListeners, AddRemoveAndRemoveAll) {
  UiEvent onClick;
  std::vector<int> calls;
  ListenerId first = onClick.addListener([&] { calls.push_back(1); });
  ListenerId second = onClick.addListener([&] { calls.push_back(2); });
  EXPECT_NE(first, second);
  onClick.invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_TRUE(onClick.removeListener(first));
  EXPECT_FALSE(onClick.removeListener(first));
  onClick.invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
  onClick.removeAllListeners();
  onClick.invoke();
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_NE(onClick.addListener([] {}), second) << "ids are not reused";
}

TEST(ButtonClickListeners, AListenerMayRemoveItselfOrOthersWhileTheClickRuns) {
  UiEvent onClick;
  std::vector<int> calls;
  ListenerId later = 0;
  // Declared before the listener is added, because the listener needs its own id and that is known
  // only when addListener returns.
  ListenerId once = 0;
  once = onClick.addListener([&] {
    calls.push_back(1);
    // The listener goes on using its captures after removing itself, so the event must keep it
    // alive until it returns.
    onClick.removeListener(once);
    onClick.removeListener(later);
    onClick.addListener([&] { calls.push_back(9); });
  });
  later = onClick.addListener([&] { calls.push_back(2); });
  onClick.invoke();
  EXPECT_EQ(calls, (std::vector<int>{1}))
      << "removed listeners do not run; added ones wait for the next click";
  onClick.invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 9}));
}
