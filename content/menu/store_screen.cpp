#include "content/menu/store_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/catalog/store_table.h"
#include "content/ui/ui_kit.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/items/item_catalog.h"
#include "game/services/game_services.h"
#include "game/store/store_item.h"
#include "game/store/store_manager.h"

namespace content {

namespace {

using engine::Vec2;

constexpr engine::TextAlignment kLeft{engine::HorizontalAlign::Left, engine::VerticalAlign::Middle};

bool isGun(const game::Item& item) { return game::asWeapon(const_cast<game::Item*>(&item)) != nullptr; }

// A gun's picture stands up, muzzle at the top, 40 by 72; the store lays it on its side (see picture), as
// long as `gunLength` across. A soldier's picture is square, `soldierSide` each way.
Vec2 pictureSize(const game::Item& item, float gunLength, float soldierSide) {
  return isGun(item) ? Vec2{gunLength, gunLength * 40.0f / 72.0f} : Vec2{soldierSide, soldierSide};
}

Place stretch(Vec2 position, Vec2 size) { return {{0, 0}, {1, 1}, position, size}; }
Place topLeft(Vec2 centre, Vec2 size) { return Place::at({0, 1}, centre, size); }

engine::Entity& framed(engine::Entity& parent, const char* name, const Place& place, engine::Color colour) {
  engine::Entity& e = uiNode(parent, name, place);
  addImage(e, "ui_panel", colour).sliceBorder = 24;
  return e;
}

// `lying` turns a gun on its side and cuts its clear margin away, so it reads at the width of its rect rather
// than squeezed upright; the guns on a screen share one scale, so a pistol stays shorter than a rifle.
engine::UiImage& picture(engine::Entity& parent, const char* name, const Place& place, std::string sprite,
                         bool lying) {
  // A lying gun fills its whole plate, less a margin all round; a soldier stands on a plate a little
  // narrower than himself.
  const Vec2 lightSize =
      lying ? place.size : Vec2{std::max(place.size.x, place.size.y) * 0.9f, place.size.y * 0.95f};
  engine::Entity& light = uiNode(parent, std::string(name) + " Light",
                                 {place.anchorMin, place.anchorMax, place.position, lightSize});
  engine::UiImage& glow = addImage(light, "ui_button_rect", palette::kBacklight);
  glow.sliceBorder = 32;
  glow.raycastTarget = false;
  Place inner = place;
  if (lying) inner.size = {place.size.x * 0.88f, place.size.y * 0.8f};
  engine::UiImage& image = addImage(uiNode(parent, name, inner), std::move(sprite));
  image.raycastTarget = false;
  image.quarterTurn = lying;
  image.fitPainted = lying;
  return image;
}

engine::UiImage& icon(engine::Entity& parent, const char* name, const Place& place, std::string sprite) {
  engine::UiImage& image = addImage(uiNode(parent, name, place), std::move(sprite));
  image.raycastTarget = false;
  return image;
}

std::string kindOf(const game::Item& item) {
  if (auto* w = game::asWeapon(const_cast<game::Item*>(&item))) {
    switch (w->weaponType) {
      case game::WeaponType::Auto:
        return "AUTOMATIC";
      case game::WeaponType::Single:
        return "SHOTGUN";
      case game::WeaponType::Line:
        return "BEAM";
      case game::WeaponType::Particle:
        return "FLAMETHROWER";
    }
  }
  return "CHARACTER";
}

// One item's panel: its name, the big picture of the selected skin and the row of skin buttons.
game::StoreItem& itemPanel(engine::Entity& details, const game::StoreOffer& offer) {
  const game::Item& item = *offer.item;
  engine::Entity& panel = uiNode(details, item.NameofItem, Place::fill());
  auto& store = panel.add<game::StoreItem>();
  store.SpecificWeapon = offer.item;
  store.DefaultItem = offer.defaultItem;
  store.WeaponType = game::asWeapon(offer.item) != nullptr;
  for (const game::StoreSkin& skin : offer.skins) {
    store.ItemSkins.push_back(skin.sprite);
    store.SkinIds.push_back(skin.instanceID);
    store.SkinNames.push_back(skin.name);
    store.Prices.push_back(skin.price);
    (store.WeaponType ? store.bonusdamage : store.bonusHealth).push_back(skin.bonus);
  }

  addLabel(uiNode(panel, "Name", topLeft({540, -55}, {1000, 76})), item.NameofItem, 60, palette::kText, kLeft)
      .bold = true;
  addLabel(uiNode(panel, "Kind", topLeft({540, -108}, {1000, 40})), kindOf(item), 28, palette::kMuted, kLeft);
  engine::Entity& stage =
      framed(panel, "Preview Frame", topLeft({240, -330}, {400, 380}), palette::kInk.withAlpha(0.7f));
  store.preview = picture(stage, "Preview", Place::at({0.5f, 0.5f}, {}, pictureSize(item, 370, 340)),
                          offer.skins.front().sprite, isGun(item));
  addLabel(uiNode(panel, "Skins Title", topLeft({540, -540}, {1000, 44})), "SKINS  -  each one is an upgrade",
           30, palette::kMuted, kLeft);

  engine::Entity& row = uiNode(panel, "Skin Row", topLeft({510, -700}, {940, 230}));
  const engine::Ref<game::StoreItem> self(store);
  for (size_t k = 0; k < offer.skins.size(); ++k) {
    const game::StoreSkin& skin = offer.skins[k];
    engine::Entity& b =
        uiNode(row, "Skin " + skin.name, Place::at({0, 0.5f}, {117.5f + 235.0f * k, 0}, {215, 230}));
    engine::UiImage& frame = addImage(b, "ui_panel", palette::kPanelEdge);
    frame.sliceBorder = 24;
    auto& button = b.add<engine::Button>();
    const int index = static_cast<int>(k);
    button.onClick.addListener([self, index] {
      if (game::StoreItem* s = self.get()) s->SelectSkin(index);
    });
    picture(b, "Picture", Place::at({0.5f, 0.5f}, {0, 8}, pictureSize(item, 200, 132)), skin.sprite,
            isGun(item));
    label(b, "Skin Name", Place::at({0.5f, 1}, {0, -30}, {200, 34}), skin.name, 26, palette::kText);
    engine::Entity& priceLine = uiNode(b, "Price Line", Place::at({0.5f, 0}, {0, 26}, {200, 40}));
    icon(priceLine, "Coin", Place::at({0, 0.5f}, {28, 0}, {30, 30}), "icon_coin");
    engine::Text& price = addLabel(uiNode(priceLine, "Price", Place::at({0.5f, 0.5f}, {18, 0}, {150, 40})),
                                   std::to_string(skin.price), 28, palette::kAccent);
    price.bold = true;
    engine::Entity& lock = uiNode(b, "Lock", Place::at({1, 1}, {-30, -30}, {40, 40}));
    addImage(lock, "icon_lock").raycastTarget = false;
    store.skinButtons.push_back(button);
    store.skinFrames.push_back(frame);
    store.skinPrices.push_back(price);
    store.skinLocks.push_back(lock.ref());
  }
  panel.setActive(false);
  return store;
}

// The tile in the armoury grid that opens an item.
void itemTile(engine::Entity& grid, const game::StoreOffer& offer, Vec2 centre, game::StoreItem& panel) {
  const game::Item& item = *offer.item;
  engine::Entity& tile = uiNode(grid, item.NameofItem + " Tile", Place::at({0.5f, 1}, centre, {160, 170}));
  engine::UiImage& frame = addImage(tile, "ui_panel", palette::kPanelEdge);
  frame.sliceBorder = 24;
  panel.weapon_button = frame;
  auto& button = tile.add<engine::Button>();
  const engine::Ref<game::StoreItem> ref(panel);
  button.onClick.addListener([ref] {
    if (game::StoreItem* p = ref.get()) {
      p->OpenWeapon();
      p->SelectSkin(p->selectedSkin());
    }
  });
  picture(tile, "Picture", Place::at({0.5f, 0.5f}, {0, 14}, pictureSize(item, 150, 118)),
          offer.skins.front().sprite, isGun(item));
  label(tile, "Name", Place::at({0.5f, 0}, {0, 22}, {156, 30}), item.NameofItem, 20, palette::kText);
}

engine::Button& wideButton(engine::Entity& parent, const char* name, const Place& place, const char* caption,
                           engine::Color colour) {
  return button(parent, name, place, caption, nullptr, colour);
}

void buildWelcome(engine::Scene& scene, engine::Entity* host, StoreScreen& screen,
                  const std::vector<game::Item*>& kit) {
  const bool ownCanvas = !host;
  if (ownCanvas) {
    host = &makeCanvas(scene, "Welcome Canvas", 60);
    host->get<engine::UiCanvas>()->menu = true;
  }
  engine::Entity& welcome = uiNode(*host, "Welcome", Place::fill());
  addImage(uiNode(welcome, "Shade", Place::fill()), "", palette::kInk.withAlpha(0.86f));
  engine::Entity& p =
      framed(welcome, "Panel", Place::at({0.5f, 0.5f}, {}, {1100, 720}), palette::kPanel.withAlpha(1));
  // Upright, narrower but no taller than the cards need: a taller panel left wide empty bands above and
  // below them.
  inPortrait(p, Place::at({0.5f, 0.5f}, {}, {960, 820}));
  // The panel's picture lets a little through, and under the welcome lies the title with its logo: a solid
  // backing inside the frame keeps the panel whole.
  Place solid = Place::fill();
  solid.size = {-24, -24};
  addImage(uiNode(p, "Backing", solid), "", palette::kInk).raycastTarget = false;
  label(p, "Title", Place::at({0.5f, 1}, {0, -80}, {1000, 90}), "WELCOME, SOLDIER", 64, palette::kAccent)
      .bold = true;
  label(p, "Line", Place::at({0.5f, 1}, {0, -160}, {1000, 50}),
        "Your starting kit is waiting. It is yours to keep.", 32, palette::kText);
  const char* roles[] = {"PRIMARY", "SECONDARY", "CHARACTER"};
  for (size_t i = 0; i < kit.size() && i < 3; ++i) {
    if (!kit[i]) continue;
    const float x = -320.0f + 320.0f * static_cast<float>(i);
    engine::Entity& card =
        framed(p, roles[i], Place::at({0.5f, 0.5f}, {x, -10}, {280, 300}), palette::kInk.withAlpha(0.6f));
    picture(card, "Picture", Place::at({0.5f, 0.5f}, {0, 20}, pictureSize(*kit[i], 260, 170)), kit[i]->Skin,
            isGun(*kit[i]));
    label(card, "Role", Place::at({0.5f, 1}, {0, -26}, {260, 34}), roles[i], 24, palette::kMuted);
    label(card, "Name", Place::at({0.5f, 0}, {0, 30}, {260, 40}), kit[i]->NameofItem, 28, palette::kText);
  }
  const engine::Ref<game::StoreManager> manager = screen.controller;
  button(p, "Claim", Place::at({0.5f, 0}, {0, 90}, {420, 120}), "CLAIM", [manager] {
    if (game::StoreManager* m = manager.get()) m->Claimed();
  });
  // A menu canvas left switched on over the others keeps the keys and the pad to itself even with nothing
  // on it, so when the welcome has a canvas of its own, the canvas is what shows and hides.
  engine::Entity& shown = ownCanvas ? *host : welcome;
  shown.setActive(false);
  screen.welcome = shown.ref();
}

}  // namespace

StoreScreen buildStoreScreen(engine::Entity& parent, engine::Entity* welcomeParent) {
  engine::Scene& scene = parent.scene();
  StoreScreen screen;
  const game::ItemCatalog* catalog = scene.system<game::GameServices>().catalog;
  const std::vector<game::StoreOffer> offers =
      catalog ? storeOffers(*catalog) : std::vector<game::StoreOffer>{};
  const std::vector<game::Item*> kit = catalog ? firstWeapons(*catalog) : std::vector<game::Item*>{};

  engine::Entity& controllerEntity = scene.create("Store Controller");
  auto& manager = controllerEntity.add<game::StoreManager>();
  manager.firstweapons = kit;
  manager.version = std::string(kStoreVersion);
  screen.controller = manager;

  engine::Entity& body = uiNode(parent, "Store Body", stretch({0, -85}, {-80, -210}));
  body.add<game::StoreBrowser>().store = manager;
  screen.body = body.ref();

  // The armoury: every item's tile, and the loadout being carried. Sideways it stands at the left of the
  // open item; upright the two are stacked, the armoury on top, each as wide as the screen allows (the open
  // item's parts need 1040 reference pixels across).
  engine::Entity& armoury = framed(body, "Armoury", {{0, 0}, {0, 1}, {360, 0}, {720, 0}}, palette::kPanel);
  engine::Entity& details = framed(body, "Details", stretch({380, 0}, {-760, 0}), palette::kPanel);
  inPortrait(body, stretch({0, -85}, {-40, -210}));
  inPortrait(armoury, {{0, 1}, {1, 1}, {0, -430}, {0, 860}});
  inPortrait(details, {{0, 0}, {1, 1}, {0, -440}, {0, -880}});
  label(armoury, "Weapons Title", Place::at({0.5f, 1}, {0, -40}, {660, 44}), "WEAPONS", 32, palette::kMuted)
      .bold = true;
  size_t guns = 0, characters = 0;
  std::vector<engine::Ref<game::StoreItem>> panels;
  for (const game::StoreOffer& offer : offers) {
    game::StoreItem& panel = itemPanel(details, offer);
    panels.push_back(panel);
    const bool gun = game::asWeapon(offer.item) != nullptr;
    const size_t n = gun ? guns++ : characters++;
    const Vec2 centre = gun ? Vec2{-258.0f + 172.0f * (n % 4), -150.0f - 185.0f * (n / 4)}
                            : Vec2{-258.0f + 172.0f * (n % 4), -560.0f - 185.0f * (n / 4)};
    itemTile(armoury, offer, centre, panel);
  }
  label(armoury, "Characters Title", Place::at({0.5f, 1}, {0, -445}, {660, 44}), "CHARACTERS", 32,
        palette::kMuted)
      .bold = true;
  label(armoury, "Loadout Title", Place::at({0.5f, 1}, {0, -675}, {660, 40}), "CARRIED INTO THE NEXT STAGE",
        26, palette::kMuted)
      .bold = true;
  const char* slots[] = {"PRIMARY", "SECONDARY", "CHARACTER"};
  engine::Ref<engine::UiImage> kitImages[3];
  for (int i = 0; i < 3; ++i) {
    engine::Entity& slot =
        framed(armoury, slots[i], Place::at({0.5f, 1}, {-220.0f + 220.0f * i, -780}, {200, 140}),
               palette::kInk.withAlpha(0.6f));
    label(slot, "Slot", Place::at({0.5f, 0}, {0, 18}, {190, 26}), slots[i], 20, palette::kMuted);
    // The first two slots carry guns, the third a soldier.
    const bool gun = i < 2;
    const Vec2 size = gun ? Vec2{170, 170 * 40.0f / 72.0f} : Vec2{96, 96};
    engine::UiImage& image = picture(slot, "Picture", Place::at({0.5f, 0.5f}, {0, 12}, size), "", gun);
    kitImages[i] = image;
  }

  // What the open item's selected skin offers: its stats when owned, its price when for sale.
  engine::Entity& stats =
      framed(details, "Stats Panel", topLeft({760, -265}, {560, 260}), palette::kInk.withAlpha(0.6f));
  engine::Text& statText =
      addLabel(uiNode(stats, "Stats", stretch({0, 0}, {-60, -40})), "", 36, palette::kText,
               {engine::HorizontalAlign::Left, engine::VerticalAlign::Middle});
  engine::Entity& buying =
      framed(details, "Buying Panel", topLeft({760, -265}, {560, 260}), palette::kInk.withAlpha(0.6f));
  label(buying, "For Sale", Place::at({0.5f, 1}, {0, -40}, {500, 40}), "LOCKED  -  BUY THIS SKIN", 28,
        palette::kMuted);
  icon(buying, "Coin", Place::at({0.5f, 0.5f}, {-120, 10}, {64, 64}), "icon_coin");
  engine::Text& price = addLabel(uiNode(buying, "Price", Place::at({0.5f, 0.5f}, {40, 10}, {260, 80})), "",
                                 64, palette::kAccent, kLeft);
  price.bold = true;
  engine::Button& buy =
      wideButton(buying, "Buy", Place::at({0.5f, 0}, {0, 55}, {400, 90}), "BUY", palette::kGo);

  engine::Button& primary =
      wideButton(details, "Equip Primary", topLeft({620, -470}, {270, 96}), "PRIMARY", palette::kAccent);
  engine::Button& secondary =
      wideButton(details, "Equip Secondary", topLeft({900, -470}, {270, 96}), "SECONDARY", palette::kAccent);
  engine::Button& character =
      wideButton(details, "Equip Character", topLeft({760, -470}, {560, 96}), "WEAR IT", palette::kAccent);

  // The marker's row lies exactly over every panel's row of skins, so a button's place is the marker's.
  engine::Entity& markerRow = uiNode(details, "Marker Row", topLeft({510, -700}, {940, 230}));
  engine::Entity& marker = uiNode(markerRow, "Equipped", Place::at({0, 0.5f}, {117.5f, 0}, {215, 230}));
  engine::Entity& ribbon = uiNode(marker, "Ribbon", Place::at({0.5f, 1}, {0, 14}, {170, 36}));
  addImage(ribbon, "ui_button_rect", palette::kAccent).raycastTarget = false;
  engine::Text& ribbonText = addLabel(uiNode(ribbon, "Text", Place::fill()), "EQUIPPED", 22, palette::kInk);
  ribbonText.bold = true;

  manager.storeitems = panels;
  manager.BuyingPanel = buying.ref();
  manager.BuyingPrice = price;
  manager.BuyButton = buy;
  manager.Equipbutton_primary = primary;
  manager.Equipbutton_secondary = secondary;
  manager.EquipButton_character = character;
  manager.Statspanel = stats.ref();
  manager.equipped = marker.ref();
  manager.stattext = statText;
  manager.PrimaryWeapon = kitImages[0];
  manager.SecondaryWeapon = kitImages[1];
  manager.CharacterImage = kitImages[2];
  buildWelcome(scene, welcomeParent, screen, kit);
  manager.ClaimPanel = screen.welcome;
  return screen;
}

}  // namespace content
