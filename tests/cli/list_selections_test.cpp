// The "--list r n TYPE" command: its output, its refusals and its exit codes.
#include "ListSelections.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct ListRun {
  int status;
  std::string out, err;
};

ListRun List(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunListSelections(args, out, err);
  return {status, out.str(), err.str()};
}

// Total first, then one selection per line with blank-separated values;
// catches a wrong layout or a type looked up under the wrong code.
TEST(ListSelections, PrintsTotalThenEverySelection) {
  const ListRun byName = List({"2", "3", "Perms"});
  EXPECT_EQ(byName.status, 0);
  EXPECT_EQ(byName.out, "6\n1 2\n1 3\n2 1\n2 3\n3 1\n3 2\n");
  EXPECT_EQ(byName.err, "");
  EXPECT_EQ(List({"2", "3", "1"}).out, byName.out);
  EXPECT_EQ(List({"2", "3", "perms"}).out, byName.out);
  EXPECT_EQ(List({"1", "12", "RepCombosRev"}).out, "12\n12\n11\n10\n9\n8\n7\n6\n5\n4\n3\n2\n1\n");
}

// Setup's own limits apply to numbers inside 0..65535; catches a tool that
// refuses what Setup accepts.
TEST(ListSelections, SetupLimitsApply) {
  EXPECT_EQ(List({"0", "0", "Combos"}).out, "1\n1\n");
  EXPECT_EQ(List({"5", "3", "combos"}).out, "1\n1 2 3\n");
  const ListRun big = List({"2", "150", "RepCombos"});  // n limited to 100
  EXPECT_EQ(big.status, 0);
  EXPECT_EQ(big.out.substr(0, 5), "5050\n");
  EXPECT_EQ(big.out.substr(big.out.size() - 8), "100 100\n");
}

// Each bad argument is named on err with what it may be, exit 2, and nothing
// reaches out; catches numbers that would wrap into uint16 or a code past 11.
TEST(ListSelections, RefusesBadArguments) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  const Case cases[] = {
      {{"2", "3"}, "three arguments"},
      {{"2", "3", "Perms", "x"}, "three arguments"},
      {{"65536", "3", "Perms"}, "r must be a whole number from 0 to 65535"},
      {{"-1", "3", "Perms"}, "r must be"},
      {{"", "3", "Perms"}, "r must be"},
      {{"2x", "3", "Perms"}, "r must be"},
      {{"2", "99999999999999999999", "Perms"}, "n must be a whole number from 0 to 65535"},
      {{"2", " 3", "Perms"}, "n must be"},
      {{"2", "3", "12"}, "TYPE must be a type name or a code from 0 to 11"},
      {{"2", "3", "255"}, "11=RepCombosRev"},
      {{"2", "3", "Permutations"}, "not \"Permutations\""},
  };
  for (const Case& k : cases) {
    const ListRun run = List(k.args);
    EXPECT_EQ(run.status, 2) << k.mentions;
    EXPECT_EQ(run.out, "") << k.mentions;
    EXPECT_NE(run.err.find(k.mentions), std::string::npos) << run.err;
  }
}

// A count past the signed 64-bit range is reported, not printed as a number;
// catches a wrapped or clamped Total on out.
TEST(ListSelections, CountThatDoesNotFitIsReported) {
  const ListRun run = List({"10", "100", "RepPerms"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "kelvane-search: the number of RepPerms selections of r = 10, n = 100 does not fit a "
            "signed 64-bit integer; nothing listed\n");
}

}  // namespace

namespace {

// The stop is asked before every selection: the listing ends right there,
// after whole lines, with kListStopped.
TEST(ListSelections, StopsAtTheNextSelection) {
  std::ostringstream out, err;
  int asked = 0;
  const int status = RunListSelections({"2", "3", "Perms"}, out, err, [&] { return ++asked > 2; });
  EXPECT_EQ(status, kListStopped);
  EXPECT_EQ(out.str(), "6\n1 2\n1 3\n");
  EXPECT_EQ(asked, 3);
}

}  // namespace
