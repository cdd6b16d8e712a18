#include "match/referee.h"

#include "rules/reference.h"

namespace quorvel::match {
namespace {

std::optional<int> parseCoordinate(std::string_view digits) {
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string_view trimSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<Point> parseMove(std::string_view answer) {
  answer = trimSpaces(answer);
  size_t comma = answer.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  std::optional<int> x = parseCoordinate(answer.substr(0, comma));
  std::optional<int> y = parseCoordinate(answer.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return Point{*x, *y};
}

Referee::Referee(int size, Rule rule) : position_(emptyPosition(size, size)), rule_(rule) {
  position_.toMove = black;
}

void Referee::placeOpeningStone(Point point) { put(point); }

Judgement Referee::playAnswer(std::string_view answer) {
  std::optional<Point> point = parseMove(answer);
  if (!point) return {Verdict::malformed, {-1, -1}, Forbidden::none};
  Judgement judgement = judge(*point);
  if (isLegal(judgement.verdict)) put(*point);
  return judgement;
}

Judgement Referee::judge(Point point) const {
  Judgement judgement{Verdict::move, point, Forbidden::none};
  if (!position_.contains(point.y, point.x)) {
    judgement.verdict = Verdict::offBoard;
    return judgement;
  }
  if (!position_.isPlayable(point.y, point.x)) {
    judgement.verdict = Verdict::occupied;
    return judgement;
  }
  Player mover = position_.toMove;
  bool isBlack = mover == black;
  // A five wins before anything else is asked: black's five that also makes
  // a forbidden shape elsewhere is still a win.
  if (referenceMakesWin(position_, point.y, point.x, mover, rule_, isBlack)) {
    judgement.verdict = Verdict::five;
    return judgement;
  }
  if (rule_.renju && isBlack) {
    judgement.forbidden = referenceForbiddenKind(position_, point.y, point.x, black);
    if (judgement.forbidden != Forbidden::none) {
      judgement.verdict = Verdict::forbidden;
      return judgement;
    }
  }
  int stones = static_cast<int>(moves_.size()) + 1;
  if (stones == position_.width * position_.height) judgement.verdict = Verdict::fullBoard;
  return judgement;
}

void Referee::put(Point point) {
  placeStone(position_, point.y, point.x, position_.toMove);
  position_.toMove = opponent(position_.toMove);
  moves_.push_back(point);
}

}  // namespace quorvel::match
