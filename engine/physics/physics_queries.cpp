// The world's queries: rays and overlaps, with results in a repeatable order.

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_index.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::colliderOf;
using physics_detail::fromB2;
using physics_detail::packSlot;
using physics_detail::toB2;

namespace {

// Distances closer than this are a tie, so mirrored layouts order by creation rather than by rounding.
constexpr float kTieDistance = 1e-4f;

// The cheap tests first: most candidates of a narrow query fail on the layer.
bool counts(const Collider& collider, LayerMask mask, bool includeTriggers) {
  return mask.contains(collider.entity().layer()) && (includeTriggers || !collider.isTrigger()) &&
         collider.isActiveAndEnabled();
}

// Hands every fixture that may overlap the box to `visit` until it returns false: from the layer index when
// the mask names few colliders, else from Box2D's tree. Both give every collider that can pass the exact
// test after them.
template <class Visit>
void forEachCandidate(const PhysicsWorld& world, const Scene& scene, const b2AABB& area, LayerMask mask,
                      Visit&& visit) {
  if (auto* lists = physics_detail::layerIndexOf(world).narrow(scene, mask)) {
    for (int layer = 0; layer < kPhysicsLayerCount; ++layer) {
      if (!mask.contains(layer)) continue;
      for (Collider* collider : (*lists)[static_cast<size_t>(layer)]) {
        b2Fixture* fixture = collider->fixture();
        // A disabled body's fixtures are out of the tree, and their boxes are not kept.
        if (fixture && fixture->GetBody()->IsEnabled() && b2TestOverlap(fixture->GetAABB(0), area))
          if (!visit(*fixture)) return;
      }
    }
    return;
  }
  struct Callback : b2QueryCallback {
    Visit& visit;
    explicit Callback(Visit& v) : visit(v) {}
    bool ReportFixture(b2Fixture* fixture) override { return visit(*fixture); }
  } callback(visit);
  physics_detail::box2dWorld(world).QueryAABB(&callback, area);
}

// Position of each wanted entity in the scene's creation order (found by one walk that stops early).
class CreationOrder {
 public:
  CreationOrder(const Scene& scene, std::vector<uint64_t> wanted) : wanted_(std::move(wanted)) {
    std::sort(wanted_.begin(), wanted_.end());
    wanted_.erase(std::unique(wanted_.begin(), wanted_.end()), wanted_.end());
    ranks_.assign(wanted_.size(), std::numeric_limits<size_t>::max());
    size_t missing = wanted_.size();
    size_t position = 0;
    scene.forEachEntity(true, [&](Entity& e) {
      auto it = std::lower_bound(wanted_.begin(), wanted_.end(), packSlot(e.slot()));
      if (it != wanted_.end() && *it == packSlot(e.slot())) {
        ranks_[it - wanted_.begin()] = position;
        --missing;
      }
      ++position;
      return missing > 0;
    });
  }

  size_t rankOf(const EntityRef& entity) const {
    auto it = std::lower_bound(wanted_.begin(), wanted_.end(), packSlot(entity.id()));
    return it != wanted_.end() && *it == packSlot(entity.id()) ? ranks_[it - wanted_.begin()]
                                                               : std::numeric_limits<size_t>::max();
  }

 private:
  std::vector<uint64_t> wanted_;
  std::vector<size_t> ranks_;
};

template <class Hit>
void putNearestFirst(std::vector<Hit>& hits, const Scene& scene) {
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return packSlot(a.collider.id()) < packSlot(b.collider.id());
  });
  // Runs of tied distances, as [begin, end) index pairs; only those need the creation order.
  std::vector<std::pair<size_t, size_t>> ties;
  std::vector<uint64_t> tiedEntities;
  for (size_t begin = 0; begin < hits.size();) {
    size_t end = begin + 1;
    while (end < hits.size() && hits[end].distance - hits[begin].distance < kTieDistance) ++end;
    if (end - begin > 1) {
      ties.emplace_back(begin, end);
      for (size_t i = begin; i < end; ++i) tiedEntities.push_back(packSlot(hits[i].entity.id()));
    }
    begin = end;
  }
  if (ties.empty()) return;
  CreationOrder order(scene, std::move(tiedEntities));
  for (auto [begin, end] : ties)
    std::stable_sort(hits.begin() + begin, hits.begin() + end, [&](const Hit& a, const Hit& b) {
      return order.rankOf(a.entity) < order.rankOf(b.entity);
    });
}

class RayCollector : public b2RayCastCallback {
 public:
  RayCollector(const Scene& scene, std::vector<RayHit>& hits, LayerMask mask, bool includeTriggers,
               float maxDistance, bool nearestOnly)
      : hits_(hits),
        scene_(scene),
        mask_(mask),
        includeTriggers_(includeTriggers),
        maxDistance_(maxDistance),
        nearestOnly_(nearestOnly) {}

  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    Collider* collider = colliderOf(scene_, *fixture);
    if (!collider || !counts(*collider, mask_, includeTriggers_)) return -1;  // look past it
    hits_.push_back({Ref<Collider>(*collider), collider->entity().ref(), fromB2(point), fromB2(normal),
                     fraction * maxDistance_, fraction});
    if (!nearestOnly_) return 1;
    // Keep looking a tie's width beyond the nearest so far: a tied hit created earlier must win.
    clip_ = std::min(clip_, fraction + kTieDistance / maxDistance_);
    return std::min(clip_, 1.0f);
  }

 private:
  std::vector<RayHit>& hits_;
  const Scene& scene_;
  LayerMask mask_;
  bool includeTriggers_;
  float maxDistance_;
  bool nearestOnly_;
  float clip_ = 1;
};

// Fills `hits` (emptied first) with what the ray meets, nearest first.
void castRay(const PhysicsWorld& world, const Scene& scene, std::vector<RayHit>& hits, Vec2 origin,
             Vec2 direction, float maxDistance, LayerMask mask, bool includeTriggers, bool nearestOnly) {
  hits.clear();
  Vec2 heading = direction.normalized();
  if (!(maxDistance > 0) || !std::isfinite(maxDistance) || heading == Vec2{}) return;
  Vec2 end = origin + heading * maxDistance;
  if (end == origin) return;
  RayCollector collector(scene, hits, mask, includeTriggers, maxDistance, nearestOnly);
  physics_detail::box2dWorld(world).RayCast(&collector, toB2(origin), toB2(end));
  putNearestFirst(hits, scene);
}

b2AABB boxOf(const b2Shape& probe) {
  b2Transform here;
  here.SetIdentity();
  b2AABB area;
  probe.ComputeAABB(&area, here, 0);
  return area;
}

bool touches(const b2Shape& probe, const b2Fixture& fixture) {
  b2Transform here;
  here.SetIdentity();
  return physics_detail::shapeGap(probe, here, *fixture.GetShape(), fixture.GetBody()->GetTransform()) <=
         physics_detail::kTouchingGap;
}

// Every collider the probe overlaps, with its distance from `center`.
std::vector<OverlapHit> overlapping(const PhysicsWorld& world, const Scene& scene, const b2Shape& probe,
                                    Vec2 center, LayerMask mask, bool includeTriggers) {
  b2Transform here;
  here.SetIdentity();
  b2CircleShape centre;
  centre.m_p = toB2(center);
  centre.m_radius = 0;
  std::vector<OverlapHit> hits;
  forEachCandidate(world, scene, boxOf(probe), mask, [&](b2Fixture& fixture) {
    Collider* collider = colliderOf(scene, fixture);
    if (!collider || !counts(*collider, mask, includeTriggers) || !touches(probe, fixture)) return true;
    const b2Transform& placed = fixture.GetBody()->GetTransform();
    float distance = std::max(0.0f, physics_detail::shapeGap(centre, here, *fixture.GetShape(), placed));
    hits.push_back({Ref<Collider>(*collider), collider->entity().ref(), distance});
    return true;
  });
  putNearestFirst(hits, scene);
  return hits;
}

// Whether overlapping would find anything: the first one found ends the search.
bool overlapsAny(const PhysicsWorld& world, const Scene& scene, const b2Shape& probe, LayerMask mask,
                 bool includeTriggers) {
  bool found = false;
  forEachCandidate(world, scene, boxOf(probe), mask, [&](b2Fixture& fixture) {
    const Collider* collider = colliderOf(scene, fixture);
    found = collider && counts(*collider, mask, includeTriggers) && touches(probe, fixture);
    return !found;
  });
  return found;
}

}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float maxDistance, LayerMask mask,
                                            bool includeTriggers) const {
  tellWatcher({QueryAsked::Kind::Ray, origin, direction, maxDistance, mask, includeTriggers});
  // Only the nearest leaves here, so the candidates' list is kept from ray to ray rather than allocated
  // for each: a hundred soldiers each cast one a frame. Nothing called during a cast casts again.
  static thread_local std::vector<RayHit> hits;
  castRay(*this, scene_, hits, origin, direction, maxDistance, mask, includeTriggers, true);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RayHit> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float maxDistance, LayerMask mask,
                                             bool includeTriggers) const {
  tellWatcher({QueryAsked::Kind::RayAll, origin, direction, maxDistance, mask, includeTriggers});
  std::vector<RayHit> hits;
  castRay(*this, scene_, hits, origin, direction, maxDistance, mask, includeTriggers, false);
  return hits;
}

std::vector<OverlapHit> PhysicsWorld::overlapCircle(Vec2 center, float radius, LayerMask mask,
                                                    bool includeTriggers) const {
  tellWatcher({QueryAsked::Kind::Circle, center, {}, radius, mask, includeTriggers});
  if (!(radius > 0) || !std::isfinite(radius)) return {};
  b2CircleShape probe;
  probe.m_p = toB2(center);
  probe.m_radius = radius;
  return overlapping(*this, scene_, probe, center, mask, includeTriggers);
}

bool PhysicsWorld::overlapsCircle(Vec2 center, float radius, LayerMask mask, bool includeTriggers) const {
  tellWatcher({QueryAsked::Kind::AnyCircle, center, {}, radius, mask, includeTriggers});
  if (!(radius > 0) || !std::isfinite(radius)) return false;
  b2CircleShape probe;
  probe.m_p = toB2(center);
  probe.m_radius = radius;
  return overlapsAny(*this, scene_, probe, mask, includeTriggers);
}

std::vector<OverlapHit> PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angleDeg, LayerMask mask,
                                                 bool includeTriggers) const {
  tellWatcher({QueryAsked::Kind::Box, center, size, angleDeg, mask, includeTriggers});
  if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) return {};
  b2PolygonShape probe;
  probe.SetAsBox(size.x / 2, size.y / 2, toB2(center), angleDeg * kDegToRad);
  return overlapping(*this, scene_, probe, center, mask, includeTriggers);
}

std::vector<OverlapHit> PhysicsWorld::overlapPoint(Vec2 point, LayerMask mask, bool includeTriggers) const {
  tellWatcher({QueryAsked::Kind::Point, point, {}, 0, mask, includeTriggers});
  b2AABB area;
  area.lowerBound = toB2(point);
  area.upperBound = toB2(point);
  std::vector<OverlapHit> hits;
  forEachCandidate(*this, scene_, area, mask, [&](b2Fixture& fixture) {
    Collider* collider = colliderOf(scene_, fixture);
    if (collider && counts(*collider, mask, includeTriggers) && fixture.TestPoint(toB2(point)))
      hits.push_back({Ref<Collider>(*collider), collider->entity().ref(), 0});
    return true;
  });
  putNearestFirst(hits, scene_);
  return hits;
}

}  // namespace engine
