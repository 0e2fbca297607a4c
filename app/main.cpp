/*
 * Hands the process to runProgram between SDL's setup and shutdown.
 */
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "app/program.h"

int main(int argc, char** argv) {
  SDL_SetMainReady();
  int exitCode = app::runProgram(argc, argv);
  SDL_Quit();
  return exitCode;
}
