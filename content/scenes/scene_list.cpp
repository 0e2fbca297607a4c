#include "content/scenes/scene_list.h"

#include "content/scenes/demo_scene.h"
#include "content/scenes/title_scene.h"
#include "engine/runtime/report.h"
#include "engine/runtime/scene_registry.h"

namespace content {

void registerScenes(engine::SceneRegistry& scenes) {
  scenes.add(kTitleScene, "Title", planTitleScene);
  scenes.add(kEngineDemoScene, "EngineDemo", planDemoScene);
}

void registerTemplates(engine::TemplateRegistry& templates) { registerDemoTemplates(templates); }

void registerReportFields(engine::RunReport& report) { (void)report; }

}  // namespace content
