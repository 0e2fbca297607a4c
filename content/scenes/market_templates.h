#pragma once

namespace engine {
class TemplateRegistry;
}

namespace content {

/// The phone that unlocks the black market.
inline constexpr const char* kPhone = "Phone";
/// A black-market coin: solid, pulled to the soldier when he is near; zombies drop them among their coins.
inline constexpr const char* kBMCoin = "BMCoin";
/// A bigger one worth several: a defusal stage has no zombies to drop coins, so its purse lies about.
inline constexpr const char* kBMCoinStack = "BMCoinStack";
inline constexpr int kBMCoinStackAmount = 5;
/// The delivery helicopter, its arrow at the screen's edge and the item box it drops.
inline constexpr const char* kHelicopter = "Helicopter";
inline constexpr const char* kHelicopterArrow = "HelicopterArrow";
inline constexpr const char* kItemBox = "ItemBox";
/// The fire pit the market sells, which burns out, and the placement ghosts of the market's items.
inline constexpr const char* kFirePit = "FirePit";
inline constexpr const char* kLandMineGhost = "LandMineGhost";
inline constexpr const char* kFirePitGhost = "FirePitGhost";
inline constexpr const char* kPlayerTurretGhost = "PlayerTurretGhost";
inline constexpr const char* kDamageLaserGhost = "DamageLaserGhost";
inline constexpr const char* kHealLaserGhost = "HealLaserGhost";

void registerMarketTemplates(engine::TemplateRegistry& templates);

}  // namespace content
