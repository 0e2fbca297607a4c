// The "F1: controls" reminder covers no control and no readout on any screen it can show on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controls_overlay.h"
#include "app/offscreen_canvas.h"
#include "app/text_painter.h"
#include "content/scenes/scene_list.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/menu/play_manager.h"
#include "sdl_test_env.h"
#include "tests/content/world/session_fixture.h"

using namespace engine;

namespace {

using testing_support::sizeName;

using testing_support::overlap;

// A control counts only when it and its canvas are both active and the canvas lies on the screen.
// One in world space moves with the scene instead of holding a place the reminder could avoid, and
// an entity with no canvas gives false.
bool onScreenCanvas(const Behaviour& b) {
  const UiCanvas* canvas = canvasOf(b.entity());
  return b.isActiveAndEnabled() && canvas && canvas->isActiveAndEnabled() && !canvas->worldSpace;
}

// What a player presses or reads now, by name: every shown button, stick and touch area, and every shown
// text with words in it. A control over the whole screen (a tap anywhere) has no place to keep clear of.
template <typename T>
void addShown(Scene& scene, Vec2 size, std::vector<std::pair<std::string, UiBox>>& out) {
  // Results are appended, so calls for several control types build up one list.
  for (T* b : scene.findAll<T>()) {
    if (!onScreenCanvas(*b)) continue;
    // Compiled for Text alone, as the other types need not have a text field. An empty text draws
    // nothing and hides nothing.
    if constexpr (std::is_same_v<T, Text>)
      if (b->text.empty()) continue;
    UiBox box = uiBoxOnScreen(b->entity(), size);
    // Both sides must reach 95% for a control to be skipped: at 1280x720 that is 1216 by 684. A
    // banner across the full width but only 100 high stays in the list.
    if (box.width() >= size.x * 0.95f && box.height() >= size.y * 0.95f) continue;
    out.emplace_back(b->entity().name(), box);
  }
}

// Runs a few frames so that layout and anything just switched on take effect. The size is written
// before each tick, so the scene lays itself out for the same screen the boxes are measured on
// later.
void settle(Scene& scene, Vec2 size, int frames = 2) {
  for (int i = 0; i < frames; ++i) {
    scene.input().screenSize = size;
    scene.tick(1 / 60.0f);
  }
}

// One row of the table: a scene to start and the function that takes the fresh session on to the
// screen wanted.
struct Screen {
  const char* name;
  int scene;
  // Brings the scene to the screen, at the size.
  void (*reach)(content::GameSession&, Vec2);
};

void asStarted(content::GameSession& session, Vec2 size) { settle(session.scene(), size); }
// Switches the company tag off by hand instead of waiting for it to pass. The entity is used
// without a check, so renaming it in the scene breaks this step.
void onTheIntro(content::GameSession& session, Vec2 size) {
  session.scene().findByName("Company Tag")->setActive(false);
  settle(session.scene(), size);
}
// Opens the start canvas through the play manager directly, so no tap has to be simulated to get
// past the intro.
void onTheMainScreen(content::GameSession& session, Vec2 size) {
  Scene& scene = session.scene();
  scene.findByName("Company Tag")->setActive(false);
  scene.findFirst<game::PlayManager>()->OpenStartCanvas();
  settle(scene, size);
}
void inTheStore(content::GameSession& session, Vec2 size) {
  // The store is opened from the main screen, so that one is reached and settled first.
  onTheMainScreen(session, size);
  session.scene().findFirst<game::PlayManager>()->OpenStore();
  settle(session.scene(), size);
}
// 70 frames are about 1.2 seconds of game time, against the two that asStarted runs on the same
// stage; that wait is the whole difference between the two screens.
void atTheClassChoice(content::GameSession& session, Vec2 size) { settle(session.scene(), size, 70); }
void inPlay(content::GameSession& session, Vec2 size) {
  // Set before the class is chosen, so that frames run during the choice already have the right
  // size.
  session.scene().input().screenSize = size;
  testing_support::chooseClass(session);
  settle(session.scene(), size);
}

}  // namespace

TEST(ControlsHint, CoversNoControlOrReadoutOnAnyScreenItShowsOn) {
  app::testing::useDummyDrivers();
  // The canvas is there to provide a renderer for measuring text. Its 64x64 has nothing to do with
  // the screen sizes tested, which are passed along as plain numbers.
  app::OffscreenCanvas canvas(64, 64);
  app::TextPainter texts(canvas.renderer());
  const Screen screens[] = {
      {"the title as it starts", content::kMainMenuScene, asStarted},
      {"the intro", content::kMainMenuScene, onTheIntro},
      {"the main screen", content::kMainMenuScene, onTheMainScreen},
      {"the store", content::kMainMenuScene, inTheStore},
      {"the zombie stage as it starts", content::kZombieScene, asStarted},
      {"the zombie stage's class choice", content::kZombieScene, atTheClassChoice},
      {"the zombie stage in play", content::kZombieScene, inPlay},
      {"the defusal stage as it starts", content::kDefusalScene, asStarted},
      {"the defusal stage in play", content::kDefusalScene, inPlay},
  };
  for (const Screen& screen : screens)
    for (Vec2 size : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{720, 1280}}) {
      // A new session for each pairing of screen and size, so nothing opened or laid out for one
      // carries over into the next.
      content::GameSession session(testing_support::sessionOptions());
      session.start(screen.scene);
      screen.reach(session, size);
      Scene& scene = session.scene();
      app::ControlsHintPlace hint;
      // The extent is measured for each size, so the box tested is the one the reminder would fill
      // on that screen.
      UiBox box = hint.place(scene, size, app::controlsHintExtent(texts, size));
      std::string where = std::string(screen.name) + " at " + sizeName(size);
      EXPECT_TRUE(box.min.x >= 0 && box.min.y >= 0 && box.max.x <= size.x && box.max.y <= size.y) << where;

      std::vector<std::pair<std::string, UiBox>> shown;
      addShown<Button>(scene, size, shown);
      addShown<Joystick>(scene, size, shown);
      addShown<PointerEvents>(scene, size, shown);
      addShown<Text>(scene, size, shown);
      // With an empty list the overlap check below would pass without testing anything, so at
      // least two items must have been found.
      EXPECT_GE(shown.size(), 2u) << where << ": something to keep clear of";
      std::vector<std::string> covered;
      for (const auto& [name, b] : shown)
        if (overlap(box, b)) covered.push_back(name);
      // Comparing lists of names, and not just counting, makes a failure print which controls were
      // covered.
      EXPECT_EQ(covered, std::vector<std::string>{}) << where;
    }
}

// A hit's red rim lets touches through and covers nothing to read: the reminder stays where it stood.
TEST(ControlsHint, StaysPutWhenAHitReddensTheScreensRim) {
  app::testing::useDummyDrivers();
  app::OffscreenCanvas canvas(64, 64);
  app::TextPainter texts(canvas.renderer());
  for (Vec2 size : {Vec2{1280, 720}, Vec2{720, 1280}}) {
    content::GameSession session(testing_support::sessionOptions());
    session.start(content::kDefusalScene);
    inPlay(session, size);
    Scene& scene = session.scene();
    app::ControlsHintPlace hint;
    Vec2 extent = app::controlsHintExtent(texts, size);
    // The place before the hit, taken with the rim still off, is what the second answer is held
    // against.
    UiBox before = hint.place(scene, size, extent);
    EntityRef rim = scene.findByName("Damage Effect", true);
    ASSERT_TRUE(rim);
    // The rim is shown directly, with no hit dealt, so nothing else on the screen changes between
    // the two answers.
    rim->setActive(true);
    // Without these frames the second placement could be worked out before the rim had been laid
    // out, and the test would prove nothing.
    settle(scene, size);
    EXPECT_EQ(hint.place(scene, size, extent), before) << sizeName(size);
  }
}
