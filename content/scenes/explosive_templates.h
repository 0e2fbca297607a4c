#pragma once

namespace engine {
class TemplateRegistry;
}

namespace content {

inline constexpr const char* kGrenade = "Grenade";
inline constexpr const char* kLandMine = "LandMine";
inline constexpr const char* kOilTank = "OilTank";
/// The fireball, smoke and sound of a grenade or a mine going off; the tank's has a deeper boom.
inline constexpr const char* kBlast = "Blast";
inline constexpr const char* kTankBlast = "TankBlast";
/// The scorch left on the ground; it fades and goes after a while.
inline constexpr const char* kBlastMark = "BlastMark";
/// The camera's shake for a blast.
inline constexpr const char* kBlastShake = "Blast Shake";

void registerExplosiveTemplates(engine::TemplateRegistry& templates);

}  // namespace content
