/*
 * Builds a complete black market scene in the constructor and gives tests short calls to drive it.
 * Item records are filled first, then templates are registered, then entities are created and
 * wired into the manager, which refers to the helicopter by its template name. The constructor
 * itself runs no frames, so a test can still change fields before it calls begin(). After that,
 * tests act through press, click, stepTo and stock, and read back texts, slots, holders and the
 * count of placed mines.
 */
#pragma once

// The test stage with a black market: the manager with its texts, buttons and placement panel, three order
// entries, three stock slots, a delivery area, a phone and its arrow, and small helicopter, box, arrow,
// mine and ghost templates. The player stands at the origin with his SpawnPos 1.6 units ahead.

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/blackmarket/b_market_item.h"
#include "game/blackmarket/black_market_item_slot.h"
#include "game/blackmarket/black_market_manager.h"
#include "game/blackmarket/bm_item_holder.h"
#include "game/blackmarket/market_pickups.h"
#include "game/items/item_records.h"
#include "game/level/item_spawn.h"
#include "game/level/item_spawner.h"
#include "tests/game/stage_fixture.h"

namespace game::testing {

inline constexpr engine::Vec2 kPhoneAt{0, 30};
inline constexpr engine::Vec2 kDeliveryCentre{10, 0};

class MarketStage : public StageFixture {
 public:
  // The entries store the addresses of these records, so they are members that outlast the
  // constructor, and the stage has to stay at one address.
  BlackMarketItem grenade, mine, pit;
  engine::Ref<BlackMarketManager> market;
  engine::EntityRef canvas, marketButton, objective, notice, spawnPanel, phone, phoneArrow, spawnPos;
  engine::Ref<engine::Text> priceText, coolText, coinsText;
  engine::Ref<engine::Button> orderButton, placeButton, cancelButton;
  engine::Ref<BMarketItem> grenadeEntry, mineEntry, pitEntry;
  std::vector<engine::Ref<BlackMarketItemSlot>> slots;
  int minesPlaced = 0;

  explicit MarketStage(bool withPhone = true) {
    grenade.bmType = BmType::Equipable;
    grenade.MaxAmount = 5;
    mine.bmType = BmType::Spawnable;
    mine.ItemPrefab = "Mine";
    mine.ItemSpawnPrefab = "MineGhost";
    mine.ItemSprite = "icon_mine";
    mine.MaxAmount = 3;
    // The copy comes after the mine's fields are set, so the pit is also Spawnable and shares the
    // MineGhost template. Only the prefab, sprite and MaxAmount differ afterwards.
    pit = mine;
    pit.ItemPrefab = "Pit";
    pit.ItemSprite = "icon_firepit";
    pit.MaxAmount = 2;
    registerTemplates();

    engine::Entity& spot = scene.create("spawn pos", {0, 1.6f}, 0, player);
    spawnPos = spot.ref();
    mover().SpawnPos = spawnPos;

    engine::Entity& m = extra("black market");
    m.add<engine::AudioSource>();
    BlackMarketManager& bm = m.add<BlackMarketManager>();
    market = bm;
    auto child = [&](const char* name) -> engine::Entity& { return scene.create(name, {}, 0, m.ref()); };
    // Inside the constructor this lambda hides the member text() further down, which reads a text
    // instead of creating one.
    auto text = [&](const char* name) -> engine::Ref<engine::Text> {
      return child(name).add<engine::Text>();
    };
    marketButton = child("market button").ref();
    marketButton->add<engine::Button>();
    engine::Entity& screen = child("market screen");
    canvas = screen.ref();
    objective = child("objective").ref();
    bm.Objective = objective->add<engine::Text>();
    notice = child("notice").ref();
    bm.Notice = notice->add<engine::Text>();
    priceText = text("price");
    coolText = text("cooldown");
    coinsText = text("bm coins");
    orderButton = child("order").add<engine::Button>();
    engine::Entity& panel = child("spawn panel");
    spawnPanel = panel.ref();
    placeButton = scene.create("place", {}, 0, panel.ref()).add<engine::Button>();
    cancelButton = scene.create("cancel", {}, 0, panel.ref()).add<engine::Button>();

    auto entry = [&](BlackMarketItem& item, int price) -> engine::Ref<BMarketItem> {
      engine::Entity& e = scene.create("entry", {}, 0, screen.ref());
      auto& b = e.add<BMarketItem>();
      b.item = &item;
      b.Price = price;
      b.Amount = scene.create("count", {}, 0, e.ref()).add<engine::Text>();
      return b;
    };
    grenadeEntry = entry(grenade, 10);
    mineEntry = entry(mine, 50);
    pitEntry = entry(pit, 20);
    for (int i = 0; i < 3; ++i) {
      engine::Entity& e = scene.create("slot", {}, 0, screen.ref());
      auto& slot = e.add<BlackMarketItemSlot>();
      slot.b = e.add<engine::Button>();
      slot.sprite = scene.create("icon", {}, 0, e.ref()).add<engine::UiImage>();
      slot.amount = scene.create("count", {}, 0, e.ref()).add<engine::Text>();
      slots.push_back(slot);
    }

    engine::Entity& area = extra("delivery area", kDeliveryCentre);
    auto& spawner = area.add<ItemSpawner>();
    spawner.itemSpawnRange = {4, 4};
    spawner.MaxItems = 0;

    bm.BlackMarketButton = marketButton;
    bm.BlackMarketCanvas = canvas;
    bm.itemSlots = slots;
    bm.SpawnPanel = spawnPanel;
    bm.SpawnItemB = placeButton;
    bm.CancelItemB = cancelButton;
    bm.itemSpawn = engine::Ref<ItemSpawner>(spawner);
    bm.OrderButton = orderButton;
    // Has to match a key in registerTemplates(). The helicopter template in turn names Box and
    // Arrow, so renaming one of them means changing both places.
    bm.BMItemHolder = "Helicopter";
    bm.OrderCooltext = coolText;
    bm.OrderCoolDown = 10;
    bm.Bmcoinstext = coinsText;
    bm.Ordertext = priceText;
    bm.player = movement;
    bm.IndicatorOffset = 0.1f;
    bm.ButtonSound = engine::AudioClip::make("click", std::vector<float>(441, 0.1f));

    // The arrow exists and is wired even when withPhone is false; only the phone itself is left
    // out, and its ref stays empty.
    phoneArrow = extra("phone arrow").ref();
    bm.BmPhoneIndicator = phoneArrow;
    if (withPhone) {
      engine::Entity& p = extra("phone", kPhoneAt);
      auto& shape = p.add<engine::CircleCollider>();
      shape.setRadius(0.4f);
      shape.setTrigger(true);
      p.add<BlackMarketPhone>();
      phone = p.ref();
    }
  }

  BlackMarketManager& bm() { return *market.get(); }
  void begin() {
    start();
    frames(1);
  }
  // Places the player directly instead of walking him, then runs n frames so that physics and
  // behaviours can react to the new position.
  void stepTo(engine::Vec2 at, int n = 2) {
    playerTransform().setPosition(at);
    frames(n);
  }
  // Needs begin() first, and takes four frames in all. On a stage without a phone it only moves
  // the player there and back.
  void collectPhone() {
    stepTo(kPhoneAt);
    stepTo({0, 0});
  }
  // Calls AddItem itself, as the entries on this stage have no button to click.
  void press(const engine::Ref<BMarketItem>& entry, int times = 1) {
    for (int i = 0; i < times; ++i) entry.get()->AddItem();
  }
  void click(const engine::Ref<engine::Button>& button) { button.get()->click(); }
  // Helicopter and box carry the same behaviour, so the type tells them apart. Holders already
  // marked for destruction are left out, since the scene may still list them. Use the raw pointers
  // before running more frames.
  std::vector<BmItemHolder*> holders(BmItemHolderType type) {
    std::vector<BmItemHolder*> out;
    for (BmItemHolder* h : scene.findAll<BmItemHolder>())
      if (h->bmItemHolderType == type && !h->entity().isBeingDestroyed()) out.push_back(h);
    return out;
  }
  /// Gives the stock a line as a delivered box would.
  void stock(BlackMarketItem& item, int units) { bm().marketInventory.Receive(&item, units); }
  // There is no range check: i must be 0 to 2.
  BlackMarketItemSlot& slot(int i) { return *slots[static_cast<size_t>(i)].get(); }
  std::string text(const engine::Ref<engine::Text>& t) { return t.get()->text; }
  int named(const std::string& name) { return entitiesNamed(name); }

 private:
  // The functions run when a copy is made, not here. The one for Mine captures the stage, so
  // minesPlaced rises with each copy, while a Pit is not counted.
  void registerTemplates() {
    templates.add("Helicopter", [](engine::Entity& e) {
      auto& shape = e.add<engine::CircleCollider>();
      shape.setRadius(1);
      shape.setTrigger(true);
      auto& h = e.add<BmItemHolder>();
      h.bmItemHolderType = BmItemHolderType::Carrier;
      h.BmItemBox = "Box";
      h.Indicator = "Arrow";
    });
    templates.add("Box", [](engine::Entity& e) {
      auto& shape = e.add<engine::CircleCollider>();
      shape.setRadius(0.5f);
      shape.setTrigger(true);
      e.add<BmItemHolder>().bmItemHolderType = BmItemHolderType::Holder;
    });
    templates.add("Arrow", [](engine::Entity&) {});
    templates.add("Mine", [this](engine::Entity&) { ++minesPlaced; });
    templates.add("Pit", [](engine::Entity&) {});
    templates.add("MineGhost", [](engine::Entity& e) {
      auto& zone = e.add<ItemSpawn>();
      zone.type = ItemPlacetype::Placable;
      zone.SizeX = 1;
      zone.SizeY = 1;
    });
  }
};

}  // namespace game::testing
