/*
 * Turns one line of text into a position replayed stone by stone, a note, or a refusal that says
 * what is wrong. readTrainingLine cuts the line into columns and checks them from left to right,
 * so the first fault met is the one reported. The order matters: the size must be known before
 * stones can be laid, and the stones must be counted before the side to move can be checked.
 */
#include "tune/training.h"

#include <optional>
#include <vector>

#include "rules/rulecode.h"

namespace quorvel::tune {
namespace {

// Empty parts are kept: "3,4," gives three parts, the last one empty, and an empty text gives one.
// The parts are views into the caller's text and last only as long as it does.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t end = text.find(separator);
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

// Digits only, at most nine of them.
std::optional<int> numberOf(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return std::nullopt;
    value = value * 10 + (digit - '0');
  }
  return value;
}

TrainingLine bad(std::string error) {
  TrainingLine line;
  line.kind = TrainingLine::Kind::bad;
  line.error = std::move(error);
  return line;
}

}  // namespace

TrainingLine readTrainingLine(std::string_view text) {
  // Goes before the test for an empty line, so that a lone "\r" still makes a note. Left on, it
  // would also turn a last column of "1" into "1\r", which matches no result.
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (text.empty() || text.front() == '#') return {};
  const std::vector<std::string_view> columns = split(text, '\t');
  if (columns.size() != 6) {
    return bad("expected 6 columns separated by tabs, found " + std::to_string(columns.size()));
  }
  const std::optional<int> game = numberOf(columns[0]);
  if (!game || *game < 1) return bad("the game's number is not a number from 1");
  const std::optional<int> size = numberOf(columns[1]);
  if (!size || *size < 5 || *size > Position::maxSize) {
    return bad("the size is not a number from 5 to " + std::to_string(Position::maxSize));
  }
  const std::optional<Rule> rule = ruleNamed(columns[2]);
  if (!rule) return bad("unknown rule \"" + std::string(columns[2]) + "\"");

  TrainingLine line;
  line.kind = TrainingLine::Kind::position;
  TrainingPosition& read = line.position;
  read.game = *game;
  read.rule = *rule;
  read.position = emptyPosition(*size, *size);
  if (columns[3] != "-") {
    for (const std::string_view stone : split(columns[3], ';')) {
      // Only two parts make a stone: "3" and "3,4,5" both leave the coordinates at -1.
      const std::vector<std::string_view> xy = split(stone, ',');
      // -1 for a coordinate that does not read.
      const int column = xy.size() == 2 ? numberOf(xy[0]).value_or(-1) : -1;
      const int row = xy.size() == 2 ? numberOf(xy[1]).value_or(-1) : -1;
      const std::string where = "stone " + std::to_string(read.stones + 1);
      if (column < 0 || row < 0) {
        std::string message = where + " is not x,y: \"";
        message += stone;
        message += '"';
        return bad(message);
      }
      // Comes before isPlayable, which is thus asked only about a cell on the board.
      if (!read.position.contains(row, column)) return bad(where + " is off the board");
      if (!read.position.isPlayable(row, column)) return bad(where + " is on a taken cell");
      // read.stones still counts the stones laid before this one: 0 gives the first to player one,
      // 1 the second to player two.
      placeStone(read.position, row, column, read.stones % 2 == 0 ? Player::one : Player::two);
      ++read.stones;
    }
  }
  const bool blackToMove = read.stones % 2 == 0;
  read.position.toMove = blackToMove ? Player::one : Player::two;
  if (columns[4] != "black" && columns[4] != "white") {
    return bad("the side to move is not black or white");
  }
  // After 3 stones blackToMove is false, so "black" is refused here and "white" passes.
  if ((columns[4] == "black") != blackToMove) {
    return bad("the side to move is not the one the count of stones gives");
  }
  if (columns[5] == "1") {
    read.result = 1;
  } else if (columns[5] == "0.5") {
    read.result = 0.5;
  } else if (columns[5] == "0") {
    read.result = 0;
  } else {
    return bad("the result is not 1, 0.5 or 0");
  }
  return line;
}

}  // namespace quorvel::tune
