/*
 * Turns a design's result into one line of text, measuring the weakest link of the first word
 * found against CycleLimit.
 */
#include "DesignTexts.h"

#include "DesignStatus.h"
#include "DesignWord.h"

QString LimitPercentText(int dice, int weakest, int pairs) {
  // The cast comes first, as a division of whole numbers would drop the fraction. 21/36 gives
  // 0.5833, which is 94.4 % of a limit of 0.6180.
  const double share = static_cast<double>(weakest) / pairs;
  const double limit = CycleLimit(dice);
  // Fixed decimals with a point, as the proof status the line follows.
  return QString("weakest link %1/%2 = %3, at %4 % of the limit %5 for %6 dice")
      .arg(weakest)
      .arg(pairs)
      .arg(share, 0, 'f', 4)
      .arg(100.0 * share / limit, 0, 'f', 1)
      .arg(limit, 0, 'f', 4)
      .arg(dice);
}

QString DesignResultText(const TDesignRequest& request, const TDesignResult& result) {
  const TDesignTarget& target = request.Target;
  QString text = QString::fromStdString(DesignStatusText(target, request, result));
  // Without a word there is no link to measure, so the status stands alone.
  if (target.Kind == TDesignKind::Cycle && !result.Words.empty())
    text += "; " +
            LimitPercentText(target.Dice,
                             WeakestLink(WordWins(result.Words.front(), target.Dice), target.Dice),
                             target.Pairs());
  return text;
}
