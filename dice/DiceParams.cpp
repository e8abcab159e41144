/*
 * Turns field texts into search parameters and dice into text and back, and computes the winning
 * probability that links two dice. ReadSearchParams brings each number into its range through
 * SpinValue, then accepts the start die only if its item count matches the face count just read.
 * WinProb parses both dice with DieFaces, counts the winning pairs and rounds the quotient to
 * single precision. BeatThreshold applies that same rounding to each count, so comparing counts
 * with its result agrees with comparing probabilities.
 */
#include "DiceParams.h"

#include <charconv>
#include <cstring>

#include "CommaText.h"

int SpinValue(std::string_view text, const TFieldRange& range) {
  std::size_t p = 0;
  const std::size_t n = text.size();
  auto blank = [&](std::size_t i) { return text[i] == ' ' || text[i] == '\t'; };
  while (p < n && blank(p)) ++p;
  std::size_t end = n;
  while (end > p && blank(end - 1)) --end;
  bool negative = false;
  if (p < end && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
  if (p == end) return range.Min;
  long long value = 0;  // saturates: any longer number is out of range anyway
  for (; p < end; ++p) {
    if (text[p] < '0' || text[p] > '9') return range.Min;
    // The value stops growing once it has ten digits, which long long holds easily, while the loop
    // goes on checking that the rest are digits.
    if (value < 1000000000LL) value = value * 10 + (text[p] - '0');
  }
  if (negative) value = -value;
  if (value < range.Min) return range.Min;
  if (value > range.Max) return range.Max;
  return static_cast<int>(value);
}

bool ReadSearchParams(const std::string (&spinTexts)[4], std::string& startDieText,
                      TSearchParams& params) {
  params.FaceCount = SpinValue(spinTexts[0], kFaceCountField);
  params.FaceCountSq = params.FaceCount * params.FaceCount;
  params.MaxFace = SpinValue(spinTexts[1], kMaxFaceField);
  const long double percent = SpinValue(spinTexts[2], kMinProbField);
  // The same extended division and narrowing as in ParseBeatRule, so equal percents give identical
  // doubles in both places.
  params.MinProb = static_cast<double>(percent / 100.0L);
  params.MaxSetSize = SpinValue(spinTexts[3], kMaxSetSizeField);
  // Only the number of items is compared; the face values are not checked here.
  if (CommaTextCount(startDieText) == params.FaceCount) {
    params.StartDie = startDieText;
    return false;
  }
  startDieText = AllOnesDie(params.FaceCount);
  return true;
}

TFieldTexts DefaultFieldTexts() {
  TFieldTexts fields;
  const TFieldRange* ranges[] = {&kFaceCountField, &kMaxFaceField, &kMinProbField,
                                 &kMaxSetSizeField};
  for (int i = 0; i < 4; ++i) fields.Spins[i] = std::to_string(ranges[i]->Initial);
  fields.StartDie = kInitialStartDie;
  return fields;
}

TSearchParams DefaultSearchParams() {
  // The initial start die has six items, matching the initial face count, so it is accepted and
  // not replaced.
  TFieldTexts fields = DefaultFieldTexts();
  TSearchParams params;
  ReadSearchParams(fields.Spins, fields.StartDie, params);
  return params;
}

std::string AllOnesDie(int faceCount) {
  std::string s = "1";
  for (int i = 1; i < faceCount; ++i) s += ",1";
  return s;
}

std::string DieText(const std::int32_t* values, int faceCount) {
  std::string s;
  char number[16];
  // Positions start at 1; values[0] is not read.
  for (int i = 1; i <= faceCount; ++i) {
    if (i > 1) s += ',';
    const auto res = std::to_chars(number, number + sizeof number, values[i]);
    s.append(number, res.ptr);
  }
  return s;
}

std::vector<int> DieFaces(std::string_view dieText) {
  std::vector<int> faces;
  // The texts the search makes, digits between single commas, split the
  // same without the general splitting (a long listing reads every die).
  bool plain = !dieText.empty() && dieText.front() != ',' && dieText.back() != ',';
  // Reading position i + 1 stays inside the text because plain already requires that the last
  // character is not a comma.
  for (std::size_t i = 0; i < dieText.size() && plain; ++i)
    plain =
        (dieText[i] >= '0' && dieText[i] <= '9') || (dieText[i] == ',' && dieText[i + 1] != ',');
  if (plain) {
    int v = 0;
    for (char c : dieText) {
      if (c == ',') {
        faces.push_back(v);
        v = 0;
      } else if (v < 100000000) {
        // The cap keeps v at or below 999999999, which fits an int; further digits are dropped, as
        // in the general path below.
        v = v * 10 + (c - '0');
      }
    }
    faces.push_back(v);
    return faces;
  }
  for (const std::string& item : CommaTextSplit(dieText)) {
    int v = 0;
    for (char c : item)
      if (c >= '0' && c <= '9' && v < 100000000) v = v * 10 + (c - '0');
    // Characters other than digits were skipped, so "-3" gives 3 and an empty item gives 0.
    faces.push_back(v);
  }
  return faces;
}

int BeatCountOfFaces(const std::vector<int>& a, const std::vector<int>& b) {
  int count = 0;
  for (int x : a)
    for (int y : b)
      if (x > y) ++count;
  return count;
}

float WinProb(std::string_view a, std::string_view b, int faceCountSq) {
  const std::vector<int> fa = DieFaces(a);
  const std::vector<int> fb = DieFaces(b);
  if (fa.size() != fb.size()) return 0.0f;
  return WinProbOfCount(BeatCountOfFaces(fa, fb), faceCountSq);
}

int BeatThreshold(int faceCountSq, double minProb) {
  // With 36 pairs and 0.66, 23 wins give about 0.639 and fail, while 24 give about 0.667, so the
  // result is 24.
  for (int k = 0; k <= faceCountSq; ++k)
    if (Beats(WinProbOfCount(k, faceCountSq), minProb)) return k;
  return faceCountSq + 1;
}

std::string LinkText(float p, std::string_view decimalSeparator) {
  // Forty decimals hold the exact value of every probability a die pair can
  // have, so the digits after the second decide half-up rounding on the
  // exact value. to_chars does not depend on the global locale.
  char digits[96];
  const auto res = std::to_chars(digits, digits + sizeof digits, static_cast<double>(p),
                                 std::chars_format::fixed, 40);
  const std::string_view s(digits, static_cast<std::size_t>(res.ptr - digits));
  const std::size_t dot = s.find('.');
  long long hundredths = 0;
  for (std::size_t i = 0; i < dot; ++i) hundredths = hundredths * 10 + (s[i] - '0');
  hundredths = hundredths * 100 + (s[dot + 1] - '0') * 10 + (s[dot + 2] - '0');
  // The carry works on whole hundredths, so it can reach the integer part: 0.996 becomes 99, then
  // 100, written "1.00".
  if (s[dot + 3] >= '5') ++hundredths;
  const std::string frac = {static_cast<char>('0' + hundredths % 100 / 10),
                            static_cast<char>('0' + hundredths % 10)};
  std::string number = std::to_string(hundredths / 100);
  number += decimalSeparator;
  number += frac;
  std::string text = "(P:";
  // One digit, a one-byte separator and two decimals already fill four characters, so only an
  // empty separator leads to padding.
  if (number.size() < 4) text.append(4 - number.size(), ' ');
  text += number;
  text += ")>";
  return text;
}
