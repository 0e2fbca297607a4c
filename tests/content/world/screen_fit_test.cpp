// Every button of every screen stays on the screen, landscape or portrait, wide or narrow.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/scenes/scene_list.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/runtime/house_ads.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/menu/play_manager.h"
#include "tests/content/world/session_fixture.h"

using namespace engine;

namespace {

constexpr Vec2 kScreens[] = {{1280, 720}, {1920, 1080}, {2520, 1080}, {1024, 768},
                             {420, 720},  {360, 800},   {720, 1280},  {1280, 400}};

using testing_support::sizeName;

// Buttons shown now whose box leaves the screen, by name.
std::vector<std::string> buttonsOffScreen(Scene& scene, Vec2 size) {
  std::vector<std::string> off;
  for (Button* b : scene.findAll<Button>()) {
    if (!b->isActiveAndEnabled()) continue;
    UiBox box = uiBoxOnScreen(b->entity(), size);
    constexpr float kSlack = 0.5f;
    if (box.min.x < -kSlack || box.min.y < -kSlack || box.max.x > size.x + kSlack ||
        box.max.y > size.y + kSlack)
      off.push_back(b->entity().name());
  }
  return off;
}

void settle(Scene& scene, Vec2 size, int frames = 2) {
  for (int i = 0; i < frames; ++i) {
    scene.input().screenSize = size;
    scene.tick(1 / 60.0f);
  }
}

void show(Scene& scene, const char* canvas, bool on) {
  EntityRef e = scene.findByName(canvas, true);
  ASSERT_TRUE(e) << canvas;
  e->setActive(on);
}

// The main menu on a screen of that size, past the company's tag and the intro.
struct MainMenuAt {
  content::GameSession session{testing_support::sessionOptions()};

  explicit MainMenuAt(Vec2 size) {
    session.start(content::kMainMenuScene);
    settle(scene(), size);
    show(scene(), "Company Tag", false);
    show(scene(), "Intro Canvas", false);
  }
  Scene& scene() { return session.scene(); }
};

}  // namespace

TEST(ScreenFit, EveryButtonOfEveryMenuScreenIsOnScreen) {
  for (Vec2 size : kScreens) {
    MainMenuAt menu(size);
    Scene& scene = menu.scene();
    show(scene, "Play Canvas", true);
    settle(scene, size);
    EXPECT_EQ(buttonsOffScreen(scene, size), std::vector<std::string>{}) << sizeName(size) << ", main screen";
    for (const char* screen : {"Game Mode Canvas", "Settings Menu"}) {
      show(scene, screen, true);
      settle(scene, size, 1);
      EXPECT_EQ(buttonsOffScreen(scene, size), std::vector<std::string>{})
          << sizeName(size) << ", " << screen;
      show(scene, screen, false);
    }
    // Opened as its button does: by name, "Store" is that button.
    auto* play = scene.findFirst<game::PlayManager>();
    play->OpenStore();
    settle(scene, size, 1);
    EXPECT_TRUE(scene.findByName("Store Body")) << sizeName(size) << ": the store is open";
    EXPECT_EQ(buttonsOffScreen(scene, size), std::vector<std::string>{}) << sizeName(size) << ", the store";
    play->ExitStore();
  }
}

TEST(ScreenFit, EveryButtonOfEveryStageScreenIsOnScreen) {
  for (int sceneIndex : {content::kZombieScene, content::kDefusalScene})
    for (Vec2 size : kScreens) {
      content::GameSession session(testing_support::sessionOptions());
      session.start(sceneIndex);
      Scene& scene = session.scene();
      settle(scene, size);
      std::string where = std::to_string(sceneIndex) + " at " + sizeName(size);
      EXPECT_EQ(buttonsOffScreen(scene, size), std::vector<std::string>{}) << where << ", in play";
      for (const char* screen : {"Pause Menu", "Settings Menu", "Stage Clear", "End Screen"}) {
        show(scene, screen, true);
        settle(scene, size, 1);
        EXPECT_EQ(buttonsOffScreen(scene, size), std::vector<std::string>{}) << where << ", " << screen;
        show(scene, screen, false);
      }
      scene.system<Adverts>().service().initialize("id", false);
      scene.system<Adverts>().service().show("video");
      settle(scene, size, 1);
      EXPECT_EQ(buttonsOffScreen(scene, size), std::vector<std::string>{}) << where << ", the advert";
    }
}

namespace {

using testing_support::overlap;

// The first element of that name shown under `root`, depth first.
const Entity* shownUnder(const Entity& root, const std::string& name) {
  for (const EntityRef& child : root.transform().children()) {
    if (!child->activeInHierarchy()) continue;
    if (child->name() == name) return child.get();
    if (const Entity* found = shownUnder(*child.get(), name)) return found;
  }
  return nullptr;
}

// Pairs of the named elements (each the first shown under `under`) whose boxes overlap on screen.
std::vector<std::string> overlapping(Scene& scene, Vec2 size, const char* under,
                                     const std::vector<const char*>& names) {
  EntityRef root = scene.findByName(under);
  std::vector<std::pair<std::string, UiBox>> boxes;
  for (const char* name : names)
    if (const Entity* e = root ? shownUnder(*root.get(), name) : nullptr)
      boxes.emplace_back(name, uiBoxOnScreen(*e, size));
  EXPECT_EQ(boxes.size(), names.size()) << under << " at " << sizeName(size);
  std::vector<std::string> out;
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j)
      if (overlap(boxes[i].second, boxes[j].second)) out.push_back(boxes[i].first + " / " + boxes[j].first);
  return out;
}

}  // namespace

// The lines at the top of the zombie stage, the coin counter, its icon and the market's purse beside them,
// and the mode chooser's title and BACK each keep to their own place, sideways or upright: upright the
// stage's name moves under the health bar, and the panel narrows. The loading screen's tip keeps within the
// screen's width.
TEST(ScreenFit, TheHeadingsStayClearOfOneAnotherOnEveryScreen) {
  for (Vec2 size : kScreens) {
    content::GameSession stage(testing_support::sessionOptions());
    stage.start(content::kZombieScene);
    stage.scene().input().screenSize = size;
    testing_support::chooseClass(stage);
    settle(stage.scene(), size);
    EXPECT_EQ(overlapping(stage.scene(), size, "Play Canvas", {"Stage", "Wave", "CoolDown"}),
              std::vector<std::string>{})
        << "zombie stage at " << sizeName(size);
    // The count's box ends before the market's purse: a thousand coins shrink inside it, not into the purse.
    EXPECT_EQ(
        overlapping(stage.scene(), size, "Play Canvas", {"Coin Icon", "Coins", "BM Coin Icon", "BM Coins"}),
        std::vector<std::string>{})
        << "the coin counter at " << sizeName(size);

    content::GameSession menu(testing_support::sessionOptions());
    menu.start(content::kMainMenuScene);
    show(menu.scene(), "Game Mode Canvas", true);
    settle(menu.scene(), size);
    EXPECT_EQ(overlapping(menu.scene(), size, "Game Mode Canvas", {"Title", "Back"}),
              std::vector<std::string>{})
        << "mode chooser at " << sizeName(size);
    // The loading screen's tip is a long line: its box stays on the screen, so it shrinks or wraps to fit.
    show(menu.scene(), "Loading Canvas", true);
    settle(menu.scene(), size, 1);
    const Entity* tip = menu.scene().findByName("Tip").get();
    ASSERT_TRUE(tip);
    const UiBox tipBox = uiBoxOnScreen(*tip, size);
    EXPECT_TRUE(tipBox.min.x >= -0.5f && tipBox.max.x <= size.x + 0.5f) << "the tip at " << sizeName(size);
  }
}

namespace {

bool inside(const UiBox& inner, const UiBox& outer) {
  constexpr float kSlack = 0.5f;
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// The names of the shown buttons under `e` whose box leaves `box`.
void buttonsOutside(const Entity& e, const UiBox& box, Vec2 size, std::vector<std::string>& out) {
  for (const EntityRef& child : e.transform().children()) {
    if (!child->activeInHierarchy()) continue;
    if (child->get<Button>() && !inside(uiBoxOnScreen(*child.get(), size), box)) out.push_back(child->name());
    buttonsOutside(*child.get(), box, size, out);
  }
}

}  // namespace

// The store's two halves, the armoury and the open item, each keep to the screen and to their own part of
// it, sideways beside each other or upright one above the other, and every button of the open item lies
// inside its half.
TEST(ScreenFit, TheStoresHalvesShareTheScreenAndHoldTheirButtons) {
  for (Vec2 size : kScreens) {
    MainMenuAt menu(size);
    Scene& scene = menu.scene();
    // Not by name: the main screen's button is called "Store" too.
    scene.findFirst<game::PlayManager>()->OpenStore();
    settle(scene, size);
    const std::string where = sizeName(size);
    const Entity* armoury = scene.findByName("Armoury").get();
    const Entity* details = scene.findByName("Details").get();
    ASSERT_TRUE(armoury && details) << where;
    const UiBox screen{{0, 0}, size}, left = uiBoxOnScreen(*armoury, size),
                                      right = uiBoxOnScreen(*details, size);
    EXPECT_TRUE(inside(left, screen)) << where << ": the armoury";
    EXPECT_TRUE(inside(right, screen)) << where << ": the open item";
    EXPECT_FALSE(overlap(left, right)) << where;
    std::vector<std::string> outside;
    buttonsOutside(*details, right, size, outside);
    EXPECT_EQ(outside, std::vector<std::string>{}) << where;
  }
}
