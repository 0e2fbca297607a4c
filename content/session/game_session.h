#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Scene;
class SceneRegistry;
class TemplateRegistry;
class SpriteLibrary;
class Preferences;
class RunReport;
class SceneLoader;
}  // namespace engine

namespace content {

struct SoundBank;
class Catalog;

struct SessionOptions {
  /// Where preferences and saves live; empty keeps everything in memory (tests).
  std::filesystem::path dataDir;
  uint64_t seed = 1;
  /// Sounds made earlier in this process; null makes them afresh.
  std::shared_ptr<const SoundBank> sounds;
};

/// One run of the game: the scene object, the authored world registered into it, the stores. The app and
/// the headless runner make one; tests make their own.
class GameSession {
 public:
  explicit GameSession(const SessionOptions& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  engine::Scene& scene();
  engine::SceneLoader& loader();
  engine::Preferences& preferences();
  /// What the store held when the session began, before any scene ran: what a recording keeps.
  const std::map<std::string, int32_t, std::less<>>& storedAtStart() const;
  /// The text of the save file the session began with, when it could be read: what a recording keeps so
  /// its replay wears and carries the same kit.
  const std::optional<std::string>& saveAtStart() const;
  const engine::TemplateRegistry& templates() const;
  const engine::SceneRegistry& scenes() const;
  engine::RunReport& report();
  const Catalog& catalog() const;
  /// Generated on first use: headless runs that draw nothing never pay for it.
  engine::SpriteLibrary& sprites();

  /// Loads a scene at once. An unknown index is refused with a message and scene 0 loads instead.
  /// Returns the index that is running.
  int start(int sceneIndex);
  uint64_t seed() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace content
