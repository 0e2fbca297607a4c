#pragma once

// Small scenes for the physics tests: balls, walls and a behaviour that writes down what it hears.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/body.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_world.h"

namespace engine::test {

inline constexpr float kStep = 0.02f;

/// One frame per physics step.
inline void runSteps(Scene& scene, int steps) {
  for (int i = 0; i < steps; ++i) scene.tick(kStep);
}

/// A dynamic (or other) circle body, committed.
inline Entity& makeBall(Scene& scene, std::string name, Vec2 at, float radius = 0.5f,
                        BodyType type = BodyType::Dynamic) {
  Entity& e = scene.create(std::move(name), at);
  e.add<Body>().setType(type);
  e.add<CircleCollider>().setRadius(radius);
  scene.commit(e);
  return e;
}

/// A box of scenery with no Body (it stands alone as static), committed.
inline Entity& makeWall(Scene& scene, std::string name, Vec2 at, Vec2 size, float rotation = 0) {
  Entity& e = scene.create(std::move(name), at, rotation);
  e.add<BoxCollider>().setSize(size);
  scene.commit(e);
  return e;
}

/// What one entity heard, in the order the whole scene heard it.
struct Heard {
  std::string listener;
  std::string kind;  // "begin", "stay" or "enter"
  std::string other;
  Vec2 normal{};
  Vec2 point{};
  Vec2 relativeVelocity{};
  std::string ownCollider;  // name of the entity holding the listener's collider
  uint64_t frame = 0;
};
using Journal = std::shared_ptr<std::vector<Heard>>;

inline Journal makeJournal() { return std::make_shared<std::vector<Heard>>(); }

class Listener : public Behaviour {
 public:
  explicit Listener(Journal journal) : journal_(std::move(journal)) {}

  void onContactBegin(const Contact& c) override { write("begin", c); }
  void onContactStay(const Contact& c) override { write("stay", c); }
  void onTriggerEnter(Collider& other) override {
    journal_->push_back(
        {entity().name(), "enter", other.entity().name(), {}, {}, {}, {}, scene().clock().frameCount()});
  }

 private:
  void write(const char* kind, const Contact& c) {
    journal_->push_back({entity().name(), kind, c.other ? c.other->name() : "?", c.normal, c.point,
                         c.relativeVelocity, c.ownCollider ? c.ownCollider->entity().name() : "?",
                         scene().clock().frameCount()});
  }
  Journal journal_;
};

/// "Listener kind other" lines, for comparing orders at a glance.
inline std::vector<std::string> lines(const std::vector<Heard>& heard) {
  std::vector<std::string> out;
  for (const Heard& h : heard) out.push_back(h.listener + " " + h.kind + " " + h.other);
  return out;
}

/// The lines heard during one frame.
inline std::vector<std::string> linesOfFrame(const std::vector<Heard>& heard, uint64_t frame) {
  std::vector<Heard> during;
  for (const Heard& h : heard)
    if (h.frame == frame) during.push_back(h);
  return lines(during);
}

inline int countHeard(const std::vector<Heard>& heard, const std::string& listener, const std::string& kind,
                      const std::string& other) {
  int n = 0;
  for (const Heard& h : heard)
    if (h.listener == listener && h.kind == kind && h.other == other) ++n;
  return n;
}

}  // namespace engine::test
