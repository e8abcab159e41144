// Texts given as fixed lines, set so that they read well in a box of any
// width: the lines of a paragraph become one line that the box wraps.
#pragma once

#include <QString>

#include <initializer_list>

// Joins each paragraph's lines with single blanks (their trailing blanks
// dropped) and keeps as lines of their own the blank lines between
// paragraphs and the lines numbered in `ownLines` (counted from 0). Blank
// lines after the last paragraph carry no words and are left out.
QString FlowLines(const char* const* lines, int count, std::initializer_list<int> ownLines = {});
