// libFuzzer target for what the match runner reads: an openings file, and
// engines' answers judged by the referee. Input: the openings file's bytes,
// one 0xFF byte, then the answers, one a line; the first answer byte also
// picks the board size (5 to 32) and the rule.
//
// After every read it checks: an openings file either fails with a line
// number and no openings, or gives openings of distinct stones near the
// centre. An answer is legal exactly when it names a free cell of the board
// as decimal "x,y"; only a legal answer puts a stone down; the game stops at
// a five or a full board.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "match/openings.h"
#include "match/referee.h"

namespace {

using namespace quorvel::match;

void require(bool condition) {
  if (!condition) std::abort();
}

void checkOpenings(std::string_view text) {
  OpeningsRead read = readOpenings(text);
  if (!read.error.empty()) {
    require(read.openings.empty());
    require(read.error.rfind("line ", 0) == 0);
    return;
  }
  for (const Opening& opening : read.openings) {
    require(!opening.empty());
    for (size_t i = 0; i < opening.size(); ++i) {
      require(std::abs(opening[i].dx) <= 32 && std::abs(opening[i].dy) <= 32);
      for (size_t j = 0; j < i; ++j) require(!(opening[i] == opening[j]));
    }
    if (fitsBoard(opening, 32)) require(placeOpening(opening, 32).size() == opening.size());
  }
}

void checkAnswers(std::string_view text) {
  int size = 5;
  constexpr quorvel::Rule rules[] = {
      quorvel::freestyle, {.exactFive = true, .renju = false}, {.exactFive = false, .renju = true}};
  quorvel::Rule rule = quorvel::freestyle;
  if (!text.empty()) {
    auto choice = static_cast<unsigned char>(text.front());
    size = 5 + choice % 28;
    rule = rules[choice / 28 % 3];
    text.remove_prefix(1);
  }
  Referee referee(size, rule);
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view answer = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

    std::optional<Point> named = parseMove(answer);
    bool free = named && named->x < size && named->y < size &&
                referee.position().isPlayable(named->y, named->x);
    size_t stones = referee.moves().size();
    Judgement judgement = referee.playAnswer(answer);
    require(isLegal(judgement.verdict) == (free && judgement.verdict != Verdict::forbidden));
    require(judgement.verdict != Verdict::forbidden || rule.renju);
    require(referee.moves().size() == stones + (isLegal(judgement.verdict) ? 1 : 0));
    if (judgement.verdict == Verdict::five || judgement.verdict == Verdict::fullBoard) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t split = input.find('\xff');
  checkOpenings(input.substr(0, split));
  if (split != std::string_view::npos) checkAnswers(input.substr(split + 1));
  return 0;
}
