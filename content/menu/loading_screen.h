#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/menu/loading.h"

namespace engine {
class Scene;
}

namespace content {

/// The advice the loading screen shows, one for each scene a load can lead to: each fits its own mode.
std::vector<game::Loading::SceneTip> loadingTips();

/// The loading screen shared by the menu and the stages: the logo, a bar that fills with the load and the
/// hold after it, and a tip. Built hidden and handed to the controller's loadingManager.
engine::EntityRef buildLoadingScreen(engine::Scene& scene, game::LoadingController& controller);

}  // namespace content
