// Writes a design run's answer: each set through the exact check before it
// is written (a set that fails it is a fault: refused with a message, never
// shown), then the proof status. Every set of --all is written as it comes,
// so a long listing holds nothing it has written.
#pragma once

#include "DesignCheck.h"
#include "TDesignRun.h"

#include <iosfwd>
#include <string>
#include <vector>

class TDesignWriter {
 public:
  TDesignWriter(const TDesignRequest& request, bool json, std::ostream& out, std::ostream& err);

  // A set of a listing (--all), written now; `best` as TDesignRequest::OnSet
  // gives it. False when it failed its check (said on err) or the output
  // failed: the run should stop.
  bool Listed(const TWord& word, int best);
  // The sets the result holds, checked all before any is written, and the
  // status. Returns the exit status of the writing: 0, or 1 for a set that
  // failed its check (nothing then written).
  int Finish(const TDesignResult& result);
  bool Failed() const { return CheckFailed; }

 private:
  void WriteSet(const TDesignCheck& check, const std::vector<std::vector<int>>& dice,
                const std::string& designJson);
  std::string StreamedDesign(int best) const;
  std::string FinalDesign(const TDesignResult& result, const std::string& status) const;
  bool Refuse(const TDesignCheck& check);

  const TDesignRequest& Request;
  const TDesignTarget& Target;
  bool Json, Maximise;
  std::ostream& Out;
  std::ostream& Err;
  std::uint64_t Written = 0;
  bool CheckFailed = false;
};
