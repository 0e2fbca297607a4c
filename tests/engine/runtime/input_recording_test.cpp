/*
 * Takes input recordings through their JSON text and back with toJson and recordingFromJson. Good
 * text must give back equal frames, header values and save text. Bad text must give an empty
 * result and a reason in the error string, which the caller may leave out.
 */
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
  // An empty frame between two full ones shows that held keys, axes and pointers do not leak from
  // one frame into the next.
  r.frames = {a, InputState{}, a};
  auto back = recordingFromJson(toJson(r));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->seed, 99u);
  EXPECT_EQ(back->scene, 2);
  EXPECT_FLOAT_EQ(back->frameTime, 0.02f);
  ASSERT_EQ(back->frames.size(), 3u);
  EXPECT_EQ(back->frames[0], a);
  EXPECT_EQ(back->frames[1], InputState{});
  // frame() takes an index beyond the three frames and answers with empty input, so playback may
  // run on after the recording ends.
  EXPECT_EQ(back->frame(10), InputState{}) << "past the end there is no input";
}

TEST(InputRecording, RefusesWhatIsNotARecording) {
  // The first three are not recordings at all. The others each spoil one thing: version 2, a frame
  // time of 0, a bad pointer entry, and a move axis with one number instead of two.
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

// The save text rides along as it was, quotes, braces and all; a recording without one (made before saves
// were kept) has none; and a save that is no text, or longer than a save can be, is refused by name.
TEST(InputRecording, CarriesTheSaveTextItsRunStartedFrom) {
  InputRecording r;
  r.stored = {{"saved", 1}};
  // In a raw string the backslashes are part of the text, so writing it into JSON has to escape
  // both them and the quotes once more.
  r.save = R"({"itemContainers":[{"Item":{"instanceID":1}}],"note":"é \"quoted\"\n"})";
  auto back = recordingFromJson(toJson(r));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->save, r.save);
  EXPECT_EQ(back->stored, r.stored);

  // Ends in a comma so that each use can add its own keys and close the object.
  const std::string head = R"({"format":"hardpoint-input","version":1,"seed":1,"scene":0,"frameTime":0.016,)";
  auto old = recordingFromJson(head + R"("frames":[]})");
  ASSERT_TRUE(old);
  EXPECT_FALSE(old->save) << "an old recording starts from the starting kit";

  struct Case {
    std::string save;
    const char* said;
  };
  // A number, a bare object instead of a string holding one, and a string one byte over the limit:
  // 1048576 + 1 = 1048577.
  const Case cases[] = {
      {"42", "save: expected the save file's text"},
      {"{\"itemContainers\":[]}", "save: expected the save file's text"},
      {"\"" + std::string(kLargestRecordedSave + 1, 'x') + "\"", "save: 1048577 bytes; at most 1048576"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(recordingFromJson(head + R"("save":)" + c.save + R"(,"frames":[]})", &error)) << c.said;
    // rfind from position 0 finds the text only at the very start, so the message must begin with
    // it but may say more after it.
    EXPECT_EQ(error.rfind(c.said, 0), 0u) << error;
  }
}
