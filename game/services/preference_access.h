#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class Scene;
}

namespace game {

/// The stored integer under `key`; 0 when it is absent or the scene has no preference store.
int32_t readPreference(const engine::Scene& scene, std::string_view key);
/// Stores `value` under `key`; dropped when the scene has no preference store.
void writePreference(const engine::Scene& scene, std::string_view key, int32_t value);
/// Deletes every stored key (nothing without a store).
void deleteAllPreferences(const engine::Scene& scene);

}  // namespace game
