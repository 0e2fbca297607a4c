// A pad plugged in and pulled out while the game runs, through SDL's own controller layer: a virtual
// controller stands in for the hardware.
#include <gtest/gtest.h>

#include "app/bindings.h"
#include "app/device_input.h"
#include "app/gamepads.h"
#include "app/sdl_handles.h"
#include "sdl_test_env.h"

using namespace app;
using namespace app::testing;
using engine::Action;

namespace {

// Runs frames against SDL's real event queue: the pad's state becomes SDL events, Gamepads opens
// and closes controllers from them, and DeviceInput turns the same events into game input.
class HotPlug : public ::testing::Test {
 protected:
  void SetUp() override {
    useDummyDrivers();
    ASSERT_TRUE(controllers_.ok()) << SDL_GetError();
    // Drops whatever is still queued from start-up or earlier tests, so the first frame sees only
    // the pad this test attaches.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // One frame of the window's event handling.
  void frame() {
    SDL_JoystickUpdate();
    // Called at the start and not at the end, so the frame's input can still be read once frame()
    // has returned.
    input.endFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      // Gamepads gets each event first: a controller must be opened before SDL reports its buttons
      // and axes.
      pads.handle(event);
      devices.handle(event, input, PixelSpace{});
    }
    devices.finishFrame(input, 1.0f / 60.0f, false);
  }
  // SDL looks up joysticks by instance id only among opened ones, so a null for a device means
  // nobody has opened it yet. The handle stays owned by whoever opened it.
  SDL_Joystick* openedJoystick() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_Joystick* j = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) return j;
    return nullptr;
  }

  // Declared before pads, so the subsystems start before it is built and shut down after it is
  // destroyed, as members go in reverse order.
  SdlSubsystems controllers_{SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS};
  Gamepads pads;
  DeviceInput devices;
  engine::InputState input;
};

}  // namespace

TEST_F(HotPlug, APadPluggedInMidGameWorksAndStopsWhenPulledOut) {
  int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  frame();
  ASSERT_EQ(pads.count(), 1u) << "opened on arrival";
  SDL_Joystick* stick = openedJoystick();
  ASSERT_NE(stick, nullptr);

  // The ends of SDL's axis range: -32768 is fully left and 32767 is a trigger pulled all the way.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  frame();
  EXPECT_TRUE(input.moveAxisActive);
  EXPECT_NEAR(input.moveAxis.x, -1, 1e-3f);
  EXPECT_TRUE(input.held(Action::Fire));
  EXPECT_EQ(input.actionsPressed, actionBit(Action::Submit) | actionBit(Action::Dash));

  // The stick, trigger and button are still held when the pad goes, so the next frame must clear
  // them on its own.
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
  frame();
  EXPECT_EQ(pads.count(), 0u) << "closed when it went";
  EXPECT_FALSE(input.moveAxisActive) << "a pad that is gone pushes nothing";
  EXPECT_FALSE(input.held(Action::Fire));
}
