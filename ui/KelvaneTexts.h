// The fixed texts of the main window: the introduction page and the help
// beside the parameters, one entry per line.
#pragma once

#include <QString>

inline constexpr int kIntroLineCount = 34;
inline constexpr int kHelpLineCount = 28;

extern const char* const kIntroLines[kIntroLineCount];
extern const char* const kHelpLines[kHelpLineCount];

// The texts as their boxes show them: paragraphs flow to the box's width,
// the four results of the puzzle stay lines of their own.
QString IntroText();
QString HelpText();
