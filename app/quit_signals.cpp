#include "app/quit_signals.h"

#include <signal.h>

#include <array>
#include <csignal>

namespace app {

namespace {

constexpr std::array<int, 3> kQuitSignals{SIGINT, SIGTERM, SIGHUP};

// A signal handler can reach nothing but a flag like this one; it is the program's only such global.
volatile std::sig_atomic_t g_received = 0;

extern "C" void noteQuitSignal(int signal) { g_received = signal; }

std::array<struct sigaction, kQuitSignals.size()> g_previous{};

}  // namespace

QuitSignals::QuitSignals() {
  g_received = 0;
  struct sigaction action {};
  action.sa_handler = noteQuitSignal;
  sigemptyset(&action.sa_mask);
  // SDL sees a handler already there and leaves SIGINT and SIGTERM to this one, so all three act alike.
  for (size_t i = 0; i < kQuitSignals.size(); ++i) sigaction(kQuitSignals[i], &action, &g_previous[i]);
}

QuitSignals::~QuitSignals() {
  for (size_t i = 0; i < kQuitSignals.size(); ++i) sigaction(kQuitSignals[i], &g_previous[i], nullptr);
}

int QuitSignals::received() { return g_received; }

}  // namespace app
