/*
 * Looks up the scene's preference store through GameServices on every call, so nothing here holds
 * on to it; without one, reads fall back to a default and writes and deletions do nothing.
 * StoredNumber works on top of that and applies its range both when reading and when writing. A
 * read leaves an out-of-range number in the store as it is; the next write or add replaces it.
 */
#include "game/services/preference_access.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/persist/preferences.h"
#include "game/services/game_services.h"

namespace game {

namespace {
GameServices* servicesOf(const engine::Scene& scene) { return scene.findSystem<GameServices>(); }

engine::Preferences* storeOf(const engine::Scene& scene) {
  const GameServices* services = servicesOf(scene);
  return services ? services->preferences : nullptr;
}

// Takes 64 bits so that a sum of two 32-bit numbers arrives unwrapped. The cast back loses nothing
// because both bounds are int32_t; std::clamp needs lowest <= highest.
int32_t clamped(int64_t value, const StoredNumber& number) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, number.lowest, number.highest));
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

int32_t StoredNumber::read(const engine::Scene& scene) const {
  const engine::Preferences* store = storeOf(scene);
  if (!store || !store->hasKey(key)) return clamped(absent, *this);
  const int32_t stored = store->getInt(key);
  const int32_t value = clamped(stored, *this);
  if (value == stored) return value;
  // Once per key and run: the coin text reads the balance every frame.
  GameServices* services = servicesOf(scene);
  // The second member of insert's result is true only when the key was not yet in the set, which
  // limits the warning to the first bad read.
  if (services && services->reportedStoredNumbers.insert(std::string(key)).second)
    engine::logWarning("the stored \"" + std::string(key) + "\" is " + std::to_string(stored) +
                       ", which play cannot reach; it counts as " + std::to_string(value));
  return value;
}

void StoredNumber::write(const engine::Scene& scene, int32_t value) const {
  writePreference(scene, key, clamped(value, *this));
}

int32_t StoredNumber::add(const engine::Scene& scene, int32_t amount) const {
  // With a lowest of 0, a balance of 30 and an amount of -50 gives 0, not -20.
  const int32_t sum = clamped(static_cast<int64_t>(read(scene)) + amount, *this);
  writePreference(scene, key, sum);
  return sum;
}

void StoredNumber::erase(const engine::Scene& scene) const {
  if (engine::Preferences* store = storeOf(scene)) store->deleteKey(key);
}

}  // namespace game
