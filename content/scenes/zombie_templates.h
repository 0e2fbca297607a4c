#pragma once

namespace engine {
class TemplateRegistry;
}

namespace content {

/// The three zombies of the waves, one per tier: the shambling walker, the lean runner, the brute.
inline constexpr const char* kZombieWalker = "Zombie";
inline constexpr const char* kZombieRunner = "ZombieRunner";
inline constexpr const char* kZombieBrute = "ZombieBrute";
/// The later tiers' crowds: walkers with runners among them, then brutes as well.
inline constexpr const char* kZombieMixed = "ZombieMixed";
inline constexpr const char* kZombieHorde = "ZombieHorde";
/// What a zombie leaves where it falls.
inline constexpr const char* kZombieDeath = "ZombieDeath";

void registerZombieTemplates(engine::TemplateRegistry& templates);

}  // namespace content
