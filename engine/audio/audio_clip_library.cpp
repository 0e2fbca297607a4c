/*
 * Keeps clips in a vector indexed by id - 1, with a map from name to id beside it. Entries are
 * never removed, which keeps ids valid.
 */
#include "engine/audio/audio_clip_library.h"

#include "engine/core/log.h"

namespace engine {

AudioClipId AudioClipLibrary::add(ClipPtr clip) {
  if (!clip) return {};
  if (auto it = byName_.find(clip->name()); it != byName_.end()) {
    // Only the slot changes; whoever holds the old pointer keeps the old clip alive.
    clips_[it->second.value - 1] = std::move(clip);
    return it->second;
  }
  // Taken before the push, so the first clip gets id 1 and 0 stays free for "none".
  AudioClipId id{static_cast<uint32_t>(clips_.size() + 1)};
  byName_.emplace(clip->name(), id);
  clips_.push_back(std::move(clip));
  return id;
}

AudioClipId AudioClipLibrary::idOf(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? AudioClipId{} : it->second;
}

std::vector<std::string> AudioClipLibrary::names() const {
  std::vector<std::string> out;
  for (const ClipPtr& clip : clips_) out.push_back(clip->name());
  return out;
}

ClipPtr AudioClipLibrary::get(AudioClipId id) const {
  if (id.value >= 1 && id.value <= clips_.size()) return clips_[id.value - 1];
  // insert() reports true only the first time, which limits the log to one message per id.
  if (reportedIds_.insert(id.value).second)
    logError("no sound with clip id " + std::to_string(id.value) + " (" + std::to_string(clips_.size()) +
             " registered); it plays nothing");
  return nullptr;
}

ClipPtr AudioClipLibrary::get(std::string_view name) const {
  if (AudioClipId id = idOf(name)) return clips_[id.value - 1];
  if (reportedNames_.emplace(name).second)
    logError("no sound named \"" + std::string(name) + "\"; it plays nothing");
  return nullptr;
}

}  // namespace engine
