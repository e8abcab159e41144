// The card sheet's instructions, one entry per line as written, and as the
// box shows them.
#pragma once

#include <QString>

inline constexpr int kInstructionLineCount = 13;
extern const char* const kInstructionLines[kInstructionLineCount];

QString InstructionText();
