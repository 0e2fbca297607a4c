#pragma once

#include <functional>
#include <string>

namespace engine {

enum class AdResult { Finished, Skipped, Failed };

/// The advertising service the game talks to. Placements are names ("video", "rewardedVideo").
class AdService {
 public:
  virtual ~AdService() = default;
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool isReady(const std::string& placement) const = 0;
  /// Shows the placement on its own; the game does not wait. onFinished (optional) hears how it ended.
  virtual void show(const std::string& placement, std::function<void(AdResult)> onFinished = {}) = 0;
};

}  // namespace engine
