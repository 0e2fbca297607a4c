#pragma once

#include "engine/core/behaviour.h"

namespace game {

/// An enemy soldier. For now only its kind matters: the stage controller counts the active ones one second
/// into a stage. The soldier itself (look, weapon, sight, fire, damage) arrives with the enemy subsystem,
/// whose death will add one to StageStatics::diedenemies and then call GameManage::Stagehasbeencleared1.
class Enemy : public engine::Behaviour {};

}  // namespace game
