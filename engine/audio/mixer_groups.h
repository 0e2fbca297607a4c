#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The mixer's group tree: every group's output feeds its parent, up to Master. Each group has a volume in
/// decibels; a sound's gain is the product down the chain. Some volumes are exposed under parameter names
/// (the settings menu's "MusicHandler" and "SfxHandler") so callers need not know the tree.
class MixerGroups {
 public:
  static constexpr std::string_view kMaster = "Master";
  static constexpr std::string_view kMusic = "Music";
  static constexpr std::string_view kSfx = "Sfx";

  /// Master, with Music and Sfx beneath it, all at 0 dB; Music and Sfx exposed as "MusicHandler" and
  /// "SfxHandler".
  MixerGroups();

  /// Index of the group, or -1.
  int find(std::string_view group) const;
  int count() const { return static_cast<int>(groups_.size()); }
  const std::string& name(int index) const { return groups_[index].name; }

  /// Clamped into [kSilenceDb, kMaxBoostDb]. False, and nothing changes, for an unknown group or NaN.
  bool setVolume(std::string_view group, float db);
  bool volume(std::string_view group, float& db) const;
  /// Linear gain of the group and all its ancestors together.
  float chainGain(int index) const;

  /// The exposed parameters: same rules as the group volumes, but by parameter name.
  bool setFloat(std::string_view parameter, float db);
  bool getFloat(std::string_view parameter, float& db) const;

 private:
  struct Group {
    std::string name;
    int parent;  // -1 for Master
    float volumeDb;
  };
  struct Parameter {
    std::string name;
    int group;
  };
  int addGroup(std::string_view name, int parent);
  const Parameter* findParameter(std::string_view name) const;

  std::vector<Group> groups_;
  std::vector<Parameter> parameters_;
};

}  // namespace engine
