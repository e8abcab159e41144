// The "--list r n TYPE" command of kelvane-search: prints the number of
// selections of a TComboSet setup and then every selection.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// args are the three words after "--list": r, n and TYPE.
//
// r and n are whole decimal numbers from 0 to 65535, written with digits only
// (no sign, blank or exponent); anything else is refused rather than cut down,
// since Setup would silently change such a number. Within that range Setup's
// own limits apply (0 becomes 1, r and n are limited as the type requires).
// TYPE is a type name (any letter case, "RepCombos") or its code 0..11.
//
// Output on out: first line Total, then one selection per line, its values
// separated by single blanks. Returns 0.
//
// Bad arguments: a message on err naming the argument and what it may be;
// returns 2 and prints nothing on out.
//
// A setup whose number of selections does not fit a signed 64-bit integer:
// a message on err saying so, nothing on out (such a listing could not end
// anyway); returns 1. Returns 1 as well when out fails while listing (the
// listing ends at once).
//
// stop, when given, is asked before each selection; when it says yes the
// listing ends there and kListStopped is returned.
inline constexpr int kListStopped = 3;
int RunListSelections(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const std::function<bool()>& stop = {});

// kelvane-search --list: RunListSelections on standard output, every write
// checked, SIGINT and SIGTERM stopping at the next selection. Returns the
// exit status: 0, 1 (a failed write, with the system's reason), 2, 130, 143,
// or 141 when standard output was closed by its reader.
int RunListCommand(const std::vector<std::string>& args);
