#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

/// A thing in the scene: a tag, an active flag, a transform and the behaviours attached to it.
/// Entities live in the scene's slot array; hold an EntityRef, never an Entity*, across frames.
class Entity {
 public:
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  ~Entity();

  Scene& scene() const { return *scene_; }
  EntityRef ref() const { return EntityRef(scene_, slot_); }
  SlotId slot() const { return slot_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  /// Re-tagging is cheap, but it is noted in the scene's tag index.
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  /// Physics layer index (0..15) of this entity's colliders.
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active, and part of the running scene (not staged by a load).
  /// Kept as a flag that activation and re-parenting bring up to date, since hooks ask it all the time.
  bool activeInHierarchy() const { return chainActive_ && !staged_ && !pendingDestroy_; }
  /// Activation walks the subtree: behaviours that become active get onCreate (the first time), onEnable
  /// and a pending onStart; those that stop being active get onDisable and lose their routines.
  void setActive(bool active);

  /// Marked for destruction at the end of this step or frame; hooks are no longer delivered to it.
  bool isBeingDestroyed() const { return pendingDestroy_; }
  /// Kept when another scene is activated (the music player).
  bool keepAcrossScenes = false;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  /// Attaches a behaviour. On an entity already in the scene its onCreate/onEnable run at once; on one still
  /// being built they run when the entity joins the scene.
  template <class T, class... Args>
  T& add(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& b = *owned;
    b.typeKey_ = detail::typeKeyOf<T>();
    attach(std::move(owned), detail::hookBitsOf<T>(), T::kPhysicsParts);
    return b;
  }

  /// The first attached behaviour of type T (or derived from it), or nullptr.
  template <class T>
  T* get() const {
    for (auto& b : behaviours_)
      if (!b->pendingRemoval_ && isA<T>(*b)) return static_cast<T*>(b.get());
    return nullptr;
  }
  /// The first attached behaviour of type T (or derived from it) that `accept` takes, or nullptr.
  template <class T, class Accept>
  T* getIf(const Accept& accept) const {
    for (auto& b : behaviours_)
      if (!b->pendingRemoval_)
        if (auto* t = dynamic_cast<T*>(b.get()); t && accept(*t)) return t;
    return nullptr;
  }
  /// As getIf, searching this entity, then its children depth-first (inactive ones only when asked).
  template <class T, class Accept>
  T* getInChildrenIf(const Accept& accept, bool includeInactive = false) const;
  /// Searches this entity, then its children depth-first.
  template <class T>
  T* getInChildren(bool includeInactive = false) const;
  /// Searches this entity, then its ancestors.
  template <class T>
  T* getInParent() const;
  template <class T>
  void getAll(std::vector<T*>& out) const {
    for (auto& b : behaviours_)
      if (!b->pendingRemoval_ && isA<T>(*b)) out.push_back(static_cast<T*>(b.get()));
  }
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  /// Every hook any of its behaviours has overridden (kept from behaviours since removed too).
  uint32_t hookBitsOfBehaviours() const { return hookUnion_; }
  /// PhysicsPartBits of its own behaviours, and of everything below it. Both only ever gain bits (removed
  /// behaviours and children moved away keep theirs), so a clear bit is a promise and a set one a maybe.
  uint32_t physicsPartsHere() const { return partsHere_; }
  uint32_t physicsPartsBelow() const { return partsBelow_; }

  /// Still being built (by a template or a scene builder): it has not joined the scene yet.
  bool isBuilding() const { return building_; }
  bool isStaged() const { return staged_; }

 private:
  friend class Scene;
  friend struct Transform;
  friend class Behaviour;
  Entity() = default;
  void attach(std::unique_ptr<Behaviour> behaviour, uint32_t hooks, uint32_t parts);
  /// Adds `parts` to the below-bits of every ancestor of this entity.
  void tellAncestors(uint32_t parts);
  template <class T>
  static bool isA(const Behaviour& b) {
    if (b.typeKey_ == detail::typeKeyOf<T>()) return true;
    if constexpr (std::is_final_v<T>) {
      return false;
    } else {
      return detail::TypeVerdicts::isA<T>(b);
    }
  }
  /// Works the hierarchy flag out again from the parent, for this entity and everything below it.
  void refreshChainActive();

  Scene* scene_ = nullptr;
  SlotId slot_{};
  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool chainActive_ = true;  // activeSelf_ here and on every ancestor
  bool building_ = true;
  bool staged_ = false;
  bool pendingDestroy_ = false;
  uint32_t hookUnion_ = 0;
  uint32_t partsHere_ = 0;
  uint32_t partsBelow_ = 0;
  uint64_t serial_ = 0;    // creation order
  uint32_t tagStamp_ = 0;  // counts re-tags, so the tag index knows its stale entries
  Transform transform_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

template <class T>
T* Entity::getInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = get<T>()) return t;
  for (const EntityRef& c : transform_.children())
    if (Entity* child = c.get())
      if (auto* t = child->getInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T, class Accept>
T* Entity::getInChildrenIf(const Accept& accept, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = getIf<T>(accept)) return t;
  for (const EntityRef& c : transform_.children())
    if (Entity* child = c.get())
      if (auto* t = child->getInChildrenIf<T>(accept, includeInactive)) return t;
  return nullptr;
}

template <class T>
T* Entity::getInParent() const {
  for (const Entity* e = this; e; e = e->transform_.parent().get())
    if (auto* t = e->get<T>()) return t;
  return nullptr;
}

}  // namespace engine
