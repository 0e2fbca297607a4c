#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/animation_clip.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

struct AnimatorState {
  std::string name{};
  AnimationClip clip{};
  /// Plays the clip faster (>1) or slower (<1).
  float speed = 1;
};

struct AnimatorParameter {
  enum class Type : uint8_t {
    Bool,
    Float,
    /// Set by setTrigger, cleared when a transition that tests it is taken.
    Trigger,
  };
  std::string name{};
  Type type = Type::Bool;
  bool boolValue = false;
  float floatValue = 0;
};

/// A test on one parameter that a transition needs.
struct AnimatorCondition {
  enum class Test : uint8_t { BoolEquals, FloatGreater, FloatLess, TriggerSet };
  std::string parameter{};
  Test test = Test::BoolEquals;
  bool boolValue = true;
  float threshold = 0;

  static AnimatorCondition isTrue(std::string name) { return {std::move(name), Test::BoolEquals, true, 0}; }
  static AnimatorCondition isFalse(std::string name) { return {std::move(name), Test::BoolEquals, false, 0}; }
  static AnimatorCondition greater(std::string name, float value) {
    return {std::move(name), Test::FloatGreater, true, value};
  }
  static AnimatorCondition less(std::string name, float value) {
    return {std::move(name), Test::FloatLess, true, value};
  }
  static AnimatorCondition trigger(std::string name) { return {std::move(name), Test::TriggerSet, true, 0}; }
};

struct AnimatorTransition {
  /// The state it leaves; empty for any state (it never re-enters the state already playing).
  std::string from{};
  std::string to{};
  /// All must hold. A transition with no conditions and no exit time is taken at once.
  std::vector<AnimatorCondition> conditions{};
  /// Normalised time of the current state that must be reached first (1 = the end of a clip; loops count
  /// on, so 2.5 is halfway through the third pass of a looping one).
  std::optional<float> exitTime{};
};

/// An animation state machine on its entity. Each frame it moves the current state on by the scaled frame
/// time, takes the first transition in list order whose exit time and conditions hold (at most one a frame;
/// the switch is instant, with no blending), and applies the state's clip: transform offsets from the pose
/// the entity had at start, plus the tint and sprite of its SpriteRenderer. Fill the lists before the
/// entity joins the scene: the parameters are copied on first use. Unknown names are reported once each
/// and otherwise ignored.
class Animator : public Behaviour {
 public:
  std::vector<AnimatorState> states;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorTransition> transitions;
  /// Entered at start; empty for the first state.
  std::string defaultState;

  /// Switches to the state at that normalised time, restarting it if it is the current one.
  void play(std::string_view state, float normalizedTime = 0);
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);

  /// Empty before start or when there is no state to play.
  std::string_view currentState() const;
  /// Progress through the current state: 0 at its start, 1 at the end of the clip's first pass.
  float normalizedTime() const;

  void onStart() override;
  void onFrame(float dt) override;
  void addToStateHash(StateHasher& hasher) const override;

 private:
  AnimatorParameter* parameter(std::string_view name, AnimatorParameter::Type type) const;
  int stateIndex(std::string_view name) const;
  void enter(int state, float normalizedTime);
  void advance(float seconds);
  bool conditionsHold(const AnimatorTransition& transition) const;
  void takeTransition();
  void applyPose();
  SpriteRenderer* spriteRenderer();
  void reportOnce(const std::string& key, const std::string& message) const;

  // Parameters live in a copy so that authors' lists stay as authored.
  mutable std::vector<AnimatorParameter> values_;
  mutable bool valuesReady_ = false;
  mutable std::set<std::string, std::less<>> reported_;
  int current_ = -1;
  int loops_ = 0;
  float clipTime_ = 0;
  bool running_ = false;

  // What the clip last added to the transform, so that the next frame replaces it rather than piling on.
  Vec2 appliedOffset_{};
  float appliedTurn_ = 0;
  Vec2 appliedScale_{1, 1};
  Vec2 restScale_{1, 1};
  Ref<SpriteRenderer> renderer_;
};

}  // namespace engine
