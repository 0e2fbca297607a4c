#pragma once

namespace engine {
class SceneRegistry;
class TemplateRegistry;
class RunReport;
}  // namespace engine

namespace content {

class Catalog;

/// Scene indices of the game.
inline constexpr int kTitleScene = 0;
inline constexpr int kZombieScene = 1;
inline constexpr int kDefusalScene = 2;
/// Not reachable from the menus: a scene made only of engine parts, kept for checking the platform.
inline constexpr int kEngineDemoScene = 9;

void registerScenes(engine::SceneRegistry& scenes, const Catalog& catalog);
void registerTemplates(engine::TemplateRegistry& templates);
/// Fields the game adds to the headless run report.
void registerReportFields(engine::RunReport& report);

}  // namespace content
