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
#include "tests/content/world/session_fixture.h"

using namespace engine;

namespace {

constexpr Vec2 kScreens[] = {{1280, 720}, {1920, 1080}, {420, 720}, {360, 800}, {720, 1280}, {1280, 400}};

std::string sizeName(Vec2 size) {
  return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
}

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

}  // namespace

TEST(ScreenFit, EveryButtonOfEveryMenuScreenIsOnScreen) {
  for (Vec2 size : kScreens) {
    content::GameSession session(testing_support::sessionOptions());
    session.start(content::kMainMenuScene);
    Scene& scene = session.scene();
    settle(scene, size);
    show(scene, "Company Tag", false);
    show(scene, "Intro Canvas", false);
    show(scene, "Play Canvas", true);
    settle(scene, size);
    EXPECT_EQ(buttonsOffScreen(scene, size), std::vector<std::string>{}) << sizeName(size) << ", main screen";
    for (const char* screen : {"Game Mode Canvas", "Settings Menu", "Store"}) {
      show(scene, screen, true);
      settle(scene, size, 1);
      EXPECT_EQ(buttonsOffScreen(scene, size), std::vector<std::string>{})
          << sizeName(size) << ", " << screen;
      show(scene, screen, false);
    }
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

bool overlap(const UiBox& a, const UiBox& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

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

// The lines at the top of the zombie stage and the mode chooser's title and BACK each keep to their own
// place, sideways or upright: upright the stage's name moves under the health bar, and the panel narrows.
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

    content::GameSession menu(testing_support::sessionOptions());
    menu.start(content::kMainMenuScene);
    show(menu.scene(), "Game Mode Canvas", true);
    settle(menu.scene(), size);
    EXPECT_EQ(overlapping(menu.scene(), size, "Game Mode Canvas", {"Title", "Back"}),
              std::vector<std::string>{})
        << "mode chooser at " << sizeName(size);
  }
}
