/*
 * Gives a living player what he walks into: the phone unlocks the market, the coin raises BmCoins.
 * Each sets taken_ before it acts, so a repeated touch does nothing, and destroys itself last. The
 * sounds play on the player's audio source, which does not go with the pickup.
 */
#include "game/blackmarket/market_pickups.h"

#include <algorithm>
#include <cstdint>

#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/blackmarket/black_market_manager.h"
#include "game/names.h"
#include "game/player/player_movement.h"
#include "game/stage/stage_statics.h"

namespace game {

namespace {

// Null for a missing entity, another tag, no PlayerMovement or a dead player, so callers need only
// one test.
PlayerMovement* livingPlayer(engine::Entity* e) {
  PlayerMovement* player = e && e->compareTag(names::kPlayerTag) ? e->get<PlayerMovement>() : nullptr;
  return player && !player->died ? player : nullptr;
}

}  // namespace

void BlackMarketPhone::onTriggerEnter(engine::Collider& other) {
  PlayerMovement* player = livingPlayer(&other.entity());
  if (!player || taken_) return;
  taken_ = true;
  if (BlackMarketManager* market = scene().system<StageStatics>().blackMarket.get()) {
    market->sethavephone(true);
    if (market->BmPhoneIndicator) scene().destroy(market->BmPhoneIndicator);
  }
  if (auto* voice = player->entity().get<engine::AudioSource>(); voice && PickedUpSound)
    voice->playOneShot(PickedUpSound);
  scene().destroy(self());
}

void BMCoin::onContactBegin(const engine::Contact& contact) {
  PlayerMovement* player = livingPlayer(contact.other.get());
  if (!player || taken_) return;
  // Two of its colliders may touch the soldier in the same step; the coin pays once.
  taken_ = true;
  if (auto* voice = player->entity().get<engine::AudioSource>(); voice && player->BmcoinsSound)
    voice->playOneShot(player->BmcoinsSound);
  // Added in 64 bits, because INT32_MAX plus 1 would overflow an int32_t; the clamp then holds the
  // total at INT32_MAX, and at 0 for a negative amount.
  const int64_t sum = static_cast<int64_t>(player->BmCoins) + BmCoinsamount;
  player->BmCoins = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
  scene().destroy(self());
}

}  // namespace game
