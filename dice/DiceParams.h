// Dice, their text form, the search parameters and the beating rule.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The six search parameters, read from the main window's fields.
struct TSearchParams {
  std::int32_t FaceCount = 0;
  std::int32_t FaceCountSq = 0;  // FaceCount * FaceCount: the divisor of every probability
  std::int32_t MaxFace = 0;
  double MinProb = 0.0;
  std::int32_t MaxSetSize = 0;
  std::string StartDie;  // the empty text until a start die was accepted
};

// The range and initial value of one parameter field.
struct TFieldRange {
  int Min, Max, Initial;
};
inline constexpr TFieldRange kFaceCountField{2, 10, 6};    // SpinEdit1
inline constexpr TFieldRange kMaxFaceField{2, 12, 7};      // SpinEdit2
inline constexpr TFieldRange kMinProbField{0, 100, 66};    // SpinEdit3, percent
inline constexpr TFieldRange kMaxSetSizeField{3, 100, 5};  // SpinEdit4
inline constexpr const char* kInitialStartDie = "1,1,5,5,5,5";

// The texts of the five parameter fields as the user typed them: the four
// spin fields in the order above, then the start die.
struct TFieldTexts {
  std::string Spins[4];
  std::string StartDie;
};

// The fields as a fresh window shows them: the initial values above.
TFieldTexts DefaultFieldTexts();
// What reading those gives.
TSearchParams DefaultSearchParams();

// The value of a spin field: its text read as a decimal integer, brought
// into [min, max]; a text that is not an integer reads as the minimum.
int SpinValue(std::string_view text, const TFieldRange& range);

// Reads the parameters from the five field texts into `params`. When the
// start-die text does not hold FaceCount items, StartDie keeps its value and
// `startDieText` is replaced by the all-ones die (the caller writes it back
// into the edit). Returns true when it replaced the text.
bool ReadSearchParams(const std::string (&spinTexts)[4], std::string& startDieText,
                      TSearchParams& params);

// "1" followed by faceCount - 1 times ",1".
std::string AllOnesDie(int faceCount);

// The die text of values[1..faceCount]: decimal values joined by commas.
std::string DieText(const std::int32_t* values, int faceCount);

// The face values of a die text (each item read as a decimal number).
std::vector<int> DieFaces(std::string_view dieText);

// The probability that a throw of A shows more than a throw of B, both die
// texts: 0 when they differ in face count; otherwise the winning pairs
// divided by faceCountSq, rounded to single precision.
float WinProb(std::string_view a, std::string_view b, int faceCountSq);

// The same from the number of winning pairs.
inline float WinProbOfCount(int count, int faceCountSq) {
  return static_cast<float>(static_cast<double>(count) / faceCountSq);
}

// The winning face pairs of A against B, every face against every face.
int BeatCountOfFaces(const std::vector<int>& a, const std::vector<int>& b);

// A beats B when its probability, widened to double, reaches minProb.
inline bool Beats(float p, double minProb) {
  return static_cast<double>(p) >= minProb;
}

// The least number of winning pairs out of faceCountSq that beats, or
// faceCountSq + 1 when none does. Since rounding is monotonic, a count beats
// exactly when it reaches this threshold.
int BeatThreshold(int faceCountSq, double minProb);

// The link text "(P:%4.2f)>" of a single-precision probability, rounded half
// up on its exact value, with the given decimal separator.
std::string LinkText(float p, std::string_view decimalSeparator);
