/*
 * Holds the instructions as separate lines and joins them through FlowLines on request. The array
 * and the call share kInstructionLineCount, so a line added or removed needs that count changed
 * too, or null entries would remain.
 */
#include "SheetTexts.h"

#include "TextFlow.h"

// Trailing blanks, doubled blanks and the spelling are part of the text.
const char* const kInstructionLines[kInstructionLineCount] = {
    "You can print a deck of cards ",
    "representing a set of dice, one card ",
    "for each side of each die and each ",
    "die represented by a unique card ",
    "back.",
    "   ",
    "Set your printer to print in Landscape ",
    "mode. :Fronts and backs may be ",
    "printed separately with the paper ",
    "reinserted between clicks to print the ",
    "other side.  Or use the \"Print Both\" ",
    "button if your printer suports duplex ",
    "printing.   ",
};

QString InstructionText() {
  return FlowLines(kInstructionLines, kInstructionLineCount);
}
