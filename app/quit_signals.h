#pragma once

namespace app {

/// While one lives, SIGINT, SIGTERM and SIGHUP (a closed terminal) ask the run to stop after its frame
/// instead of killing the process, so its recording, report and picture are still written. The handlers
/// before it come back when it goes.
class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  /// The signal that asked to stop, or 0.
  static int received();
};

}  // namespace app
