#include "match/referee.h"

#include "rules/reference.h"

namespace quorvel::match {
namespace {

// Six digits are more than any board needs: a longer number is no answer.
constexpr std::size_t maxDigits = 6;

std::optional<int> parseCoordinate(std::string_view digits) {
  if (digits.size() > maxDigits) return std::nullopt;
  return protocol::readDigits(digits);
}

}  // namespace

std::optional<Point> parseMove(std::string_view answer) {
  const auto fields = protocol::splitFields<2>(protocol::trimSpaces(answer));
  if (!fields) return std::nullopt;
  std::optional<int> x = parseCoordinate((*fields)[0]);
  std::optional<int> y = parseCoordinate((*fields)[1]);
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
