#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/core/scene_system.h"

namespace engine {
class Preferences;
class Scene;
}  // namespace engine

namespace game {

class ItemCatalog;
struct SaveDataBase;
class SaveFile;

/// What the game reaches outside the scene: the preference store, the item catalog and the save database
/// (adverts go through the engine's Adverts system). The program (or a test) plugs them in once; they outlive
/// every scene.
class GameServices : public engine::SceneSystem {
 public:
  explicit GameServices(engine::Scene&) {}

  engine::Preferences* preferences = nullptr;
  const ItemCatalog* catalog = nullptr;
  /// The one save database of the run: the equipped weapons and character that a stage carries.
  SaveDataBase* saveData = nullptr;
  /// Where the save database is written and read (the store does both).
  SaveFile* saveFile = nullptr;
  /// Stored numbers already reported as out of range this run (each is said once).
  std::set<std::string, std::less<>> reportedStoredNumbers;
};

}  // namespace game
