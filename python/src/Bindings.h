// The compiled core of the Python module, one binding per concept of the
// engine: the check, the count, the design and the search. Each only
// translates types, errors and iteration; the engine does the work.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

namespace kelvane_py {

void BindCheck(pybind11::module_& m);
void BindCount(pybind11::module_& m);
void BindDesign(pybind11::module_& m);
void BindSearch(pybind11::module_& m);

// Bad arguments: a ValueError with the command line's own message.
[[noreturn]] void RefuseArguments(const std::string& message);
// A refusal for want of memory: a MemoryError with the engine's status line.
[[noreturn]] void RaiseMemoryError(const std::string& message);
// The arguments after a command name as the command line has them.
std::vector<std::string> ArgumentTexts(const pybind11::list& args);

}  // namespace kelvane_py
