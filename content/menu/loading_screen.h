#pragma once

#include "engine/core/handle.h"

namespace engine {
class Scene;
}
namespace game {
class LoadingController;
}

namespace content {

/// The loading screen shared by the menu and the stages: the logo, a bar that fills with the load and the
/// hold after it, and a tip. Built hidden and handed to the controller's loadingManager.
engine::EntityRef buildLoadingScreen(engine::Scene& scene, game::LoadingController& controller);

}  // namespace content
