// The title's logo, its buttons and its top bar each keep their own place on the screen, from a wide short
// window to an upright phone.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/scene_list.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_rect.h"
#include "game/menu/title_layout.h"
#include "tests/content/world/session_fixture.h"

using namespace engine;

namespace {

using testing_support::sizeName;

using testing_support::overlap;

bool onScreen(const UiBox& box, Vec2 size) {
  constexpr float kSlack = 0.5f;
  return box.min.x >= -kSlack && box.min.y >= -kSlack && box.max.x <= size.x + kSlack &&
         box.max.y <= size.y + kSlack;
}

const Vec2 kSizes[] = {{1920, 1080}, {1280, 720}, {1280, 400},  {1024, 500}, {800, 600},
                       {800, 400},   {1920, 400}, {1000, 1000}, {720, 1280}, {360, 800}};
const char* const kMainParts[] = {"Logo",  "Wallet",   "Stage Label", "Play",
                                  "Store", "Settings", "Website",     "Quit"};
const char* const kIntroParts[] = {"Logo", "Tagline", "Prompt", "Version"};

using Boxes = std::vector<std::pair<std::string, UiBox>>;

struct TitleScreen {
  content::GameSession session{testing_support::sessionOptions()};

  /// The main screen, or the intro before the first tap.
  explicit TitleScreen(Vec2 size, bool intro = false, bool fitted = true) {
    session.start(content::kMainMenuScene);
    // Built hidden under the intro: found by name.
    if (!fitted)
      for (const char* canvas : {"Intro Canvas", "Play Canvas"})
        scene().findByName(canvas, true)->get<game::TitleLayout>()->setEnabled(false);
    scene().findByName("Company Tag")->setActive(false);
    if (!intro) {
      scene().findByName("Intro Canvas")->setActive(false);
      scene().findByName("Play Canvas", true)->setActive(true);
    }
    settle(size);
  }
  Scene& scene() { return session.scene(); }
  void settle(Vec2 size) {
    for (int i = 0; i < 2; ++i) {
      scene().input().screenSize = size;
      scene().tick(1 / 60.0f);
    }
  }
  Boxes boxes(Vec2 size, std::span<const char* const> parts) {
    Boxes out;
    for (const char* name : parts)
      if (EntityRef e = scene().findByName(name)) out.emplace_back(name, uiBoxOnScreen(*e.get(), size));
    return out;
  }
};

// Pairs that overlap, and the first `mustStayOn` boxes that leave the screen.
std::vector<std::string> faults(const Boxes& boxes, Vec2 size, size_t mustStayOn) {
  std::vector<std::string> out;
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (i < mustStayOn && !onScreen(boxes[i].second, size))
      out.push_back(boxes[i].first + " leaves the screen");
    for (size_t j = i + 1; j < boxes.size(); ++j)
      if (overlap(boxes[i].second, boxes[j].second)) out.push_back(boxes[i].first + " / " + boxes[j].first);
  }
  return out;
}

}  // namespace

TEST(TitleLayout, TheLogoTheButtonsAndTheTopBarNeitherOverlapNorLeaveTheScreen) {
  for (Vec2 size : kSizes) {
    TitleScreen menu(size);
    Boxes boxes = menu.boxes(size, kMainParts);
    ASSERT_EQ(boxes.size(), std::size(kMainParts)) << sizeName(size);
    EXPECT_EQ(faults(boxes, size, boxes.size()), std::vector<std::string>{}) << sizeName(size);
  }
}

// Before the first tap: the logo, the tagline under it, the prompt and the version line; the logo stays on.
TEST(TitleLayout, TheIntrosLogoStaysOverItsTaglineAndClearOfThePrompt) {
  for (Vec2 size : kSizes) {
    TitleScreen intro(size, true);
    Boxes boxes = intro.boxes(size, kIntroParts);
    ASSERT_EQ(boxes.size(), std::size(kIntroParts)) << sizeName(size);
    EXPECT_EQ(faults(boxes, size, 1), std::vector<std::string>{}) << sizeName(size);
  }
}

// Where the authored places already fit, the main screen stands exactly as it was drawn, and a window made
// short and grown back gets it back.
TEST(TitleLayout, WhereTheDrawnPlacesFitTheyStandUnmoved) {
  for (Vec2 size : {Vec2{1920, 1080}, Vec2{1280, 720}, Vec2{720, 1280}, Vec2{1080, 1920}}) {
    TitleScreen drawn(size, false, false);
    TitleScreen fitted(size);
    fitted.settle({1280, 400});
    fitted.settle(size);
    Boxes want = drawn.boxes(size, kMainParts), got = fitted.boxes(size, kMainParts);
    ASSERT_EQ(want.size(), got.size());
    for (size_t i = 0; i < want.size(); ++i)
      EXPECT_EQ(got[i].second, want[i].second) << want[i].first << " at " << sizeName(size);
  }
}
