// What a position is worth to the search, from the totals the board keeps up
// to date (each empty point's worth comes from kindOf in
// search/board/evaluation.h), and what a point is worth to the table, which
// orders the moves.
#include "search/board/evaluation.h"

#include "engine/evaluation.h"

namespace quorvel {

int SearchBoard::evaluation() const {
  return worth_[index(toMove_)] * weights_->toMoveQuarters / 4 - worth_[index(opponent(toMove_))];
}

Score SearchBoard::tableValue(Point point) const {
  return ownWeight * info(toMove_, point).value + info(opponent(toMove_), point).value;
}

}  // namespace quorvel
