// The record of every game: one line each, with the link that opens the game
// on the page.
#pragma once

#include <string>
#include <vector>

#include "match/game.h"
#include "match/point.h"

namespace quorvel::match {

// The page's link to a game: index.html#n=SIZE&r=RULE&m=C,R;C,R;... with
// columns and rows from 0, every stone in the order laid, black's first.
std::string gameLink(int size, Rule rule, const std::vector<Point>& moves);

// The first line of a records file, naming the columns.
std::string recordsHeader();

// One game as a line of the records file, without its line end; columns
// separated by tabs: the game's number (from 1), which engine was black
// ("first" or "second"), the result from the first engine's side ("1-0",
// "0-1" or "1/2-1/2"), how it ended, the details, the number of stones and
// the link.
std::string recordLine(int number, const GameResult& result, const GameSettings& settings);

// The result from the first engine's side, as a record gives it.
std::string resultText(const GameResult& result);

}  // namespace quorvel::match
