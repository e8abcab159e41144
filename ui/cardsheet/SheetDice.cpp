/*
 * Checks whether a set of dice fits on a card sheet and writes the dice into the deck.
 * SheetProblem reports the first obstacle it meets as a sentence; AssignBacks then draws a back
 * per die and sets back and value on that die's run of cards. Both split the die texts with
 * CommaTextSplit and read faces through FaceValue, whose 0 stands for an unreadable face.
 */
#include "SheetDice.h"

#include "CommaText.h"
#include "TCard.h"
#include "TDeck.h"
#include "TRandom.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

constexpr int kMinFace = 1;
constexpr int kMaxFace = 12;

// The item as a face value; 0 when it is not a plain decimal number.
int FaceValue(const std::string& item) {
  // from_chars alone would take a leading minus sign; this test leaves digits only.
  if (item.empty() ||
      !std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return 0;
  }
  int value = 0;
  const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
  // Digits too large for an int also end as 0, which is below kMinFace, so the caller's range
  // check refuses them too.
  return (ec == std::errc() && end == item.data() + item.size()) ? value : 0;
}

std::string DieName(std::size_t d, const std::string& text) {
  return "die " + std::to_string(d + 1) + " (" + text + ")";
}

}  // namespace

namespace KelvaneSheet {

bool IsSheetBack(int back) {
  return back >= Standard1 && back <= Shell && back != Leaves1 && back != Leaves2 && back != Roses;
}

std::string SheetProblem(const std::vector<std::string>& dieTexts, int faces) {
  const std::string head = "No card sheet can be made: ";
  const auto dice = static_cast<long long>(dieTexts.size());
  if (dice > kMaxSheetDice) {
    return head + std::to_string(dice) + " dice need " + std::to_string(dice) +
           " different card backs, and there are only " + std::to_string(kMaxSheetDice) + ".";
  }
  // The product is formed in long long because dice is one. Seven dice of 7 faces need 49 cards
  // and pass; seven of 8 need 56 and do not.
  if (dice * faces > TDeck::kCardCount) {
    return head + std::to_string(dice) + " dice of " + std::to_string(faces) + " faces need " +
           std::to_string(dice * faces) + " cards, and a deck has only " +
           std::to_string(TDeck::kCardCount) + ".";
  }
  for (std::size_t d = 0; d < dieTexts.size(); ++d) {
    const std::vector<std::string> items = CommaTextSplit(dieTexts[d]);
    if (static_cast<long long>(items.size()) != faces) {
      return head + DieName(d, dieTexts[d]) + " has " + std::to_string(items.size()) +
             " faces, not " + std::to_string(faces) + ".";
    }
    int previous = kMinFace;
    for (const std::string& item : items) {
      const int value = FaceValue(item);
      if (value < kMinFace || value > kMaxFace) {
        return head + DieName(d, dieTexts[d]) + " has the face \"" + item +
               "\", which is not a whole number from 1 to 12.";
      }
      // Equal neighbours pass: "1,1,5" is accepted, "1,5,1" is not.
      if (value < previous) {
        return head + DieName(d, dieTexts[d]) + " does not list its faces in rising order.";
      }
      previous = value;
    }
  }
  return {};
}

std::vector<TDecks> AssignBacks(TDeck& deck, const std::vector<std::string>& dieTexts, int faces,
                                TRandom& random, std::vector<std::string>& faceList) {
  std::vector<TDecks> backs;
  faceList.clear();
  // The draw below repeats until it finds an unused back, so an eighth die would never leave the
  // loop.
  if (dieTexts.size() > static_cast<std::size_t>(kMaxSheetDice)) return backs;
  std::array<bool, kDeckTypeCount> taken{};
  for (std::size_t d = 0; d < dieTexts.size(); ++d) {
    int r = 0;
    do {
      r = random.Next(11);
    } while (taken[static_cast<std::size_t>(r)] || !IsSheetBack(r));
    taken[static_cast<std::size_t>(r)] = true;
    const auto back = static_cast<TDecks>(r);
    backs.push_back(back);
    faceList = CommaTextSplit(dieTexts[d]);
    for (std::size_t j = 0; j < faceList.size(); ++j) {
      // With 6 faces per die, the second die (d = 1) starts at slot 6 and its third face (j = 2)
      // lands in slot 8.
      const long long slot = static_cast<long long>(d) * faces + static_cast<long long>(j);
      if (slot < 0 || slot >= TDeck::kCardCount) continue;
      TCard* card = deck.Cards[static_cast<std::size_t>(slot)];
      if (card == nullptr) continue;
      card->SetDeckType(back);
      // An unreadable face, read as 0, is raised to 1 here.
      card->SetValue(static_cast<TCardValue>(std::clamp(FaceValue(faceList[j]), 1, 13)));
    }
  }
  return backs;
}

}  // namespace KelvaneSheet
