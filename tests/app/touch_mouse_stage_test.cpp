// The mouse standing in for a finger on a real defusal stage: the left button held on the movement stick
// walks the soldier, as a thumb would, and the touch controls stay for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/device_input.h"
#include "content/scenes/scene_list.h"
#include "content/session/game_session.h"
#include "content/session/sound_bank.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/player/player_movement.h"
#include "sdl_events.h"

using namespace app;
using namespace app::testing;
using engine::Vec2;

namespace {

constexpr float kFrame = 1 / 60.0f;
const PixelSpace kScreen{{1280, 720}, {1280, 720}};

// The sounds take a while to make; both runs share them.
std::shared_ptr<const content::SoundBank> sharedSounds() {
  static const std::shared_ptr<const content::SoundBank> bank = content::makeSoundBank();
  return bank;
}

struct Stage {
  explicit Stage(bool mouseIsFinger) : devices(mouseIsFinger) {
    session.start(content::kDefusalScene);
    scene().input().screenSize = kScreen.drawableSize;
    for (int i = 0; i < 60; ++i) frame({});
  }
  engine::Scene& scene() { return session.scene(); }

  // One frame as the window runs it: the events through the devices, then the scene's frame.
  void frame(std::initializer_list<SDL_Event> events) {
    engine::Scene& s = scene();
    for (const SDL_Event& e : events) devices.handle(e, s.input(), kScreen);
    const auto& ui = s.system<engine::UiSystem>();
    bool onInterface = devices.mousePressedThisFrame() ? ui.hitTest(devices.mousePosition()).get() != nullptr
                                                       : ui.isPointerOverUi(engine::kMousePointer);
    devices.finishFrame(s.input(), kFrame, onInterface);
    s.tick(kFrame);
  }
  Vec2 soldier() { return scene().findFirst<game::PlayerMovement>()->transform().position(); }
  bool touchControlsShown() {
    engine::EntityRef panel = scene().findByName("Touch Controls");
    return panel && panel->get<engine::TouchControls>()->shown();
  }
  Vec2 onScreen(const std::string& name) {
    engine::EntityRef e = scene().findByName(name);
    return e ? e->get<engine::UiRect>()->rectOnScreen(kScreen.drawableSize).centre() : Vec2{-1, -1};
  }

  content::GameSession session{content::SessionOptions{.seed = 1, .sounds = sharedSounds()}};
  DeviceInput devices;
};

}  // namespace

TEST(MouseAsFingerOnAStage, TheLeftButtonHeldOnTheMovementStickWalksTheSoldier) {
  struct Case {
    const char* name;
    bool mouseIsFinger;
    bool walks;
  };
  // Without the option the same drag is the desktop mouse's: the touch controls fade and it aims and fires.
  for (Case c : {Case{"mouse as a finger", true, true}, Case{"mouse as a mouse", false, false}}) {
    Stage stage(c.mouseIsFinger);
    Vec2 stick = stage.onScreen("Move Stick");
    ASSERT_GE(stick.x, 0) << c.name;
    Vec2 start = stage.soldier();
    int x = static_cast<int>(stick.x), y = static_cast<int>(stick.y);
    stage.frame({mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y)});
    stage.frame({mouseMotionEvent(x + 60, y), mouseMotionEvent(x + 150, y)});
    for (int i = 0; i < 15; ++i) stage.frame({});
    Vec2 moved = stage.soldier() - start;
    EXPECT_EQ(moved.x > 1, c.walks) << c.name << ": moved " << moved.x << ", " << moved.y;
    EXPECT_NEAR(moved.y, 0, 0.2f) << c.name << ": the stick was pulled straight right";
    EXPECT_EQ(stage.touchControlsShown(), c.mouseIsFinger) << c.name;

    stage.frame({mouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x + 150, y)});
    for (int i = 0; i < 10; ++i) stage.frame({});
    Vec2 resting = stage.soldier();
    for (int i = 0; i < 10; ++i) stage.frame({});
    Vec2 still = stage.soldier() - resting;
    EXPECT_LT(still.length(), 0.05f) << c.name << ": let go, the soldier stops";
  }
}
