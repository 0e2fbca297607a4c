/*
 * Plays clips on an entity by stepping through a list of states. A frame moves the clip time on,
 * may take one transition, then writes the pose, so transitions are judged on the new time and the
 * pose is that of the state just entered. The setters change a private copy of the parameters,
 * which the transition conditions read back through the same typed lookup. What the pose last
 * added to the transform is remembered and taken out before the next is put in, so moves made by
 * other code survive. A current state of -1 means nothing plays, and the frame does nothing.
 */
#include "engine/render/animator.h"

#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/state_hash.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

const char* typeName(AnimatorParameter::Type type) {
  switch (type) {
    case AnimatorParameter::Type::Bool:
      return "bool";
    case AnimatorParameter::Type::Float:
      return "float";
    case AnimatorParameter::Type::Trigger:
      return "trigger";
  }
  return "?";
}

// The type a test needs. The lookup in conditionsHold uses it, so a test on a parameter of another
// type is reported and fails instead of reading the wrong field.
AnimatorParameter::Type typeTested(AnimatorCondition::Test test) {
  switch (test) {
    case AnimatorCondition::Test::BoolEquals:
      return AnimatorParameter::Type::Bool;
    case AnimatorCondition::Test::FloatGreater:
    case AnimatorCondition::Test::FloatLess:
      return AnimatorParameter::Type::Float;
    case AnimatorCondition::Test::TriggerSet:
      return AnimatorParameter::Type::Trigger;
  }
  return AnimatorParameter::Type::Bool;
}

}  // namespace

// ---------------------------------------------------------------- parameters

void Animator::reportOnce(const std::string& key, const std::string& message) const {
  // The set keeps the keys already logged, so a bad name used each frame warns once per animator.
  // play and onStart share the "state:" prefix, so a name reported by one stays quiet in the
  // other.
  if (reported_.insert(key).second) logWarning("animator on \"" + entity().name() + "\": " + message);
}

// The first call copies the authored list; edits to that list afterwards have no effect here. The
// first entry with the name decides, even when its type is wrong, so a later duplicate is never
// reached. Null means the caller must fall back.
AnimatorParameter* Animator::parameter(std::string_view name, AnimatorParameter::Type type) const {
  if (!valuesReady_) {
    values_ = parameters;
    valuesReady_ = true;
  }
  for (AnimatorParameter& p : values_) {
    if (p.name != name) continue;
    if (p.type == type) return &p;
    reportOnce("type:" + std::string(name), "parameter \"" + std::string(name) + "\" is a " +
                                                typeName(p.type) + ", not a " + typeName(type) + "; ignored");
    return nullptr;
  }
  reportOnce("parameter:" + std::string(name), "no parameter \"" + std::string(name) + "\"; ignored");
  return nullptr;
}

void Animator::setBool(std::string_view name, bool value) {
  if (auto* p = parameter(name, AnimatorParameter::Type::Bool)) p->boolValue = value;
}

bool Animator::getBool(std::string_view name) const {
  auto* p = parameter(name, AnimatorParameter::Type::Bool);
  return p && p->boolValue;
}

void Animator::setFloat(std::string_view name, float value) {
  if (auto* p = parameter(name, AnimatorParameter::Type::Float)) p->floatValue = value;
}

float Animator::getFloat(std::string_view name) const {
  auto* p = parameter(name, AnimatorParameter::Type::Float);
  return p ? p->floatValue : 0;
}

void Animator::setTrigger(std::string_view name) {
  // A trigger is kept in boolValue and stays set across frames until a taken transition that tests
  // it, or resetTrigger, clears it.
  if (auto* p = parameter(name, AnimatorParameter::Type::Trigger)) p->boolValue = true;
}

void Animator::resetTrigger(std::string_view name) {
  if (auto* p = parameter(name, AnimatorParameter::Type::Trigger)) p->boolValue = false;
}

// ---------------------------------------------------------------- states

int Animator::stateIndex(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string_view Animator::currentState() const {
  return current_ >= 0 ? std::string_view(states[current_].name) : std::string_view();
}

float Animator::normalizedTime() const {
  if (current_ < 0) return 0;
  float length = states[current_].clip.length;
  // A clip without length counts as finished, so an exit time of up to 1 is met at once.
  if (!(length > 0)) return 1;
  return static_cast<float>(loops_) + clipTime_ / length;
}

void Animator::play(std::string_view state, float normalizedTime) {
  int index = stateIndex(state);
  if (index < 0) {
    reportOnce("state:" + std::string(state), "no state \"" + std::string(state) + "\" to play; ignored");
    return;
  }
  enter(index, normalizedTime);
  // Before start only the state and time are stored; onStart then keeps that state instead of the
  // default and applies its pose.
  if (running_) applyPose();
}

void Animator::enter(int state, float normalizedTime) {
  current_ = state;
  const AnimationClip& clip = states[state].clip;
  // Negative and NaN times both fail the comparison and start at 0.
  float t = normalizedTime > 0 ? normalizedTime : 0;
  loops_ = 0;
  clipTime_ = 0;
  if (!(clip.length > 0)) return;
  if (clip.loop) {
    // With a length of 2, a normalised time of 2.25 gives 2 loops and a clip time of 0.5. A clip
    // that does not loop would stop at 2, its end.
    loops_ = static_cast<int>(std::floor(t));
    clipTime_ = (t - static_cast<float>(loops_)) * clip.length;
  } else {
    clipTime_ = std::fmin(t, 1.0f) * clip.length;
  }
}

void Animator::advance(float seconds) {
  const AnimationClip& clip = states[current_].clip;
  if (!(clip.length > 0)) return;
  clipTime_ += seconds;
  if (clip.loop) {
    // Floor copes with steps longer than the clip and with negative speed: at length 2, a time of
    // 5 adds 2 loops and leaves 1, while -0.5 takes one loop off and leaves 1.5.
    float passes = std::floor(clipTime_ / clip.length);
    loops_ += static_cast<int>(passes);
    clipTime_ -= passes * clip.length;
  } else {
    // Held at the ends, so normalizedTime never passes 1 here and a larger exit time is not
    // reached.
    clipTime_ = std::fmax(0.0f, std::fmin(clipTime_, clip.length));
  }
}

bool Animator::conditionsHold(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& c : transition.conditions) {
    const AnimatorParameter* p = parameter(c.parameter, typeTested(c.test));
    if (!p) return false;
    switch (c.test) {
      case AnimatorCondition::Test::BoolEquals:
        if (p->boolValue != c.boolValue) return false;
        break;
      case AnimatorCondition::Test::FloatGreater:
        // Written as a negated comparison so that NaN fails the condition.
        if (!(p->floatValue > c.threshold)) return false;
        break;
      case AnimatorCondition::Test::FloatLess:
        if (!(p->floatValue < c.threshold)) return false;
        break;
      case AnimatorCondition::Test::TriggerSet:
        if (!p->boolValue) return false;
        break;
    }
  }
  return true;
}

void Animator::takeTransition() {
  std::string_view current = currentState();
  for (const AnimatorTransition& t : transitions) {
    // Without a from state, a transition into the current state is skipped, or it would restart it
    // each frame. One that names the current state as both from and to does restart it.
    if (t.from.empty() ? t.to == current : t.from != current) continue;
    if (t.exitTime && normalizedTime() < *t.exitTime) continue;
    if (!conditionsHold(t)) continue;
    int target = stateIndex(t.to);
    if (target < 0) continue;  // reported at start
    // Triggers are used up only once the transition is certain, so one that fails another
    // condition leaves them set for later.
    for (const AnimatorCondition& c : t.conditions)
      if (c.test == AnimatorCondition::Test::TriggerSet) resetTrigger(c.parameter);
    enter(target, 0);
    return;
  }
}

// ---------------------------------------------------------------- the frame

void Animator::onStart() {
  restScale_ = transform().localScale();
  // Must be set before play is called below, which applies the pose only when running.
  running_ = true;
  // A misspelt state in a transition would otherwise just never fire; say so once, up front.
  for (const AnimatorTransition& t : transitions)
    for (const std::string* name : {&t.from, &t.to})
      if ((name == &t.to || !name->empty()) && stateIndex(*name) < 0)
        reportOnce("state:" + *name, "a transition names no state \"" + *name + "\"; it is never taken");
  if (current_ < 0) {
    if (defaultState.empty()) {
      if (!states.empty()) enter(0, 0);
    } else {
      play(defaultState);
      return;  // play applied the pose
    }
  }
  applyPose();
}

void Animator::onFrame(float dt) {
  if (current_ < 0) return;
  // A paused game keeps its animations where they are, transitions included.
  if (dt > 0) {
    advance(dt * states[current_].speed);
    takeTransition();
  }
  applyPose();
}

SpriteRenderer* Animator::spriteRenderer() {
  if (SpriteRenderer* r = renderer_.get()) return r;
  SpriteRenderer* r = entity().get<SpriteRenderer>();
  // A null result is looked up again next time, so a renderer added later is found.
  renderer_ = Ref<SpriteRenderer>(r);
  return r;
}

void Animator::applyPose() {
  if (current_ < 0) return;
  const AnimationClip& clip = states[current_].clip;
  float t = clipTime_;
  Transform& tr = transform();
  // Each offset replaces the one applied before it; the transform is only written when something changed,
  // since physics reads a write as a teleport.
  Vec2 offset = clip.position.empty() ? Vec2{} : clip.position.sample(t);
  if (offset != appliedOffset_) {
    // With x at 10, an old offset of 2 and a new one of 3 give 11. A clip without a position track
    // has offset zero, which takes the old one out.
    tr.setLocalPosition(tr.localPosition() - appliedOffset_ + offset);
    appliedOffset_ = offset;
  }
  float turn = clip.rotation.empty() ? 0 : clip.rotation.sample(t);
  if (turn != appliedTurn_) {
    tr.setLocalRotation(tr.localRotation() - appliedTurn_ + turn);
    appliedTurn_ = turn;
  }
  Vec2 factor = clip.scale.empty() ? Vec2{1, 1} : clip.scale.sample(t);
  if (factor != appliedScale_) {
    // Undoing the last factor finds the resting scale even if other code changed it meanwhile; a zero
    // factor lost that, so the last known rest stands in.
    Vec2 now = tr.localScale();
    // A scale of 3 under an old factor of 1.5 gives a rest of 2; a new factor of 2 then writes 4.
    restScale_ = {appliedScale_.x != 0 ? now.x / appliedScale_.x : restScale_.x,
                  appliedScale_.y != 0 ? now.y / appliedScale_.y : restScale_.y};
    tr.setLocalScale({restScale_.x * factor.x, restScale_.y * factor.y});
    appliedScale_ = factor;
  }
  // Tint and sprite are not undone like the transform: a clip without those tracks leaves the last
  // values in place.
  if (clip.color.empty() && clip.sprite.empty()) return;
  SpriteRenderer* renderer = spriteRenderer();
  if (!renderer) {
    reportOnce("renderer", "state \"" + states[current_].name +
                               "\" animates a sprite but the entity has no SpriteRenderer; ignored");
    return;
  }
  if (!clip.color.empty()) renderer->color = clip.color.sample(t);
  if (const std::string* id = clip.spriteAt(t); id && renderer->sprite != *id) renderer->sprite = *id;
}

void Animator::addToStateHash(StateHasher& hasher) const {
  // The parameter copy is empty until the first lookup, so parameters add nothing to the hash
  // before then.
  hasher.add(current_);
  hasher.add(loops_);
  hasher.add(clipTime_);
  for (const AnimatorParameter& p : values_) {
    hasher.add(p.boolValue);
    hasher.add(p.floatValue);
  }
}

}  // namespace engine
