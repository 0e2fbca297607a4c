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

// Each delivery looks both colliders up again from their slots, so whatever an earlier hook did, nothing
// reaches a listener through a collider that has gone.
template <class Send>
void tell(const Scene& scene, const Listeners& listeners, uint64_t own, uint64_t other, Send&& send) {
  for (const EntityRef& to : {listeners.holder, listeners.bodyHolder}) {
    Entity* e = to.get();
    Collider* ownCollider = colliderAt(scene, own);
    Collider* otherCollider = colliderAt(scene, other);
    if (e && ownCollider && otherCollider) send(*e, *ownCollider, *otherCollider);
  }
}

}  // namespace

Touch touchOf(b2Contact& contact) {
  b2Fixture* a = contact.GetFixtureA();
  b2Fixture* b = contact.GetFixtureB();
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
bool sideHears(const Scene& scene, b2Fixture& fixture, uint32_t hook) {
  const Collider* collider = colliderAt(scene, fixture.GetUserData().pointer);
  if (!collider) return false;
  if (collider->entity().hookBitsOfBehaviours() & hook) return true;
  const Body* body = collider->attachedBody();
  return body && (body->entity().hookBitsOfBehaviours() & hook);
}
}  // namespace

bool anyoneHears(const Scene& scene, b2Contact& contact, uint32_t hook) {
  return sideHears(scene, *contact.GetFixtureA(), hook) || sideHears(scene, *contact.GetFixtureB(), hook);
}

std::vector<Touch> continuingTouches(b2World& world, const Scene& scene, std::vector<ColliderPair> fresh) {
  std::sort(fresh.begin(), fresh.end());

  std::vector<Touch> out;
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    if (!anyoneHears(scene, *c, kHookContactStay)) continue;
    Touch t = touchOf(*c);
    if (!std::binary_search(fresh.begin(), fresh.end(), t.pair)) out.push_back(t);
  }
  return out;
}

void dispatchTouches(Scene& scene, std::vector<Touch> touches, TouchPhase phase) {
  std::stable_sort(touches.begin(), touches.end(),
                   [](const Touch& x, const Touch& y) { return x.pair < y.pair; });
  for (const Touch& t : touches) {
    Collider* first = colliderAt(scene, t.pair.first);
    Collider* second = colliderAt(scene, t.pair.second);
    if (!takesPart(first) || !takesPart(second)) continue;
    Listeners firstSide = listenersOf(*first);
    Listeners secondSide = listenersOf(*second);
    auto deliver = [&](const Listeners& side, uint64_t own, uint64_t other, Vec2 normal,
                       Vec2 relativeVelocity) {
      tell(scene, side, own, other, [&](Entity& to, Collider& ownCollider, Collider& otherCollider) {
        Contact contact{
            otherCollider.entity().ref(), &otherCollider, &ownCollider, t.point, normal, relativeVelocity};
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
    tell(scene, firstSide, pair.first, pair.second, enter);
    tell(scene, secondSide, pair.second, pair.first, enter);
  }
}

}  // namespace engine::physics_detail
