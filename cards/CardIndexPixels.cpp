/*
 * Copies the corner characters of a front onto a bitmap from a table of glyphs written as strings
 * of dots and hashes. The value picks the glyph, whose width fixes its left edge around a shared
 * centre column. Stamping and the box reported for it work out that edge separately, so a change
 * to one needs the same change in the other.
 */
#include "CardIndexPixels.h"

#include "CardArt.h"

#include <algorithm>
#include <array>

namespace {

// Each character is 8 rows of 5 pixels ("10": 7), '#' set.
struct Glyph {
  int width;
  std::array<const char*, 8> rows;
};

const Glyph kGlyphs[13] = {
    {5, {"..#..", ".#.#.", ".#.#.", "#...#", "#...#", "#####", "#...#", "#...#"}},  // A
    {5, {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},  // 2
    {5, {"#####", "...#.", "..#..", ".###.", "....#", "....#", "#...#", ".###."}},  // 3
    {5, {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#.", "...#."}},  // 4
    {5, {"#####", "#....", "####.", "....#", "....#", "....#", "#...#", ".###."}},  // 5
    {5, {"..##.", ".#...", "#....", "####.", "#...#", "#...#", "#...#", ".###."}},  // 6
    {5, {"#####", "....#", "...#.", "...#.", "..#..", "..#..", ".#...", ".#..."}},  // 7
    {5, {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", "#...#", ".###."}},  // 8
    {5, {".###.", "#...#", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},  // 9
    {7,
     {".#..##.", "##.#..#", ".#.#..#", ".#.#..#", ".#.#..#", ".#.#..#", ".#.#..#",
      ".#..##."}},                                                                  // 10
    {5, {"..###", "...#.", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},  // J
    {5, {".###.", "#...#", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},  // Q
    {5, {"#...#", "#..#.", "#.#..", "##...", "##...", "#.#..", "#..#.", "#...#"}},  // K
};

// The characters stand centred over the small suit (at x 6.8 of the card),
// from row 3 down.
constexpr int kTop = 3;
constexpr int kCentreX = 6;

// Clamping keeps the index inside the table: 0 reads the ace and 14 the king.
const Glyph& GlyphOf(int value) {
  return kGlyphs[std::clamp(value, 1, 13) - 1];
}

}  // namespace

// A glyph 5 wide starts at column 6 - 2 = 4, so its box is x 3, y 2, 7 wide; the 8 rows plus a
// margin on each side give the 10.
QRect IndexCharacterBox(int value) {
  const Glyph& g = GlyphOf(value);
  return QRect(kCentreX - g.width / 2 - 1, kTop - 1, g.width + 2, 10);
}

void StampIndexCharacters(QImage& card, TCardSuit suit, int value) {
  const Glyph& g = GlyphOf(value);
  const QRgb colour = CardArt::SuitColour(suit).rgb();
  const int left = kCentreX - g.width / 2;
  const int w = card.width(), h = card.height();
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < g.width; ++c) {
      if (g.rows[static_cast<std::size_t>(r)][c] != '#') continue;
      const int x = left + c, y = kTop + r;
      card.setPixel(x, y, colour);
      // On a 71 x 96 card, pixel (4, 3) is repeated at (66, 92).
      card.setPixel(w - 1 - x, h - 1 - y, colour);  // turned half round
    }
  }
}
