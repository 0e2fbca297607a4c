#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene_system.h"

namespace engine {

/// Stable number of a registered clip: the registration order, from 1, so the same build registering the
/// same sounds gives the same ids in every run. 0 names nothing.
struct AudioClipId {
  uint32_t value = 0;
  constexpr bool operator==(const AudioClipId&) const = default;
  explicit constexpr operator bool() const { return value != 0; }
};

/// Every clip the content layer generated, by name and by id. Lives as long as the scene (the whole
/// program), so clips made at start-up serve every scene that loads after.
class AudioClipLibrary : public SceneSystem {
 public:
  AudioClipLibrary() = default;
  explicit AudioClipLibrary(Scene&) {}

  /// Registers the clip under its name. A second clip with a name already taken replaces the first and
  /// keeps its id, so sources that look it up again get the new sound. A null clip is refused (null id).
  AudioClipId add(ClipPtr clip);

  /// Null id when no clip has the name; quiet, for callers that only ask.
  AudioClipId idOf(std::string_view name) const;
  bool contains(std::string_view name) const { return static_cast<bool>(idOf(name)); }
  size_t size() const { return clips_.size(); }
  std::vector<std::string> names() const;

  /// The clip, or null with one message per missing id or name (a content mistake, reported once rather
  /// than at every shot); a source given a null clip plays nothing.
  ClipPtr get(AudioClipId id) const;
  ClipPtr get(std::string_view name) const;

 private:
  std::vector<ClipPtr> clips_;  // index = id - 1
  std::map<std::string, AudioClipId, std::less<>> byName_;
  mutable std::set<uint32_t> reportedIds_;
  mutable std::set<std::string, std::less<>> reportedNames_;
};

}  // namespace engine
