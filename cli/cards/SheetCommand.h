// `kelvane-cards sheet --dice "D1 D2 ..." [--across N] [--down N]
// [--page a4|letter] [--seed N] OUT.pdf`: the card sheet of any dice, without
// a search, as a PDF of two landscape pages, fronts then backs.
#pragma once

#include "CardsOptions.h"

#include <cstdio>

class TOutput;

// Needs a QApplication. out is standard output: the PDF when OUT is "-"
// (the report then goes to err), else the report, which the caller flushes
// and checks. Returns the exit status: 0 written, 1 the PDF could not be
// written (the reason on err), 2 dice that make no sheet, 141 standard
// output closed by its reader.
int RunSheetCommand(const TSheetOptions& options, TOutput& out, std::FILE* err);
