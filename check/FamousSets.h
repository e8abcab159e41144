// Well-known sets of dice, as the check's text box takes them.
#pragma once

#include <string>
#include <vector>

struct TFamousSet {
  std::string Title;              // as the list shows it
  std::vector<std::string> Dice;  // one die each, "Name: faces" or faces alone
};

const std::vector<TFamousSet>& FamousSets();
