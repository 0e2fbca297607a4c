#pragma once

// A main menu's store built from the real behaviours: three guns (two owned from the start) and two
// characters, each with a panel of skin buttons, the shared buying panel, stats text, equip buttons, the
// equipped marker, the kit pictures and the welcome panel, over an in-memory preference store and a save
// file (in memory, or in a folder when one is given).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/persist/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/items/item_records.h"
#include "game/services/game_services.h"
#include "game/services/preference_access.h"
#include "game/store/save_database.h"
#include "game/store/save_file.h"
#include "game/store/store_item.h"
#include "game/store/store_manager.h"

namespace game::testing {

/// The store's items, with fixed ids so that files can be written by hand.
struct StoreWorld {
  Weapon rifle, pistol, smg;
  AbilityItem ranger, medic;
  std::vector<Item*> firstweapons;

  StoreWorld() {
    gun(rifle, 1, "M4", 0.12f);
    gun(pistol, 2, "P226", 0.25f);
    gun(smg, 3, "Vector", 0.07f);
    ranger.instanceID = 8;
    ranger.NameofItem = "Ranger";
    medic.instanceID = 10;
    medic.NameofItem = "Medic";
    firstweapons = {&rifle, &pistol, &ranger};
  }

  struct Row {
    Item* item;
    bool defaultItem;
    std::vector<int32_t> ids;
    std::vector<std::string> skins;
    std::vector<int32_t> prices;
    std::vector<int32_t> bonus;
  };
  /// Panel order: rifle, pistol, smg, ranger, medic.
  std::vector<Row> rows() {
    return {
        {&rifle, true, {101, 102, 103}, {"rifle_0", "rifle_1", "rifle_2"}, {0, 100, 300}, {22, 26, 30}},
        {&pistol, true, {111, 112}, {"pistol_0", "pistol_1"}, {0, 80}, {30, 36}},
        {&smg, false, {121, 122}, {"smg_0", "smg_1"}, {250, 500}, {13, 16}},
        {&ranger, true, {201, 202}, {"ranger_0", "ranger_1"}, {0, 150}, {0, 25}},
        {&medic, false, {211, 212}, {"medic_0", "medic_1"}, {400, 900}, {50, 80}},
    };
  }

 private:
  static void gun(Weapon& w, int32_t id, const char* name, float rate) {
    w.instanceID = id;
    w.NameofItem = name;
    w.firerate = rate;
  }
};

class StoreFixture {
 public:
  engine::Scene scene;
  engine::Preferences preferences;  // in memory
  SaveFile file;
  SaveDataBase save;
  StoreWorld world;
  engine::EntityRef root;
  engine::Ref<StoreManager> store;
  std::vector<engine::Ref<StoreItem>> panels;
  engine::Ref<engine::Text> stats, price, coins;
  engine::Ref<engine::Button> buyButton, primaryButton, secondaryButton, characterButton;
  engine::EntityRef marker, claimPanel, buyingPanel, statsPanel;
  engine::Ref<engine::UiImage> primaryImage, secondaryImage;

  /// An in-memory save file, or one in `dataDir`.
  explicit StoreFixture(std::optional<std::filesystem::path> dataDir = std::nullopt)
      : file(dataDir ? SaveFile(*dataDir) : SaveFile()) {
    auto& services = scene.system<GameServices>();
    services.preferences = &preferences;
    services.saveData = &save;
    services.saveFile = &file;
  }

  /// Builds the store scene and lets it join: the controller's creation hook runs.
  void open() {
    engine::Entity& r = scene.create("Store");
    root = r.ref();
    auto node = [this](const char* name, engine::EntityRef parent) -> engine::Entity& {
      engine::Entity& e = scene.create(name, {}, 0, parent);
      e.add<engine::UiRect>();
      return e;
    };
    engine::Entity& buying = node("BuyingPanel", root);
    buyingPanel = buying.ref();
    price = node("Price", buying.ref()).add<engine::Text>();
    buyButton = node("Buy", buying.ref()).add<engine::Button>();
    statsPanel = node("Stats", root).ref();
    stats = node("StatsText", statsPanel).add<engine::Text>();
    primaryButton = node("EquipPrimary", root).add<engine::Button>();
    secondaryButton = node("EquipSecondary", root).add<engine::Button>();
    characterButton = node("EquipCharacter", root).add<engine::Button>();
    marker = node("Equipped", root).ref();
    claimPanel = node("Welcome", root).ref();
    claimPanel->setActive(false);
    coins = node("Coins", root).add<engine::Text>();
    primaryImage = node("Primary", root).add<engine::UiImage>();
    secondaryImage = node("Secondary", root).add<engine::UiImage>();
    for (const StoreWorld::Row& row : world.rows()) {
      engine::Entity& panel = node(row.item->NameofItem.c_str(), root);
      auto& item = panel.add<StoreItem>();
      item.SpecificWeapon = row.item;
      item.DefaultItem = row.defaultItem;
      item.WeaponType = asWeapon(row.item) != nullptr;
      item.ItemSkins = row.skins;
      item.SkinIds = row.ids;
      item.Prices = row.prices;
      (item.WeaponType ? item.bonusdamage : item.bonusHealth) = row.bonus;
      for (size_t k = 0; k < row.skins.size(); ++k) {
        engine::Entity& b = node("Skin", panel.ref());
        b.get<engine::UiRect>()->anchoredPosition = {100.0f * static_cast<float>(k), 0};
        item.skinButtons.push_back(b.add<engine::Button>());
      }
      panel.setActive(false);
      panels.push_back(item);
    }
    engine::Entity& controller = node("StoreManager", root);
    auto& m = controller.add<StoreManager>();
    m.version = "1";
    for (const auto& p : panels) m.storeitems.push_back(p);
    m.BuyingPanel = buyingPanel;
    m.BuyingPrice = price;
    m.BuyButton = buyButton;
    m.Equipbutton_primary = primaryButton;
    m.Equipbutton_secondary = secondaryButton;
    m.EquipButton_character = characterButton;
    m.Statspanel = statsPanel;
    m.equipped = marker;
    m.stattext = stats;
    m.totalcoins = coins;
    m.PrimaryWeapon = primaryImage;
    m.SecondaryWeapon = secondaryImage;
    m.ClaimPanel = claimPanel;
    m.firstweapons = world.firstweapons;
    store = m;
    scene.commit(r);
  }

  /// Opens the store as a later run does: the preferences say a save was written, and `memoryFile` (when
  /// given) is what the in-memory file holds.
  void openAsLaterRun(std::optional<std::string> memoryFile = std::nullopt) {
    preferences.setInt("saved", 1);
    if (memoryFile) file.setMemoryFile("1", std::move(*memoryFile));
    open();
  }

  /// Leaves the menu and makes it again, as returning from a stage does.
  void reopen() {
    scene.destroy(root);
    scene.runCleanup();
    panels.clear();
    open();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.tick(1.0f / 60);
  }

  StoreManager& manager() { return *store.get(); }
  StoreItem& panel(size_t i) { return *panels[i].get(); }
  /// Opens panel i, selects skin k and clicks a shared button as a player would.
  void select(size_t i, int k) {
    panel(i).OpenWeapon();
    panel(i).SelectSkin(k);
    frames(1);
  }
  void click(const engine::Ref<engine::Button>& b) { b.get()->onClick.invoke(); }
  int32_t storedCoins() { return preferences.getInt("Coins"); }
  std::vector<int32_t> owned(size_t i) {
    return save.specificWeapons.at(i) ? save.specificWeapons[i]->weapons : std::vector<int32_t>{};
  }
};

}  // namespace game::testing
