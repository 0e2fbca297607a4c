#pragma once

#include <string>
#include <vector>

#include "engine/core/scene_system.h"

namespace engine {

class Scene;

/// What the game asks of the operating system: open a web page, quit. The app carries these out; headless
/// runs only record them.
class PlatformRequests : public SceneSystem {
 public:
  explicit PlatformRequests(Scene&) {}
  void openUrl(std::string url) { urls_.push_back(std::move(url)); }
  void requestQuit() { quitRequested_ = true; }

  /// Every URL asked for so far, oldest first.
  const std::vector<std::string>& openedUrls() const { return urls_; }
  /// URLs the app has not handled yet; handling them clears the list.
  std::vector<std::string> takeNewUrls() {
    std::vector<std::string> fresh(urls_.begin() + static_cast<long>(handed_), urls_.end());
    handed_ = urls_.size();
    return fresh;
  }
  bool quitRequested() const { return quitRequested_; }

 private:
  std::vector<std::string> urls_;
  size_t handed_ = 0;
  bool quitRequested_ = false;
};

}  // namespace engine
