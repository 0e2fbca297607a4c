#include "content/scenes/scene_list.h"

#include "content/scenes/demo_scene.h"
#include "content/scenes/stage_scene.h"
#include "content/scenes/title_scene.h"
#include "content/scenes/weapon_templates.h"
#include "engine/core/scene.h"
#include "engine/runtime/report.h"
#include "engine/runtime/scene_registry.h"
#include "game/player/player_movement.h"

namespace content {

void registerScenes(engine::SceneRegistry& scenes, const Catalog& catalog) {
  scenes.add(kTitleScene, "Title", planTitleScene);
  scenes.add(kZombieScene, "ZombieMode", [&catalog](engine::SceneBuildPlan& plan) {
    planStageScene(plan, game::GameMode::ZombieMode, kZombieScene, catalog);
  });
  scenes.add(kDefusalScene, "DefusalMode", [&catalog](engine::SceneBuildPlan& plan) {
    planStageScene(plan, game::GameMode::DefusalMode, kDefusalScene, catalog);
  });
  scenes.add(kEngineDemoScene, "EngineDemo", planDemoScene);
}

void registerTemplates(engine::TemplateRegistry& templates) {
  registerDemoTemplates(templates);
  registerStageTemplates(templates);
  registerWeaponTemplates(templates);
}

void registerReportFields(engine::RunReport& report) {
  report.addContributor([](engine::Scene& scene, nlohmann::ordered_json& out) {
    out["timeScale"] = scene.clock().timeScale();
    auto* player = scene.findFirst<game::PlayerMovement>(true);
    if (!player) return;
    engine::Vec2 p = player->transform().position();
    out["player"] = {
        {"position", {p.x, p.y}}, {"rotation", player->transform().rotation()}, {"health", player->Health}};
  });
}

}  // namespace content
