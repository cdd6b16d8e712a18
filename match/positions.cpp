#include "match/positions.h"

namespace quorvel::match {

std::string positionsHeader() { return "# game\tsize\trule\tstones\tto move\tresult"; }

std::string positionLines(int number, const GameResult& result, std::size_t openingStones,
                          const GameSettings& settings) {
  if (result.ending != Ending::five && result.ending != Ending::fullBoard) return {};
  // Black lays the first stone and the colours alternate from there, the
  // opening's stones included: the winner's colour is the one its engine had.
  std::optional<bool> blackWon;
  if (result.winner) blackWon = *result.winner == result.blackEngine;
  std::string prefix = std::to_string(number) + "\t" + std::to_string(settings.size) + "\t" +
                       std::string(ruleName(settings.rule)) + "\t";
  std::string lines;
  std::string stones;
  for (std::size_t laid = 0; laid < result.moves.size(); ++laid) {
    if (laid >= openingStones) {
      bool blackToMove = laid % 2 == 0;
      const char* score = !blackWon ? "0.5" : *blackWon == blackToMove ? "1" : "0";
      lines += prefix + (stones.empty() ? "-" : stones) + "\t" + (blackToMove ? "black" : "white") +
               "\t" + score + "\n";
    }
    if (!stones.empty()) stones += ';';
    stones += std::to_string(result.moves[laid].x) + "," + std::to_string(result.moves[laid].y);
  }
  return lines;
}

}  // namespace quorvel::match
