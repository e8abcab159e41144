// SIGINT (Ctrl-C) and SIGTERM (kill) ask a command-line tool to stop as the
// Stop button does: the handler only records the signal, the tool tests it
// where it can stop cleanly, writes its final lines and exits with 128 + the
// signal, as a shell expects of a process the signal ended.
#pragma once

// Installs the handlers (SA_RESTART, so that a write is not cut short).
void InstallStopSignals();

// The first stop signal that arrived: 0, SIGINT or SIGTERM.
int StopSignal();
inline bool StopRequested() {
  return StopSignal() != 0;
}
// 130 after SIGINT, 143 after SIGTERM, 0 without either.
int StopExitCode();

// Forgets a stop signal (for a tool that acted on it and goes on).
void ClearStopSignal();
