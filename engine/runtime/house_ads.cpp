/*
 * Builds a full-screen advert out of UI entities, runs it until it closes and tells the caller how
 * it ended. Showing one creates the entities and hands the timings and the callback to a component
 * on the root, which from then on counts the time and unlocks the close button. A click, a key, a
 * simulated tap and the time limit all end in the same close step, which releases the clock, runs
 * the callback and destroys the advert. The service has to be initialized first, or each request
 * to show fails at once.
 */
#include "engine/runtime/house_ads.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// The names isReady accepts. show compares against its own literal to tell a rewarded placement,
// so the two spellings have to stay the same.
const char* const kPlacements[] = {"video", "rewardedVideo"};

// Counts real time (adverts run while the game is paused) and drives the overlay's texts.
class HouseAdOverlay : public Behaviour {
 public:
  float lockSeconds = 3;
  float autoCloseSeconds = 8;
  bool rewarded = false;
  std::function<void(AdResult)> onFinished;
  Ref<Text> countdown;
  Ref<Button> closeButton;

  void onFrame(float) override {
    // Unscaled time keeps the countdown moving while this advert holds the game's clock.
    elapsed_ += scene().clock().unscaledDt();
    float left = lockSeconds - elapsed_;
    if (Text* t = countdown.get()) {
      if (left > 0) {
        // Rounded up, so 2.5 seconds left reads 3 and the text never shows 0 while the button is
        // still locked.
        t->text = (rewarded ? "Reward in " : "Close in ") + std::to_string(static_cast<int>(std::ceil(left)));
      } else {
        t->text = rewarded ? "Reward earned - tap to close" : "Tap to close";
      }
    }
    if (Button* b = closeButton.get()) b->interactable = left <= 0;
    // The keyboard and the pad close it too, once it may be closed (Escape arrives as Cancel while it shows).
    const InputState& input = scene().input();
    if (unlocked() && (input.pressed(Action::Submit) || input.pressed(Action::Cancel))) close();
    if (elapsed_ >= autoCloseSeconds) close();
  }

  // However it goes, the game it covered runs again.
  void onDisable() override { scene().clock().setHeld(Clock::Hold::Advert, false); }

  bool unlocked() const { return elapsed_ >= lockSeconds; }

  void close() {
    // The time limit can pass in the same frame as a key press, and the callback may lead back
    // here; the flag, set before anything else, lets only the first call through.
    if (closed_) return;
    closed_ = true;
    scene().clock().setHeld(Clock::Hold::Advert, false);
    // The result depends on elapsed time alone: with a lock of 3 seconds, closing at 2.9 gives
    // Skipped and at 3 gives Finished.
    AdResult result = unlocked() ? AdResult::Finished : AdResult::Skipped;
    if (onFinished) {
      auto call = std::move(onFinished);
      call(result);
    }
    scene().destroy(self());
  }

 private:
  float elapsed_ = 0;
  bool closed_ = false;
};

Entity& uiChild(Scene& scene, Entity& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                Vec2 size) {
  Entity& e = scene.create(name, {}, 0, parent.ref());
  auto& rect = e.add<UiRect>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return e;
}

Text& addText(Entity& e, std::string text, float size, Color color) {
  auto& t = e.add<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.color = color;
  t.alignment = {HorizontalAlign::Centre, VerticalAlign::Middle};
  return t;
}

}  // namespace

void HouseAds::initialize(const std::string& gameId, bool testMode) {
  gameId_ = gameId;
  initialized_ = true;
  (void)testMode;  // house ads are the same in test mode
}

bool HouseAds::isReady(const std::string& placement) const {
  if (!initialized_ || isShowing()) return false;
  for (const char* p : kPlacements)
    if (placement == p) return true;
  return false;
}

// Rests on the reference to the advert's root, so closing has no separate flag to reset.
bool HouseAds::isShowing() const { return static_cast<bool>(overlay_); }

void HouseAds::show(const std::string& placement, std::function<void(AdResult)> onFinished) {
  // A second request while an advert is up lands here too: its callback hears Failed before show
  // returns, and the first advert carries on.
  if (!isReady(placement)) {
    if (onFinished) onFinished(AdResult::Failed);
    return;
  }
  bool rewarded = placement == "rewardedVideo";
  ++shown_;

  Entity& root = scene_.create("HouseAd");
  root.keepAcrossScenes = true;
  auto& canvas = root.add<UiCanvas>();
  canvas.sortOrder = 10000;
  canvas.menu = true;
  Entity& backdrop = uiChild(scene_, root, "Backdrop", {0, 0}, {1, 1}, {}, {});
  // Opaque: through a little see-through the loading screen's tip showed across the close button.
  backdrop.add<UiImage>().color = Color::hex(0x0b0f14, 1);
  Entity& card = uiChild(scene_, root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {1100, 560});
  card.add<UiImage>().color = Color::hex(0x1f2a36);
  addText(uiChild(scene_, card, "Label", {0, 1}, {1, 1}, {0, -50}, {0, 60}), "ADVERTISEMENT", 30,
          Color::hex(0x8aa0b4));
  addText(uiChild(scene_, card, "Title", {0, 0.5f}, {1, 0.5f}, {0, 80}, {0, 120}), "HARDPOINT", 96,
          Color::hex(0xf2b233))
      .bold = true;
  addText(uiChild(scene_, card, "Pitch", {0, 0.5f}, {1, 0.5f}, {0, -40}, {0, 80}),
          rewarded ? "Watch to the end to collect your reward" : "Hold the line. Survive the next wave.", 40,
          Color::white());
  Entity& closeEntity = uiChild(scene_, root, "Close", {0.5f, 0}, {0.5f, 0}, {0, 150}, {640, 120});
  closeEntity.add<UiImage>().color = Color::hex(0x2f6f4f);
  auto& button = closeEntity.add<Button>();
  // Starts locked; the overlay's onFrame enables it once the lock has run out.
  button.interactable = false;
  Text& countdown =
      addText(uiChild(scene_, closeEntity, "Countdown", {0, 0}, {1, 1}, {}, {}), "", 42, Color::white());

  auto& overlay = root.add<HouseAdOverlay>();
  overlay.lockSeconds = rewarded ? timing_.rewardedLock : timing_.interstitialLock;
  // Never shorter than the lock, so an advert that closes by itself reports Finished: a lock of 10
  // with a limit of 8 closes at 10.
  overlay.autoCloseSeconds = std::max(timing_.autoClose, overlay.lockSeconds);
  overlay.rewarded = rewarded;
  overlay.onFinished = std::move(onFinished);
  overlay.countdown = Ref<Text>(countdown);
  overlay.closeButton = Ref<Button>(button);
  // The listener keeps a reference it can test, not a bare pointer to a component that may be gone
  // by the time of a click.
  Ref<HouseAdOverlay> overlayRef(overlay);
  button.onClick.addListener([overlayRef] {
    if (auto* o = overlayRef.get()) o->close();
  });
  scene_.commit(root);
  overlay_ = root.ref();
  // A player who cannot see the game cannot be hurt in it: the game's time stands still until it closes.
  scene_.clock().setHeld(Clock::Hold::Advert, true);
}

// Calls the overlay's close directly instead of going through the button, so it has to apply the
// lock itself.
bool HouseAds::tapClose() {
  Entity* root = overlay_.get();
  if (!root) return false;
  auto* overlay = root->get<HouseAdOverlay>();
  if (!overlay || !overlay->unlocked()) return false;
  overlay->close();
  return true;
}

// The default service starts uninitialized: until its initialize is called, no placement is ready.
Adverts::Adverts(Scene& scene) : service_(std::make_unique<HouseAds>(scene)) {}

}  // namespace engine
