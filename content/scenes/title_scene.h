#pragma once

namespace engine {
class SceneBuildPlan;
}

namespace content {

/// The title screen: the game's name over a glimpse of the battlefield, and one button per game mode.
void planTitleScene(engine::SceneBuildPlan& plan);

}  // namespace content
