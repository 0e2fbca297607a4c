/*
 * Carries an order from the market screen to a helicopter. Other classes fill Orders_ and
 * OrderPrice_ through the accessors; Order() checks them against the player's coins, pays, hands
 * the lines to a spawned carrier and clears them. While there is a player, onFrame() pushes the
 * current state to the texts, slots and order button. The hint, the notice and the cooldown run as
 * routines whose ids are kept, so that a new run replaces the one before. havephone_ decides
 * whether the market button opens the screen or only shows the objective.
 */
#include "game/blackmarket/black_market_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/state_hash.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/blackmarket/b_market_item.h"
#include "game/blackmarket/black_market_item_slot.h"
#include "game/blackmarket/bm_item_holder.h"
#include "game/blackmarket/market_indicator.h"
#include "game/blackmarket/market_pickups.h"
#include "game/level/item_spawner.h"
#include "game/player/player_movement.h"
#include "game/stage/stage_statics.h"

namespace game {

namespace {

// Calls setActive only on a real change, so onFrame() can ask for the same state every frame. A
// reference that resolves to nothing is skipped.
void setShown(engine::EntityRef e, bool shown) {
  if (engine::Entity* entity = e.get(); entity && entity->activeSelf() != shown) entity->setActive(shown);
}

template <class T>
void setShown(const engine::Ref<T>& part, bool shown) {
  if (T* p = part.get()) setShown(p->self(), shown);
}

void setText(const engine::Ref<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.get()) t->text = std::move(value);
}

}  // namespace

engine::AudioSource* BlackMarketManager::audioSource() const { return audioSource_.get(); }

void BlackMarketManager::onCreate() {
  setShown(Objective, false);
  setShown(Notice, false);
  if (auto* source = entity().get<engine::AudioSource>()) audioSource_ = *source;
  Orders_ = {};
  if (engine::Button* order = OrderButton.get()) {
    // The listener keeps a Ref, not a bare this, and resolves it at each press, so a press that
    // outlives the manager does nothing.
    engine::Ref<BlackMarketManager> self(*this);
    order->onClick.addListener([self] {
      if (auto* m = self.get()) m->Order();
    });
  }
  collectEntries();
}

// Starts from an empty list, so the calls from onCreate() and onStart() do not list an entry
// twice.
void BlackMarketManager::collectEntries() {
  bMarketItem_.clear();
  for (BMarketItem* entry : scene().findAll<BMarketItem>(true)) bMarketItem_.push_back(*entry);
}

void BlackMarketManager::onStart() {
  // Entries built after the manager joined the scene with it; they are all there by now.
  collectEntries();
  // A slot's id is its index in itemSlots, the same index onFrame() uses to pick its stock line.
  for (size_t i = 0; i < itemSlots.size(); ++i)
    if (BlackMarketItemSlot* slot = itemSlots[i].get()) slot->setuniqueid(static_cast<int32_t>(i));
  setShown(BlackMarketCanvas, false);
  if (engine::Entity* e = BlackMarketButton.get())
    if (auto* b = e->get<engine::Button>()) {
      engine::Ref<BlackMarketManager> self(*this);
      b->onClick.addListener([self] {
        if (auto* m = self.get()) m->BlackMarketOpen();
      });
    }
  setShown(SpawnPanel, false);
  if (auto* phone = scene().findFirst<BlackMarketPhone>()) BmPhone_ = phone->self();
}

// Without a player nothing here is refreshed: texts, slots and button keep what they last had.
void BlackMarketManager::onFrame(float) {
  PlayerMovement* owner = player.get();
  if (!owner) return;
  if (Bmcoinstext) setText(Bmcoinstext, std::to_string(owner->BmCoins));
  setText(Ordertext, std::to_string(OrderPrice_));
  for (size_t i = 0; i < itemSlots.size(); ++i) {
    BlackMarketItemSlot* slot = itemSlots[i].get();
    if (!slot) continue;
    // Slots past the stock's end all show the one empty line; a slot changes nothing on a line without an
    // item.
    slot->itemContainer = i < marketInventory.Items.size() ? marketInventory.Items[i] : emptyLine_;
  }
  // The price is left out on purpose of the test: an order the player cannot afford can still be
  // pressed, and Order() then says why it is refused.
  const bool ready = !Orders_.empty() && !hascooldown_;
  if (engine::Button* order = OrderButton.get()) order->interactable = ready;
  // The cooldown text is taken down only when an order could be sent. After a cooldown with
  // nothing chosen it stays active until a line is added.
  if (ready) setShown(OrderCooltext, false);
  if (!havephone_) Indicator(BmPhone_);
}

// The first guard looks at BmPhone_ and not at the target, so without a phone no target gets an
// arrow.
void BlackMarketManager::Indicator(engine::EntityRef target) {
  if (!BmPhone_) return;
  engine::Entity* arrow = BmPhoneIndicator.get();
  engine::Entity* aim = target.get();
  engine::Entity* soldier = scene().system<StageStatics>().Player.get();
  if (!arrow || !aim) return;
  engine::Vec2 from = soldier ? soldier->transform().position() : aim->transform().position();
  pointIndicator(scene(), arrow->transform(), aim->transform().position(), from, IndicatorOffset);
}

void BlackMarketManager::PlayButtonsound() {
  if (engine::AudioSource* source = audioSource(); source && ButtonSound) source->playOneShot(ButtonSound);
}

void BlackMarketManager::BlackMarketOpen() {
  PlayButtonsound();
  if (havephone_) {
    // The objective has done its work: it shares its spot with the market's notices.
    stopRoutine(objectiveShowing_);
    setShown(Objective, false);
    setShown(BlackMarketCanvas, true);
    return;
  }
  // A second press restarts the full kObjectiveTime; otherwise the first run would hide the hint
  // early.
  restartRoutine(objectiveShowing_, ObjectiveShow());
}

engine::Routine BlackMarketManager::ObjectiveShow() {
  setShown(Objective, true);
  co_await engine::wait(kObjectiveTime);
  setShown(Objective, false);
}

void BlackMarketManager::BlackMarketClose() {
  PlayButtonsound();
  closeQuietly();
}

void BlackMarketManager::closeQuietly() {
  setShown(BlackMarketCanvas, false);
  // A placement cannot go on behind a closed screen: its ghost went with the slots.
  setShown(SpawnPanel, false);
  // This removes every listener on the two buttons, whoever added it, so each new placement has to
  // add its own again.
  if (engine::Button* place = SpawnItemB.get()) place->onClick.removeAllListeners();
  if (engine::Button* cancel = CancelItemB.get()) cancel->onClick.removeAllListeners();
  clearOrder();
}

// The price is stored apart from the lines, so the lines, the price and the entries must be
// cleared together. Leaving one behind would charge the next order for goods it does not hold.
void BlackMarketManager::clearOrder() {
  Orders_.clear();
  OrderPrice_ = 0;
  for (const engine::Ref<BMarketItem>& ref : bMarketItem_)
    if (BMarketItem* entry = ref.get()) entry->clear();
}

// Every refusal comes before the first change to coins, lines or price, so a refused order can be
// tried again as it stands. Coins equal to the price are enough: 30 coins pay a price of 30 and
// leave 0.
void BlackMarketManager::Order() {
  PlayerMovement* owner = player.get();
  if (!owner) return;
  // The button is not interactable in these cases; a press that reaches here anyway (a key, a bot, a press
  // that began before the cooldown) is refused the same visible way.
  if (hascooldown_) return refuse("Wait for the cooldown");
  if (Orders_.empty()) return refuse("Choose something to order");
  if (owner->BmCoins < OrderPrice_) return refuse("Not enough BM coins");

  // The helicopter comes first: coins are only taken for an order that is on its way.
  engine::Vec2 at = transform().position();
  // Without a delivery area the helicopter is spawned at the manager's own position.
  if (ItemSpawner* area = itemSpawn.get()) at = randomPoint(*area, scene().random());
  engine::EntityRef copter = scene().spawn(BMItemHolder, at);
  BmItemHolder* carrier = copter ? copter->get<BmItemHolder>() : nullptr;
  if (!carrier) {
    // An entity spawned without a BmItemHolder cannot take the cargo, so it is removed again
    // before the order is refused.
    if (copter) scene().destroy(copter);
    return refuse("No helicopter can fly now");
  }
  owner->BmCoins -= OrderPrice_;
  setShown(OrderCooltext, true);
  // Set before the routine starts, because only CoolDown() clears it: with an OrderCoolDown of 0
  // the routine has nothing to wait for, and a flag set after it could stay up.
  hascooldown_ = true;
  restartRoutine(coolingDown_, CoolDown());
  // Lines are shared pointers, so copying the inventory whole would share its containers with the
  // order. The lines are added one by one instead, and this must happen before clearOrder()
  // empties them.
  carrier->Orders() = {};
  for (const BlackMarketLine& line : Orders_.Items) carrier->Orders().AddItem(line->Item, line->amount);
  clearOrder();
  PlayButtonsound();
  if (engine::AudioSource* source = audioSource(); source && OrderSound) source->playOneShot(OrderSound);
}

// Counts down a local copy, so a change to OrderCoolDown takes effect with the next order. Halves
// round to the even number: 9.5 shows as 10, but 8.5 shows as 8.
engine::Routine BlackMarketManager::CoolDown() {
  float c = OrderCoolDown;
  while (c > 0) {
    setText(OrderCooltext, std::to_string(engine::roundHalfEven(c)));
    c -= scene().clock().dt();
    co_await engine::nextFrame();
  }
  hascooldown_ = false;
  setText(OrderCooltext, "");
}

// The reason is kept in notice_ even when there is no Notice text, so notice() still reports it. A
// refusal during an earlier one replaces the reason and restarts its full time.
void BlackMarketManager::refuse(std::string reason) {
  notice_ = std::move(reason);
  setText(Notice, notice_);
  if (engine::AudioSource* source = audioSource(); source && DeniedSound) source->playOneShot(DeniedSound);
  restartRoutine(noticeShowing_, NoticeShow());
}

engine::Routine BlackMarketManager::NoticeShow() {
  setShown(Notice, true);
  co_await engine::wait(kNoticeTime);
  setShown(Notice, false);
  notice_.clear();
}

std::string BlackMarketManager::notice() const { return notice_; }

void BlackMarketManager::addToStateHash(engine::StateHasher& hasher) const {
  hasher.add(havephone_);
  hasher.add(hascooldown_);
  hasher.add(OrderPrice_);
  for (const BlackMarketInventory* book : {&Orders_, &marketInventory})
    for (const BlackMarketLine& line : book->Items) {
      hasher.add(line->amount);
      hasher.add(line->maxamount());
    }
}

}  // namespace game
