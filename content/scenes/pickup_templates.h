#pragma once

namespace engine {
class Entity;
class TemplateRegistry;
}  // namespace engine

namespace content {

/// Pickups lying on the map: "Coin" and "CoinStack" (coins that fly to a soldier passing close by) and
/// "Medkit" (health). Their records come from the catalog the session plugged into the game's services; a
/// copy built without one carries no record and is never collected.
///
/// A fallen enemy soldier flings coins about: it spawns "Coin", makes its collider solid and gives it an
/// impulse of 50. The coin is weighted and damped so that such a throw slides it about two units before it
/// stops, and it is swept so that it never passes through a wall.
///
/// "ScatteredCoin", "ScatteredCoinStack" and "ScatteredMedkit" are the same pickups for item spawners: each
/// removes itself before its first frame if it lands on a crate, a wall or another item.
void registerPickupTemplates(engine::TemplateRegistry& templates);

/// Adds an item spawner to a room, centred on it: up to three coins, coin stacks or medkits scattered over
/// the middle 10 by 10 units of the floor when the room starts.
void buildRoomItems(engine::Entity& room);

}  // namespace content
