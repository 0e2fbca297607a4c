// The store as a player meets it: a first run greets him with his kit, coins earned buy a skin, the skin is
// equipped, the next stage draws and fights with it, and a later run (straight into a stage, or back
// through the menu) still has it.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/catalog/catalog.h"
#include "content/catalog/store_table.h"
#include "content/menu/store_screen.h"
#include "content/scenes/scene_list.h"
#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/persist/preferences.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/report.h"
#include "engine/runtime/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/items/item_records.h"
#include "game/items/ui_inventory.h"
#include "game/menu/play_manager.h"
#include "game/player/player_movement.h"
#include "game/store/save_file.h"
#include "game/store/store_item.h"
#include "game/store/store_manager.h"
#include "tests/content/world/session_fixture.h"
#include "tests/engine/persist/temp_dir.h"

namespace {

using engine::test::TempDir;

struct MenuRun {
  content::GameSession session;
  content::StoreScreen store;

  explicit MenuRun(const TempDir& dir) : session(options(dir)) {}
  static content::SessionOptions options(const TempDir& dir) {
    content::SessionOptions o = testing_support::sessionOptions();
    o.dataDir = dir.path();
    return o;
  }
  engine::Scene& scene() { return session.scene(); }
  /// The main menu, which hosts the store, with the store open.
  void openMenu() {
    session.start(content::kMainMenuScene);
    store.controller = engine::Ref<game::StoreManager>(*scene().findFirst<game::StoreManager>());
    store.welcome = scene().findByName("Welcome", true);
    store.body = scene().findByName("Store Body", true);
    scene().findFirst<game::PlayManager>()->OpenStore();
    tick();
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) scene().tick(1 / 60.0f);
  }
  void click(const std::string& name) {
    engine::Entity* e = scene().findByName(name).get();
    ASSERT_NE(e, nullptr) << name;
    ASSERT_TRUE(e->get<engine::Button>()->click()) << name;
    tick();
  }
  int32_t coins() { return session.preferences().getInt("Coins"); }
  game::StoreManager& manager() { return *store.controller.get(); }
  std::vector<engine::EntityRef> held() {
    auto* player = scene().findWithTag("Player")->get<game::PlayerMovement>();
    return player->WeaponHolder.get()->transform().children();
  }
};

TEST(StoreScreen, AFirstRunShowsTheWelcomeAndWritesTheSeed) {
  TempDir dir;
  MenuRun run(dir);
  run.openMenu();
  ASSERT_TRUE(run.store.welcome);
  EXPECT_TRUE(run.store.welcome->activeInHierarchy());
  EXPECT_EQ(run.session.preferences().getInt("saved"), 1);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "player1.data"));
  run.click("Claim");
  EXPECT_FALSE(run.store.welcome->activeInHierarchy());
}

// Whatever is drawn last over a point of the welcome's panel must be the welcome's own solid colour: a
// see-through panel lets the title's logo show inside it.
TEST(StoreScreen, NothingBehindTheWelcomeShowsThroughItsPanel) {
  TempDir dir;
  MenuRun run(dir);
  run.openMenu();
  run.tick(4 * 60);  // the maker's tag holds and fades over it first
  engine::Scene& scene = run.scene();
  const engine::Entity* welcome = run.store.welcome.get();
  ASSERT_TRUE(welcome && welcome->activeInHierarchy());
  const engine::Entity* panel = nullptr;
  for (const engine::EntityRef& child : welcome->transform().children())
    if (child->name() == "Panel") panel = child.get();
  ASSERT_TRUE(panel);
  const engine::Vec2 screen = scene.input().screenSize;
  const engine::UiBox box = engine::uiBoxOnScreen(*panel, screen);
  ASSERT_GT(box.width(), 0);
  auto insideWelcome = [&](const engine::Entity* e) {
    for (; e; e = e->transform().parentEntity())
      if (e == welcome) return true;
    return false;
  };
  for (float fx : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
    for (float fy : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
      const engine::Vec2 at{box.min.x + fx * box.width(), box.min.y + fy * box.height()};
      const engine::Entity* lastSolid = nullptr;
      for (const engine::UiDrawItem& item : scene.system<engine::UiSystem>().drawList()) {
        const auto* image = item.entity->get<engine::UiImage>();
        if (!image || !image->enabled() || !image->sprite.empty()) continue;
        if (image->drawnColor(item.group.alpha).a < 1) continue;
        const engine::UiBox b = engine::uiBoxOnScreen(*item.entity, screen);
        if (at.x >= b.min.x && at.x <= b.max.x && at.y >= b.min.y && at.y <= b.max.y) lastSolid = item.entity;
      }
      EXPECT_TRUE(insideWelcome(lastSolid))
          << "at " << fx << ", " << fy << ": " << (lastSolid ? lastSolid->name() : "nothing solid");
    }
}

// Guns are drawn standing up; everywhere the store shows one (grid, big picture, skins, loadout, welcome) it
// lies on its side in a wide rect, while a soldier's picture stays as drawn.
TEST(StoreScreen, EveryGunPictureLiesOnItsSideAndEverySoldierStands) {
  TempDir dir;
  MenuRun run(dir);
  run.openMenu();
  engine::Scene& scene = run.scene();
  std::set<std::string> guns, soldiers;
  for (const game::StoreOffer& offer : content::storeOffers(run.session.catalog()))
    for (const game::StoreSkin& skin : offer.skins)
      (game::asWeapon(offer.item) ? guns : soldiers).insert(skin.sprite);
  const engine::Vec2 screen = scene.input().screenSize;
  int gunPictures = 0, soldierPictures = 0;
  for (const engine::UiImage* image : scene.findAll<engine::UiImage>(true)) {
    const bool gun = guns.count(image->sprite) > 0;
    if (!gun && !soldiers.count(image->sprite)) continue;
    (gun ? gunPictures : soldierPictures)++;
    const engine::UiBox box = engine::uiBoxOnScreen(image->entity(), screen);
    EXPECT_EQ(image->quarterTurn, gun) << image->entity().name() << " " << image->sprite;
    EXPECT_EQ(image->fitPainted, gun) << "a gun is drawn fitted to its rect";
    if (gun) {
      EXPECT_GT(box.width(), box.height()) << image->entity().name() << " " << image->sprite;
    }
  }
  // Every grid tile, skin button and big picture, the welcome's three cards and the loadout's three slots.
  EXPECT_GE(gunPictures, static_cast<int>(guns.size()));
  EXPECT_GT(soldierPictures, 0);
  for (const auto* slot : {&run.manager().PrimaryWeapon, &run.manager().SecondaryWeapon}) {
    ASSERT_TRUE(slot->get());
    EXPECT_TRUE(guns.count(slot->get()->sprite)) << "the loadout shows the carried gun";
    EXPECT_TRUE(slot->get()->quarterTurn && slot->get()->fitPainted);
  }
}

// The store's buttons click as the main menu's do: through the menu controller's own source, tapped as a
// finger would. A button that changes nothing (buying without the coins, a refused equip) stays silent.
TEST(StoreScreen, EveryStoreButtonClicksWithTheMainMenusSound) {
  TempDir dir;
  MenuRun run(dir);
  run.openMenu();
  run.tick(4 * 60);  // the maker's tag holds and fades over the screen first
  run.session.preferences().setInt("Coins", 1000);
  engine::Scene& scene = run.scene();
  auto* menuClick = scene.findFirst<game::PlayManager>()->entity().get<engine::AudioSource>();
  ASSERT_TRUE(menuClick);
  EXPECT_FALSE(run.manager().entity().get<engine::AudioSource>()) << "no click of the store's own";
  struct Step {
    const char* button;
    bool clicks;
  };
  // The pistol is carried as the secondary: it cannot be the primary too, and that refusal is silent.
  const Step steps[] = {
      {"Claim", true},          {"P226 Sidearm Tile", true},
      {"Skin Standard", true},  {"Equip Secondary", true},
      {"Skin Gold", true},      {"Buy", false},
      {"Skin Desert", true},    {"Buy", true},
      {"Equip Primary", false}, {"Equip Secondary", true},
  };
  for (const Step& step : steps) {
    menuClick->stop();
    testing_support::tap(scene, step.button);
    EXPECT_EQ(menuClick->isPlaying(), step.clicks) << step.button;
  }
  int32_t desert = 0;
  for (const game::StoreOffer& offer : content::storeOffers(run.session.catalog()))
    for (const game::StoreSkin& skin : offer.skins)
      if (offer.item->NameofItem == "P226 Sidearm" && skin.name == "Desert") desert = skin.price;
  ASSERT_GT(desert, 0);
  EXPECT_EQ(run.coins(), 1000 - desert) << "the desert skin was bought, the gold one was too dear";
}

TEST(StoreScreen, EveryItemHasATileAndEverySkinAButtonWithItsPrice) {
  TempDir dir;
  MenuRun run(dir);
  run.openMenu();
  const auto offers = content::storeOffers(run.session.catalog());
  ASSERT_EQ(run.manager().storeitems.size(), offers.size());
  for (size_t i = 0; i < offers.size(); ++i) {
    game::StoreItem* panel = run.manager().storeitems[i].get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->SpecificWeapon, offers[i].item);
    EXPECT_EQ(panel->skinButtons.size(), offers[i].skins.size());
    EXPECT_TRUE(run.scene().findByName(offers[i].item->NameofItem + " Tile"));
  }
  // The store opens on its first item with the equipped skin selected.
  EXPECT_TRUE(run.manager().storeitems[0]->entity().activeInHierarchy());
  EXPECT_EQ(run.manager().storeitems[0]->skinPrices[0]->text, "OWNED");
  EXPECT_EQ(run.manager().storeitems[0]->skinPrices[1]->text, std::to_string(offers[0].skins[1].price));
}

TEST(StoreScreen, ABoughtSkinIsEquippedAndTheNextStageDrawsAndFightsWithIt) {
  TempDir dir;
  {
    MenuRun run(dir);
    run.openMenu();
    run.click("Claim");
    run.session.preferences().setInt("Coins", 3000);
    run.click("Vector SMG Tile");
    run.click("Skin Gold");
    EXPECT_TRUE(run.scene().findByName("Buying Panel")) << "a locked skin shows its price";
    run.click("Buy");
    EXPECT_EQ(run.coins(), 200);
    run.click("Equip Primary");
    run.click("Medic Tile");  // too dear: nothing changes
    run.click("Skin Standard");
    run.click("Buy");
    EXPECT_EQ(run.coins(), 200);

    run.session.loader().loadNow(content::kDefusalScene);
    run.tick(2);
    const auto held = run.held();
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[1]->get<engine::SpriteRenderer>()->sprite, "gun_smg_gold");
    run.click("Switch Button");
    auto* player = run.scene().findWithTag("Player")->get<game::PlayerMovement>();
    EXPECT_EQ(player->giveDamage, 20) << "the gold skin's upgrade";
    const auto report = run.session.report().build(run.scene(), content::kDefusalScene, 3, 1);
    EXPECT_EQ(report["equipped"]["primary"]["name"], "Vector SMG");
    EXPECT_EQ(report["equipped"]["primary"]["skin"], "gun_smg_gold");
    EXPECT_EQ(report["equipped"]["secondary"]["name"], "P226 Sidearm");
    EXPECT_EQ(report["equipped"]["character"]["name"], "Ranger");
  }
  {
    // Straight into a stage: the saved kit, with no store made this run.
    MenuRun later(dir);
    later.session.start(content::kZombieScene);
    testing_support::chooseClass(later.session);
    later.tick();
    EXPECT_EQ(later.held()[1]->get<engine::SpriteRenderer>()->sprite, "gun_smg_gold");
  }
  {
    // Back through the menu: no welcome, the purchase still owned.
    MenuRun again(dir);
    again.openMenu();
    EXPECT_FALSE(again.store.welcome->activeInHierarchy());
    game::StoreItem* smg = again.manager().storeitems[2].get();
    EXPECT_EQ(smg->boughtweapons->weapons, (std::vector<int32_t>{3}));
    EXPECT_EQ(smg->equipnumber(), 3);
  }
}

TEST(StoreScreen, SkinIdsArePinnedSoASaveNamesTheSameSkinsInTheNextBuild) {
  TempDir dir;
  MenuRun run(dir);
  std::set<int32_t> seen;
  std::string table;
  for (const game::StoreOffer& offer : content::storeOffers(run.session.catalog())) {
    table.append(std::to_string(offer.item->instanceID)).append(":");
    for (const game::StoreSkin& skin : offer.skins) {
      EXPECT_TRUE(seen.insert(skin.instanceID).second) << skin.instanceID;
      table.append(" ").append(std::to_string(skin.instanceID)).append("=").append(skin.sprite);
    }
    table += "\n";
  }
  EXPECT_EQ(table,
            "1: 110=gun_rifle 111=gun_rifle_desert 112=gun_rifle_arctic 113=gun_rifle_gold\n"
            "2: 120=gun_pistol 121=gun_pistol_desert 122=gun_pistol_arctic 123=gun_pistol_gold\n"
            "3: 130=gun_smg 131=gun_smg_desert 132=gun_smg_arctic 133=gun_smg_gold\n"
            "4: 140=gun_ak 141=gun_ak_desert 142=gun_ak_arctic 143=gun_ak_gold\n"
            "5: 150=gun_shotgun 151=gun_shotgun_desert 152=gun_shotgun_arctic 153=gun_shotgun_gold\n"
            "6: 160=gun_beam 161=gun_beam_desert 162=gun_beam_arctic 163=gun_beam_gold\n"
            "7: 170=gun_flamer 171=gun_flamer_desert 172=gun_flamer_arctic 173=gun_flamer_gold\n"
            "8: 180=char_ranger 181=char_ranger_veteran 182=char_ranger_elite\n"
            "9: 190=char_commando 191=char_commando_veteran 192=char_commando_elite\n"
            "10: 200=char_medic 201=char_medic_veteran 202=char_medic_elite\n"
            "11: 210=char_ghost 211=char_ghost_veteran 212=char_ghost_elite\n");
}

}  // namespace
