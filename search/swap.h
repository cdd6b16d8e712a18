// The swap2 opening, answered: what to place, and whether to swap, that is
// to take the other colour. The tournament front end only turns the
// protocol's cells into these and back.
#pragma once

#include <span>
#include <vector>

#include "engine/move.h"
#include "engine/position.h"
#include "rules/rules.h"
#include "search/search.h"

namespace quorvel {

// The stones of an opening in the order placed, black's first, then
// alternating, on an empty width x height board; the side to move is player
// one.
Position openingPosition(int width, int height, std::span<const Move> stones);

struct Swap2Choice {
  // Take the colour of the side not to move (black, after three stones or
  // five) and place nothing.
  bool swap = false;
  // Otherwise the stones to place, in order: on the empty board the opening's
  // three (black, white, black), else the side to move's next stone.
  std::vector<Move> stones;
};

// The table's choice, with no search. On the empty board: black in the
// centre, then the table's move for white and for black. Otherwise the side
// to move swaps when the most a single stone is worth to the other side's own
// lines is more than the most one is worth to its own, even with it to move,
// or when it has no move; else it places the table's move.
Swap2Choice chooseSwap2(const Position& opening, Rule rule);

// The search's choice. The empty board as the table's; otherwise a search
// within `limits` for the side to move: a swap when it stands worse (a score
// below 0) or has no move, else its move.
Swap2Choice chooseSwap2(const Position& opening, Rule rule, Searcher& searcher,
                        const SearchLimits& limits);

}  // namespace quorvel
