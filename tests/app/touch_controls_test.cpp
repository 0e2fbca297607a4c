// Real on-screen controls in a small scene, worked through SDL's own event queue: two thumbs on two sticks
// at once, a thumb lifting, and the mouse on the same controls.
#include <gtest/gtest.h>

#include "app/device_input.h"
#include "app/sdl_handles.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "sdl_events.h"
#include "sdl_test_env.h"

using namespace app;
using namespace app::testing;
using engine::Vec2;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The drawable is twice the window's size, as on a HiDPI screen; the canvas is authored for the drawable.
const PixelSpace kScreen{{1920, 1080}, {960, 540}};

// Movement stick bottom-left, aim stick bottom-right, each a 400x400 touch area with a 100 radius.
struct SticksScene {
  engine::Scene scene;
  engine::Joystick* moveStick = nullptr;
  engine::Joystick* aimStick = nullptr;
  DeviceInput devices;

  SticksScene() {
    scene.input().screenSize = kScreen.drawableSize;
    engine::Entity& canvas = scene.create("canvas");
    canvas.add<engine::UiCanvas>();
    scene.commit(canvas);
    moveStick = &stick(canvas, {300, 300});
    aimStick = &stick(canvas, {1620, 300});
    scene.tick(kFrame);
  }
  engine::Joystick& stick(engine::Entity& canvas, Vec2 centre) {
    engine::Entity& e = scene.create("stick", {}, 0, canvas.ref());
    auto& rect = e.add<engine::UiRect>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = centre;
    rect.sizeDelta = {400, 400};
    auto& stick = e.add<engine::Joystick>();
    stick.radius = 100;
    scene.commit(e);
    return stick;
  }
  // One frame as the window runs it: SDL's queue drained into the devices, then the scene's frame.
  void frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) devices.handle(event, scene.input(), kScreen);
    const auto& ui = scene.system<engine::UiSystem>();
    bool onInterface = devices.mousePressedThisFrame() ? ui.hitTest(devices.mousePosition()).get() != nullptr
                                                       : ui.isPointerOverUi(engine::kMousePointer);
    devices.finishFrame(scene.input(), kFrame, onInterface);
    scene.tick(kFrame);
  }
};

// Canvas point (y up) to the 0..1 window fraction a finger event carries.
SDL_Event finger(Uint32 type, SDL_FingerID id, Vec2 canvasPoint) {
  return fingerEvent(type, id, canvasPoint.x / 1920, 1 - canvasPoint.y / 1080);
}

void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

void expectVec(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class TouchControls : public ::testing::Test {
 protected:
  void SetUp() override {
    useDummyDrivers();
    ASSERT_TRUE(events_.ok()) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  SdlSubsystems events_{SDL_INIT_EVENTS};
};

}  // namespace

TEST_F(TouchControls, TwoThumbsWorkTwoSticksAtOnceAndEachLetsGoOnItsOwn) {
  SticksScene s;
  push(finger(SDL_FINGERDOWN, 11, {300, 300}));
  push(finger(SDL_FINGERDOWN, 12, {1620, 300}));
  s.frame();
  push(finger(SDL_FINGERMOTION, 11, {300, 400}));
  push(finger(SDL_FINGERMOTION, 12, {1570, 300}));
  s.frame();
  EXPECT_TRUE(s.moveStick->pressed());
  EXPECT_TRUE(s.aimStick->pressed());
  expectVec(s.moveStick->value(), {0, 1}, "movement thumb pushed up");
  expectVec(s.aimStick->value(), {-0.5f, 0}, "aim thumb half way left");
  EXPECT_FALSE(s.scene.input().held(engine::Action::Fire)) << "touches never fire as the mouse does";

  push(finger(SDL_FINGERUP, 11, {300, 400}));
  push(finger(SDL_FINGERMOTION, 12, {1620, 200}));
  s.frame();
  EXPECT_FALSE(s.moveStick->pressed()) << "the lifted thumb let go of its stick";
  expectVec(s.moveStick->value(), {0, 0}, "and it reads centred");
  EXPECT_TRUE(s.aimStick->pressed()) << "the other thumb still holds its own";
  expectVec(s.aimStick->value(), {0, -1}, "aim thumb now pulled down");
}

TEST_F(TouchControls, TheMouseWorksAStickWithoutFiringAndFiresOverTheWorld) {
  SticksScene s;
  // Window points are half the drawable's pixels: canvas (300, 300) is drawable (300, 780), window (150,
  // 390).
  push(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 150, 390));
  s.frame();
  push(mouseMotionEvent(200, 390));
  s.frame();
  EXPECT_TRUE(s.moveStick->pressed());
  expectVec(s.moveStick->value(), {1, 0}, "dragged right by 100 drawable pixels");
  EXPECT_FALSE(s.scene.input().held(engine::Action::Fire));
  push(mouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 390));
  s.frame();
  EXPECT_FALSE(s.moveStick->pressed());

  push(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 480, 100));
  s.frame();
  EXPECT_TRUE(s.scene.input().held(engine::Action::Fire)) << "pressed over the world";
  s.frame();
  EXPECT_TRUE(s.scene.input().held(engine::Action::Fire)) << "still held over the world";
  EXPECT_TRUE(s.scene.input().aimPointerActive);
}
