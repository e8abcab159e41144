/*
 * Holds the two fixed texts as arrays of lines and joins each into one string through FlowLines
 * when a box asks for it. The array sizes come from the header's constants, so entries and
 * constants have to change together: an entry too many does not compile, and one too few leaves a
 * null pointer at the end. Neighbouring literals without a comma between them form a single entry,
 * which is how the long lines are split here.
 */
#include "KelvaneTexts.h"

#include "TextFlow.h"

// Trailing blanks and doubled blanks are part of the texts.
const char* const kIntroLines[kIntroLineCount] = {
    "Here's a program which solves puzzles illustrating the non-transitive nature of probability.",
    "",
    "Transitivity is an important property of the \"size\" relationship that allows us to solve ",
    "many algebra and logic puzzles.   Transitivity for relationship \"R\" says that if A \"R\" B "
    "is true and B ",
    "\"R\" C is true then A \"R\" C is true.  For example:  If A=B and B=C then A=C; If A>B and "
    "B>C "
    "then ",
    "A>C.",
    "",
    "It does not hold true however for the more complex \"defeats\" relationship. For example, in "
    "the ",
    "\"Rock, ",
    "Scissors, paper\" game:    \"Rock defeats Scissors\" and   \"Scissors defeats Paper\" but "
    "\"Rock  ",
    "does not defeat Paper\".   ",
    "",
    "Here we look at another example using dice.  We are given a set of 4 special dice.  They are "
    "six ",
    "sided dice but have between 1 and 7 dots per side and the number per side may be repeated.  ",
    "The dice are \"fair\", i.e ., each side is equally likely to be the top face when the die is "
    "thrown.",
    "",
    "In this particular set one of the dice has 1,1,5,5,5,5 dots on it's sides.  The whole ",
    "set has a peculiar property. If we label them appropriately as A, B, C, and D, then roll ",
    "them in pairs  and compare the number of dots on the top face,  we get the following ",
    "results:",
    "",
    "A will  beat B 2/3 of  the time",
    "B will  beat C, 2/3 of the time,.",
    "C will  beat D, 2/3 of the time, and",
    "D will  beat A 2/3 of the time!!!",
    "",
    "Can you find the configuration of the other three dice?.",
    "",
    "Once a set is found, you can define a game where player 2 (you) has a definite advantage,  "
    "Just ",
    "let player 1 select which die to roll and you can always choose one which will, on average, ",
    "beat it.",
    "",
    "",
    " ",
};

// Same rule as for the introduction: exactly kHelpLineCount entries, blank ones included. A comma
// lost between two lines would merge them and leave the last pointer null.
const char* const kHelpLines[kHelpLineCount] = {
    "The default parameters will solve the ",
    "puzzle as stated on the Introduction ",
    "page, but you can experiment to find ",
    "other solutions.",
    "",
    "Run times  depend on the number of",
    "sides per die, the range of numbers",
    "allowed and the the maximum number of",
    "dice allowed in a set that forms the",
    "non-transitve loop, where the last die in",
    "the set defeats the first die.",
    "",
    "The Mininum Probability box sets your",
    "minimum chance of winning if played as a",
    "game where you let your opponent",
    "choose his die first and then you choose ",
    "the die preceding his choice in the set.",
    "",
    "\"Begin search from\" box can be used to",
    "specify a starting die configuration in",
    "case a prior partial search was ",
    "interrupted.",
    "",
    "Finally, since dice are difficult to",
    "physically produce, you can click on any ",
    "solution line to view and/or print a set of ",
    "cards representing a set of dice.",
    "",
};

// The numbers are zero-based places in kIntroLines: entry 20 is the blank line after "results:",
// 21 to 24 are the four results and 25 is blank again. A line added or removed above them shifts
// all four numbers, which nothing checks.
QString IntroText() {
  // "A will  beat B ..." to "D will  beat A ...".
  return FlowLines(kIntroLines, kIntroLineCount, {21, 22, 23, 24});
}

// No line is named to be kept apart here, so lines can be added to the help without adjusting any
// index, only kHelpLineCount.
QString HelpText() {
  return FlowLines(kHelpLines, kHelpLineCount);
}
