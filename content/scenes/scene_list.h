#pragma once

#include <array>
#include <string_view>

namespace engine {
class SceneRegistry;
class TemplateRegistry;
class RunReport;
}  // namespace engine

namespace content {

class Catalog;

/// Scene indices of the game.
inline constexpr int kMainMenuScene = 0;
inline constexpr int kZombieScene = 1;
inline constexpr int kDefusalScene = 2;
/// Not reachable from the menus: a scene made only of engine parts, kept for checking the platform.
inline constexpr int kEngineDemoScene = 9;

struct SceneName {
  int index;
  std::string_view name;
  /// What a player starting it from the command line gets.
  std::string_view description;
};
/// Every scene registerScenes adds, by index: the command line lists them and refuses any other index.
inline constexpr std::array<SceneName, 4> kSceneNames{{
    {kMainMenuScene, "MainMenu", "the main menu"},
    {kZombieScene, "ZombieMode", "the zombie stage"},
    {kDefusalScene, "DefusalMode", "the defusal stage"},
    {kEngineDemoScene, "EngineDemo", "a scene made of engine parts only"},
}};
/// The entry of `index`, or null when there is no such scene.
constexpr const SceneName* findSceneName(int index) {
  for (const SceneName& scene : kSceneNames)
    if (scene.index == index) return &scene;
  return nullptr;
}

void registerScenes(engine::SceneRegistry& scenes, const Catalog& catalog);
void registerTemplates(engine::TemplateRegistry& templates);
/// Fields the game adds to the headless run report.
void registerReportFields(engine::RunReport& report);

}  // namespace content
