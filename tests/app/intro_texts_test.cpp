// The intro's words fit the window as written: each box lies on the screen and holds its line at the size
// it is drawn, so none has to be shrunk or cut to fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/offscreen_canvas.h"
#include "app/text_painter.h"
#include "content/scenes/scene_list.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_rect.h"
#include "sdl_test_env.h"
#include "tests/content/world/session_fixture.h"

using namespace engine;

namespace {

using testing_support::sizeName;

}  // namespace

TEST(IntroTexts, EveryLineFitsItsBoxAndTheBoxFitsTheScreen) {
  app::testing::useDummyDrivers();
  // Only lends its renderer to the painter: text is measured here, not drawn, so 64x64 has no
  // bearing on the window sizes below.
  app::OffscreenCanvas canvas(64, 64);
  app::TextPainter painter(canvas.renderer());
  const Vec2 sizes[] = {{1920, 1080}, {1280, 720}, {1280, 400}, {1920, 600},
                        {2520, 1080}, {720, 1280}, {360, 800}};
  for (Vec2 size : sizes) {
    // A new session for each size, so no layout carries over from the previous window.
    content::GameSession session(testing_support::sessionOptions());
    session.start(content::kMainMenuScene);
    Scene& scene = session.scene();
    scene.findByName("Company Tag")->setActive(false);
    for (int i = 0; i < 2; ++i) {
      scene.input().screenSize = size;
      scene.tick(1 / 60.0f);
    }
    std::vector<std::string> checked, faults;
    for (Text* text : scene.findAll<Text>()) {
      const UiCanvas* on = canvasOf(text->entity());
      // The canvas pointer is tested before its name is read, as a text may lie on no canvas.
      if (!text->isActiveAndEnabled() || !on || on->entity().name() != "Intro Canvas") continue;
      const std::string& name = text->entity().name();
      checked.push_back(name);
      UiBox box = uiBoxOnScreen(text->entity(), size);
      // Half a pixel of slack for rounding: in a 1280 wide window a right edge at 1280.4 passes
      // and one at 1280.6 is a fault.
      if (box.min.x < -0.5f || box.min.y < -0.5f || box.max.x > size.x + 0.5f || box.max.y > size.y + 0.5f)
        faults.push_back(name + " leaves the screen");
      // Measured at the font size this window gives, so the width is in the same screen pixels as
      // the box. Height is not compared.
      Vec2 drawn = painter.measure(text->text, text->fontSizeOnScreen(size), text->bold);
      if (drawn.x > box.width() + 0.5f) faults.push_back(name + " is wider than its box");
    }
    // Guards the check below: if the filter matched no text, the fault list would be empty and
    // pass. The order of the names counts too.
    EXPECT_EQ(checked, (std::vector<std::string>{"Tagline", "Prompt", "Version"})) << sizeName(size);
    EXPECT_EQ(faults, std::vector<std::string>{}) << sizeName(size);
  }
}
