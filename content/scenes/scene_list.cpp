/*
 * Connects the game's content to the engine through three entry points. Scene registration pairs
 * each index with its name from kSceneNames and a function that plans the scene, and template
 * registration hands one registry to each content group in turn. The report hook stores a callback
 * that looks through the scene it is given and writes JSON fields, so which fields appear depends
 * on which objects that scene holds. The callback keeps no state of its own between reports.
 */
#include "content/scenes/scene_list.h"

#include <string>

#include "content/menu/store_report.h"
#include "content/scenes/demo_scene.h"
#include "content/scenes/emplacement_templates.h"
#include "content/scenes/enemy_templates.h"
#include "content/scenes/explosive_templates.h"
#include "content/scenes/main_menu_scene.h"
#include "content/scenes/market_templates.h"
#include "content/scenes/pickup_templates.h"
#include "content/scenes/player_template.h"
#include "content/scenes/projectile_templates.h"
#include "content/scenes/room_templates.h"
#include "content/scenes/stage_scene.h"
#include "content/scenes/weapon_templates.h"
#include "content/scenes/zombie_templates.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/runtime/report.h"
#include "engine/runtime/scene_registry.h"
#include "game/blackmarket/black_market_manager.h"
#include "game/enemies/dummy.h"
#include "game/enemies/enemy.h"
#include "game/enemies/wave_spawner.h"
#include "game/enemies/zombie_census.h"
#include "game/hazards/blast.h"
#include "game/hazards/laser_gun.h"
#include "game/hazards/sentry_gun.h"
#include "game/items/item_records.h"
#include "game/items/ui_inventory.h"
#include "game/level/room_templates.h"
#include "game/menu/menu_statics.h"
#include "game/menu/music_handler.h"
#include "game/menu/play_manager.h"
#include "game/names.h"
#include "game/player/player_movement.h"
#include "game/player/recoil_pattern.h"
#include "game/services/preference_access.h"
#include "game/stage/game_manage.h"
#include "game/stage/stage_statics.h"

namespace content {

namespace {
// The index must be listed in kSceneNames, since findSceneName returns null for any other and the
// result is dereferenced here: kZombieScene, 1, gives "ZombieMode".
std::string nameOf(int index) { return std::string(findSceneName(index)->name); }

// The stages' playlist when it plays, else the menu's own music on the camera.
engine::ClipPtr playingMusic(engine::Scene& scene) {
  // A handler with no clip playing does not end the search; it falls through to the camera.
  if (const game::MusicHandler* handler = scene.system<game::MenuStatics>().instance.get())
    if (engine::ClipPtr c = handler->playing()) return c;
  // A source that holds a clip but is not playing counts as silence.
  if (engine::EntityRef camera = scene.findWithTag(game::names::kMainCameraTag))
    if (const auto* source = camera->get<engine::AudioSource>(); source && source->isPlaying())
      return source->clip;
  return nullptr;
}
}  // namespace

// The two stage planners capture the catalog by reference, so it must outlive every later call to
// them. Both go through planStageScene and differ only in game mode and scene index.
void registerScenes(engine::SceneRegistry& scenes, const Catalog& catalog) {
  scenes.add(kMainMenuScene, nameOf(kMainMenuScene), planMainMenuScene);
  scenes.add(kZombieScene, nameOf(kZombieScene), [&catalog](engine::SceneBuildPlan& plan) {
    planStageScene(plan, game::GameMode::ZombieMode, kZombieScene, catalog);
  });
  scenes.add(kDefusalScene, nameOf(kDefusalScene), [&catalog](engine::SceneBuildPlan& plan) {
    planStageScene(plan, game::GameMode::DefusalMode, kDefusalScene, catalog);
  });
  scenes.add(kEngineDemoScene, nameOf(kEngineDemoScene), planDemoScene);
}

// Room templates are only stored as builders here. A cover layout asks for its soldiers and
// turrets by name when it is built, so rooms can be registered ahead of the enemies.
void registerTemplates(engine::TemplateRegistry& templates) {
  registerDemoTemplates(templates);
  registerStageTemplates(templates);
  registerPlayerTemplate(templates);
  registerRoomTemplates(templates);
  registerProjectileTemplates(templates);
  registerEnemyTemplates(templates);
  registerWeaponTemplates(templates);
  registerPickupTemplates(templates);
  registerZombieTemplates(templates);
  registerExplosiveTemplates(templates);
  registerEmplacementTemplates(templates);
  registerMarketTemplates(templates);
}

void registerReportFields(engine::RunReport& report) {
  addEquippedReport(report);
  report.addContributor([](engine::Scene& scene, nlohmann::ordered_json& out) {
    out["timeScale"] = scene.clock().timeScale();
    out["dummiesLeft"] = scene.findAll<game::Dummy>().size();
    // Turrets and lasers standing, on either side.
    out["emplacements"] = scene.findAll<game::SentryGun>().size() + scene.findAll<game::LaserGun>().size();
    // Only the title has menu screens; a stage's report leaves the field out rather than saying null.
    if (const auto* menu = scene.findFirst<game::PlayManager>()) out["menu"] = menu->screenShown();
    engine::ClipPtr track = playingMusic(scene);
    // Both branches are spelled out as JSON values because the conditional needs one type; silence
    // is written as null, so the field is present in each report.
    out["music"] = track ? nlohmann::ordered_json(track->name()) : nlohmann::ordered_json();
    if (auto* manage = scene.findFirst<game::GameManage>()) {
      out["stage"] = game::kStoredStage.read(scene);
      out["enemiesCounted"] = manage->totalEnemies();
      out["diedenemies"] = scene.system<game::StageStatics>().diedenemies;
      // Counted from the scene at the moment of the report, whereas enemiesCounted is the total
      // held by the stage manager.
      out["enemiesLeft"] = scene.findAll<game::Enemy>().size();
      const auto* rooms = scene.findFirst<game::RoomTemplates>();
      out["rooms"] = rooms ? rooms->rooms.size() : 0;
      out["explosions"] = scene.system<game::BlastTally>().explosions;
    }
    if (const auto* waves = scene.findFirst<game::WaveSpawner>()) {
      const auto& census = scene.system<game::ZombieCensus>();
      out["wave"] = waves->i;
      out["zombiesAlive"] = census.alive;
      out["zombiesKilled"] = census.killed;
    }
    if (const auto* market = scene.findFirst<game::BlackMarketManager>()) {
      out["havephone"] = market->havephone();
      // Starts as an explicit array so that an empty market reports [] and not null. Lines without
      // an item are skipped.
      nlohmann::ordered_json stock = nlohmann::ordered_json::array();
      for (const game::BlackMarketLine& line : market->marketInventory.Items)
        if (line->Item) stock.push_back({{"item", line->Item->ItemPrefab}, {"count", line->amount}});
      out["stock"] = std::move(stock);
    }
    auto* player = scene.findFirst<game::PlayerMovement>(true);
    // Everything below needs the player, so a field that does not must be added above this return.
    if (!player) return;
    out["blackMarketCoins"] = player->BmCoins;
    engine::Vec2 p = player->transform().position();
    const auto* inventory = player->entity().get<game::UiInventory>();
    // Null without a Bullet_point, an inventory or a current weapon; the report then says "Knife"
    // with null ammo, even if a RecoilPattern is still set.
    const game::Weapon* gun = player->Bullet_point && inventory ? inventory->CurrentWeapon : nullptr;
    const game::RecoilPattern* magazine = gun ? player->RecoilPattern.get() : nullptr;
    out["player"] = {
        {"position", {p.x, p.y}},
        {"rotation", player->transform().rotation()},
        {"health", player->Health},
        {"coins", player->coins},
        {"grenades", player->GrenadeAmount},
        {"weapon", gun ? gun->NameofItem : std::string("Knife")},
        {"ammo", magazine ? nlohmann::ordered_json(magazine->currentammo) : nlohmann::ordered_json()}};
    out["shots"] = player->shotsFired;
  });
}

}  // namespace content
