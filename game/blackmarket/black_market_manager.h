#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/blackmarket/black_market_inventory.h"

namespace engine {
class AudioSource;
class Button;
class Text;
}  // namespace engine

namespace game {

class BMarketItem;
class BlackMarketItemSlot;
class ItemSpawner;
class PlayerMovement;

/// The black market of a stage, one per stage, published by the stage controller. It keeps the order being
/// put together and the stock of delivered items, opens the market screen once the phone is collected,
/// takes payment in black-market coins, sends the delivery helicopter to a random point of the delivery
/// area, cools the order button down, keeps the coin and price texts, points an arrow at the phone while
/// it lies uncollected and plays the market's sounds.
///
/// What it cannot do it says: a refused order or placement shows a short notice and sounds a buzzer, and
/// nothing is paid or used up.
class BlackMarketManager : public engine::Behaviour {
 public:
  /// How long a refusal's notice stays up, in seconds of game time.
  static constexpr float kNoticeTime = 1.5f;
  /// How long the objective shows when the market is opened without the phone.
  static constexpr float kObjectiveTime = 1.2f;

  // ---- Authored
  /// Carries the button that opens the market.
  engine::EntityRef BlackMarketButton;
  /// The market screen.
  engine::EntityRef BlackMarketCanvas;
  /// The stock of delivered items; empty at stage start.
  BlackMarketInventory marketInventory;
  /// Slot i shows stock line i.
  std::vector<engine::Ref<BlackMarketItemSlot>> itemSlots;
  /// The placement panel with its place and cancel buttons.
  engine::EntityRef SpawnPanel;
  engine::Ref<engine::Button> SpawnItemB;
  engine::Ref<engine::Button> CancelItemB;
  /// Its area is the delivery area.
  engine::Ref<ItemSpawner> itemSpawn;
  engine::Ref<engine::Button> OrderButton;
  /// The delivery helicopter's template (a BmItemHolder of type Carrier).
  std::string BMItemHolder;
  /// Seconds left of the cooldown after an order.
  engine::Ref<engine::Text> OrderCooltext;
  float OrderCoolDown = 10;
  /// Optional: the player's black-market coins.
  engine::Ref<engine::Text> Bmcoinstext;
  /// The price of the order being put together.
  engine::Ref<engine::Text> Ordertext;
  /// Holds the black-market coins.
  engine::Ref<PlayerMovement> player;
  /// The arrow to the phone.
  engine::EntityRef BmPhoneIndicator;
  /// Margin of every indicator arrow from the screen's edge, as a fraction of the view (0 to 0.5).
  float IndicatorOffset = 0.08f;
  /// Played when an item is placed.
  engine::ClipPtr buildsound;
  /// Played on every market button press.
  engine::ClipPtr ButtonSound;
  /// The hint shown when the market is opened before the phone is collected.
  engine::Ref<engine::Text> Objective;
  /// Says why an order, a placement or a delivery was refused; hidden otherwise. Optional.
  engine::Ref<engine::Text> Notice;
  /// Sounded with a refusal. Optional.
  engine::ClipPtr DeniedSound;
  /// Sounded when an order is sent. Optional.
  engine::ClipPtr OrderSound;

  // ---- Run-time state read and written by the entries, the holders and the slots
  bool havephone() const { return havephone_; }
  void sethavephone(bool value) { havephone_ = value; }
  BlackMarketInventory& Orders() { return Orders_; }
  int32_t OrderPrice() const { return OrderPrice_; }
  void setOrderPrice(int32_t value) { OrderPrice_ = value; }
  bool hascooldown() const { return hascooldown_; }
  engine::Ref<BlackMarketItemSlot> Currentslot() const { return Currentslot_; }
  void setCurrentslot(engine::Ref<BlackMarketItemSlot> slot) { Currentslot_ = slot; }
  engine::AudioSource* audioSource() const;
  /// The phone's transform, found before the first frame; absent once it is collected.
  engine::EntityRef BmPhone() const { return BmPhone_; }
  const std::vector<engine::Ref<BMarketItem>>& bMarketItem() const { return bMarketItem_; }

  // ---- Hooks
  void onCreate() override;
  void onStart() override;
  /// The texts, the slots' lines, the order button and the phone arrow.
  void onFrame(float dt) override;

  // ---- Operations
  /// The market button: opens the market screen once the phone is collected, and until then shows the
  /// objective for a moment.
  void BlackMarketOpen();
  /// The market screen's close button: an order not sent is discarded.
  void BlackMarketClose();
  /// Closes it as the close button does, without the button's click (the soldier fell while shopping).
  void closeQuietly();
  /// The order button: pays the order and sends a helicopter carrying a copy of it.
  void Order();
  void PlayButtonsound();
  /// Places the phone arrow for a target.
  void Indicator(engine::EntityRef target);
  /// Shows why something was refused and sounds the buzzer.
  void refuse(std::string reason);
  /// The reason shown last, while it is up; empty otherwise.
  std::string notice() const;

  void addToStateHash(engine::StateHasher& hasher) const override;

 private:
  engine::Routine ObjectiveShow();
  engine::Routine CoolDown();
  engine::Routine NoticeShow();
  void clearOrder();
  void collectEntries();

  bool havephone_ = false;
  BlackMarketInventory Orders_;
  std::vector<engine::Ref<BMarketItem>> bMarketItem_;
  bool hascooldown_ = false;
  int32_t OrderPrice_ = 0;
  engine::EntityRef BmPhone_;
  engine::Ref<BlackMarketItemSlot> Currentslot_;
  engine::Ref<engine::AudioSource> audioSource_;
  engine::RoutineId objectiveShowing_, coolingDown_, noticeShowing_;
  std::string notice_;
  BlackMarketLine emptyLine_ = std::make_shared<BlackMarketContainer>();
};

}  // namespace game
