#pragma once

// The run report is JSON; only the program's entry point, the tests and the few places that add report
// fields include this header.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class Scene;

/// What a headless run reports. Each layer adds its own fields through a contributor.
class RunReport {
 public:
  using Contributor = std::function<void(Scene&, nlohmann::ordered_json&)>;

  void addContributor(Contributor c) { contributors_.push_back(std::move(c)); }
  /// scene, frames, gameTime, seed, entities, stateHash, texts, then every contributor's fields.
  nlohmann::ordered_json build(Scene& scene, int sceneIndex, int frames, uint64_t seed) const;

 private:
  std::vector<Contributor> contributors_;
};

/// The state hash as 16 hex digits (JSON numbers lose precision past 2^53).
std::string hashText(uint64_t hash);

}  // namespace engine
