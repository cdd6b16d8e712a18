#include "match/records.h"

namespace quorvel::match {

std::string gameLink(int size, Rule rule, const std::vector<Point>& moves) {
  std::string link =
      "index.html#n=" + std::to_string(size) + "&r=" + std::string(ruleName(rule)) + "&m=";
  for (size_t i = 0; i < moves.size(); ++i) {
    if (i > 0) link += ';';
    link += protocol::formatPoint(moves[i]);
  }
  return link;
}

std::string recordsHeader() { return "# game\tblack\tresult\tending\tdetail\tstones\tlink"; }

std::string resultText(const GameResult& result) {
  if (!result.winner) return "1/2-1/2";
  return *result.winner == 0 ? "1-0" : "0-1";
}

std::string recordLine(int number, const GameResult& result, const GameSettings& settings) {
  // A tab or line end in an engine's answer quoted in the details would
  // break the columns.
  std::string detail = result.detail;
  for (char& c : detail) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return std::to_string(number) + "\t" + (result.blackEngine == 0 ? "first" : "second") + "\t" +
         resultText(result) + "\t" + std::string(endingName(result.ending)) + "\t" + detail + "\t" +
         std::to_string(result.moves.size()) + "\t" +
         gameLink(settings.size, settings.rule, result.moves);
}

}  // namespace quorvel::match
