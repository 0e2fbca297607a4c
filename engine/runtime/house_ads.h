#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/scene_system.h"
#include "engine/runtime/ad_service.h"

namespace engine {

class Scene;

/// The shipped advertising service: a full-screen "house ad" of our own with a countdown, so that every
/// advert path of the game plays for real without a network. The overlay lives across scene loads (a
/// stage shows an interstitial and loads the menu at once) and closes itself after a while if nobody
/// taps it, so unattended runs go on.
class HouseAds : public AdService {
 public:
  struct Timing {
    /// Seconds of real time before the close button works.
    float interstitialLock = 3;
    float rewardedLock = 5;
    /// Closes on its own this long after opening.
    float autoClose = 8;
  };

  explicit HouseAds(Scene& scene) : scene_(scene) {}
  HouseAds(Scene& scene, Timing timing) : scene_(scene), timing_(timing) {}

  void initialize(const std::string& gameId, bool testMode) override;
  bool isReady(const std::string& placement) const override;
  void show(const std::string& placement, std::function<void(AdResult)> onFinished = {}) override;

  const std::string& gameId() const { return gameId_; }
  bool isShowing() const;
  int shownCount() const { return shown_; }
  /// Taps the close button (what a player's touch does), if it is unlocked. True when it closed.
  bool tapClose();

 private:
  Scene& scene_;
  Timing timing_{};
  std::string gameId_;
  bool initialized_ = false;
  int shown_ = 0;
  EntityRef overlay_;
};

/// Holds the scene's advertising service (house ads unless the program plugs in another).
class Adverts : public SceneSystem {
 public:
  explicit Adverts(Scene& scene);
  AdService& service() { return *service_; }
  void setService(std::unique_ptr<AdService> service) { service_ = std::move(service); }

 private:
  std::unique_ptr<AdService> service_;
};

}  // namespace engine
