#pragma once

namespace engine {
class SceneBuildPlan;
}

namespace content {

/// The main menu (scene 0): the maker's tag on the first menu of a run, the intro over a still of the fight,
/// then the main screen with the coins, the stage to play, the store, the settings and the mode chooser.
void planMainMenuScene(engine::SceneBuildPlan& plan);

}  // namespace content
