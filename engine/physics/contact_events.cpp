#include "engine/physics/contact_events.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"

namespace engine::physics_detail {

namespace {

Collider* colliderAt(const Scene& scene, uint64_t packed) {
  return static_cast<Collider*>(scene.behaviourAt(unpackSlot(packed)));
}

bool takesPart(const Collider* collider) { return collider && collider->isActiveAndEnabled(); }

// Where a side hears of an event: its collider's entity and the entity of the body it moves with.
struct Listeners {
  EntityRef holder;
  EntityRef bodyHolder;
};

Listeners listenersOf(const Collider& collider) {
  Listeners out{collider.entity().ref(), {}};
  if (const Body* body = collider.attachedBody(); body && &body->entity() != &collider.entity())
    out.bodyHolder = body->entity().ref();
  return out;
}

// Each side looks both colliders up again from their slots, so whatever an earlier hook did, nothing reaches
// a listener through a collider that has gone. Only an entity with a behaviour that overrides the hook is
// told: most touches in a crowd have one side that hears nothing (a wall, the player's body).
// What an entity hears of a touch; a touch within one layer only if some listener of it hears its own layer.
uint32_t heardBy(const Entity& e, bool withinLayer) {
  const uint32_t hooks = e.hookBitsOfBehaviours();
  if (withinLayer && !(hooks & kHookContactWithinLayer))
    return hooks & ~(kHookContactBegin | kHookContactStay | kHookContactGeometry);
  return hooks;
}

bool withinOneLayer(const Collider& a, const Collider& b) { return a.entity().layer() == b.entity().layer(); }

template <class Send>
void tell(const Scene& scene, const Listeners& listeners, uint64_t own, uint64_t other, uint32_t hook,
          bool withinLayer, Send&& send) {
  for (const EntityRef& to : {listeners.holder, listeners.bodyHolder}) {
    Entity* e = to.get();
    if (!e || !(heardBy(*e, withinLayer) & hook)) continue;
    Collider* ownCollider = colliderAt(scene, own);
    Collider* otherCollider = colliderAt(scene, other);
    if (ownCollider && otherCollider) send(*e, *ownCollider, *otherCollider);
  }
}

}  // namespace

Touch touchOf(b2Contact& contact, bool geometry) {
  b2Fixture* a = contact.GetFixtureA();
  b2Fixture* b = contact.GetFixtureB();
  if (!geometry) {
    Touch t;
    t.pair = orderedPair(a->GetUserData().pointer, b->GetUserData().pointer);
    return t;
  }
  b2WorldManifold manifold{};
  contact.GetWorldManifold(&manifold);
  int points = contact.GetManifold()->pointCount;
  b2Vec2 point(0, 0);
  for (int i = 0; i < points; ++i) point += manifold.points[i];
  if (points > 0) point *= 1.0f / static_cast<float>(points);

  Touch t;
  t.pair = {a->GetUserData().pointer, b->GetUserData().pointer};
  t.point = fromB2(point);
  t.normal = fromB2(manifold.normal);
  t.velocityOfFirst = fromB2(a->GetBody()->GetLinearVelocityFromWorldPoint(point));
  t.velocityOfSecond = fromB2(b->GetBody()->GetLinearVelocityFromWorldPoint(point));
  if (t.pair.first > t.pair.second) {
    std::swap(t.pair.first, t.pair.second);
    std::swap(t.velocityOfFirst, t.velocityOfSecond);
    t.normal = -t.normal;
  }
  return t;
}

namespace {
uint32_t sideHooks(const Collider& collider, bool withinLayer) {
  uint32_t hooks = heardBy(collider.entity(), withinLayer);
  if (const Body* body = collider.attachedBody()) hooks |= heardBy(body->entity(), withinLayer);
  return hooks;
}
}  // namespace

uint32_t hooksOfTouch(const Scene& scene, b2Contact& contact) {
  const Collider* a = colliderAt(scene, contact.GetFixtureA()->GetUserData().pointer);
  const Collider* b = colliderAt(scene, contact.GetFixtureB()->GetUserData().pointer);
  if (!a || !b) return (a ? sideHooks(*a, false) : 0) | (b ? sideHooks(*b, false) : 0);
  const bool withinLayer = withinOneLayer(*a, *b);
  return sideHooks(*a, withinLayer) | sideHooks(*b, withinLayer);
}

std::vector<Touch> continuingTouches(b2World& world, const Scene& scene, std::vector<ColliderPair> fresh) {
  std::sort(fresh.begin(), fresh.end());

  std::vector<Touch> out;
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    const uint32_t hooks = hooksOfTouch(scene, *c);
    if (!(hooks & kHookContactStay)) continue;
    Touch t = touchOf(*c, hooks & kHookContactGeometry);
    if (!std::binary_search(fresh.begin(), fresh.end(), t.pair)) out.push_back(t);
  }
  return out;
}

void dispatchTouches(Scene& scene, const std::vector<Touch>& touches, TouchPhase phase) {
  // In pair order, so that a run repeats whatever order the world keeps its contacts in. Two colliders make
  // at most one contact, so no two touches share a pair and the order is total. A small key per touch is
  // sorted rather than the touches themselves: while slots are small (index below 2^20, generation below
  // 2^12, as in any scene we make) both packed slots fit one 64-bit key of the same order.
  struct Key {
    uint64_t first, second;
    uint32_t index;
  };
  std::vector<Key> order;
  order.reserve(touches.size());
  bool fits = true;
  auto small = [](uint64_t packed) {
    return (packed >> 32) < (1u << 20) && (packed & 0xFFFFFFFFu) < (1u << 12);
  };
  for (size_t i = 0; i < touches.size(); ++i) {
    const ColliderPair& pair = touches[i].pair;
    fits = fits && small(pair.first) && small(pair.second);
    order.push_back({pair.first, pair.second, static_cast<uint32_t>(i)});
  }
  if (fits) {
    auto squeeze = [](uint64_t packed) { return ((packed >> 32) << 12) | (packed & 0xFFFu); };
    for (Key& key : order) {
      key.first = (squeeze(key.first) << 32) | squeeze(key.second);
      key.second = 0;
    }
    std::sort(order.begin(), order.end(), [](const Key& x, const Key& y) { return x.first < y.first; });
  } else {
    std::sort(order.begin(), order.end(), [](const Key& x, const Key& y) {
      return x.first != y.first ? x.first < y.first : x.second < y.second;
    });
  }
  const uint32_t hook = phase == TouchPhase::Begin ? kHookContactBegin : kHookContactStay;
  for (const Key& key : order) {
    const Touch& t = touches[key.index];
    Collider* first = colliderAt(scene, t.pair.first);
    Collider* second = colliderAt(scene, t.pair.second);
    if (!takesPart(first) || !takesPart(second)) continue;
    Listeners firstSide = listenersOf(*first);
    Listeners secondSide = listenersOf(*second);
    const bool withinLayer = withinOneLayer(*first, *second);
    auto deliver = [&](const Listeners& side, uint64_t own, uint64_t other, Vec2 normal,
                       Vec2 relativeVelocity) {
      tell(scene, side, own, other, hook, withinLayer,
           [&](Entity& to, Collider& ownCollider, Collider& otherCollider) {
             Contact contact{otherCollider.entity().ref(),
                             &otherCollider,
                             &ownCollider,
                             t.point,
                             normal,
                             relativeVelocity};
             if (phase == TouchPhase::Begin) {
               scene.sendContactBegin(to, contact);
             } else {
               scene.sendContactStay(to, contact);
             }
           });
    };
    deliver(firstSide, t.pair.first, t.pair.second, t.normal, t.velocityOfSecond - t.velocityOfFirst);
    deliver(secondSide, t.pair.second, t.pair.first, -t.normal, t.velocityOfFirst - t.velocityOfSecond);
  }
}

void dispatchTriggerEnters(Scene& scene, const std::vector<ColliderPair>& pairs) {
  auto enter = [&](Entity& to, Collider&, Collider& other) { scene.sendTriggerEnter(to, other); };
  for (const ColliderPair& pair : pairs) {
    Collider* first = colliderAt(scene, pair.first);
    Collider* second = colliderAt(scene, pair.second);
    if (!takesPart(first) || !takesPart(second)) continue;
    Listeners firstSide = listenersOf(*first);
    Listeners secondSide = listenersOf(*second);
    tell(scene, firstSide, pair.first, pair.second, kHookTriggerEnter, false, enter);
    tell(scene, secondSide, pair.second, pair.first, kHookTriggerEnter, false, enter);
  }
}

}  // namespace engine::physics_detail
