/*
 * Builds the list once, on the first call, and returns a reference to that same constant list
 * afterwards; dice stay as text, and those without names stay unnamed.
 */
#include "FamousSets.h"

const std::vector<TFamousSet>& FamousSets() {
  static const std::vector<TFamousSet> sets = {
      {"Efron's four dice",
       {"A: 0,0,4,4,4,4", "B: 3,3,3,3,3,3", "C: 2,2,2,2,6,6", "D: 1,1,1,5,5,5"}},
      {"Grime dice",
       {"Red: 4,4,4,4,4,9", "Blue: 2,2,2,7,7,7", "Olive: 0,5,5,5,5,5", "Yellow: 3,3,3,3,8,8",
        "Magenta: 1,1,6,6,6,6"}},
      {"Miwin's three dice", {"III: 1,2,5,6,7,9", "IV: 1,3,4,5,8,9", "V: 2,3,4,6,7,8"}},
      {"The introduction's answer", {"1,1,5,5,5,5", "4,4,4,4,4,4", "3,3,3,3,7,7", "2,2,2,6,6,6"}},
  };
  return sets;
}
