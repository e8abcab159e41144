// Long calls of the module: the engine works on a thread of its own while
// the calling thread waits without the GIL, and takes it back every few
// milliseconds to let Python handle its signals. A pending KeyboardInterrupt
// (or any exception a signal handler raises) stops the work, waits for it to
// return and propagates.
#pragma once

#include <functional>

namespace kelvane_py {

// How long the waiting thread sleeps between two looks at Python's signals:
// well inside the 200 ms a Ctrl-C must be answered in.
inline constexpr int kSignalPollMs = 20;

// Runs `work` on a new thread and returns when it has returned. `stop` is
// called (on the calling thread, without the GIL) when a signal handler
// raised; the work must then end soon. An exception `work` throws is
// rethrown here. Needs the GIL on entry; holds it again on return.
void RunWithoutGil(const std::function<void()>& work, const std::function<void()>& stop);

// Called with the GIL held: true when a signal handler raised (the Python
// error is set).
bool SignalRaised();

}  // namespace kelvane_py
