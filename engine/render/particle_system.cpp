#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/state_hash.h"
#include "engine/render/particle_collisions.h"

namespace engine {

namespace {

// A cycle this short would spin the emission loop; nothing real is authored below it.
constexpr float kShortestCycle = 0.01f;
// Bounced particles restart just off the surface so their next move does not start inside it.
constexpr float kSurfaceGap = 1e-3f;

Vec2 reflect(Vec2 v, Vec2 normal) { return v - normal * (2 * dot(v, normal)); }

// The entity's placement, read once a frame rather than once per particle.
struct Placement {
  Vec2 origin{};
  float degrees = 0;
  Vec2 scale{1, 1};
  Placement() = default;
  explicit Placement(const Transform& t)
      : origin(t.position()), degrees(t.rotation()), scale(t.lossyScale()) {}
  Vec2 toWorld(Vec2 local) const { return origin + rotated({local.x * scale.x, local.y * scale.y}, degrees); }
  Vec2 toLocal(Vec2 world) const {
    Vec2 unturned = rotated(world - origin, -degrees);
    return {scale.x != 0 ? unturned.x / scale.x : 0, scale.y != 0 ? unturned.y / scale.y : 0};
  }
};

}  // namespace

void ParticleSystem::play() {
  if (emitting_) return;
  emitting_ = true;
  time_ = 0;
  emissionDebt_ = 0;
}

void ParticleSystem::stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
}

Vec2 ParticleSystem::worldPosition(const Particle& particle) const {
  return worldSpace ? particle.position : transform().transformPoint(particle.position);
}

void ParticleSystem::onEnable() {
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  // Nothing is simulated or drawn while disabled; particles frozen in the air would pop back later.
  stop(true);
}

void ParticleSystem::onFrame(float dt) {
  if (!(dt > 0)) return;
  advanceParticles(dt);
  advanceEmission(dt);
  sendHits();
}

void ParticleSystem::advanceParticles(float dt) {
  if (particles_.empty()) return;
  ParticleCollisions* collisions = collides ? &scene().system<ParticleCollisions>() : nullptr;
  // Only hits of particles kept in the entity's space need the entity's placement: sparks in world space
  // that hit nothing (most of them) skip reading it every frame.
  const Placement placement = collisions && !worldSpace ? Placement(transform()) : Placement();
  // Every system runs on the same frame time, so the drag's share is worked out again only when it changes.
  if (drag != keptDrag_ || dt != keptDt_) {
    keptDrag_ = drag;
    keptDt_ = dt;
    speedKept_ = drag > 0 ? std::exp(-drag * dt) : 1;
  }
  const float speedKept = speedKept_;
  size_t alive = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    // Updated where it lies; the living close ranks over the dead.
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity *= speedKept;
    p.color = lerp(startColor, endColor, p.age / p.lifetime);
    Vec2 next = p.position + p.velocity * dt;
    if (collisions) {
      Vec2 from = worldSpace ? p.position : placement.toWorld(p.position);
      Vec2 to = worldSpace ? next : placement.toWorld(next);
      if (auto hit = collisions->firstHit(from, to, collisionMask)) {
        if (p.hitsLeft > 0) {
          --p.hitsLeft;
          if (sendHitMessages) hits_.push_back(hit->entity);
        }
        if (dieOnHit && p.hitsLeft == 0) continue;
        Vec2 worldVelocity = worldSpace ? p.velocity : rotated(p.velocity, placement.degrees);
        Vec2 bounced = reflect(worldVelocity, hit->normal) * bounce;
        Vec2 at = hit->point + hit->normal * kSurfaceGap;
        p.velocity = worldSpace ? bounced : rotated(bounced, -placement.degrees);
        next = worldSpace ? at : placement.toLocal(at);
      }
    }
    p.position = next;
    if (alive != i) particles_[alive] = p;
    ++alive;
  }
  particles_.resize(alive);
}

void ParticleSystem::advanceEmission(float dt) {
  float cycle = std::max(duration, kShortestCycle);
  float remaining = dt;
  while (emitting_ && remaining > 0) {
    float from = time_;
    float to = remaining >= cycle - time_ ? cycle : time_ + remaining;
    // A leftover too thin for a float to add to the cycle's clock would never be used up; drop it.
    if (to <= from) break;
    remaining -= to - from;
    emitBurstsIn(from, to);
    emissionDebt_ += std::max(emissionRate, 0.0f) * (to - from);
    int due = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(due);
    emit(due);
    time_ = to;
    if (time_ >= cycle) {
      if (looping) {
        time_ = 0;
      } else {
        emitting_ = false;
      }
    }
  }
}

void ParticleSystem::emitBurstsIn(float from, float to) {
  // Half-open, so a burst at 0 fires on the first frame and each burst once per cycle.
  for (const ParticleBurst& burst : bursts)
    if (burst.time >= from && burst.time < to) emit(burst.count);
}

void ParticleSystem::emit(int count) {
  if (count <= 0) return;
  Placement placement(transform());
  Rng& rng = scene().random();
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    // Every particle draws the same numbers in the same order, whatever the shape's values, so that a seed
    // replays the same smoke.
    Vec2 direction;
    Vec2 offset{};
    if (shape.kind == ParticleShape::Kind::Cone) {
      direction = rotated({0, 1}, rng.range(-shape.angle, shape.angle));
    } else {
      direction = directionAt(rng.range(0.0f, 360.0f));
      offset = direction * (shape.radius * std::sqrt(rng.fraction()));  // uniform over the disc's area
    }
    Particle p;
    float speed = rng.range(startSpeed.min, startSpeed.max);
    p.lifetime = rng.range(startLifetime.min, startLifetime.max);
    p.size = rng.range(startSize.min, startSize.max);
    p.rotation = rng.range(startRotation.min, startRotation.max);
    p.color = startColor;
    p.hitsLeft = std::max(hitsPerParticle, 0);
    if (worldSpace) {
      p.position = placement.toWorld(offset);
      p.velocity = rotated(direction, placement.degrees) * speed;
      p.rotation += placement.degrees;
    } else {
      p.position = offset;
      p.velocity = direction * speed;
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::sendHits() {
  if (hits_.empty()) return;
  std::vector<EntityRef> hits;
  hits.swap(hits_);
  Scene& scene = this->scene();
  EntityRef own = self();
  for (const EntityRef& struck : hits) {
    // Either side's hook may destroy either entity; the handles tell us who is still there.
    if (Entity* target = struck.get()) scene.sendParticleHit(*target, own);
    if (Entity* emitter = own.get()) scene.sendParticleHit(*emitter, struck);
  }
  hits.clear();
  if (hits_.empty()) hits_.swap(hits);  // keep the storage for the next frame
}

void ParticleSystem::addToStateHash(StateHasher& hasher) const {
  hasher.add(emitting_);
  hasher.add(time_);
  hasher.add(emissionDebt_);
  hasher.add(static_cast<uint64_t>(particles_.size()));
  for (const Particle& p : particles_) {
    hasher.add(p.position);
    hasher.add(p.velocity);
    hasher.add(p.age);
  }
}

}  // namespace engine
