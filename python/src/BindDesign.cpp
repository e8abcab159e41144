// kelvane.design: RunDesign with the command line's options, and its answer
// as the command line writes it in JSON (every set through the exact check
// first), one object per set, which the package reads.
#include <pybind11/stl.h>

#include <atomic>
#include <new>
#include <sstream>

#include "Bindings.h"
#include "DesignCommand.h"
#include "DesignOptions.h"
#include "Waiting.h"

namespace py = pybind11;

namespace kelvane_py {
namespace {

// The JSON lines of kelvane-dice design --format json for the same options.
std::vector<std::string> Design(const py::list& options) {
  TDesignOptions read;
  std::string error;
  if (!ReadDesignOptions(ArgumentTexts(options), read, error)) RefuseArguments(error);
  if (read.Help) RefuseArguments("--help is no design");
  TDesignRequest& request = read.Request;
  std::atomic<bool> cancel{false};
  request.Cancel = &cancel;
  TDesignResult result;
  bool outOfMemory = false;
  RunWithoutGil(
      [&] {
        try {
          result = RunDesign(request);
        } catch (const std::bad_alloc&) {
          outOfMemory = true;
        }
      },
      [&] { cancel = true; });
  const TDesignTarget& target = request.Target;
  if (outOfMemory)
    RaiseMemoryError("not enough memory for " + std::to_string(target.Dice) + " dice of " +
                     std::to_string(target.Faces) + " faces with this method");
  std::ostringstream out, err;
  if (WriteDesignAnswer(request, result, true, out, err) != 0) {
    std::string why = err.str();
    if (!why.empty() && why.back() == '\n') why.pop_back();
    throw std::runtime_error(why);
  }
  std::vector<std::string> lines;
  std::istringstream text(out.str());
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

}  // namespace

void BindDesign(py::module_& m) {
  m.def("design", &Design, py::arg("options"),
        "Designs dice; options are kelvane-dice design's. Returns its JSON lines.");
}

}  // namespace kelvane_py
