#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/vec2.h"

namespace engine {

class Entity;

/// Position, rotation (degrees, counter-clockwise) and scale relative to the parent, with world-space views.
/// World values are worked out from the parent chain when first asked for and kept until this transform or
/// an ancestor changes, so moving a parent carries its children and building a deep tree costs no walks up
/// the chain per child. The kept values are the ones the chain gives, to the last bit.
struct Transform {
 public:
  Vec2 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vec2 localScale() const { return localScale_; }
  void setLocalPosition(Vec2 p);
  void setLocalRotation(float degrees);
  void setLocalScale(Vec2 s);

  Vec2 position() const;
  float rotation() const;
  Vec2 lossyScale() const;
  void setPosition(Vec2 world);
  void setRotation(float worldDegrees);
  void translate(Vec2 worldDelta) { setPosition(position() + worldDelta); }

  /// The entity's local +y axis in world space: a facing entity's "up" points where it looks.
  Vec2 up() const;
  /// The local +x axis in world space.
  Vec2 right() const;

  Vec2 transformPoint(Vec2 local) const;
  Vec2 inverseTransformPoint(Vec2 world) const;
  Vec2 transformDirection(Vec2 local) const;

  EntityRef parent() const { return parent_; }
  /// The parent itself, with no lookup (null for a root): for walks up the chain that run every step.
  const Entity* parentEntity() const { return parentEntity_; }
  const std::vector<EntityRef>& children() const { return children_; }
  /// Re-parents; with keepWorld the entity stays where it is on screen. A null parent makes it a root.
  /// Refused (returns false) when it would make a cycle.
  bool setParent(EntityRef parent, bool keepWorld = true);

  /// Bumped by every change; physics compares it to tell a teleport from its own updates.
  uint32_t version() const { return version_; }

 private:
  friend class Entity;
  friend class Scene;
  // The world pose and the sine and cosine of its rotation, as the parent chain gives them.
  struct World {
    Vec2 position;
    float rotation = 0;
    Vec2 scale;
    float cos = 1, sin = 0;
  };
  const World& world() const;
  /// Forgets the kept world pose here and below. What is not kept has no kept values below it (a child's are
  /// always worked out from its parent's), so the walk stops there.
  void forgetWorld();

  Entity* owner_ = nullptr;
  Vec2 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  EntityRef parent_{};
  // The entity parent_ names, kept beside it so that world values need no lookup; the scene clears both
  // when the parent goes.
  Entity* parentEntity_ = nullptr;
  std::vector<EntityRef> children_;
  uint32_t version_ = 0;
  mutable World world_;
  mutable bool worldKept_ = false;
  uint32_t movedNote_ = 0;  // the scene's epoch when this change was last noted

  void changed();
};

}  // namespace engine
