// How many dice each die beats, counted without looking at a single pair.
//
// The dice of a search are all multisets of f values from 1..maxFace. Die A
// wins sum over b's faces y of G(y) pairs against die b, where G(y) is the
// number of A's faces above y; G is a step function that is constant on the
// value ranges between A's faces. So the dice A beats are counted by a
// dynamic program over those ranges: the number of ways to pick c of b's
// faces from the ranges so far with s winning pairs (s capped at the least
// count that beats). Dice in generation order share long prefixes, so each
// die redoes only the ranges after the first face where it differs from the
// die before it.
#pragma once

#include <cstdint>

// out[i - begin] for dice i in [begin, end): how many dice of the whole set
// (every multiset of faceCount values from 1..maxFace, A itself included)
// die i wins against with at least `least` pairs. faces: faceCount
// ascending values per die, dice back to back.
void CountBeatenDice(const std::uint8_t* faces, std::int32_t begin, std::int32_t end, int faceCount,
                     int maxFace, int least, std::int32_t* out);
