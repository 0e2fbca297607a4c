/*
 * Brings an order to the player in two steps, using the same component for both. A Carrier can be
 * collected once arrive() has waited out kArrivalTime, either by the player entering its trigger
 * or by standing there already; both ways end in dropBox(), and collected_ lets only one of them
 * through. dropBox() spawns the item box, copies the cargo into its holder and starts the
 * departure. A Holder runs handOver() at each touch and is destroyed once its cargo is empty.
 */
#include "game/blackmarket/bm_item_holder.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/state_hash.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "game/blackmarket/black_market_manager.h"
#include "game/blackmarket/market_indicator.h"
#include "game/items/item_records.h"
#include "game/names.h"
#include "game/player/player_movement.h"
#include "game/stage/stage_statics.h"

namespace game {

void BmItemHolder::onStart() {
  if (bmItemHolderType != BmItemHolderType::Carrier) return;
  startRoutine(arrive());
  if (!Indicator.empty()) Indicatorobj_ = scene().spawn(Indicator, transform().position());
}

engine::Routine BmItemHolder::arrive() {
  co_await engine::wait(kArrivalTime);
  // Set before the checks below, so if they find nobody, a later trigger entry can still collect
  // the helicopter.
  hascome_ = true;
  // A soldier already waiting on the landing spot would never "enter" it: he is served as he stands.
  const auto* zone = entity().get<engine::CircleCollider>();
  PlayerMovement* player = nullptr;
  if (engine::Entity* soldier = scene().system<StageStatics>().Player.get())
    player = soldier->get<PlayerMovement>();
  if (!zone || !player || player->died || collected_) co_return;
  for (const engine::OverlapHit& hit : scene().system<engine::PhysicsWorld>().overlapCircle(
           transform().position() + zone->offset(), zone->radius()))
    if (hit.entity == player->self()) {
      collected_ = true;
      dropBox();
      co_return;
    }
}

void BmItemHolder::onFrame(float) {
  if (bmItemHolderType != BmItemHolderType::Carrier) return;
  engine::Entity* arrow = Indicatorobj_.get();
  if (!arrow) return;
  const StageStatics& shared = scene().system<StageStatics>();
  engine::Entity* soldier = shared.Player.get();
  const BlackMarketManager* market = shared.blackMarket.get();
  const engine::Vec2 here = transform().position();
  // Without a soldier the helicopter's own position serves for both points; without a market the
  // margin is the default of IndicatorOffset.
  pointIndicator(scene(), arrow->transform(), here, soldier ? soldier->transform().position() : here,
                 market ? market->IndicatorOffset : 0.08f);
}

void BmItemHolder::onTriggerEnter(engine::Collider& other) {
  engine::Entity& e = other.entity();
  if (!e.compareTag(names::kPlayerTag)) return;
  PlayerMovement* player = e.get<PlayerMovement>();
  if (!player || player->died) return;
  // The box is handled before the flags are tested: it never sets hascome_, and it must answer
  // repeated touches while cargo is left.
  if (bmItemHolderType == BmItemHolderType::Holder) {
    handOver(*player);
    return;
  }
  if (!hascome_ || collected_) return;
  collected_ = true;
  dropBox();
}

void BmItemHolder::dropBox() {
  if (engine::Animator* a = ani.get()) a->play(names::kHelicopterGo);
  // Once the arrow is gone Indicatorobj_ no longer resolves, and onFrame() stops at its null test.
  if (Indicatorobj_) scene().destroy(Indicatorobj_);
  if (LandingMark) scene().destroy(LandingMark);
  if (engine::EntityRef box = scene().spawn(BmItemBox, transform().position()))
    if (auto* holder = box->get<BmItemHolder>()) {
      holder->Orders_ = {};
      for (const BlackMarketLine& line : Orders_.Items) holder->Orders_.AddItem(line->Item, line->amount);
    }
  if (auto* collider = entity().get<engine::Collider>()) scene().destroy(*collider);
  if (engine::Animator* a = ani.get()) a->play(names::kHelicopterGo);
  startRoutine(depart());
}

engine::Routine BmItemHolder::depart() {
  co_await engine::wait(kDepartureTime);
  scene().destroy(self());
}

// Grenades are taken in full, while the stock may take only part of a line. If Receive returns 3
// for a line of 5, the line keeps 2 and the box stays for another touch. Without a market the
// Spawnable lines stay whole and no notice is shown.
void BmItemHolder::handOver(PlayerMovement& player) {
  BlackMarketManager* market = scene().system<StageStatics>().blackMarket.get();
  for (const BlackMarketLine& line : Orders_.Items) {
    if (!line->Item || line->amount <= 0) continue;
    if (line->Item->bmType == BmType::Equipable) {
      // Bought grenades join those carried: paying must never leave the soldier with fewer.
      player.GrenadeAmount += line->amount;
      // Zeroed so that the line is erased below; otherwise a box kept back by a full stock would
      // give the same grenades again at the next touch.
      line->amount = 0;
    } else if (market) {
      line->amount -= market->marketInventory.Receive(line->Item, line->amount);
    }
  }
  // Used-up lines are erased only after the loop, since erasing inside it would invalidate the
  // iterators it runs on.
  std::erase_if(Orders_.Items, [](const BlackMarketLine& l) { return !l->Item || l->amount <= 0; });
  if (Orders_.empty()) {
    scene().destroy(self());
    return;
  }
  // What the stock had no room for stays in the box, paid for, until a line is used up.
  if (market) market->refuse("Stock full: place something first");
}

void BmItemHolder::addToStateHash(engine::StateHasher& hasher) const {
  hasher.add(hascome_);
  hasher.add(collected_);
  for (const BlackMarketLine& line : Orders_.Items) hasher.add(line->amount);
}

}  // namespace game
