// A play-screen text under the open market: hidden while the panel lies over it, shown again as its owner
// last left it, and moved to its shopping place where it has one.
#include <gtest/gtest.h>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/blackmarket/clear_of_market.h"

namespace {

using engine::Vec2;

constexpr Vec2 kScreen{1920, 1080};
constexpr float kFrame = 1 / 60.0f;

struct Screen {
  engine::Scene scene;
  engine::Entity* canvas = nullptr;
  engine::Entity* panel = nullptr;

  Screen() {
    scene.input().screenSize = kScreen;
    canvas = &scene.create("canvas");
    canvas->add<engine::UiCanvas>();
    // The market's panel down the right half.
    panel = &box("panel", {1440, 540}, {960, 1080});
    scene.commit(*canvas);
    panel->setActive(false);
  }
  engine::Entity& box(const char* name, Vec2 centre, Vec2 size) {
    engine::Entity& e = scene.create(name, {}, 0, canvas->ref());
    auto& rect = e.add<engine::UiRect>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return e;
  }
  // A text made after the panel, as the play screen's are, with its colour.
  game::ClearOfMarket& text(const char* name, Vec2 centre, Vec2 size = {300, 60}) {
    engine::Entity& e = box(name, centre, size);
    e.add<engine::Text>().color = engine::Color::hex(0xf2b233, 0.8f);
    auto& clear = e.add<game::ClearOfMarket>();
    clear.panel = panel->ref();
    scene.commit(e);
    return clear;
  }
  void frame() { scene.tick(kFrame); }
};

float alphaOf(const game::ClearOfMarket& c) { return c.entity().get<engine::Text>()->color.a; }

TEST(ClearOfMarket, HidesOnlyWhatTheOpenPanelLiesOverAndGivesItBackAsItsOwnerLeftIt) {
  struct Case {
    const char* name;
    Vec2 centre;
    bool covered;
  };
  const Case cases[] = {
      {"clear at the left", {400, 900}, false},
      {"half under the panel's edge", {1440 - 480, 900}, true},
      {"wholly under it", {1600, 500}, true},
      {"touching its edge only", {1440 - 480 - 150, 500}, false},
  };
  for (const Case& c : cases) {
    Screen s;
    game::ClearOfMarket& text = s.text(c.name, c.centre);
    s.frame();
    EXPECT_FLOAT_EQ(alphaOf(text), 0.8f) << c.name << ": the market is closed";

    s.panel->setActive(true);
    s.frame();
    EXPECT_EQ(text.hidden(), c.covered) << c.name;
    EXPECT_FLOAT_EQ(alphaOf(text), c.covered ? 0 : 0.8f) << c.name;
    // Its owner gives it another colour meanwhile (a countdown turning red, say).
    text.entity().get<engine::Text>()->color = engine::Color::hex(0xff4040, 0.6f);
    s.frame();
    EXPECT_FLOAT_EQ(alphaOf(text), c.covered ? 0 : 0.6f) << c.name;

    s.panel->setActive(false);
    s.frame();
    EXPECT_FALSE(text.hidden()) << c.name;
    EXPECT_FLOAT_EQ(alphaOf(text), 0.6f) << c.name;
  }
}

TEST(ClearOfMarket, TakesItsShoppingPlaceWhileTheMarketIsOpenAndItsOwnOnceItCloses) {
  for (bool portraitPlace : {false, true}) {
    Screen s;
    // Half under the panel where it stands.
    game::ClearOfMarket& text = s.text("countdown", {1440 - 480, 900});
    const engine::AspectLayout::Placement clear{{0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 700}, {300, 60}};
    // Sideways only the landscape place counts; one for upright screens leaves it to be hidden.
    (portraitPlace ? text.portrait : text.landscape) = clear;
    s.frame();
    auto* rect = text.entity().get<engine::UiRect>();
    s.panel->setActive(true);
    s.frame();
    EXPECT_EQ(rect->anchoredPosition, portraitPlace ? (Vec2{1440 - 480, 900}) : (Vec2{400, 700}));
    EXPECT_EQ(text.hidden(), portraitPlace);
    s.panel->setActive(false);
    s.frame();
    EXPECT_EQ(rect->anchoredPosition, (Vec2{1440 - 480, 900}));
    EXPECT_FALSE(text.hidden());
    EXPECT_FLOAT_EQ(alphaOf(text), 0.8f);
  }
}

}  // namespace
