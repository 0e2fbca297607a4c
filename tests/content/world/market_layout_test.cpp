// The market's screen, its placement panel and its notices against everything else on a phone's screen,
// held sideways and upright, by a right-handed and a left-handed player: the soldier stays in sight, the
// thumbs keep their sticks, and no button hides another.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/art/sprites.h"
#include "content/catalog/catalog.h"
#include "content/scenes/market_screen.h"
#include "content/scenes/scene_list.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/persist/preferences.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/blackmarket/b_market_item.h"
#include "game/blackmarket/black_market_item_slot.h"
#include "game/blackmarket/black_market_manager.h"
#include "game/blackmarket/clear_of_market.h"
#include "game/items/item_records.h"
#include "game/menu/touch_layout.h"
#include "game/player/player_movement.h"
#include "game/services/preference_access.h"
#include "game/stage/game_manage.h"
#include "tests/content/world/session_fixture.h"

using engine::Scene;
using engine::UiBox;
using engine::Vec2;

namespace {

// A 19.5:9 phone held sideways gives the canvas less height than a 16:9 screen, a 21:9 one less still; a
// 4:3 tablet gives it less width.
constexpr Vec2 kLandscapes[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {2520, 1080}, {1024, 768}};
constexpr Vec2 kPortraits[] = {{720, 1280}, {1080, 2340}, {1080, 1920}};

using testing_support::sizeName;

std::string caseName(Vec2 size, bool leftHanded) {
  return sizeName(size) + (leftHanded ? " left-handed" : " right-handed");
}

// Boxes that share more than a seam.
bool overlap(const UiBox& a, const UiBox& b) {
  constexpr float kSeam = 0.5f;
  return a.min.x < b.max.x - kSeam && b.min.x < a.max.x - kSeam && a.min.y < b.max.y - kSeam &&
         b.min.y < a.max.y - kSeam;
}

bool inside(const UiBox& inner, Vec2 screen) {
  constexpr float kSeam = 0.5f;
  return inner.min.x >= -kSeam && inner.min.y >= -kSeam && inner.max.x <= screen.x + kSeam &&
         inner.max.y <= screen.y + kSeam;
}

void settle(Scene& scene, Vec2 size, int frames = 2) {
  for (int i = 0; i < frames; ++i) {
    scene.input().screenSize = size;
    scene.tick(1 / 60.0f);
  }
}

UiBox screenBox(Scene& scene, const char* name) {
  engine::Entity* e = scene.findByName(name, true).get();
  EXPECT_TRUE(e) << name;
  return e ? uiBoxOnScreen(*e, scene.input().screenSize) : UiBox{};
}

// The soldier as the screen shows him: a unit and a bit across, round his position.
UiBox soldierOnScreen(Scene& scene) {
  Vec2 size = scene.input().screenSize;
  const engine::Camera* camera = engine::Camera::main(scene);
  Vec2 at = scene.findFirst<game::PlayerMovement>()->transform().position();
  Vec2 a = camera->worldToScreen(at - Vec2{0.6f, 0.6f}, size);
  Vec2 b = camera->worldToScreen(at + Vec2{0.6f, 0.6f}, size);
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

void click(Scene& scene, const char* name) {
  engine::Entity* e = scene.findByName(name, true).get();
  ASSERT_TRUE(e) << name;
  ASSERT_TRUE(e->get<engine::Button>()->click()) << name;
}

// A zombie stage in play with the phone taken, two turrets in stock, the market open, the first slot's
// turret waiting to be placed and an empty order refused: every part of the market is on the screen.
struct OpenMarket {
  content::GameSession session{testing_support::sessionOptions(2)};
  Scene* scene = nullptr;
  game::BlackMarketManager* market = nullptr;

  explicit OpenMarket(Vec2 size, bool leftHanded = false) {
    session.preferences().setInt("LeftHanded", leftHanded ? 1 : 0);
    session.start(content::kZombieScene);
    testing_support::chooseClass(session);
    scene = &session.scene();
    settle(*scene, size);
    market = scene->findFirst<game::BlackMarketManager>();
    market->sethavephone(true);
    for (game::BlackMarketItem* record : session.catalog().blackMarketItems())
      if (record->ItemPrefab == "PlayerTurret") market->marketInventory.AddItem(record, 2);
    click(*scene, content::kMarketButton);
    settle(*scene, size);
    market->itemSlots[0]->b->click();
    settle(*scene, size);
    // ORDER with nothing chosen (the button takes no press then; a key still reaches the market).
    market->Order();
    settle(*scene, size);
  }

  UiBox soldier() const { return soldierOnScreen(*scene); }

  // Where a thumb takes a stick: the whole zone of the one that appears under the thumb, the ring of the one
  // that stands still.
  UiBox stick(engine::StickAxis axis) const {
    Vec2 size = scene->input().screenSize;
    for (engine::Joystick* j : scene->findAll<engine::Joystick>())
      if (j->axisSource == axis)
        return j->mode == engine::JoystickMode::Dynamic ? uiBoxOnScreen(j->entity(), size)
                                                        : uiBoxOnScreen(j->base->entity(), size);
    ADD_FAILURE() << "no stick";
    return {};
  }

  std::vector<engine::Button*> shownButtons() const {
    std::vector<engine::Button*> shown;
    for (engine::Button* b : scene->findAll<engine::Button>())
      if (b->isActiveAndEnabled()) shown.push_back(b);
    return shown;
  }

  bool onMarketCanvas(const engine::Entity& e) const {
    const engine::UiCanvas* canvas = engine::canvasOf(e);
    return canvas && canvas->entity().name() == "Black Market";
  }
};

// Every button shown takes a touch at its centre, but `covered`.
void expectButtonsReachable(OpenMarket& m, Vec2 size, const std::string& covered, const std::string& where) {
  engine::UiSystem& ui = m.scene->system<engine::UiSystem>();
  for (engine::Button* b : m.shownButtons()) {
    if (b->entity().name() == covered) continue;
    UiBox box = uiBoxOnScreen(b->entity(), size);
    engine::EntityRef hit = ui.hitTest(box.centre());
    bool reached = false;
    for (engine::Entity* e = hit.get(); e; e = e->transform().parent().get())
      if (e == &b->entity()) reached = true;
    EXPECT_TRUE(reached) << where << ": " << b->entity().name() << " is covered by "
                         << (hit ? hit->name() : std::string("nothing"));
  }
}

// What the open market leaves clear on every screen, in either hand: both sticks (where a thumb takes them),
// the soldier, the refusal notice, and PLACE/CANCEL clear of all of it; sideways also the weapon panel and
// the MARKET button. Upright the sheet spans the top of the screen over those two (there is no room for it
// between them and the soldier), and a right-handed player's drawer keeps its place down the right side
// over the aim stick, which placing does not need; a left-handed player's short drawer clears both sticks.
void expectClearOfPlay(OpenMarket& m, Vec2 size, bool leftHanded) {
  const std::string where = caseName(size, leftHanded);
  const bool sideways = size.x > size.y;
  ASSERT_TRUE(m.market->SpawnPanel->activeInHierarchy()) << where << ": a turret is being placed";
  ASSERT_EQ(m.market->notice(), "Choose something to order") << where;
  const UiBox drawer = screenBox(*m.scene, content::kMarketDrawer);
  const UiBox panel = screenBox(*m.scene, content::kPlacementPanel);
  const UiBox move = m.stick(engine::StickAxis::Move);
  const UiBox aim = m.stick(engine::StickAxis::Aim);
  const UiBox notice = screenBox(*m.scene, "Notice");
  const UiBox soldier = m.soldier();
  EXPECT_TRUE(inside(drawer, size) && inside(panel, size) && inside(notice, size)) << where;
  EXPECT_FALSE(overlap(drawer, move)) << where;
  if (leftHanded || !sideways) {
    EXPECT_FALSE(overlap(drawer, aim)) << where;
  }
  EXPECT_FALSE(overlap(drawer, soldier)) << where;
  EXPECT_FALSE(overlap(drawer, notice)) << where;
  EXPECT_FALSE(overlap(drawer, panel)) << where;
  if (sideways) {
    for (const char* read : {"Weapon", content::kMarketButton})
      EXPECT_FALSE(overlap(drawer, screenBox(*m.scene, read))) << where << ": " << read;
  }
  for (const UiBox& other : {move, aim, soldier, notice}) EXPECT_FALSE(overlap(panel, other)) << where;
  // The movement stick's side is the player's, and PLACE/CANCEL stand on that side of the screen.
  EXPECT_EQ(move.centre().x > size.x / 2, leftHanded) << where;
  EXPECT_EQ(panel.centre().x > size.x / 2, leftHanded) << where;
}

TEST(MarketLayout, TheOpenMarketLeavesTheSoldierAndTheMovementStickInSightSideways) {
  for (bool leftHanded : {false, true})
    for (Vec2 size : kLandscapes) {
      OpenMarket m(size, leftHanded);
      expectClearOfPlay(m, size, leftHanded);
      UiBox drawer = screenBox(*m.scene, content::kMarketDrawer);
      EXPECT_GT(drawer.min.x, size.x / 2) << caseName(size, leftHanded) << ": the drawer stays on the right";
      // Left-handed it is the short drawer above the movement stick, in the top-right corner.
      if (leftHanded) {
        const std::string where = caseName(size, leftHanded);
        EXPECT_LT(drawer.max.y, size.y / 2) << where;
        // With the sticks and the action buttons on the other side, every button of the play screen but
        // the pause button (under the drawer's close button, which takes its place) still takes a touch,
        // and no action button stands on the weapon panel, the market button or the notices.
        expectButtonsReachable(m, size, "Pause Button", where);
        for (const char* action : {"Dash Button", "Switch Button", "Grenade Button", "Ability Button"})
          for (const char* other : {"Weapon", content::kMarketButton, "Notice"})
            EXPECT_FALSE(overlap(screenBox(*m.scene, action), screenBox(*m.scene, other)))
                << where << ": " << action << " and " << other;
      }
    }
}

TEST(MarketLayout, UprightTheMarketIsASheetClearOfTheSoldierBothSticksAndTheActionButtons) {
  for (bool leftHanded : {false, true})
    for (Vec2 size : kPortraits) {
      OpenMarket m(size, leftHanded);
      expectClearOfPlay(m, size, leftHanded);
      UiBox sheet = screenBox(*m.scene, content::kMarketDrawer);
      std::string where = caseName(size, leftHanded);
      EXPECT_GT(sheet.width(), size.x * 0.9f) << where << ": across the screen";
      EXPECT_LT(sheet.max.y, m.soldier().min.y) << where << ": above the soldier";
      // Nothing of the market lies over a button of the play screen (the action buttons on either side,
      // the pause button). The market button itself, which the open sheet stands over, has nothing to do
      // until it closes.
      expectButtonsReachable(m, size, content::kMarketButton, where);
    }
}

TEST(MarketLayout, NoButtonOrWordOfTheMarketHidesAnotherEitherWay) {
  for (bool leftHanded : {false, true})
    for (Vec2 size : {kLandscapes[0], kLandscapes[1], kLandscapes[2], kLandscapes[3], kLandscapes[4],
                      kPortraits[0], kPortraits[1]}) {
      OpenMarket m(size, leftHanded);
      const std::string where = caseName(size, leftHanded);
      const UiBox drawer = screenBox(*m.scene, content::kMarketDrawer);
      std::vector<engine::Button*> market;
      for (engine::Button* b : m.shownButtons())
        if (m.onMarketCanvas(b->entity())) market.push_back(b);
      // Six entries, the close and order buttons, five slots, PLACE and CANCEL.
      ASSERT_EQ(market.size(), 15u) << where;
      for (size_t i = 0; i < market.size(); ++i) {
        UiBox a = uiBoxOnScreen(market[i]->entity(), size);
        EXPECT_TRUE(inside(a, size)) << where << ": " << market[i]->entity().name();
        // Every part of the drawer stands within it (the short drawer leaves nothing hanging out).
        if (market[i]->entity().name() != content::kPlaceButton &&
            market[i]->entity().name() != content::kCancelButton) {
          EXPECT_TRUE(a.min.x >= drawer.min.x - 0.5f && a.max.x <= drawer.max.x + 0.5f &&
                      a.min.y >= drawer.min.y - 0.5f && a.max.y <= drawer.max.y + 0.5f)
              << where << ": " << market[i]->entity().name() << " out of the drawer";
        }
        for (size_t j = i + 1; j < market.size(); ++j)
          EXPECT_FALSE(overlap(a, uiBoxOnScreen(market[j]->entity(), size)))
              << where << ": " << market[i]->entity().name() << " and " << market[j]->entity().name();
      }
      // Nor does a word of it stand on another, or on a button it is not part of: the drawer's parts fit
      // it on the shortest screen too.
      std::vector<const engine::Entity*> words;
      for (const engine::Text* t : m.scene->findAll<engine::Text>())
        if (t->isActiveAndEnabled() && !t->text.empty() && m.onMarketCanvas(t->entity()))
          words.push_back(&t->entity());
      ASSERT_GE(words.size(), 20u) << where;
      auto within = [](const engine::Entity* part, const engine::Entity* whole) {
        for (const engine::Entity* e = part; e; e = e->transform().parent().get())
          if (e == whole) return true;
        return false;
      };
      for (size_t i = 0; i < words.size(); ++i) {
        const UiBox a = uiBoxOnScreen(*words[i], size);
        for (size_t j = i + 1; j < words.size(); ++j)
          EXPECT_FALSE(overlap(a, uiBoxOnScreen(*words[j], size)))
              << where << ": " << words[i]->name() << " and " << words[j]->name();
        for (const engine::Button* b : market)
          if (!within(words[i], &b->entity())) {
            EXPECT_FALSE(overlap(a, uiBoxOnScreen(b->entity(), size)))
                << where << ": " << words[i]->name() << " on " << b->entity().name();
          }
        // Where an offer is narrow (upright, and the left-handed drawer sideways) the count ordered stands
        // clear of the item's picture. The wide sideways offer keeps its picture large under the count's
        // corner, where the picture's own margin leaves room; a stock slot's count is a badge on its item.
        const bool narrow = size.y > size.x || leftHanded;
        if (const engine::Entity* offer = words[i]->transform().parent().get(); narrow && offer)
          for (const engine::EntityRef& part : offer->transform().children())
            if (part && part->name() == "Icon" && words[i]->name() == "Count" &&
                offer->name().starts_with("Entry ")) {
              EXPECT_FALSE(overlap(a, uiBoxOnScreen(*part.get(), size)))
                  << where << ": the count on the picture of " << offer->name();
            }
      }
    }
}

TEST(MarketLayout, TurningThePhoneRearrangesTheOpenMarketAtOnce) {
  for (bool leftHanded : {false, true}) {
    const std::string where = leftHanded ? "left-handed" : "right-handed";
    OpenMarket m(kLandscapes[0], leftHanded);
    const UiBox sideways = screenBox(*m.scene, content::kMarketDrawer);
    const UiBox placeSideways = screenBox(*m.scene, content::kPlaceButton);
    EXPECT_GT(sideways.min.x, kLandscapes[0].x / 2) << where;

    // One frame after the turn, before anything else happens.
    settle(*m.scene, kPortraits[0], 1);
    const UiBox upright = screenBox(*m.scene, content::kMarketDrawer);
    EXPECT_GT(upright.width(), kPortraits[0].x * 0.9f) << where;
    EXPECT_LT(upright.max.y, m.soldier().min.y) << where;
    EXPECT_FALSE(overlap(screenBox(*m.scene, content::kPlacementPanel), m.stick(engine::StickAxis::Move)))
        << where;
    // The market stays open, the placement goes on, and its buttons still work where they now stand.
    EXPECT_TRUE(m.market->BlackMarketCanvas->activeInHierarchy()) << where;
    engine::UiSystem& ui = m.scene->system<engine::UiSystem>();
    const engine::Entity* place = m.scene->findByName(content::kPlaceButton, true).get();
    engine::EntityRef hit = ui.hitTest(screenBox(*m.scene, content::kPlaceButton).centre());
    EXPECT_TRUE(hit && (hit.get() == place || hit->transform().parent().get() == place)) << where;

    settle(*m.scene, kLandscapes[0], 1);
    EXPECT_EQ(screenBox(*m.scene, content::kMarketDrawer), sideways) << where;
    EXPECT_EQ(screenBox(*m.scene, content::kPlaceButton), placeSideways) << where;
  }
}

// Where the market's parts and the sticks stand, as the screen shows them.
std::vector<UiBox> marketAndSticks(OpenMarket& m) {
  std::vector<UiBox> boxes;
  for (const char* name : {content::kMarketDrawer, content::kOrderButton, "Slot 1", content::kPlacementPanel,
                           content::kPlaceButton, "Notice"})
    boxes.push_back(screenBox(*m.scene, name));
  boxes.push_back(m.stick(engine::StickAxis::Move));
  boxes.push_back(m.stick(engine::StickAxis::Aim));
  return boxes;
}

// Taps the left-handed switch in the settings opened from the pause menu, as a player does mid-run.
void switchHandsInThePauseMenu(Scene& scene) {
  scene.input().press(engine::Action::Pause);
  scene.tick(1 / 60.0f);
  testing_support::tap(scene, "Settings");
  engine::Entity* row = scene.findByName("Left Handed").get();
  ASSERT_TRUE(row) << "the setting is in the pause menu's settings";
  engine::Entity* toggle = nullptr;
  for (const engine::EntityRef& part : row->transform().children())
    if (part && part->name() == "Toggle") toggle = part.get();
  ASSERT_TRUE(toggle);
  Vec2 at = uiBoxOnScreen(*toggle, scene.input().screenSize).centre();
  scene.input().pointerEvents = {{1, engine::PointerEvent::Phase::Down, at}};
  scene.tick(1 / 60.0f);
  scene.input().pointerEvents = {{1, engine::PointerEvent::Phase::Up, at}};
  scene.tick(1 / 60.0f);
}

TEST(MarketLayout, SwitchingHandsInPlayLaysTheOpenMarketAndTheSticksOutAgain) {
  for (Vec2 size : {kLandscapes[0], kPortraits[0]}) {
    const std::string where = sizeName(size);
    OpenMarket right(size, false);
    OpenMarket left(size, true);
    const std::vector<UiBox> rightHanded = marketAndSticks(right);
    const std::vector<UiBox> leftHanded = marketAndSticks(left);
    // The aim stick's ring was drawn (and so its resting place learnt) before the switch.
    ASSERT_NE(rightHanded.back(), leftHanded.back()) << where;

    switchHandsInThePauseMenu(*right.scene);
    ASSERT_EQ(game::kStoredLeftHanded.read(*right.scene), 1) << where;
    EXPECT_TRUE(right.market->BlackMarketCanvas->activeInHierarchy()) << where << ": the market stays open";
    EXPECT_EQ(marketAndSticks(right), leftHanded) << where << ": as if the run had begun left-handed";
    EXPECT_EQ(right.scene->findFirst<game::TouchLayout>()->leftHanded(), true) << where;

    // And back, with the market closed meanwhile: it opens where the setting now says.
    switchHandsInThePauseMenu(*right.scene);
    ASSERT_EQ(game::kStoredLeftHanded.read(*right.scene), 0) << where;
    right.scene->findFirst<game::GameManage>()->ClosePauseMenu();
    settle(*right.scene, size, 1);
    EXPECT_EQ(marketAndSticks(right), rightHanded) << where;
    click(*right.scene, content::kMarketClose);
    settle(*right.scene, size, 1);
    game::kStoredLeftHanded.write(*right.scene, 1);
    settle(*right.scene, size, 1);
    click(*right.scene, content::kMarketButton);
    settle(*right.scene, size, 1);
    EXPECT_EQ(screenBox(*right.scene, content::kMarketDrawer), leftHanded.front()) << where;
  }
}

// What the play screen draws now on its own canvas: pictures that show and texts that say something.
std::vector<std::pair<std::string, UiBox>> drawnHud(Scene& scene) {
  std::vector<std::pair<std::string, UiBox>> drawn;
  Vec2 size = scene.input().screenSize;
  for (const engine::UiDrawItem& item : scene.system<engine::UiSystem>().screenDrawList()) {
    if (item.canvas->entity().name() != "Play Canvas" || item.group.alpha <= 0) continue;
    const auto* image = item.entity->get<engine::UiImage>();
    const auto* text = item.entity->get<engine::Text>();
    bool shows = (image && image->isActiveAndEnabled() && image->color.a > 0) ||
                 (text && text->isActiveAndEnabled() && !text->text.empty() && text->color.a > 0);
    if (shows) drawn.emplace_back(item.entity->name(), uiBoxOnScreen(*item.entity, size));
  }
  return drawn;
}

TEST(MarketLayout, UprightTheMarketButtonAndThePurseShareNoSpotWithThePlayScreensOtherParts) {
  // Upright, where the top of the screen is narrow (sideways the purse stands beside the coins as it always
  // has, its text clear of theirs).
  for (Vec2 size : kPortraits) {
    content::GameSession session(testing_support::sessionOptions(2));
    session.start(content::kZombieScene);
    testing_support::chooseClass(session);
    Scene& scene = session.scene();
    settle(scene, size, 30);
    const std::vector<std::pair<std::string, UiBox>> hud = drawnHud(scene);
    for (const char* mine : {"BM Coin Icon", "BM Coins", content::kMarketButton}) {
      UiBox box = screenBox(scene, mine);
      EXPECT_TRUE(inside(box, size)) << sizeName(size) << ": " << mine;
      for (const auto& [name, other] : hud) {
        // Its own parts, and the full-screen layers the touch controls hang from.
        if (name == mine || name == "Icon" || name == "Label" || other.width() >= size.x * 0.9f) continue;
        EXPECT_FALSE(overlap(box, other)) << sizeName(size) << ": " << mine << " and " << name;
      }
    }
  }
}

TEST(MarketLayout, NoticesStandWhereNothingOfThePlayScreenIs) {
  for (Vec2 size :
       {kLandscapes[0], kLandscapes[1], kLandscapes[3], kLandscapes[4], kPortraits[0], kPortraits[1]}) {
    content::GameSession session(testing_support::sessionOptions(2));
    session.start(content::kZombieScene);
    testing_support::chooseClass(session);
    Scene& scene = session.scene();
    settle(scene, size);
    auto* market = scene.findFirst<game::BlackMarketManager>();
    // A gun in hand, so the weapon panel shows its ammo bar too.
    click(scene, "Switch Button");
    settle(scene, size, 30);
    ASSERT_TRUE(scene.findByName("Magazine Bar", true)->activeInHierarchy()) << sizeName(size);

    auto check = [&](const char* band, const std::string& when, const std::vector<UiBox>& alsoClear) {
      engine::Entity* e = scene.findByName(band, true).get();
      ASSERT_TRUE(e && e->activeInHierarchy()) << when;
      UiBox box = uiBoxOnScreen(*e, size);
      EXPECT_TRUE(inside(box, size)) << when;
      for (const auto& [name, other] : drawnHud(scene))
        EXPECT_FALSE(overlap(box, other)) << when << ": " << band << " over " << name;
      for (const UiBox& other : alsoClear) EXPECT_FALSE(overlap(box, other)) << when << ": " << band;
    };
    const UiBox soldier = soldierOnScreen(scene);

    click(scene, content::kMarketButton);
    settle(scene, size, 1);
    check("Objective", sizeName(size) + ", before the phone", {soldier});

    market->sethavephone(true);
    click(scene, content::kMarketButton);
    settle(scene, size, 1);
    EXPECT_FALSE(scene.findByName("Objective", true)->activeInHierarchy()) << "opening the market ends it";
    // A turret ordered with no coins to pay for it.
    scene.findFirst<game::PlayerMovement>()->BmCoins = 0;
    for (game::BMarketItem* entry : scene.findAll<game::BMarketItem>())
      if (entry->item->ItemPrefab == "PlayerTurret") entry->AddItem();
    settle(scene, size, 1);
    click(scene, content::kOrderButton);
    settle(scene, size, 1);
    ASSERT_EQ(market->notice(), "Not enough BM coins");
    check("Notice", sizeName(size) + ", an order refused",
          {soldier, screenBox(scene, content::kMarketDrawer)});
  }
}

// The play screen's texts that say something now, whether drawn or hidden, with their opacity.
struct HudText {
  const engine::Text* text;
  UiBox box;
};
std::vector<HudText> hudTexts(Scene& scene) {
  std::vector<HudText> texts;
  const Vec2 size = scene.input().screenSize;
  for (const engine::Text* t : scene.findAll<engine::Text>()) {
    if (!t->isActiveAndEnabled() || t->text.empty()) continue;
    bool onPlay = false;
    for (const engine::Entity* e = &t->entity(); e; e = e->transform().parent().get())
      if (e->name() == "Play Canvas") onPlay = true;
    if (onPlay) texts.push_back({t, uiBoxOnScreen(t->entity(), size)});
  }
  return texts;
}

// On either stage, sideways and upright, in either hand: no text of the play screen pokes out from under the
// open market's panel (each stands clear of it or is hidden), the counters a shopper follows stay in sight
// clear of it, and what was hidden comes back as it was once the market closes.
TEST(MarketLayout, NoTextOfThePlayScreenLiesHalfUnderTheOpenMarket) {
  struct Stage {
    int scene;
    std::vector<const char*> inSight;
  };
  const Stage stages[] = {{content::kZombieScene, {"Wave", "CoolDown"}},
                          {content::kDefusalScene, {"Enemies"}}};
  for (const Stage& stage : stages)
    for (bool leftHanded : {false, true})
      for (Vec2 size : {kLandscapes[0], kLandscapes[1], kLandscapes[2], kLandscapes[3], kLandscapes[4],
                        kPortraits[0], kPortraits[1], kPortraits[2]}) {
        const std::string where = std::to_string(stage.scene) + " " + caseName(size, leftHanded);
        content::GameSession session(testing_support::sessionOptions(2));
        session.preferences().setInt("LeftHanded", leftHanded ? 1 : 0);
        session.start(stage.scene);
        if (stage.scene == content::kZombieScene) testing_support::chooseClass(session);
        Scene& scene = session.scene();
        settle(scene, size, 30);
        std::vector<std::pair<const engine::Text*, float>> before;
        for (const HudText& t : hudTexts(scene)) before.emplace_back(t.text, t.text->color.a);
        ASSERT_FALSE(before.empty()) << where;

        scene.findFirst<game::BlackMarketManager>()->sethavephone(true);
        click(scene, content::kMarketButton);
        settle(scene, size, 2);
        const UiBox drawer = screenBox(scene, content::kMarketDrawer);
        int covered = 0;
        for (const HudText& t : hudTexts(scene)) {
          if (!overlap(t.box, drawer)) continue;
          ++covered;
          EXPECT_LE(t.text->color.a, 0)
              << where << ": \"" << t.text->text << "\" pokes out from under the market";
        }
        // Upright the sheet lies over the stage's name and the purse; sideways the drawer leaves the stage's
        // name in sight (a right-handed player's drawer lies over the action buttons and their counts).
        const bool sideways = size.x > size.y;
        if (!sideways) {
          EXPECT_GT(covered, 0) << where;
        }
        std::vector<const char*> inSight = stage.inSight;
        if (sideways) inSight.push_back("Stage");
        for (const char* name : inSight) {
          engine::Entity* e = scene.findByName(name, true).get();
          ASSERT_TRUE(e && e->activeInHierarchy()) << where << ": " << name;
          const auto* text = e->get<engine::Text>();
          const UiBox box = uiBoxOnScreen(*e, size);
          EXPECT_GT(text->color.a, 0) << where << ": " << name;
          EXPECT_FALSE(text->text.empty()) << where << ": " << name;
          EXPECT_FALSE(overlap(box, drawer)) << where << ": " << name;
          EXPECT_TRUE(inside(box, size)) << where << ": " << name;
          EXPECT_FALSE(overlap(box, soldierOnScreen(scene))) << where << ": " << name;
        }

        click(scene, content::kMarketClose);
        settle(scene, size, 2);
        for (const auto& [text, alpha] : before)
          EXPECT_EQ(text->color.a, alpha) << where << ": " << text->text;
        for (const game::ClearOfMarket* c : scene.findAll<game::ClearOfMarket>())
          EXPECT_FALSE(c->hidden()) << where;
      }
}

// The open market lies over the touch controls and the stage's counters: its panel hides them outright, in
// every layout, while the screens over the menu keep their usual see-through panel.
TEST(MarketLayout, TheOpenMarketsPanelHidesWhatIsUnderIt) {
  auto opaqueMiddle = [](const std::string& sprite) {
    std::optional<content::GeneratedSprite> drawn = content::generateSprite(sprite);
    if (!drawn) return false;
    const engine::Image& img = drawn->image;
    // The middle half each way: inside the rounded corners and the rim.
    for (int y = img.height / 4; y < img.height * 3 / 4; ++y)
      for (int x = img.width / 4; x < img.width * 3 / 4; ++x)
        if (img.pixel(x, y)[3] != 255) return false;
    return true;
  };
  EXPECT_FALSE(opaqueMiddle("ui_panel")) << "the usual panel lets a little through";
  for (Vec2 size : {kLandscapes[0], kPortraits[0]})
    for (bool leftHanded : {false, true}) {
      OpenMarket m(size, leftHanded);
      const auto* image = m.scene->findByName(content::kMarketDrawer, true)->get<engine::UiImage>();
      ASSERT_TRUE(image && image->isActiveAndEnabled()) << caseName(size, leftHanded);
      EXPECT_EQ(image->color.a, 1) << caseName(size, leftHanded);
      EXPECT_TRUE(opaqueMiddle(image->sprite)) << caseName(size, leftHanded) << ": " << image->sprite;
    }
}

}  // namespace
