#pragma once

// What a benchmark needs to build a bare Box2D world that holds the same bodies as one of our scenes at the
// same moments: every collider that was in the scene's world, when it joined and when it left, and where the
// moving ones were at the end of each frame.

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"

namespace bench {

struct RecordedShape {
  engine::Vec2 at;
  float angleDeg = 0;
  engine::ColliderOutline outline;  // scaled
  engine::BodyType type = engine::BodyType::Static;
  bool fixedRotation = false;
  float linearDamping = 0;
  bool trigger = false;
  float density = 1, friction = 0.2f, restitution = 0;
  uint16_t category = 0, mask = 0;
  int born = -1;  // -1: there before the first frame
  int gone = -1;  // -1: there to the end
};

/// Where a moving shape stood at the end of a frame.
struct Placement {
  size_t shape = 0;
  engine::Vec2 at;
  float angleDeg = 0;
};

class ColliderRecorder {
 public:
  explicit ColliderRecorder(std::vector<RecordedShape>& shapes) : shapes_(shapes) {}

  /// Colliders that joined the world since the last call, and those that have left it; with `placements`,
  /// also where every shape that is not static stands now. One collider per body is assumed (true of every
  /// template here), so a collider becomes a body of its own on the raw side.
  void note(engine::Scene& scene, int frame, std::vector<Placement>* placements = nullptr) {
    const engine::CollisionLayers& layers = scene.system<engine::PhysicsWorld>().layers();
    for (engine::Collider* collider : scene.findAll<engine::Collider>()) {
      if (!collider->isInWorld()) continue;
      const uint64_t key = keyOf(engine::Ref<engine::Collider>(collider).id());
      auto [seen, added] = lastSeen_.try_emplace(key, Seen{frame, shapes_.size()});
      seen->second.frame = frame;
      if (added) {
        shapes_.push_back(shapeOf(*collider, layers, frame));
        keys_.push_back(key);
      }
      const RecordedShape& shape = shapes_[seen->second.shape];
      if (placements && shape.type != engine::BodyType::Static) {
        const engine::Transform& t = collider->entity().transform();
        placements->push_back({seen->second.shape, t.transformPoint(collider->offset()), t.rotation()});
      }
    }
    for (size_t i = 0; i < shapes_.size(); ++i)
      if (shapes_[i].gone < 0 && lastSeen_[keys_[i]].frame != frame) shapes_[i].gone = frame;
  }

 private:
  struct Seen {
    int frame;
    size_t shape;
  };
  static uint64_t keyOf(engine::SlotId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

  static RecordedShape shapeOf(const engine::Collider& collider, const engine::CollisionLayers& layers,
                               int frame) {
    const engine::Entity& e = collider.entity();
    const engine::Transform& t = e.transform();
    RecordedShape shape;
    shape.at = t.transformPoint(collider.offset());
    shape.angleDeg = t.rotation();
    shape.outline = collider.outline();
    const engine::Vec2 scale = t.lossyScale();
    shape.outline.size = {shape.outline.size.x * std::abs(scale.x), shape.outline.size.y * std::abs(scale.y)};
    shape.outline.radius *= std::max(std::abs(scale.x), std::abs(scale.y));
    if (const engine::Body* body = collider.attachedBody()) {
      shape.type = body->type();
      shape.fixedRotation = body->fixedRotation();
      shape.linearDamping = body->linearDamping();
    }
    shape.trigger = collider.isTrigger();
    shape.density = collider.density();
    shape.friction = collider.friction();
    shape.restitution = collider.restitution();
    shape.category = engine::LayerMask::of(e.layer()).bits;
    shape.mask = layers.collidesWith(e.layer()).bits;
    shape.born = frame;
    return shape;
  }

  std::vector<RecordedShape>& shapes_;
  std::unordered_map<uint64_t, Seen> lastSeen_;
  std::vector<uint64_t> keys_;
};

/// A Box2D body per recorded collider: its own static body for scenery, else one of its body's type.
inline b2Body* makeBody(b2World& world, const RecordedShape& shape) {
  b2BodyDef def;
  def.type = shape.type == engine::BodyType::Static      ? b2_staticBody
             : shape.type == engine::BodyType::Kinematic ? b2_kinematicBody
                                                         : b2_dynamicBody;
  def.position.Set(shape.at.x, shape.at.y);
  def.angle = shape.angleDeg * std::numbers::pi_v<float> / 180;
  def.fixedRotation = shape.fixedRotation;
  def.linearDamping = shape.linearDamping;
  b2Body* body = world.CreateBody(&def);
  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef fixture;
  if (shape.outline.shape == engine::ColliderOutline::Shape::Circle) {
    circle.m_radius = std::max(shape.outline.radius, 0.001f);
    fixture.shape = &circle;
  } else {
    box.SetAsBox(std::max(shape.outline.size.x / 2, 0.001f), std::max(shape.outline.size.y / 2, 0.001f),
                 b2Vec2(0, 0), shape.outline.angle * std::numbers::pi_v<float> / 180);
    fixture.shape = &box;
  }
  fixture.isSensor = shape.trigger;
  fixture.density = shape.trigger ? 0 : shape.density;
  fixture.friction = shape.friction;
  fixture.restitution = shape.restitution;
  fixture.filter.categoryBits = shape.category;
  fixture.filter.maskBits = shape.mask;
  body->CreateFixture(&fixture);
  return body;
}

}  // namespace bench
