#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Scene;
class Entity;
class Behaviour;

/// Index into one of the scene's slot arrays plus the generation the slot had when the handle was made.
/// Generation 0 never names anything, so a default SlotId is the null handle.
struct SlotId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const SlotId&) const = default;
};

namespace detail {
Entity* lookupEntity(const Scene* scene, SlotId id);
Behaviour* lookupBehaviour(const Scene* scene, SlotId id);
}  // namespace detail

/// A handle to an entity. It never dangles: once the entity is destroyed, get() returns nullptr.
class EntityRef {
 public:
  EntityRef() = default;
  EntityRef(const Scene* scene, SlotId id) : scene_(scene), id_(id) {}
  EntityRef(const Entity& entity);  // NOLINT: a live entity converts to its handle

  Entity* get() const { return detail::lookupEntity(scene_, id_); }
  Entity* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// Same target (alive or not).
  bool operator==(const EntityRef& o) const { return scene_ == o.scene_ && id_ == o.id_; }
  SlotId id() const { return id_; }
  bool isNull() const { return id_.generation == 0; }

 private:
  const Scene* scene_ = nullptr;
  SlotId id_{};
};

/// A handle to a behaviour (or any component) of type T.
template <class T>
class Ref {
  static_assert(!std::is_pointer_v<T>);

 public:
  Ref() = default;
  Ref(const T& behaviour);   // NOLINT: a live behaviour converts to its handle
  Ref(const T* behaviour) {  // NOLINT: nullptr gives the null handle
    if (behaviour) *this = Ref(*behaviour);
  }
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other)
      : scene_(other.scene()), id_(other.id()) {}  // NOLINT: upcast

  T* get() const { return static_cast<T*>(detail::lookupBehaviour(scene_, id_)); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return scene_ == o.scene_ && id_ == o.id_; }
  SlotId id() const { return id_; }
  const Scene* scene() const { return scene_; }

 private:
  template <class U>
  friend class Ref;
  const Scene* scene_ = nullptr;
  SlotId id_{};
};

}  // namespace engine
