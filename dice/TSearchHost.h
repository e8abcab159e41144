// What a search run needs of whoever hosts it: only what the host alone can
// do. The run keeps its own state (parameters, status lines, stop flag);
// the host shows it. Every operation does nothing by default, so that a
// host that does not draw implements almost nothing. The core never calls
// an event loop itself: it only yields.
#pragma once

#include <cstdint>
#include <string>

class TRunState;
class TSolutions;

// The moments at which a run's state as a whole changes.
enum class TRunChange {
  Started,        // the solutions were emptied; the button now reads "Stop"
  StopRequested,  // the stop button was pressed: it reads "Solve" again
  Ended,          // the run has returned
};

class TSearchHost {
 public:
  virtual ~TSearchHost() = default;

  // The run's status lines changed; draw them at once, without handling any
  // other event. run.Reshaped() tells whether more than the last line changed.
  virtual void StatusChanged(const TRunState& run) { static_cast<void>(run); }
  // Solution `index` of `list` was appended; both its lines are complete.
  virtual void SolutionAdded(const TSolutions& list, std::int64_t index) {
    static_cast<void>(list);
    static_cast<void>(index);
  }
  // The start-die field now reads `text` (a corrected text, or the die a
  // walk begins from).
  virtual void StartDieChanged(const std::string& text) { static_cast<void>(text); }
  virtual void RunChanged(TRunChange change) { static_cast<void>(change); }
  // Hands control to the event loop; handlers run nested inside it.
  virtual void Yield() {}
  // The decimal separator of the link texts ("." or the user's own).
  virtual std::string DecimalSeparator() { return "."; }
};
