#pragma once

#include <array>

#include "engine/core/vec2.h"
#include "game/stage/game_mode.h"

namespace engine {
class SceneBuildPlan;
class TemplateRegistry;
}  // namespace engine

namespace content {

class Catalog;

/// Where the training dummies stand in both stages, ahead of the soldier's start at (0, -2).
extern const std::array<engine::Vec2, 5> kDummyRange;

/// A stage scene of either mode: the arena, the soldier, the camera rig, the thumb layout and the stage's
/// controllers, wired together.
void planStageScene(engine::SceneBuildPlan& plan, game::GameMode mode, int sceneIndex,
                    const Catalog& catalog);
/// Templates a stage spawns (footprints, ...).
void registerStageTemplates(engine::TemplateRegistry& templates);

}  // namespace content
