#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Scene;

/// The steps that build one scene. Loading runs one step per frame so a big level never freezes the screen;
/// each step creates entities into the pending load.
class SceneBuildPlan {
 public:
  using Step = std::function<void(Scene&)>;
  void step(Step s) { steps_.push_back(std::move(s)); }
  const std::vector<Step>& steps() const { return steps_; }

 private:
  std::vector<Step> steps_;
};

/// The game's scenes by index (0 is the main menu). Content fills it at start-up.
class SceneRegistry {
 public:
  using Planner = std::function<void(SceneBuildPlan&)>;
  struct Entry {
    std::string name;
    Planner plan;
  };

  void add(int index, std::string name, Planner plan) {
    entries_[index] = {std::move(name), std::move(plan)};
  }
  const Entry* find(int index) const {
    auto it = entries_.find(index);
    return it == entries_.end() ? nullptr : &it->second;
  }
  int count() const { return static_cast<int>(entries_.size()); }

 private:
  std::map<int, Entry> entries_;
};

}  // namespace engine
