/*
 * Reads evaluation weights from text and writes them back, with a plain list of ints as the form
 * between. A weight's index in that list ties the tables and functions together: names, notes,
 * headings and both conversions share one order, the shapes first and four more weights after
 * them. Adding or moving a weight means changing them together. readWeights fills a slot for each
 * name and builds the struct only when no slot is empty; weightsText walks the same list to write
 * the lines.
 */
#include "tune/weights_file.h"

#include <cstddef>

namespace quorvel::tune {
namespace {

// The notes of search/weights.txt, so that a tuned file reads like the
// hand-written one.
constexpr std::string_view fileHeader =
    "# The search's evaluation weights (search/weights.h), one a line: the name,\n"
    "# the value (a whole number) and, after \"#\", a note. The build reads this file\n"
    "# when it is configured (cmake/weights.cmake) and compiles the values into\n"
    "# the engine; scripts/tune writes it anew. Every name once, in any order.\n"
    "#\n"
    "# One line of an empty point, by the shape a stone there would make\n"
    "# (search/shape.h).\n";

struct Note {
  int before;  // the index of the weight the heading goes above
  std::string_view heading;
};
// With the ten "shape." names, shapeCount is 10: the first heading stands above index 10,
// fourThree, and the second above index 13, toMoveQuarters.
constexpr std::array<Note, 2> headings = {
    Note{shapeCount, "# Lines that work together at one point.\n"},
    Note{shapeCount + 3, "# The side to move's worth counts this many quarters of itself.\n"}};

// Each note sits at the index of its name in weightNames. The last is empty because the heading
// above that weight already explains it, and weightsText then writes no "#". A list left too short
// would still compile, its missing notes empty.
constexpr std::array<std::string_view, weightCount> notes = {
    "no room for five through the point",
    "room for five, nothing more",
    "one more stone could make a three",
    "one more stone could make an open three",
    "one more stone could make a four",
    "one more stone could make an open four",
    "a four: one point wins next",
    "an open four: two points win next",
    "wins now",
    "a row of six or more that does not win",
    "a four and an open three",
    "open threes in two lines",
    "two winning points: fours in two lines, or an open four",
    ""};

// A text of nothing but blanks gives an empty view. "\r" counts as a blank, so lines ending in
// "\r\n" read too.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.';
}

// A whole number as the build's reader takes it: an optional minus and at
// most nine digits, so that it fits an int wherever it is compiled.
std::optional<int> wholeNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // Checked after the minus is taken off, so a lone "-" is refused and "-999999999" still passes.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return std::nullopt;
    value = value * 10 + (digit - '0');
  }
  return negative ? -value : value;
}

std::string quoted(std::string_view text) {
  std::string made = "\"";
  made += text;
  made += '"';
  return made;
}

}  // namespace

const std::array<std::string_view, weightCount> weightNames = {
    "shape.none",      "shape.one",   "shape.two",      "shape.twoOpen", "shape.three",
    "shape.threeOpen", "shape.four",  "shape.fourOpen", "shape.five",    "shape.overline",
    "fourThree",       "doubleThree", "doubleFour",     "toMoveQuarters"};

// The four indexes after the shapes must agree with weightsOf and with the end of weightNames; a
// swap here alone would write values under the wrong names.
std::array<int, weightCount> weightList(const EvaluationWeights& weights) {
  std::array<int, weightCount> list{};
  for (std::size_t i = 0; i < shapeCount; ++i) list[i] = weights.shapes[i];
  list[shapeCount] = weights.fourThree;
  list[shapeCount + 1] = weights.doubleThree;
  list[shapeCount + 2] = weights.doubleFour;
  list[shapeCount + 3] = weights.toMoveQuarters;
  return list;
}

EvaluationWeights weightsOf(const std::array<int, weightCount>& list) {
  EvaluationWeights weights{};
  for (std::size_t i = 0; i < shapeCount; ++i) weights.shapes[i] = list[i];
  weights.fourThree = list[shapeCount];
  weights.doubleThree = list[shapeCount + 1];
  weights.doubleFour = list[shapeCount + 2];
  weights.toMoveQuarters = list[shapeCount + 3];
  return weights;
}

WeightsRead readWeights(std::string_view text) {
  // An empty slot means the name has not come up yet, which keeps a missing weight apart from one
  // given as 0.
  std::array<std::optional<int>, weightCount> values{};
  int number = 0;
  // Holds number by reference, so a message names the line being read at the time of the failure.
  // Blank lines and notes are counted too.
  auto fail = [&number](const std::string& what) {
    return WeightsRead{std::nullopt, "line " + std::to_string(number) + ": " + what};
  };
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without "\n" has to take all that is left: npos + 1 wraps to 0, which would
    // remove nothing and keep the loop running forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // The note is cut off before trimming, so the blanks in front of "#" go as well: "fourThree 50
    // # x" becomes "fourThree 50".
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    std::size_t nameEnd = 0;
    while (nameEnd < line.size() && isNameCharacter(line[nameEnd])) ++nameEnd;
    const std::string_view name = line.substr(0, nameEnd);
    const std::string_view rest = line.substr(nameEnd);
    const std::optional<int> value = wholeNumber(trimmed(rest));
    // The name must be followed by a blank: "fourThree-5" splits into a known name and a valid -5,
    // yet is refused. rest.empty() is tested first because front() needs a character.
    if (name.empty() || rest.empty() || (rest.front() != ' ' && rest.front() != '\t') || !value) {
      return fail("expected a name and a whole number, found " + quoted(line));
    }
    std::size_t index = 0;
    while (index < weightCount && weightNames[index] != name) ++index;
    if (index == weightCount) return fail("unknown weight " + quoted(name));
    if (values[index]) return fail(quoted(name) + " given twice");
    values[index] = value;
  }
  std::array<int, weightCount> list{};
  for (std::size_t i = 0; i < weightCount; ++i) {
    // Names no line, since a missing weight belongs to none. Of several missing, the first in the
    // order of weightNames is reported.
    if (!values[i]) return {std::nullopt, "no weight " + quoted(weightNames[i])};
    list[i] = *values[i];
  }
  return {weightsOf(list), {}};
}

// The text reads back through readWeights to the same weights as long as each value has at most
// nine digits, the limit wholeNumber sets.
std::string weightsText(const EvaluationWeights& weights) {
  const std::array<int, weightCount> list = weightList(weights);
  std::string text(fileHeader);
  for (std::size_t i = 0; i < weightCount; ++i) {
    for (const Note& note : headings) {
      if (note.before == static_cast<int>(i)) text += note.heading;
    }
    text += std::string(weightNames[i]) + " " + std::to_string(list[i]);
    if (!notes[i].empty()) text += "  # " + std::string(notes[i]);
    text += "\n";
  }
  return text;
}

}  // namespace quorvel::tune
