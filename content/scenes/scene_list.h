#pragma once

namespace engine {
class SceneRegistry;
class TemplateRegistry;
class RunReport;
}  // namespace engine

namespace content {

/// Scene indices of the game.
inline constexpr int kEngineDemoScene = 0;

void registerScenes(engine::SceneRegistry& scenes);
void registerTemplates(engine::TemplateRegistry& templates);
/// Fields the game adds to the headless run report.
void registerReportFields(engine::RunReport& report);

}  // namespace content
