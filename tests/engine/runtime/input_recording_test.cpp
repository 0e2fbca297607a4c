#include <gtest/gtest.h>

#include "engine/runtime/input_recording.h"

using namespace engine;

TEST(InputRecording, RoundTripsEveryField) {
  InputRecording r;
  r.seed = 99;
  r.scene = 2;
  r.frameTime = 0.02f;
  InputState a;
  a.pointerEvents.push_back({3, PointerEvent::Phase::Down, {100.5f, 200}});
  a.pointerEvents.push_back({kMousePointer, PointerEvent::Phase::Up, {1, 2}});
  a.moveAxis = {1, 0};
  a.moveAxisActive = true;
  a.aimAxis = {0, -0.5f};
  a.aimAxisActive = true;
  a.aimPointerScreen = {640, 360};
  a.aimPointerActive = true;
  a.setHeld(Action::Fire, true);
  a.press(Action::Dash);
  a.screenSize = {800, 600};
  r.frames = {a, InputState{}, a};
  auto back = recordingFromJson(toJson(r));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->seed, 99u);
  EXPECT_EQ(back->scene, 2);
  EXPECT_FLOAT_EQ(back->frameTime, 0.02f);
  ASSERT_EQ(back->frames.size(), 3u);
  EXPECT_EQ(back->frames[0], a);
  EXPECT_EQ(back->frames[1], InputState{});
  EXPECT_EQ(back->frame(10), InputState{}) << "past the end there is no input";
}

TEST(InputRecording, RefusesWhatIsNotARecording) {
  const char* bad[] = {
      "",
      "not json",
      "{}",
      R"({"format":"hardpoint-input","version":2,"seed":1,"scene":0,"frameTime":0.016,"frames":[]})",
      R"({"format":"hardpoint-input","version":1,"seed":1,"scene":0,"frameTime":0,"frames":[]})",
      R"({"format":"hardpoint-input","version":1,"seed":1,"scene":0,"frameTime":0.016,"frames":[{"pointers":[[1,7,0,0]]}]})",
      R"({"format":"hardpoint-input","version":1,"seed":1,"scene":0,"frameTime":0.016,"frames":[{"move":[1]}]})",
  };
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(recordingFromJson(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}
