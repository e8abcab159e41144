// kelvane.search: a TDiceSearch run on a thread of its own behind a
// TQueueHost; Python takes its chains block by block and turns each into a
// Chain (a named tuple of the dice as tuples and the links as Fractions).
// Each die's tuple and each link's Fraction is made once and shared.
#include <pybind11/stl.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "Bindings.h"
#include "SearchOptions.h"
#include "SystemCpus.h"
#include "TDiceSearch.h"
#include "TQueueHost.h"
#include "Waiting.h"

namespace py = pybind11;

namespace kelvane_py {
namespace {

class TSearchRun {
 public:
  TSearchRun(const std::vector<std::string>& options, py::object chainType, py::object fraction)
      : ChainType(std::move(chainType)), Fraction(std::move(fraction)) {
    std::vector<std::string> words{"kelvane-search"};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    TSearchOptions read;
    std::string error;
    if (!ParseSearchOptions(static_cast<int>(argv.size()), argv.data(), read, error))
      RefuseArguments(error);
    if (read.Help || read.Version || read.CountOnly || !read.List.empty() ||
        read.Format != TResultFormat::Text)
      RefuseArguments(
          "a search yields chains: --help, --version, --count-only, --list and "
          "--format do not apply");
    Fields.Spins[0] = read.Faces;
    Fields.Spins[1] = read.MaxFace;
    Fields.Spins[2] = read.MinProb;
    Fields.Spins[3] = read.MaxSet;
    Fields.StartDie = read.Start;
    Search = std::make_unique<TDiceSearch>(Host);
    Host.Attach(*Search);
    Search->KeepOnlyNewestSolution = true;
    Search->EverySetOnce = read.EverySetOnce;
    Search->Query = read.Query;
    Search->Threads = read.Threads != 0 ? read.Threads : ThreadCountFromEnvironment();
    Pairs = SpinValue(read.Faces, kFaceCountField);
    Pairs *= Pairs;
    Worker = std::thread([this] {
      // Whatever the run throws ends it; Python hears of it at the end.
      try {
        Search->Start(Fields);
      } catch (const std::exception& e) {
        Failure = e.what();
      }
      Host.RunEnded();
    });
  }
  ~TSearchRun() { Stop(); }
  TSearchRun(const TSearchRun&) = delete;
  TSearchRun& operator=(const TSearchRun&) = delete;

  // The next chains, or None once the run has ended and all were taken.
  py::object NextBlock() {
    TChainBlock block;
    bool ended = false;
    for (;;) {
      bool got = false;
      {
        const py::gil_scoped_release released;
        got = Host.TakeBlock(block, ended, std::chrono::milliseconds(kSignalPollMs));
      }
      if (got) break;
      if (SignalRaised()) {
        Stop();
        throw py::error_already_set();
      }
    }
    if (ended) {
      Join();
      if (!Failure.empty()) throw std::runtime_error(Failure);
      return py::none();
    }
    return Chains(block);
  }

  // Stops the run and waits for its thread; a second call does nothing.
  void Stop() {
    Host.AskStop();
    const py::gil_scoped_release released;
    Join();
  }

  bool Running() const { return Worker.joinable(); }
  // The run's own lines once it has returned, the last ones drawn before.
  std::vector<std::string> Status() const {
    return Worker.joinable() ? Host.StatusLines() : Search->StatusLines();
  }
  std::string StartDie() const { return Host.StartDie(); }
  // "" or why the run could not go on: the memory it was refused.
  std::string MemoryRefusal() const {
    if (Worker.joinable()) return "";
    switch (Search->LastEnd()) {
      case TRunEnd::NoMemory:
      case TRunEnd::OutOfMemory:
      case TRunEnd::ListFull:
        return Search->StatusLines().empty() ? "out of memory" : Search->StatusLines().back();
      case TRunEnd::Finished:
      case TRunEnd::Stopped:
        break;
    }
    return "";
  }
  bool Stopped() const { return !Worker.joinable() && Search->LastEnd() == TRunEnd::Stopped; }

 private:
  void Join() {
    if (Worker.joinable()) Worker.join();
  }

  py::list Chains(const TChainBlock& block) {
    for (std::size_t i = 0; i < block.NewDice.size();) {
      const auto die = static_cast<std::size_t>(block.NewDice[i]);
      const auto n = static_cast<std::size_t>(block.NewDice[i + 1]);
      py::tuple faces(n);
      for (std::size_t f = 0; f < n; ++f) faces[f] = py::int_(block.NewDice[i + 2 + f]);
      if (Dice.size() <= die) Dice.resize(die + 1);
      Dice[die] = std::move(faces);
      i += 2 + n;
    }
    py::list chains(static_cast<std::size_t>(block.Sets));
    const std::int32_t* at = block.Chains.data();
    for (std::int64_t k = 0; k < block.Sets; ++k) {
      const auto n = static_cast<std::size_t>(*at++);
      py::tuple dice(n), links(n);
      for (std::size_t p = 0; p < n; ++p) {
        dice[p] = Dice[static_cast<std::size_t>(*at++)];
        links[p] = Link(*at++);
      }
      const py::tuple fields = py::make_tuple(std::move(dice), std::move(links));
      // tuple.__new__(Chain, fields): the named tuple without a Python call.
      PyObject* chain = PyTuple_Type.tp_new(reinterpret_cast<PyTypeObject*>(ChainType.ptr()),
                                            py::make_tuple(fields).ptr(), nullptr);
      if (chain == nullptr) throw py::error_already_set();
      PyList_SET_ITEM(chains.ptr(), static_cast<Py_ssize_t>(k), chain);
    }
    return chains;
  }

  const py::object& Link(std::int32_t wins) {
    const auto w = static_cast<std::size_t>(wins);
    if (Links.size() <= w) Links.resize(w + 1);
    if (!Links[w]) Links[w] = Fraction(wins, Pairs);
    return Links[w];
  }

  py::object ChainType, Fraction;
  std::int32_t Pairs = 1;
  std::vector<py::object> Dice;   // by node index
  std::vector<py::object> Links;  // by winning pairs
  TFieldTexts Fields;
  TQueueHost Host;
  std::unique_ptr<TDiceSearch> Search;
  std::string Failure;  // what the run threw, written before RunEnded
  std::thread Worker;
};

}  // namespace

void BindSearch(py::module_& m) {
  py::class_<TSearchRun>(m, "SearchRun")
      .def(py::init<const std::vector<std::string>&, py::object, py::object>(), py::arg("options"),
           py::arg("chain_type"), py::arg("fraction"))
      .def("next_block", &TSearchRun::NextBlock)
      .def("stop", &TSearchRun::Stop)
      .def_property_readonly("running", &TSearchRun::Running)
      .def_property_readonly("status", &TSearchRun::Status)
      .def_property_readonly("start_die", &TSearchRun::StartDie)
      .def_property_readonly("memory_refusal", &TSearchRun::MemoryRefusal)
      .def_property_readonly("stopped", &TSearchRun::Stopped);
}

}  // namespace kelvane_py
