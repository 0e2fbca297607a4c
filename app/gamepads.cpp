/*
 * Keeps the list of open controllers in step with SDL's added and removed events, recognising each
 * pad by its joystick instance id.
 */
#include "app/gamepads.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace app {

void Gamepads::handle(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // `which` is a device index here; events from then on carry the instance id.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(event.cdevice.which);
    // A pad already in the list is not opened again, since a repeated arrival would otherwise be
    // counted twice.
    for (const ControllerHandle& pad : open_)
      if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get())) == id) return;
    ControllerHandle pad(SDL_GameControllerOpen(event.cdevice.which));
    if (!pad) {
      engine::logWarning(std::string("cannot open a gamepad: ") + SDL_GetError());
      return;
    }
    const char* name = SDL_GameControllerName(pad.get());
    engine::logInfo(std::string("gamepad connected: ") + (name ? name : "unnamed"));
    open_.push_back(std::move(pad));
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    auto gone = std::find_if(open_.begin(), open_.end(), [&](const ControllerHandle& pad) {
      return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get())) == event.cdevice.which;
    });
    // A pad that could not be opened was never listed, so its removal ends here.
    if (gone == open_.end()) return;
    engine::logInfo("gamepad disconnected");
    open_.erase(gone);
  }
}

}  // namespace app
