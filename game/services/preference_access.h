#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace engine {
class Scene;
}

namespace game {

/// The stored integer under `key`, unchecked; 0 when it is absent or the scene has no preference store. A
/// number that play counts, sizes or loops with is read through its StoredNumber instead.
int32_t readPreference(const engine::Scene& scene, std::string_view key);
/// Stores `value` under `key`; dropped when the scene has no preference store.
void writePreference(const engine::Scene& scene, std::string_view key, int32_t value);
/// Deletes every stored key (nothing without a store).
void deleteAllPreferences(const engine::Scene& scene);

/// One number the game keeps in the preference store, with the range play can produce for it. Every reader
/// and writer of the key goes through here: a stored value outside the range (a file edited by hand, left
/// by an older build's fault) reads as the nearest end of it, and the first such read of a run says so once.
/// A stored number is never trusted to size, index or loop anything unchecked.
struct StoredNumber {
  std::string_view key;
  int32_t lowest = std::numeric_limits<int32_t>::min();
  int32_t highest = std::numeric_limits<int32_t>::max();
  /// What an absent key reads as (a setting's first-run value).
  int32_t absent = 0;

  /// The stored value within the range (`absent`, brought within the range, when there is none).
  int32_t read(const engine::Scene& scene) const;
  /// Stores `value`, brought within the range.
  void write(const engine::Scene& scene, int32_t value) const;
  /// Adds `amount` (negative to take away) to the stored value; the sum saturates at the range's ends
  /// instead of wrapping. Returns the new value.
  int32_t add(const engine::Scene& scene, int32_t amount) const;
  /// Deletes the key, so it reads as `absent` again.
  void erase(const engine::Scene& scene) const;
};

// ---- The stored numbers, one line each.
/// The player's coin balance.
inline constexpr StoredNumber kStoredCoins{"Coins", 0};
/// The zero-based number of the defusal stage to play next; players see it plus one.
inline constexpr StoredNumber kStoredStage{"Stage", 0};
/// 1 once the save file has been written.
inline constexpr StoredNumber kStoredSaved{"saved", 0, 1};
/// Set (1) once the player has switched the between-scene adverts off.
inline constexpr StoredNumber kStoredAdsOff{"Ad", 0, 1};
// The player's settings, kept across runs.
/// Music and effects sliders, in percent.
inline constexpr StoredNumber kStoredMusicVolume{"MusicVolume", 0, 100, 100};
inline constexpr StoredNumber kStoredSfxVolume{"SfxVolume", 0, 100, 100};
/// Set (1) for the left-handed layout: the sticks and the action buttons change sides.
inline constexpr StoredNumber kStoredLeftHanded{"LeftHanded", 0, 1};
/// The sticks' size and opacity, in percent of the standard.
inline constexpr StoredNumber kStoredStickSize{"StickSize", 60, 140, 100};
inline constexpr StoredNumber kStoredStickOpacity{"StickOpacity", 20, 100, 100};
/// 1: the touch controls show from the start, also on a desktop; 0: only once a finger touches the screen.
inline constexpr StoredNumber kStoredTouchControlsShown{"TouchControlsShown", 0, 1, 1};

}  // namespace game
