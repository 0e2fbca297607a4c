#include "content/scenes/market_screen.h"

#include <string>

#include "content/catalog/catalog.h"
#include "content/scenes/market_templates.h"
#include "content/scenes/stage_layout.h"
#include "content/ui/ui_kit.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/aspect_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "game/blackmarket/b_market_item.h"
#include "game/blackmarket/black_market_item_slot.h"
#include "game/blackmarket/black_market_manager.h"
#include "game/blackmarket/clear_of_market.h"
#include "game/items/item_records.h"
#include "game/level/item_spawner.h"
#include "game/menu/touch_layout.h"
#include "game/player/player_movement.h"

namespace content {

namespace {

using engine::Vec2;

// What the market sells, in the order of its entries: the template a unit places (the record's ItemPrefab),
// the name on the entry and the price of one unit in black-market coins.
struct Offer {
  const char* prefab;
  const char* name;
  int price;
};
constexpr Offer kOffers[] = {
    {"Grenade", "GRENADE", 3},      {"LandMine", "LAND MINE", 4}, {"FirePit", "FIRE PIT", 8},
    {"PlayerTurret", "TURRET", 20}, {"DamageLaser", "LASER", 15}, {"HealLaser", "HEAL LASER", 15},
};
constexpr int kColumns = 3;
constexpr int kPortraitColumns = 6;
constexpr int kSlots = 5;
constexpr float kOrderCoolDown = 10;
constexpr float kIndicatorOffset = 0.07f;

const engine::TextAlignment kLeft{engine::HorizontalAlign::Left, engine::VerticalAlign::Middle};

engine::ClipPtr clip(engine::Scene& scene, const char* id) {
  return scene.system<engine::AudioClipLibrary>().get(id);
}

engine::UiImage& still(engine::UiImage& image) {
  image.raycastTarget = false;
  return image;
}

// An element with its landscape place and its portrait one.
engine::Entity& node(engine::Entity& parent, std::string name, const Place& landscape,
                     const Place& portrait) {
  engine::Entity& e = uiNode(parent, std::move(name), landscape);
  inPortrait(e, portrait);
  return e;
}

engine::AspectLayout::Placement placement(const Place& p) {
  return {p.anchorMin, p.anchorMax, p.pivot, p.position, p.size};
}

// A left-handed player's places for an element that has its two others already: the movement stick then
// stands in the bottom-right corner, where a right-handed player has the aim stick.
void leftHanded(engine::Entity& e, const engine::AspectLayout::Placement& landscape,
                const engine::AspectLayout::Placement& portrait) {
  auto& handed = e.add<game::HandedLayout>();
  handed.landscape = landscape;
  handed.portrait = portrait;
}

// Left-handed on a landscape screen the market opens as a short drawer in the top-right corner, above the
// movement stick and right of the notices, laid out like the upright sheet; upright nothing changes
// (the sheet spans the screen above both sticks).
void compact(engine::Entity& e, const Place& landscape) {
  const auto* layout = e.get<engine::AspectLayout>();
  leftHanded(e, placement(landscape), layout ? layout->portrait : placement(landscape));
}
// The same, in the place it has on the upright sheet.
void compactAsUpright(engine::Entity& e) {
  if (const auto* layout = e.get<engine::AspectLayout>()) leftHanded(e, layout->portrait, layout->portrait);
}

// An entry: the item's picture, its name, its price, and the count ordered in the corner. Landscape puts the
// entries in rows of three down the drawer; portrait puts all six side by side across the sheet, each a
// sixth of its width, so a narrower phone gets narrower entries rather than entries off its edge.
void entry(engine::Entity& grid, game::BlackMarketItem& item, const Offer& offer, int index) {
  const float x = 150 + 240.0f * static_cast<float>(index % kColumns);
  const float y = -112 - 226.0f * static_cast<float>(index / kColumns);
  const float sixth = 1.0f / static_cast<float>(kPortraitColumns);
  Place upright{
      {sixth * static_cast<float>(index), 0}, {sixth * static_cast<float>(index + 1), 1}, {}, {-10, 0}};
  engine::Entity& e =
      node(grid, std::string("Entry ") + offer.name, Place::at({0, 1}, {x, y}, {220, 204}), upright);
  addImage(e, "ui_button_rect", engine::Color::hex(0x2a3644)).sliceBorder = 28;
  compactAsUpright(e);
  auto& press = e.add<engine::Button>();
  // Upright and in the short drawer an entry is too narrow for a centred picture and the count in the
  // corner. Upright the picture stands a little left and smaller, clear of the count; the short drawer's
  // taller entries keep it large and centred, with the count under its right side.
  engine::Entity& icon =
      node(e, "Icon", Place::at({0.5f, 1}, {0, -72}, {116, 116}), Place::at({0.5f, 1}, {-14, -52}, {72, 72}));
  still(addImage(icon, item.ItemSprite));
  compact(icon, Place::at({0.5f, 1}, {0, -48}, {72, 72}));
  engine::Text& name =
      label(e, "Name", Place::at({0.5f, 0}, {0, 62}, {210, 34}), offer.name, 26, palette::kText);
  name.bold = true;
  inPortrait(name.entity(), {{0, 0}, {1, 0}, {0, 52}, {-8, 28}});
  compact(name.entity(), {{0, 0}, {1, 0}, {0, 46}, {-8, 24}});
  engine::Entity& coin =
      node(e, "Coin", Place::at({0.5f, 0}, {-34, 24}, {34, 34}), Place::at({0.5f, 0}, {-26, 20}, {28, 28}));
  still(addImage(coin, "icon_bm_coin"));
  compact(coin, Place::at({0.5f, 0}, {-26, 16}, {26, 26}));
  engine::Entity& cost =
      node(e, "Price", Place::at({0.5f, 0}, {26, 24}, {80, 36}), Place::at({0.5f, 0}, {20, 20}, {64, 32}));
  addLabel(cost, std::to_string(offer.price), 30, palette::kAccent, kLeft).bold = true;
  compact(cost, Place::at({0.5f, 0}, {20, 16}, {64, 30}));
  engine::Text& count = label(e, "Count", Place::at({1, 1}, {-42, -28}, {80, 44}), "X0", 32, palette::kGo);
  count.bold = true;
  inPortrait(count.entity(), Place::at({1, 1}, {-24, -20}, {44, 32}));
  compact(count.entity(), Place::at({1, 1}, {-24, -100}, {44, 30}));
  auto& buy = e.add<game::BMarketItem>();
  buy.item = &item;
  buy.Price = offer.price;
  buy.Amount = engine::Ref<engine::Text>(count);
  engine::Ref<game::BMarketItem> self(buy);
  press.onClick.addListener([self] {
    if (auto* b = self.get()) b->AddItem();
  });
}

engine::Ref<game::BlackMarketItemSlot> slot(engine::Entity& row, int index) {
  engine::Entity& e = node(row, "Slot " + std::to_string(index + 1),
                           Place::at({0, 0.5f}, {70 + 145.0f * index, 0}, {128, 128}),
                           Place::at({0, 0.5f}, {61 + 100.0f * index, 0}, {92, 92}));
  compact(e, Place::at({0, 0.5f}, {53 + 82.0f * index, 0}, {74, 74}));
  addImage(e, "ui_button_rect", engine::Color::hex(0x101820, 0.9f)).sliceBorder = 24;
  auto& b = e.add<engine::Button>();
  engine::Entity& icon =
      node(e, "Icon", Place::at({0.5f, 0.5f}, {0, 6}, {100, 100}), Place::at({0.5f, 0.5f}, {0, 4}, {72, 72}));
  still(addImage(icon, ""));
  compact(icon, Place::at({0.5f, 0.5f}, {0, 3}, {58, 58}));
  engine::Text& count = label(e, "Count", Place::at({1, 0}, {-26, 22}, {60, 40}), "", 32, palette::kText);
  count.bold = true;
  inPortrait(count.entity(), Place::at({1, 0}, {-18, 15}, {44, 30}));
  compactAsUpright(count.entity());
  auto& s = e.add<game::BlackMarketItemSlot>();
  s.b = engine::Ref<engine::Button>(b);
  s.sprite = engine::Ref<engine::UiImage>(*icon.get<engine::UiImage>());
  s.amount = engine::Ref<engine::Text>(count);
  return engine::Ref<game::BlackMarketItemSlot>(s);
}

// The stage's counters a player shopping still wants in sight, and where they go while the market is open
// on an upright screen, whose sheet lies over their own places: at the right, under the notices' band and
// above the placement panel. Sideways they stand clear of the drawer already.
struct KeptInSight {
  const char* name;
  Place portrait;
};
const KeptInSight kKeptInSight[] = {
    {"Wave", Place::at({1, 1}, {-330, -712}, {600, 50})},
    {"Enemies", Place::at({1, 1}, {-330, -712}, {600, 50})},
    {"CoolDown", Place::at({1, 1}, {-330, -763}, {600, 48})},
};

// Every text of the play screen either stands clear of the open market's panel or is hidden under it, so
// none pokes half out from under it.
void clearOfPanel(engine::Entity& e, engine::EntityRef panel) {
  if (e.get<engine::Text>()) {
    auto& clear = e.add<game::ClearOfMarket>();
    clear.panel = panel;
    for (const KeptInSight& kept : kKeptInSight)
      if (e.name() == kept.name) clear.portrait = placement(kept.portrait);
  }
  for (const engine::EntityRef& child : e.transform().children())
    if (engine::Entity* c = child.get()) clearOfPanel(*c, panel);
}

}  // namespace

void buildBlackMarket(engine::Scene& scene, engine::EntityRef playCanvas, engine::EntityRef player,
                      const Catalog& catalog, const MarketSite& site) {
  // ---- The world: the phone and its arrow, the coins, the landing ground.
  engine::EntityRef phone = scene.spawn(kPhone, site.phone);
  engine::Entity& arrow = scene.create("Phone Arrow", site.phone);
  // Drawn a little behind its point, so that on the phone it stands over it rather than hiding it.
  engine::Entity& arrowLook = scene.create("Look", site.phone, 0, arrow.ref());
  arrowLook.transform().setLocalPosition({0, -0.8f});
  auto& arrowSprite = arrowLook.add<engine::SpriteRenderer>();
  arrowSprite.sprite = "arrow_edge";
  arrowSprite.size = {0.9f, 0.9f};
  arrowSprite.order = 61;
  arrowSprite.color = palette::kAccent;
  for (Vec2 at : site.coins) scene.spawn(kBMCoin, at);
  for (Vec2 at : site.coinStacks) scene.spawn(kBMCoinStack, at);
  engine::Entity& landing = scene.create("Delivery Area", site.deliveryCentre);
  auto& area = landing.add<game::ItemSpawner>();
  area.itemSpawnRange = {site.deliverySize.x, site.deliverySize.y};
  area.MaxItems = 0;

  // ---- The button on the play canvas.
  engine::Entity* play = playCanvas.get();
  engine::EntityRef marketButton;
  if (play) {
    engine::Entity& b = uiNode(*play, kMarketButton, Place::at({0, 1}, {95, -450}, {150, 150}));
    addImage(b, "ui_button_round", engine::Color::hex(0x2a3644, 0.9f));
    b.add<engine::Button>();
    Place iconPlace = Place::fill();
    iconPlace.size = {-64, -50};
    still(addImage(uiNode(b, "Icon", iconPlace), "phone"));
    label(b, "Label", Place::at({0.5f, 0}, {0, -22}, {200, 36}), "MARKET", 26, palette::kText).bold = true;
    marketButton = b.ref();
    // The second purse, beside the first; upright, where the stage's counters take the
    // top's middle, beside the market button instead.
    still(addImage(node(*play, "BM Coin Icon", Place::at({0, 1}, {330, -150}, {52, 52}),
                        Place::at({0, 1}, {215, -430}, {52, 52})),
                   "icon_bm_coin"));
    engine::Text& purse = addLabel(node(*play, "BM Coins", Place::at({0, 1}, {510, -150}, {300, 60}),
                                        Place::at({0, 1}, {395, -430}, {300, 60})),
                                   "BM Coins :0", 40, engine::Color::hex(0xc58cff), kLeft);
    purse.shadow = true;
    if (engine::Entity* soldier = player.get())
      if (auto* mover = soldier->get<game::PlayerMovement>())
        mover->Bmcoinstext = engine::Ref<engine::Text>(purse);
  }

  // ---- Notices above everything in play, where no part of the interface is: landscape, right of the
  // weapon panel and left of where the market screen opens, under the stage's counters and over the
  // soldier's head; portrait, full width just under the market sheet (or where it opens), above the soldier.
  // The objective (no phone yet) and a refusal (the phone is taken) never both have a reason to show, so
  // they share the spot; opening the market ends the objective.
  engine::Entity& notices = makePlayScreenCanvas(scene, "Market Notices", 45);
  // Each on a dark band of its own, so that it reads over any floor.
  auto banner = [&](const char* name, std::string text, float size, engine::Color color) -> engine::Text& {
    engine::Entity& e = node(notices, name, Place::at({0, 1}, {790, -268}, {580, 90}),
                             {{0, 1}, {1, 1}, {0, -645}, {-60, 80}, {0.5f, 0.5f}});
    still(addImage(e, "ui_panel", palette::kInk.withAlpha(0.72f))).sliceBorder = 24;
    engine::Text& t = addLabel(e, std::move(text), size, color);
    t.bold = true;
    return t;
  };
  engine::Text& objective = banner("Objective", kFindThePhone, 34, palette::kAccent);
  engine::Text& notice = banner("Notice", "", 34, palette::kDanger);

  // ---- The market screen. Landscape: a drawer down the right side, clear of the movement stick. Portrait:
  // a sheet across the top under the health bar and the pause button, clear of the soldier in the middle
  // and of both sticks and the action buttons below him.
  engine::Entity& canvas = makePlayScreenCanvas(scene, "Black Market", 30);
  engine::Entity& drawer = node(canvas, kMarketDrawer, {{1, 0}, {1, 1}, {-40, 0}, {790, -80}, {1, 0.5f}},
                                {{0, 1}, {1, 1}, {0, -190}, {-40, 413}, {0.5f, 1}});
  // Left-handed and sideways: hung from just under the top edge, right of the notices (which end 1080
  // across), down to 610, over the movement stick's corner (600 high). The canvas is never less than 1080
  // high sideways; on a taller one (a 4:3 tablet) it keeps its height rather than leaving a gap among its
  // parts.
  compact(drawer, {{1, 1}, {1, 1}, {-40, -12}, {790, 458}, {1, 1}});
  // Solid: over the top of the play screen, whatever the interface shows beneath would read through it.
  addImage(drawer, "ui_panel_solid", palette::kPanel.withAlpha(1)).sliceBorder = 32;
  engine::Text& title =
      label(drawer, "Title", Place::at({0.5f, 1}, {-50, -58}, {560, 70}), "BLACK MARKET", 54, palette::kText);
  title.bold = true;
  inPortrait(title.entity(), Place::at({0, 1}, {200, -45}, {340, 60}));
  compact(title.entity(), Place::at({0, 1}, {150, -36}, {270, 50}));
  engine::Button& close =
      button(drawer, kMarketClose, Place::at({1, 1}, {-64, -58}, {96, 96}), "X", {}, palette::kDanger);
  inPortrait(close.entity(), Place::at({1, 1}, {-52, -46}, {86, 86}));
  compact(close.entity(), Place::at({1, 1}, {-44, -38}, {72, 72}));
  engine::Entity& coinsIcon = node(drawer, "Coins Icon", Place::at({0, 1}, {62, -140}, {56, 56}),
                                   Place::at({1, 1}, {-255, -45}, {48, 48}));
  still(addImage(coinsIcon, "icon_bm_coin"));
  compact(coinsIcon, Place::at({1, 1}, {-290, -36}, {40, 40}));
  engine::Text& coinsLabel = label(drawer, "Coins Label", Place::at({0, 1}, {200, -140}, {200, 50}),
                                   "BM COINS", 32, palette::kMuted);
  inPortrait(coinsLabel.entity(), Place::at({1, 1}, {-370, -45}, {180, 44}));
  compact(coinsLabel.entity(), Place::at({1, 1}, {-395, -36}, {150, 36}));
  engine::Text& coins = addLabel(node(drawer, "Coins", Place::at({0, 1}, {400, -140}, {200, 56}),
                                      Place::at({1, 1}, {-170, -45}, {110, 56})),
                                 "0", 46, palette::kAccent, kLeft);
  coins.bold = true;
  compact(coins.entity(), Place::at({1, 1}, {-190, -36}, {110, 50}));

  engine::Entity& grid = node(drawer, "Entries", {{0, 1}, {1, 1}, {0, -180}, {0, 480}, {0.5f, 1}},
                              {{0, 1}, {1, 1}, {0, -92}, {-30, 170}, {0.5f, 1}});
  compact(grid, {{0, 1}, {1, 1}, {0, -78}, {-30, 200}, {0.5f, 1}});
  int index = 0;
  for (const Offer& offer : kOffers) {
    game::BlackMarketItem* record = nullptr;
    for (game::BlackMarketItem* m : catalog.blackMarketItems())
      if (m->ItemPrefab == offer.prefab) record = m;
    // An offer the game cannot deliver yet (no record, or nothing to place) is not put on sale.
    const engine::TemplateRegistry* templates = scene.templates();
    if (!record || (templates && !templates->contains(record->ItemPrefab))) continue;
    entry(grid, *record, offer, index++);
  }

  // The order line: the price so far, the cooldown, the order button. Upright, the line shares the sheet's
  // bottom row with the stock, and the seconds of the cooldown stand on the order button's right end.
  engine::Text& priceLabel =
      label(drawer, "Price Label", Place::at({0, 0}, {120, 340}, {200, 40}), "PRICE", 30, palette::kMuted);
  inPortrait(priceLabel.entity(), Place::at({1, 0}, {-330, 138}, {140, 26}));
  compact(priceLabel.entity(), Place::at({0, 0}, {530, 106}, {120, 22}));
  engine::Entity& priceIcon = node(drawer, "Price Icon", Place::at({0, 0}, {62, 290}, {48, 48}),
                                   Place::at({1, 0}, {-405, 70}, {36, 36}));
  still(addImage(priceIcon, "icon_bm_coin"));
  compact(priceIcon, Place::at({0, 0}, {480, 48}, {34, 34}));
  engine::Text& price = addLabel(node(drawer, "Price", Place::at({0, 0}, {200, 290}, {180, 60}),
                                      Place::at({1, 0}, {-330, 70}, {110, 56})),
                                 "0", 52, palette::kAccent, kLeft);
  price.bold = true;
  compact(price.entity(), Place::at({0, 0}, {547, 48}, {96, 50}));
  engine::Button& order =
      button(drawer, kOrderButton, Place::at({1, 0}, {-185, 310}, {310, 130}), "ORDER", {}, palette::kGo);
  inPortrait(order.entity(), Place::at({1, 0}, {-140, 70}, {250, 100}));
  compact(order.entity(), Place::at({1, 0}, {-100, 48}, {180, 80}));
  // Its caption moves over to leave the button's right end to the seconds of the cooldown.
  for (const engine::EntityRef& part : order.entity().transform().children())
    if (engine::Entity* caption = part.get(); caption && caption->name() == "Caption") {
      inPortrait(*caption, {{0, 0}, {1, 1}, {-30, 0}, {-60, 0}});
      compactAsUpright(*caption);
    }
  engine::Text& cooldown =
      label(drawer, "Cooldown", Place::at({1, 0}, {-420, 300}, {110, 70}), "", 52, palette::kDanger);
  cooldown.bold = true;
  inPortrait(cooldown.entity(), Place::at({1, 0}, {-38, 70}, {46, 50}));
  compact(cooldown.entity(), Place::at({1, 0}, {-38, 48}, {46, 50}));

  // The stock row.
  engine::Text& stockLabel =
      label(drawer, "Stock Label", Place::at({0, 0}, {110, 215}, {200, 40}), "STOCK", 30, palette::kMuted);
  inPortrait(stockLabel.entity(), Place::at({0, 0}, {75, 138}, {120, 26}));
  compact(stockLabel.entity(), Place::at({0, 0}, {75, 106}, {110, 22}));
  engine::Entity& row = node(drawer, "Stock", {{0, 0}, {1, 0}, {0, 110}, {0, 140}, {0.5f, 0.5f}},
                             {{0, 0}, {1, 0}, {0, 70}, {0, 110}, {0.5f, 0.5f}});
  compact(row, {{0, 0}, {1, 0}, {0, 48}, {0, 82}, {0.5f, 0.5f}});
  std::vector<engine::Ref<game::BlackMarketItemSlot>> slots;
  for (int i = 0; i < kSlots; ++i) slots.push_back(slot(row, i));

  // ---- The placement panel: landscape, between the two sticks and below the soldier; portrait, at the
  // screen's left edge above the movement stick and the row of action buttons, beside the soldier.
  engine::Entity& panel = node(canvas, kPlacementPanel, Place::at({0.5f, 0}, {-90, 135}, {440, 190}),
                               Place::at({0, 0}, {110, 985}, {190, 290}));
  // Left-handed it changes sides with the sticks and the action buttons: sideways between them, upright
  // at the right edge above the movement stick.
  if (const auto* layout = panel.get<engine::AspectLayout>())
    leftHanded(panel, game::mirrored(layout->landscape), game::mirrored(layout->portrait));
  addImage(panel, "ui_panel", palette::kPanel).sliceBorder = 28;
  engine::Text& hint =
      label(panel, "Hint", Place::at({0.5f, 1}, {0, -26}, {420, 34}), "WALK TO MOVE IT", 24, palette::kMuted);
  inPortrait(hint.entity(), Place::at({0.5f, 1}, {0, -20}, {180, 28}));
  engine::Button& place = button(panel, kPlaceButton, Place::at({0.5f, 0.5f}, {-110, -18}, {200, 110}),
                                 "PLACE", {}, palette::kGo);
  inPortrait(place.entity(), Place::at({0.5f, 1}, {0, -100}, {170, 110}));
  engine::Button& cancel = button(panel, kCancelButton, Place::at({0.5f, 0.5f}, {110, -18}, {200, 110}),
                                  "CANCEL", {}, palette::kPanelEdge);
  inPortrait(cancel.entity(), Place::at({0.5f, 0}, {0, 65}, {170, 110}));

  if (play) clearOfPanel(*play, drawer.ref());

  // ---- The manager.
  engine::Entity& e = scene.create("BlackMarket");
  e.add<engine::AudioSource>();
  auto& market = e.add<game::BlackMarketManager>();
  market.BlackMarketButton = marketButton;
  market.BlackMarketCanvas = canvas.ref();
  market.itemSlots = slots;
  market.SpawnPanel = panel.ref();
  market.SpawnItemB = engine::Ref<engine::Button>(place);
  market.CancelItemB = engine::Ref<engine::Button>(cancel);
  market.itemSpawn = engine::Ref<game::ItemSpawner>(area);
  market.OrderButton = engine::Ref<engine::Button>(order);
  market.BMItemHolder = kHelicopter;
  market.OrderCooltext = engine::Ref<engine::Text>(cooldown);
  market.OrderCoolDown = kOrderCoolDown;
  market.Bmcoinstext = engine::Ref<engine::Text>(coins);
  market.Ordertext = engine::Ref<engine::Text>(price);
  if (engine::Entity* soldier = player.get())
    if (auto* mover = soldier->get<game::PlayerMovement>())
      market.player = engine::Ref<game::PlayerMovement>(*mover);
  market.BmPhoneIndicator = phone ? arrow.ref() : engine::EntityRef{};
  if (!phone) arrow.setActive(false);
  market.IndicatorOffset = kIndicatorOffset;
  market.buildsound = clip(scene, "purchase");
  market.ButtonSound = clip(scene, "button_click");
  market.DeniedSound = clip(scene, "order_denied");
  market.OrderSound = clip(scene, "order_confirm");
  market.Objective = engine::Ref<engine::Text>(objective);
  market.Notice = engine::Ref<engine::Text>(notice);
  engine::Ref<game::BlackMarketManager> manager(market);
  close.onClick.addListener([manager] {
    if (auto* m = manager.get()) m->BlackMarketClose();
  });
}

}  // namespace content
