// kelvane.check: a set of dice checked by CheckDice. The result stays the
// engine's TCheckResult; Python asks it for its parts as plain tuples, which
// the package turns into named tuples and Fractions when they are read.
#include <pybind11/stl.h>

#include "Bindings.h"
#include "CheckJson.h"
#include "CheckOptions.h"
#include "CheckText.h"

namespace py = pybind11;

namespace kelvane_py {
namespace {

// A face as the command line would have it written: "4", "-1", "1000".
// Any integer counts (numpy's too, through __index__), a bool does not.
void AppendFace(PyObject* face, std::string& text) {
  // In Python a bool is a kind of int and would pass the index test, so it has to be refused by a
  // test of its own.
  if (PyBool_Check(face) || !PyIndex_Check(face))
    throw py::type_error("a face is an int, not " + std::string(Py_TYPE(face)->tp_name));
  // PyNumber_Index returns a new reference, which whole takes over and releases. On null the
  // Python error is already set, for example by the object's own __index__, and is passed on
  // unchanged.
  const py::object whole = py::reinterpret_steal<py::object>(PyNumber_Index(face));
  if (!whole) throw py::error_already_set();
  int overflow = 0;
  // A value outside long long sets overflow to 1 or -1 without raising. Such a face is written out
  // through Python's str below, so its digits reach the parser complete instead of being cut off.
  const long long value = PyLong_AsLongLongAndOverflow(whole.ptr(), &overflow);
  if (overflow == 0) {
    text += std::to_string(value);
    return;
  }
  text += py::str(whole).cast<std::string>();
}

// Each die as its command-line text, "Red=4,4,4,4,4,9" or "4,4,4,4,4,9", so
// that the check reads and refuses it exactly as the tool does. A die is a
// str (read as it is) or a sequence of ints.
std::vector<std::string> DiceTexts(py::handle dice, py::handle names) {
  // The borrow neither converts nor checks, so dice must already be a sequence. The same holds for
  // names unless it is None, and names needs an entry for each die.
  const py::sequence list = py::reinterpret_borrow<py::sequence>(dice);
  const bool named = !names.is_none();
  std::vector<std::string> texts(list.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::string& text = texts[i];
    if (named) text = py::reinterpret_borrow<py::sequence>(names)[i].cast<std::string>() + "=";
    const py::object die = list[i];
    // The str test must come first: a str is a sequence too, and its characters would be refused
    // one by one as faces that are not ints.
    if (PyUnicode_Check(die.ptr())) {
      text += die.cast<std::string>();
      continue;
    }
    // A list or tuple comes back as itself with a new reference; another iterable is first copied
    // into a list. What cannot be iterated raises a TypeError with this message.
    PyObject* fast = PySequence_Fast(die.ptr(), "a die is a sequence of ints or a str");
    if (fast == nullptr) throw py::error_already_set();
    // items points into the storage of fast, so owner has to hold the reference until the loop is
    // over.
    const py::object owner = py::reinterpret_steal<py::object>(fast);
    const Py_ssize_t n = PySequence_Fast_GET_SIZE(fast);
    PyObject** items = PySequence_Fast_ITEMS(fast);
    for (Py_ssize_t f = 0; f < n; ++f) {
      // The faces 4, 4, 9 become "4,4,9". A die without faces leaves the text empty or just
      // "Red=", and ParseDiceSet decides what that means.
      if (f > 0) text += ',';
      AppendFace(items[f], text);
    }
  }
  return texts;
}

py::tuple Ints(const std::vector<int>& values) {
  py::tuple t(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) t[i] = py::int_(values[i]);
  return t;
}

// Every cell of a table, row by row: (wins, ties, losses, beats).
py::list Cells(const TPairTable& table) {
  // Cells and Beats are read with one index, so Beats must be as long as Cells. The cast makes the
  // fourth entry a Python bool rather than a number.
  py::list cells;
  for (std::size_t i = 0; i < table.Cells.size(); ++i) {
    const TPairCounts& c = table.Cells[i];
    cells.append(py::make_tuple(c.Wins, c.Ties, c.Losses, static_cast<bool>(table.Beats[i])));
  }
  return cells;
}

// Options are read first, then the dice, then the set is checked, and the first stage to fail
// supplies the message. RefuseArguments must not return: set is dereferenced right after the test
// that may call it.
TCheckResult Check(py::handle dice, py::handle names, const py::list& options) {
  TCheckArgs read;
  std::string error;
  if (!ReadCheckArgs(ArgumentTexts(options), read, error)) RefuseArguments(error);
  // This assignment replaces whatever ReadCheckArgs left in Dice, so the set checked is the one
  // passed from Python.
  read.Dice = DiceTexts(dice, names);
  const auto set = ParseDiceSet(read.Dice, error);
  if (!set) RefuseArguments(error);
  TCheckResult result = CheckDice(*set, read.Options);
  if (!result.Problem.empty()) RefuseArguments(result.Problem);
  return result;
}

}  // namespace

// Each entry goes through str(), so a caller may pass numbers among the options: 3 arrives as "3".
std::vector<std::string> ArgumentTexts(const py::list& args) {
  std::vector<std::string> texts;
  texts.reserve(args.size());
  for (const py::handle arg : args) texts.push_back(py::str(arg).cast<std::string>());
  return texts;
}

// No constructor is bound, so Python obtains a CheckResult only from a function that returns one.
// The lambdas build new lists and tuples at each read: changing a returned list leaves the result
// as it was, and a caller that reads often does better to keep the list. The tuples carry no field
// names, so the order of their entries is a contract with the Python side.
void BindCheck(py::module_& m) {
  py::class_<TCheckResult>(m, "CheckResult")
      .def_property_readonly("names",
                             [](const TCheckResult& r) {
                               // names and faces both follow the order of Set.Dice, so index i
                               // means the same die in both.
                               py::list names;
                               for (const TDie& d : r.Set.Dice) names.append(d.Name);
                               return names;
                             })
      .def_property_readonly("faces",
                             [](const TCheckResult& r) {
                               py::list faces;
                               for (const TDie& d : r.Set.Dice) faces.append(Ints(d.Faces));
                               return faces;
                             })
      .def_property_readonly("rule", [](const TCheckResult& r) { return r.Rule.Name(); })
      .def_property_readonly("rule_text",
                             [](const TCheckResult& r) { return RuleDescription(r.Rule); })
      .def("cells", [](const TCheckResult& r) { return Cells(r.Pairs); })
      .def_property_readonly("cycles",
                             [](const TCheckResult& r) {
                               // The last two entries are the weakest link's wins and total as
                               // separate numbers, so that a fraction can be formed from them
                               // without rounding.
                               py::list cycles;
                               for (const TCycle& c : r.Cycles)
                                 cycles.append(py::make_tuple(Ints(c.Dice), c.WeakestLink,
                                                              c.Weakest.Wins, c.Weakest.Total()));
                               return cycles;
                             })
      .def_readonly("cycle_counts", &TCheckResult::CycleCounts)
      .def_readonly("cycle_total", &TCheckResult::CycleTotal)
      .def_readonly("all_cycles_listed", &TCheckResult::AllCyclesListed)
      .def_readonly("cycle_through_every_die", &TCheckResult::CycleThroughEveryDie)
      .def_readonly("left_out", &TCheckResult::LeftOut)
      .def_property_readonly("answers",
                             [](const TCheckResult& r) {
                               py::list rows;
                               for (const TAnswerRow& a : r.Answers)
                                 rows.append(py::make_tuple(a.Die, Ints(a.BeatenBy)));
                               return rows;
                             })
      .def_property_readonly("sums",
                             [](const TCheckResult& r) {
                               // Each entry is (K, cells, links), where cells has the same form as
                               // the result of cells() and links is a fresh list for each table.
                               py::list sums;
                               for (const TSumReport& s : r.Sums) {
                                 py::list links;
                                 for (const TLinkChange& l : s.Links)
                                   links.append(py::make_tuple(l.A, l.B, LinkFateName(l.Fate)));
                                 sums.append(py::make_tuple(s.Table.K, Cells(s.Table), links));
                               }
                               return sums;
                             })
      .def_property_readonly("players",
                             [](const TCheckResult& r) {
                               // An empty Counterexample arrives as an empty tuple, not as None.
                               py::list players;
                               for (const TPlayersCheck& p : r.Players)
                                 players.append(py::make_tuple(p.M, p.Ok, Ints(p.Counterexample)));
                               return players;
                             })
      .def("to_json", [](const TCheckResult& r) { return CheckJsonText(r); })
      .def("to_dot", [](const TCheckResult& r) { return CheckDotText(r); })
      .def("report", [](const TCheckResult& r) { return CheckReportText(r); });

  // None of the three arguments has a default: unnamed dice need an explicit None for names, and
  // options must be a list, even if an empty one.
  m.def("check", &Check, py::arg("dice"), py::arg("names"), py::arg("options"),
        "Checks a set of dice; options are kelvane-dice check's.");
}

}  // namespace kelvane_py
