#include "game/services/preference_access.h"

#include "engine/core/scene.h"
#include "engine/persist/preferences.h"
#include "game/services/game_services.h"

namespace game {

namespace {
engine::Preferences* storeOf(const engine::Scene& scene) {
  const GameServices* services = scene.findSystem<GameServices>();
  return services ? services->preferences : nullptr;
}
}  // namespace

int32_t readPreference(const engine::Scene& scene, std::string_view key) {
  const engine::Preferences* store = storeOf(scene);
  return store ? store->getInt(key) : 0;
}

void writePreference(const engine::Scene& scene, std::string_view key, int32_t value) {
  if (engine::Preferences* store = storeOf(scene)) store->setInt(key, value);
}

void deleteAllPreferences(const engine::Scene& scene) {
  if (engine::Preferences* store = storeOf(scene)) store->deleteAll();
}

}  // namespace game
