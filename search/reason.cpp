#include "search/reason.h"

namespace quorvel {
namespace {

std::string point(Move move) {
  return std::to_string(move.column) + "," + std::to_string(move.row);
}

std::string lineOf(const MoveLine& line) {
  std::string text;
  for (const Move move : line) {
    if (!text.empty()) text += ' ';
    text += point(move);
  }
  return text;
}

std::string scoreOf(int score) {
  if (const std::optional<int> plies = pliesToFive(score)) {
    return (score > 0 ? "win in " : "loss in ") + std::to_string(*plies + 1);
  }
  return std::to_string(score);
}

}  // namespace

std::string reasonLine(const SearchResult& result) {
  if (!result.move) return "no move";
  switch (result.reason) {
    case SearchReason::winInOne: return "wins in one at " + point(*result.move);
    case SearchReason::blocksFive: return "blocks the opponent's five at " + point(*result.move);
    case SearchReason::winsByFours: return "wins by fours: " + lineOf(result.line);
    case SearchReason::winsByThreats: return "wins by threats: " + lineOf(result.line);
    case SearchReason::stopsFours: return "stops the opponent's fours at " + point(*result.move);
    case SearchReason::principalVariation:
      return "pv: " + lineOf(result.line) + " score " + scoreOf(result.score);
    case SearchReason::noMove: break;
  }
  return "no move";
}

std::string_view reasonName(SearchReason reason) {
  switch (reason) {
    case SearchReason::noMove: return "noMove";
    case SearchReason::winInOne: return "winInOne";
    case SearchReason::blocksFive: return "blocksFive";
    case SearchReason::winsByFours: return "winsByFours";
    case SearchReason::winsByThreats: return "winsByThreats";
    case SearchReason::stopsFours: return "stopsFours";
    case SearchReason::principalVariation: return "principalVariation";
  }
  return "noMove";
}

}  // namespace quorvel
