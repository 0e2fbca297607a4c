#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/physics/layers.h"
#include "engine/render/drawn.h"

namespace engine {

/// A value drawn uniformly from [min, max] for each particle.
struct RandomRange {
  float min = 0;
  float max = 0;
};

/// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
  float time = 0;
  int count = 10;
};

/// Where particles start and which way they fly.
struct ParticleShape {
  enum class Kind : uint8_t {
    /// From the entity's position, within `angle` degrees either side of its up direction.
    Cone,
    /// From anywhere inside a disc of `radius`, flying outwards from its centre.
    Circle,
  };
  Kind kind = Kind::Cone;
  float angle = 25;
  float radius = 0.5f;
};

/// One live particle. Position and velocity are in world units when the system is in world space, else in
/// its entity's local space.
struct Particle {
  Vec2 position{};
  Vec2 velocity{};
  /// World units across.
  float size = 0;
  /// Degrees.
  float rotation = 0;
  Color color{};
  float age = 0;
  float lifetime = 0;
  /// Hits this particle may still report.
  int hitsLeft = 0;
};

/// Emits, moves and draws short-lived particles (smoke, sparks, blood). It runs on the scaled frame time, so
/// a paused game freezes it, and it draws every random number from the scene's generator, so a seed replays
/// it exactly. Particles belong to the system: when its entity goes, they go.
class ParticleSystem : public Drawn {
 public:
  /// Seconds of one emission cycle.
  float duration = 5;
  /// Start the cycle again when it ends; otherwise emission ends with the cycle.
  bool looping = true;
  /// Play as soon as the behaviour becomes active.
  bool playOnAwake = true;
  RandomRange startLifetime{1, 1};
  /// World units per second along the shape's direction.
  RandomRange startSpeed{5, 5};
  RandomRange startSize{0.2f, 0.2f};
  /// Degrees.
  RandomRange startRotation{0, 0};
  /// Colour at birth, blending to endColor over the particle's life.
  Color startColor = Color::white();
  Color endColor = Color::white();
  /// Particles per second while emitting.
  float emissionRate = 10;
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;
  /// Fraction of speed lost per second (exponential, so it does not depend on the frame length).
  float drag = 0;
  /// Emission pauses while this many are alive.
  int maxParticles = 1000;
  /// Particles stay where they were emitted when the entity moves; otherwise they move with it.
  bool worldSpace = false;
  /// Id in the sprite library; the empty id draws plain squares.
  std::string sprite;
  /// Draw order shared with sprites and lines: higher on top.
  int order = 0;

  /// Particles collide with solid colliders on the physics layers in `collisionMask`.
  bool collides = false;
  LayerMask collisionMask = LayerMask::all();
  /// Hits each particle reports; once they are used up it dies if dieOnHit, else it bounces on silently.
  int hitsPerParticle = 1;
  bool dieOnHit = true;
  /// Share of speed kept when a particle bounces off a collider.
  float bounce = 0.5f;
  /// A hit calls onParticleHit on the struck entity (with this entity) and on this entity (with the struck
  /// one).
  bool sendHitMessages = true;

  /// Starts emitting from the beginning of the cycle; bursts fire again. No effect while emitting.
  void play();
  /// Stops emitting; the live particles finish their lives unless `clear` removes them at once.
  void stop(bool clear = false);
  /// Emitting, or stopped with particles still alive.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Seconds into the current emission cycle.
  float time() const { return time_; }
  /// Where a particle of this system is in the world.
  Vec2 worldPosition(const Particle& particle) const;

  void onEnable() override;
  void onDisable() override;
  void onFrame(float dt) override;
  void addToStateHash(StateHasher& hasher) const override;

 private:
  void advanceParticles(float dt);
  void advanceEmission(float dt);
  void emitBurstsIn(float from, float to);
  void emit(int count);
  void sendHits();

  std::vector<Particle> particles_;
  std::vector<EntityRef> hits_;
  float time_ = 0;
  float emissionDebt_ = 0;
  bool emitting_ = false;
  // The speed kept over the last frame's time at the last drag (NaN: none worked out yet).
  float keptDrag_ = std::numeric_limits<float>::quiet_NaN();
  float keptDt_ = 0;
  float speedKept_ = 1;
};

}  // namespace engine
