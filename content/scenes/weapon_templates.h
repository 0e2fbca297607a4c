#pragma once

namespace engine {
class TemplateRegistry;
}

namespace content {

/// The in-hand visual of every gun, one template per weapon's Prefab name. Children by index: 0 the muzzle
/// flash (hidden), 1 "Bulletpoint" (the muzzle, with the recoil pattern and magazine), 2 the casing port,
/// and for the beam and the flamer 3 the beam's line or the flame's particles.
void registerWeaponTemplates(engine::TemplateRegistry& templates);

}  // namespace content
