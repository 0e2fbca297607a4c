/*
 * Drives on-screen buttons with queued pointer events and checks their look, position and press
 * queries. Buttons builds a canvas with two buttons and a Probe; down(), move() and up() put
 * events into the scene's input, and nothing reacts until frames() ticks the scene. Tests then ask
 * the button directly, or read the Probe, which logged what the button answered during each frame.
 * Points are given in canvas units with y up and turned into screen pixels with y down on the way
 * in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/input/ui_button.h"

using namespace game;

namespace {

constexpr engine::Vec2 kScreen{1920, 1080};
constexpr float kFrame = 0.02f;
constexpr engine::Vec2 kLeftHome{500, 500};
constexpr engine::Vec2 kRightHome{900, 500};

// The canvas point (500, 500) becomes the pixel (500, 580).
engine::Vec2 onScreen(engine::Vec2 canvasPoint) { return {canvasPoint.x, kScreen.y - canvasPoint.y}; }

// What a reader of the button sees in its own frame update (made after the buttons, so it runs after them).
struct Probe : engine::Behaviour {
  engine::Ref<UiButton> button;
  std::vector<bool> onPress, onRelease;
  std::vector<engine::Vec2> moves;
  void onFrame(float) override {
    const UiButton* b = button.get();
    // One entry is added per tick, so the index is the frame number, with 0 for the first frame at
    // rest.
    onPress.push_back(b->OnPress());
    onRelease.push_back(b->OnRelease());
    moves.push_back(b->MoveInput());
  }
};

struct Buttons {
  engine::Scene scene;
  engine::Ref<engine::UiCanvas> canvas;
  engine::Ref<UiButton> left, right;
  engine::Ref<Probe> probe;

  Buttons() {
    scene.input().screenSize = kScreen;
    engine::Entity& c = scene.create("canvas");
    canvas = c.add<engine::UiCanvas>();
    left = button(c, "left", kLeftHome);
    right = button(c, "right", kRightHome);
    // The buttons are children of the canvas and join the scene with it. The probe is made and
    // committed afterwards, so that it sees the buttons already updated in the same frame.
    scene.commit(c);
    engine::Entity& p = scene.create("probe");
    probe = p.add<Probe>();
    probe.get()->button = left;
    scene.commit(p);
  }
  engine::Ref<UiButton> button(engine::Entity& canvasEntity, std::string name, engine::Vec2 centre) {
    engine::Entity& e = scene.create(std::move(name), {}, 0, canvasEntity.ref());
    auto& rect = e.add<engine::UiRect>();
    // Anchored to the canvas's corner, so anchoredPosition is the plain canvas point. At 200 by
    // 100, the left button covers x 400 to 600 and the right one 800 to 1000, so a press cannot
    // hit both.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = centre;
    rect.sizeDelta = {200, 100};
    e.add<engine::UiImage>();
    UiButton& b = e.add<UiButton>();
    b.myCanvas = canvas;
    return b;
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) scene.tick(kFrame);
  }
  // Only queues the event; several queued before one tick are handled in the same frame, in this
  // order.
  void pointer(int64_t finger, engine::PointerEvent::Phase phase, engine::Vec2 at) {
    scene.input().pointerEvents.push_back({finger, phase, onScreen(at)});
  }
  void down(int64_t finger, engine::Vec2 at) { pointer(finger, engine::PointerEvent::Phase::Down, at); }
  void move(int64_t finger, engine::Vec2 at) { pointer(finger, engine::PointerEvent::Phase::Move, at); }
  void up(int64_t finger, engine::Vec2 at) { pointer(finger, engine::PointerEvent::Phase::Up, at); }
  // The fixture adds no UiGroup itself, so this reads the one that comes with the button and needs
  // it to exist by then.
  float alpha(const engine::Ref<UiButton>& b) { return b.get()->entity().get<engine::UiGroup>()->alpha; }
  engine::Vec2 restingAt(const engine::Ref<UiButton>& b) {
    return b.get()->entity().get<engine::UiRect>()->anchoredPosition;
  }
};

}  // namespace

// Interactable governs the brightness alone: with it off, alpha stays at 0.5 while presses and
// releases are still reported.
TEST(UiButton, DimAtRestBrightWhileHeldUnlessNotInteractable) {
  for (bool interactable : {true, false}) {
    Buttons s;
    s.left.get()->Interactable = interactable;
    s.frames();
    EXPECT_FLOAT_EQ(s.alpha(s.left), 0.5f);
    s.down(1, kLeftHome);
    s.frames();
    EXPECT_FLOAT_EQ(s.alpha(s.left), interactable ? 1 : 0.5f) << interactable;
    EXPECT_TRUE(s.left.get()->IsPressed()) << "the queries report either way";
    EXPECT_TRUE(s.left.get()->OnPress());
    s.up(1, kLeftHome);
    s.frames();
    EXPECT_FLOAT_EQ(s.alpha(s.left), 0.5f);
    EXPECT_FALSE(s.left.get()->IsPressed());
    EXPECT_TRUE(s.left.get()->OnRelease());
  }
}

// Down and up get a frame each, so that every press is a separate one; an odd number of presses
// leaves the toggle on.
TEST(UiButton, ToggleFlipsOnEveryPress) {
  struct Case {
    int presses;
    bool toggled;
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, true}}) {
    Buttons s;
    s.frames();
    for (int i = 0; i < c.presses; ++i) {
      s.down(1, kLeftHome);
      s.frames();
      s.up(1, kLeftHome);
      s.frames();
    }
    EXPECT_EQ(s.left.get()->Toggle(), c.toggled) << c.presses << " presses";
  }
}

// The button's answer stays true for two probe readings and then drops, even while the finger
// remains down.
TEST(UiButton, PressAndReleaseEachLastTheirFrameAndTheNextUpdate) {
  Buttons s;
  s.frames();
  s.down(1, kLeftHome);
  s.frames(3);
  s.up(1, kLeftHome);
  s.frames(3);
  // Frames: rest, press, next, later, release, next, later.
  EXPECT_EQ(s.probe.get()->onPress, (std::vector<bool>{false, true, true, false, false, false, false}));
  EXPECT_EQ(s.probe.get()->onRelease, (std::vector<bool>{false, false, false, false, true, true, false}));
}

TEST(UiButton, MoveInputIsTheFingersMovementOverTheLastFrame) {
  Buttons s;
  s.frames();
  s.down(1, kLeftHome);
  s.frames();
  // The finger moves down the canvas by 10, which is +10 in screen pixels, the space MoveInput
  // answers in.
  s.move(1, kLeftHome + engine::Vec2{30, -10});  // canvas y up, screen y down
  s.frames();
  s.frames();
  const std::vector<engine::Vec2>& moves = s.probe.get()->moves;
  ASSERT_EQ(moves.size(), 4u);
  EXPECT_EQ(moves[1], (engine::Vec2{0, 0})) << "the frame of the press";
  EXPECT_NEAR(moves[2].x, 30, 1e-3f);
  EXPECT_NEAR(moves[2].y, 10, 1e-3f) << "screen pixels, y down";
  EXPECT_EQ(moves[3], (engine::Vec2{0, 0})) << "held still";
}

TEST(UiButton, AFingerStillMovesItWhileTheGameIsPaused) {
  Buttons s;
  s.frames();
  // A time scale of 0 stops game time, but the ticks go on, so both the movement and the
  // brightening must work without it.
  s.scene.clock().setTimeScale(0);
  s.down(1, kLeftHome);
  s.frames();
  s.move(1, kLeftHome + engine::Vec2{20, 0});
  s.frames();
  EXPECT_NEAR(s.probe.get()->moves.back().x, 20, 1e-3f);
  EXPECT_FLOAT_EQ(s.alpha(s.left), 1);
}

TEST(UiButton, TwoFingersHoldTwoButtonsApart) {
  Buttons s;
  s.frames();
  s.down(1, kLeftHome);
  s.down(2, kRightHome);
  s.frames();
  EXPECT_TRUE(s.left.get()->IsPressed());
  EXPECT_TRUE(s.right.get()->IsPressed());
  // Lifting finger 1 must end the left press alone; the right button belongs to finger 2 and stays
  // bright.
  s.up(1, kLeftHome);
  s.frames();
  EXPECT_FALSE(s.left.get()->IsPressed());
  EXPECT_TRUE(s.right.get()->IsPressed());
  EXPECT_FLOAT_EQ(s.alpha(s.left), 0.5f);
  EXPECT_FLOAT_EQ(s.alpha(s.right), 1);
  EXPECT_TRUE(s.left.get()->OnRelease());
  EXPECT_FALSE(s.right.get()->OnRelease());
}

TEST(UiButton, ADynamicButtonJumpsUnderTheFingerFollowsItAndGoesHome) {
  Buttons s;
  s.left.get()->Dynamic = true;
  s.frames();
  // Half the button is 100 by 50, so an offset of (60, -30) still hits it.
  engine::Vec2 landing = kLeftHome + engine::Vec2{60, -30};  // off centre, still on the button
  s.down(1, landing);
  s.frames();
  EXPECT_EQ(s.restingAt(s.left), landing) << "its centre (the pivot) sits under the finger";
  // This takes the finger well outside the button's first place; the button keeps following
  // because the finger holds it, and it returns home only on release.
  s.move(1, landing + engine::Vec2{200, 150});
  s.frames();
  EXPECT_EQ(s.restingAt(s.left), (landing + engine::Vec2{200, 150}));
  s.up(1, landing + engine::Vec2{200, 150});
  s.frames();
  EXPECT_EQ(s.restingAt(s.left), kLeftHome);
}

TEST(UiButton, AStaticButtonStaysWhereItIs) {
  Buttons s;
  s.frames();
  s.down(1, kLeftHome + engine::Vec2{60, 0});
  // Press and move arrive in the same frame, and the finger ends up beyond the button's edge;
  // neither shifts a button that is not Dynamic.
  s.move(1, kLeftHome + engine::Vec2{300, 0});
  s.frames();
  EXPECT_EQ(s.restingAt(s.left), kLeftHome);
}

// Builds its own scene, because the listener has to be on the element before UiButton is added,
// and Buttons adds the button straight away.
TEST(UiButton, KeepsTheListenersTheElementAlreadyHad) {
  engine::Scene scene;
  scene.input().screenSize = kScreen;
  engine::Entity& c = scene.create("canvas");
  c.add<engine::UiCanvas>();
  engine::Entity& e = scene.create("button", {}, 0, c.ref());
  auto& rect = e.add<engine::UiRect>();
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.anchoredPosition = kLeftHome;
  e.add<engine::UiImage>();
  int earlier = 0;
  e.add<engine::PointerEvents>().onPointerDown = [&earlier](const engine::PointerData&) { ++earlier; };
  engine::Ref<UiButton> button = e.add<UiButton>();
  scene.commit(c);
  scene.tick(kFrame);
  scene.input().pointerEvents.push_back({1, engine::PointerEvent::Phase::Down, onScreen(kLeftHome)});
  scene.tick(kFrame);
  // One press must reach both the earlier listener and the button, so the button may not simply
  // replace onPointerDown.
  EXPECT_EQ(earlier, 1);
  EXPECT_TRUE(button.get()->IsPressed());
}
