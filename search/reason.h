// The search's reason as one line a person can follow.
#pragma once

#include <string>
#include <string_view>

#include "search/search.h"

namespace quorvel {

// One line, coordinates column,row from 0 as the protocol writes them:
//   "wins in one at c,r"
//   "blocks the opponent's five at c,r"
//   "wins by fours: c,r c,r ..."        the forcing line from the move
//   "wins by threats: c,r c,r ..."      the threats from the move, each with
//                                        the opponent's first answer
//   "stops the opponent's fours at c,r"
//   "pv: c,r c,r ... score N"            N in the evaluation's units, or
//                                        "win in N" / "loss in N" plies
//   "no move"
std::string reasonLine(const SearchResult& result);

// The reason's name as a program reads it: "winInOne", "blocksFive",
// "winsByFours", "stopsFours", "principalVariation", "noMove".
std::string_view reasonName(SearchReason reason);

}  // namespace quorvel
