/*
 * Keeps the mixer's groups in a flat vector where each entry holds its parent's index, and turns
 * the decibel volumes along a chain into one linear gain. Exposed parameters are further names for
 * a group index, so setFloat() and setVolume() write the same stored volume.
 */
#include "engine/audio/mixer_groups.h"

#include <cmath>

#include "engine/audio/levels.h"

namespace engine {

MixerGroups::MixerGroups() {
  int master = addGroup(kMaster, -1);
  parameters_.push_back({"MusicHandler", addGroup(kMusic, master)});
  parameters_.push_back({"SfxHandler", addGroup(kSfx, master)});
}

int MixerGroups::addGroup(std::string_view name, int parent) {
  groups_.push_back({std::string(name), parent, 0.0f});
  return count() - 1;
}

int MixerGroups::find(std::string_view group) const {
  for (int i = 0; i < count(); ++i)
    if (groups_[i].name == group) return i;
  return -1;
}

bool MixerGroups::setVolume(std::string_view group, float db) {
  int index = find(group);
  // NaN is refused first because clampDecibels() would turn it into silence.
  if (index < 0 || std::isnan(db)) return false;
  groups_[index].volumeDb = clampDecibels(db);
  return true;
}

bool MixerGroups::volume(std::string_view group, float& db) const {
  int index = find(group);
  if (index < 0) return false;
  db = groups_[index].volumeDb;
  return true;
}

float MixerGroups::chainGain(int index) const {
  float gain = 1;
  // Walks up until the parent is -1. A group at -20 dB under a master at -20 dB gives 0.1 * 0.1 =
  // 0.01, and one group at kSilenceDb makes the product 0.
  for (int i = index; i >= 0; i = groups_[i].parent) gain *= decibelsToGain(groups_[i].volumeDb);
  return gain;
}

const MixerGroups::Parameter* MixerGroups::findParameter(std::string_view name) const {
  for (const Parameter& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

bool MixerGroups::setFloat(std::string_view parameter, float db) {
  const Parameter* p = findParameter(parameter);
  if (!p || std::isnan(db)) return false;
  groups_[p->group].volumeDb = clampDecibels(db);
  return true;
}

bool MixerGroups::getFloat(std::string_view parameter, float& db) const {
  const Parameter* p = findParameter(parameter);
  if (!p) return false;
  db = groups_[p->group].volumeDb;
  return true;
}

}  // namespace engine
