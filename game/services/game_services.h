#pragma once

#include "engine/core/scene_system.h"

namespace engine {
class Preferences;
class Scene;
}  // namespace engine

namespace game {

class ItemCatalog;
class AdService;

/// What the game reaches outside the scene: the preference store, the item catalog, the advertising
/// service. The program (or a test) plugs them in once; they outlive every scene.
class GameServices : public engine::SceneSystem {
 public:
  explicit GameServices(engine::Scene&) {}

  engine::Preferences* preferences = nullptr;
  const ItemCatalog* catalog = nullptr;
  AdService* adverts = nullptr;
};

}  // namespace game
