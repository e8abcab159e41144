// _kelvane: the engine's libraries as a Python extension. The package
// kelvane (pure Python) gives it its Pythonic surface.
#include <pybind11/stl.h>

#include "Bindings.h"

namespace py = pybind11;

namespace kelvane_py {

void RefuseArguments(const std::string& message) {
  throw py::value_error(message);
}

void RaiseMemoryError(const std::string& message) {
  PyErr_SetString(PyExc_MemoryError, message.c_str());
  throw py::error_already_set();
}

}  // namespace kelvane_py

PYBIND11_MODULE(_kelvane, m) {
  m.doc() = "The compiled core of kelvane; use the kelvane package.";
  kelvane_py::BindCheck(m);
  kelvane_py::BindCount(m);
  kelvane_py::BindDesign(m);
  kelvane_py::BindSearch(m);
}
