#pragma once

// The test stage with one hazard entity beside the player, which stands at the origin.

#include "engine/ui/ui_image.h"
#include "tests/game/stage_fixture.h"

namespace game::testing {

class HazardStage : public StageFixture {
 public:
  /// An entity at `at` carrying T, committed with the stage.
  template <class T>
  T& hazard(engine::Vec2 at) {
    engine::Entity& e = extra("hazard", at);
    hazardEntity = e.ref();
    return e.add<T>();
  }
  /// A bar for the hazard to fill.
  engine::Ref<engine::UiImage> bar() { return extra("bar").add<engine::UiImage>(); }

  engine::EntityRef hazardEntity;
};

}  // namespace game::testing
