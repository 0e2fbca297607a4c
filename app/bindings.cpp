#include "app/bindings.h"

namespace app {

using engine::Action;

ActionSet keyActions(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_SPACE:
      return actionBit(Action::Dash);
    case SDL_SCANCODE_G:
      return actionBit(Action::Grenade);
    case SDL_SCANCODE_E:
      return actionBit(Action::Use);
    case SDL_SCANCODE_Q:
      return actionBit(Action::SwitchWeapon);
    case SDL_SCANCODE_F:
      return actionBit(Action::Ability);
    case SDL_SCANCODE_1:
      return actionBit(Action::SelectKnife);
    case SDL_SCANCODE_2:
      return actionBit(Action::SelectFirst);
    case SDL_SCANCODE_3:
      return actionBit(Action::SelectSecond);
    case SDL_SCANCODE_ESCAPE:
      // Pauses in play and backs out of a menu, as Escape does everywhere on a desktop: the title's
      // screens have no pause to open, and only Backspace closed them.
      return actionBit(Action::Pause) | actionBit(Action::Cancel);
    case SDL_SCANCODE_P:
      return actionBit(Action::Pause);
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return actionBit(Action::Submit);
    case SDL_SCANCODE_BACKSPACE:
      return actionBit(Action::Cancel);
    case SDL_SCANCODE_UP:
      return actionBit(Action::NavigateUp);
    case SDL_SCANCODE_DOWN:
      return actionBit(Action::NavigateDown);
    case SDL_SCANCODE_LEFT:
      return actionBit(Action::NavigateLeft);
    case SDL_SCANCODE_RIGHT:
      return actionBit(Action::NavigateRight);
    default:
      return 0;
  }
}

bool repeatsWhileHeld(SDL_Scancode key) {
  return key == SDL_SCANCODE_UP || key == SDL_SCANCODE_DOWN || key == SDL_SCANCODE_LEFT ||
         key == SDL_SCANCODE_RIGHT;
}

ActionSet padButtonActions(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      // Confirms in menus, dashes in play: the game reads whichever it needs.
      return actionBit(Action::Submit) | actionBit(Action::Dash);
    case SDL_CONTROLLER_BUTTON_B:
      // Backs out of menus; in play it is the class ability, next to the thumb on most pads.
      return actionBit(Action::Cancel) | actionBit(Action::Ability);
    case SDL_CONTROLLER_BUTTON_BACK:
      return actionBit(Action::Use);
    case SDL_CONTROLLER_BUTTON_X:
      return actionBit(Action::SwitchWeapon);
    case SDL_CONTROLLER_BUTTON_Y:
      return actionBit(Action::Grenade);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return actionBit(Action::NextWeapon);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return actionBit(Action::PreviousWeapon);
    case SDL_CONTROLLER_BUTTON_START:
      return actionBit(Action::Pause);
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return actionBit(Action::NavigateUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return actionBit(Action::NavigateDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return actionBit(Action::NavigateLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return actionBit(Action::NavigateRight);
    default:
      return 0;
  }
}

void pressAll(engine::InputState& input, ActionSet actions) {
  for (unsigned i = 0; i < static_cast<unsigned>(Action::Count); ++i)
    if (actions & (1u << i)) input.press(static_cast<Action>(i));
}

}  // namespace app
