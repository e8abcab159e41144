// The table of proved strongest cycles: every cell of a list of dice and
// faces run by the automatic choice, cross-checked by each method alone,
// with the number of optimal sets where --all fits a short time; written as
// tab-separated values and echoed as a table.
#pragma once

// `design_bench --table FILE [--threads N] [--cells 3:3-40,4:3-24,...]
//  [--time-limit S] [--check-limit S] [--all-limit S]`; exit status 1 when
// two methods disagree on a cell.
int RunDesignTable(int argc, char** argv);
