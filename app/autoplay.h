#pragma once

#include <functional>

#include "engine/core/input.h"

namespace engine {
class Scene;
}
namespace content {
class GameSession;
}

namespace app {

/// Plays in the player's place: called before each frame with its input, which it may fill in.
using Autoplay = std::function<void(engine::Scene&, engine::InputState&, int frame)>;

/// The bot for --autoplay on the running scene (the main menu and both stages have one), or an empty
/// function (said once) when there is none. From the main menu it walks through the intro into a stage.
Autoplay autoplayFor(content::GameSession& session);

}  // namespace app
