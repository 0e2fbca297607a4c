#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class PhysicsWorld;
class TemplateRegistry;
}  // namespace engine

namespace game {
class RoomTemplates;
}

namespace content {

/// Rooms sit on a square grid; a room's root is the centre of its cell and its walls reach the cell's edge,
/// so neighbours share a double wall with no gap the soldier could slip along.
inline constexpr float kRoomCell = 16;

/// Spawn points and destroyer zones meet only each other, never soldiers, walls or bullets.
inline constexpr int kRoomGrowthLayer = 7;

inline constexpr const char* kStartRoom = "StartRoom";
/// The plug for a cell that will never hold a room: a solid block that closes every exit facing it.
inline constexpr const char* kClosedRoom = "ClosedRoom";
/// What a breached door leaves in its doorway.
inline constexpr const char* kBrokenDoor = "BrokenDoor";
inline constexpr const char* kBrokenSideDoor = "BrokenSideDoor";

/// What a room draws from as it starts: a layout of its cover with its guards, and for each opening a door
/// (across a top or bottom one, upright in a side one) or an open doorway. Only the one drawn is built.
inline constexpr const char* kCoverLayoutTemplates[] = {"Cover Layout 1", "Cover Layout 2", "Cover Layout 3"};
inline constexpr const char* kDoorAcross = "Door Across";
inline constexpr const char* kUprightDoor = "Door Upright";
inline constexpr const char* kDoorway = "Doorway";

/// Openings of a room as bits, by the side they are on.
enum RoomOpening : uint8_t {
  kOpenBottom = 1 << 0,
  kOpenTop = 1 << 1,
  kOpenLeft = 1 << 2,
  kOpenRight = 1 << 3,
};

/// The openings of a room template by name; 0 for a name that is no room (the plug included).
uint8_t roomOpenings(std::string_view templateName);

/// Names the growth layer and keeps it to itself.
void configureRoomGrowthLayer(engine::PhysicsWorld& physics);
/// Fills the four arrays (and the plug) of a stage's room catalogue.
void fillRoomCatalogue(game::RoomTemplates& rooms);
/// Every room template, the starting room and the plug.
void registerRoomTemplates(engine::TemplateRegistry& templates);

}  // namespace content
