// The tournament protocol, spoken to the built pbrain-quorvel through pipes:
// each case is a script of input lines and the answer lines it must get.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"

namespace quorvel::testing {
namespace {

// Expected lines are exact, except these stand-ins: "ERROR" and "UNKNOWN"
// take any reason after the word, "MOVE" takes any cell of a 20 x 20 board.
bool isMoveText(const std::string& line) {
  size_t comma = line.find(',');
  if (comma == std::string::npos || comma == 0 || comma + 1 == line.size()) return false;
  std::string x = line.substr(0, comma), y = line.substr(comma + 1);
  for (const std::string& number : {x, y}) {
    if (number.size() > 2 || number.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
    if (std::stoi(number) >= BoardSize) return false;
  }
  return true;
}

bool lineMatches(const std::string& line, const std::string& expected) {
  if (expected == "ERROR" || expected == "UNKNOWN") {
    return line.starts_with(expected + " ") && line.size() > expected.size() + 1;
  }
  if (expected == "MOVE") return isMoveText(line);
  return line == expected;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));  // an unterminated answer
  return lines;
}

std::string script(const std::vector<std::string>& lines, const std::string& lineEnd = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + lineEnd;
  return text;
}

struct ProtocolCase {
  std::string name;
  std::string input;
  std::vector<std::string> expected;
};

void PrintTo(const ProtocolCase& c, std::ostream* os) { *os << c.name; }

const std::string aboutLine =
    R"(name="Quorvel", version="1.0", author="Quorvel developers", country="CZ")";

std::string cellText(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// A BOARD block naming every cell of a width x height board but the bottom
// right one, stones of both players mixed.
std::vector<std::string> boardAllButLast(int width = BoardSize, int height = BoardSize) {
  std::vector<std::string> lines{"BOARD"};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (x == width - 1 && y == height - 1) continue;
      int field = (x / 2 + y) % 2 + 1;
      lines.push_back(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(field));
    }
  }
  lines.push_back("DONE");
  return lines;
}

std::vector<std::string> yxBoardAllButLast() {
  std::vector<std::string> lines = boardAllButLast();
  lines.front() = "YXBOARD";
  return lines;
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The row of 9 with o at columns 3 and 10 and x at 5, 6 and 8: column 7 gives
// x an open four, so it is the move whether the engine holds x or o. Listed
// out of order on purpose.
std::vector<std::string> rowNineBlock(const std::string& xField, const std::string& oField) {
  return {"BOARD",         "8,9," + xField, "10,9," + oField, "5,9," + xField, "3,9," + oField,
          "6,9," + xField, "DONE"};
}

// Black's stones on 15 x 15 with exactly two forbidden points, each a double
// three: 8,7 (6,7 7,7 across, 8,5 8,6 down) and 12,12 (10,12 11,12 across,
// 12,10 12,11 down); white's as many, in the corners and along the edges.
const std::string doubleThrees =
    "6,7,1 7,7,1 8,5,1 8,6,1 10,12,1 11,12,1 12,10,1 12,11,1 "
    "0,0,2 14,0,2 0,14,2 14,14,2 0,3,2 3,0,2 14,3,2 3,14,2";

// Bad lines of a BOARD block, one per case: each makes the whole block one
// ERROR and leaves the position as it was.
const std::vector<std::pair<std::string, std::string>> badBoardLines = {
    {"Malformed", "9,9"},
    {"FourFields", "1,2,1,1"},
    {"Letters", "a,b,1"},
    {"NegativeX", "-1,2,1"},
    {"XOffBoard", "20,2,1"},
    {"YOffBoard", "2,20,2"},
    {"Overflow", "99999999999999999999,1,1"},
    {"FieldZero", "1,2,0"},
    {"FieldFour", "1,2,4"},
    {"FieldMissing", "1,2,"},
    {"TrailingJunk", "1,2,1x"},
    {"SameCellTwice", "9,9,1"},
    {"TwiceWithThree", "9,9,3"},  // 9,9 is listed already
    {"TurnInside", "TURN 1,2"},
    {"BeginInside", "BEGIN"},
    {"BoardInside", "BOARD"},
};

std::vector<ProtocolCase> badBoardCases() {
  std::vector<ProtocolCase> cases;
  for (const auto& [name, line] : badBoardLines) {
    cases.push_back({"BoardRejects" + name,
                     script({"PLAY 0,0", "BOARD", "9,9,2", line, "5,5,1", "DONE", "TAKEBACK 9,9",
                             "TAKEBACK 5,5", "TAKEBACK 0,0", "BEGIN"}),
                     {"0,0", "ERROR", "ERROR", "ERROR", "OK", "4,4"}});
  }
  return cases;
}

// Each playable size, set by START N or RECTSTART W,H: the far corner is on
// the board, the cells one beyond it in either direction are not.
ProtocolCase sizeCase(const std::string& command, int width, int height) {
  std::string corner = cellText(width - 1, height - 1);
  return {command + "_" + std::to_string(width) + "x" + std::to_string(height),
          script({command + " " +
                      (command == "START" ? std::to_string(width) : cellText(width, height)),
                  "PLAY " + corner, "PLAY " + cellText(width, height - 1),
                  "PLAY " + cellText(width - 1, height), "TURN " + cellText(width, 0),
                  "TAKEBACK " + cellText(0, height), "TAKEBACK " + corner}),
          {"OK", corner, "ERROR", "ERROR", "ERROR", "ERROR", "OK"}};
}

std::vector<ProtocolCase> sizeCases() {
  std::vector<ProtocolCase> cases;
  for (int side = 5; side <= 32; ++side) cases.push_back(sizeCase("START", side, side));
  const int rectangles[][2] = {{5, 32}, {32, 5}, {7, 25}, {25, 7}, {6, 9}, {31, 20}};
  for (auto [width, height] : rectangles) cases.push_back(sizeCase("RECTSTART", width, height));
  return cases;
}

std::vector<ProtocolCase> protocolCases() {
  std::vector<ProtocolCase> cases = {
      // Starting and restarting.
      {"StartTwenty", script({"START 20"}), {"OK"}},
      {"StartRefusesBadSizes",
       script({"START 4", "START 33", "START 0", "START 1", "START", "START abc", "START 20x",
               "START -20", "START +20", "START 15,15", "START 99999999999999999999", "START 20"}),
       {"ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR",
        "ERROR", "OK"}},
      {"RectStart",
       script({"RECTSTART 20,20", "rectstart  20 , 20 ", "RECTSTART 20,19", "RECTSTART 19,20",
               "RECTSTART 5,32", "RECTSTART 20", "RECTSTART 20,20,20", "RECTSTART a,b", "RECTSTART",
               "RECTSTART 20,"}),
       {"OK", "OK", "OK", "OK", "OK", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR"}},
      {"RectStartRefusesASideOutOfRange",
       script({"RECTSTART 4,20", "RECTSTART 20,4", "RECTSTART 33,20", "RECTSTART 20,33",
               "RECTSTART 4,33", "RECTSTART 0,0", "RECTSTART 99999999999999999999,20",
               "RECTSTART 32,32"}),
       {"ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "OK"}},
      {"StartsClearTheBoard",
       script({"PLAY 4,4", "START 20", "PLAY 4,4", "RESTART", "PLAY 4,4", "RECTSTART 20,20",
               "PLAY 4,4", "START 15", "PLAY 4,4", "RECTSTART 15,15", "PLAY 4,4"}),
       {"4,4", "OK", "4,4", "OK", "4,4", "OK", "4,4", "OK", "4,4", "OK", "4,4"}},
      // A refused size changes nothing: the stone stays and so does the size.
      {"RefusedStartKeepsTheBoardAndItsSize",
       script({"START 15", "PLAY 14,14", "START 4", "START 33", "RECTSTART 4,15", "RECTSTART 15,33",
               "RECTSTART 20", "PLAY 14,14", "PLAY 15,0", "PLAY 0,15", "TAKEBACK 14,14",
               "PLAY 14,14"}),
       {"OK", "14,14", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "OK",
        "14,14"}},
      {"DefaultBoardIsTwentyByTwenty",
       script({"PLAY 19,19", "PLAY 20,19", "PLAY 19,20", "TAKEBACK 19,19", "BEGIN"}),
       {"19,19", "ERROR", "ERROR", "OK", "4,4"}},
      {"RestartKeepsTheSize",
       script({"RECTSTART 6,8", "PLAY 5,7", "RESTART", "PLAY 5,7", "PLAY 6,0", "PLAY 0,8"}),
       {"OK", "5,7", "OK", "5,7", "ERROR", "ERROR"}},
      // Coordinates that a 20 x 20 board has but this one does not are off the
      // board for every command, and nothing changes.
      {"OffBoardOnASmallerRectangle",
       script({"RECTSTART 10,6", "PLAY 9,5", "TURN 10,0",     "TURN 0,6",     "TURN 15,15",
               "PLAY 10,5",      "PLAY 9,6", "TAKEBACK 10,5", "TAKEBACK 9,6", "TAKEBACK 19,19",
               "BOARD",          "0,0,1",    "0,6,2",         "DONE",         "BOARD",
               "10,0,1",         "DONE",     "TAKEBACK 9,5",  "TAKEBACK 9,5", "PLAY 0,0"}),
       {"OK", "9,5", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR",
        "ERROR", "ERROR", "OK", "ERROR", "0,0"}},
      // On the smallest board only the centre has five cells on every line.
      {"SmallestBoardOpensInTheCentre", script({"START 5", "BEGIN"}), {"OK", "2,2"}},
      // Fours along the edges of rectangles, each completed where the board
      // still has a cell: in the rows and columns a 20 x 20 board lacks.
      {"FiveDownTheRightEdgeOfATallBoard",
       script({"RECTSTART 7,25", "BOARD", "6,24,1", "6,22,1", "6,21,1", "6,23,1", "DONE"}),
       {"OK", "6,20"}},
      {"FiveAlongTheBottomOfAWideBoard",
       script({"RECTSTART 25,7", "BOARD", "24,6,1", "21,6,1", "23,6,1", "22,6,1", "DONE"}),
       {"OK", "20,6"}},
      {"FiveThroughPlayAndTurnOnTheLargestBoard",
       script({"START 32", "PLAY 27,27", "PLAY 28,28", "PLAY 29,29", "PLAY 30,30", "TURN 31,31"}),
       {"OK", "27,27", "28,28", "29,29", "30,30", "26,26"}},
      {"RectangleWithOneFreeCell",
       script(concat(concat({"RECTSTART 7,5"}, boardAllButLast(7, 5)),
                     {"TAKEBACK 6,4", "TURN 6,4", "TAKEBACK 6,4", "BEGIN"})),
       {"OK", "6,4", "OK", "ERROR", "OK", "6,4"}},

      // The engine's moves.
      {"BeginOnEmptyBoard", script({"START 20", "BEGIN"}), {"OK", "4,4"}},
      {"BeginRecordsTheMove",
       script({"BEGIN", "TURN 4,4", "PLAY 4,4", "TAKEBACK 4,4", "PLAY 4,4"}),
       {"4,4", "ERROR", "ERROR", "OK", "4,4"}},
      {"TurnAnswersTheEngineMove", script({"TURN 9,9"}), {"7,7"}},
      {"TurnRecordsBothStones",
       script({"TURN 9,9", "TURN 9,9", "TURN 7,7", "PLAY 9,9", "PLAY 7,7"}),
       {"7,7", "ERROR", "ERROR", "ERROR", "ERROR"}},
      {"TurnRejectsBadCoordinates",
       script({"TURN", "TURN 3", "TURN 3,", "TURN ,3", "TURN 3,4,5", "TURN a,b", "TURN -1,3",
               "TURN 3,-1", "TURN +3,4", "TURN 20,0", "TURN 0,20", "TURN 99999999999999999999,1",
               "TURN 3,4x", "TURN 3 4", "TURN 3;4", "TURN 0x3,4", "TURN 3.0,4", "BEGIN"}),
       {"ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR",
        "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "4,4"}},
      {"CoordinatesWithSpacesAndZeros",
       script({"TURN  09 , 009 ", "PLAY 0,0", "PLAY 19,19"}),
       {"7,7", "0,0", "19,19"}},

      // Stones placed and taken back by the manager.
      {"PlayEchoesAndRecords",
       script({"PLAY 3,4", "play 05 , 6", "PLAY 3,4", "PLAY 20,1", "PLAY x", "PLAY", "TAKEBACK 3,4",
               "TAKEBACK 5,6", "BEGIN"}),
       {"3,4", "5,6", "ERROR", "ERROR", "ERROR", "ERROR", "OK", "OK", "4,4"}},
      {"TakeBack",
       script({"TAKEBACK 4,4", "TURN 9,9", "TAKEBACK 9,9", "TAKEBACK 9,9", "TAKEBACK 7,7",
               "TAKEBACK 7,8,", "TAKEBACK 20,20", "TAKEBACK", "BEGIN"}),
       {"ERROR", "7,7", "OK", "ERROR", "OK", "ERROR", "ERROR", "ERROR", "4,4"}},

      // BOARD blocks.
      {"BoardShuffledWithOwnStones", script(rowNineBlock("1", "2")), {"7,9"}},
      {"BoardShuffledWithOpposingStones", script(rowNineBlock("2", "1")), {"7,9"}},
      {"BoardReplacesThePosition",
       script({"PLAY 0,0", "TURN 15,15", "BOARD", "9,9,2", "DONE", "TAKEBACK 0,0", "TAKEBACK 15,15",
               "TAKEBACK 9,9", "TAKEBACK 7,7"}),
       {"0,0", "MOVE", "7,7", "ERROR", "ERROR", "OK", "OK"}},
      {"BoardFieldThreeIsNoStone",
       script({"BOARD", " 9 , 9 , 2 ", "", "0,0,3", "1,1,3", "done", "PLAY 0,0", "PLAY 1,1"}),
       {"7,7", "0,0", "1,1"}},
      {"EmptyBoardBlock", script({"board", "DONE"}), {"4,4"}},
      {"BoardWithOneFreeCell",
       script(concat(boardAllButLast(),
                     {"BEGIN", "TAKEBACK 19,19", "TURN 19,19", "TAKEBACK 19,19", "BEGIN"})),
       {"19,19", "ERROR", "OK", "ERROR", "OK", "19,19"}},
      {"BoardAfterBadBoardStillWorks",
       script({"BOARD", "9,9", "DONE", "BOARD", "9,9,2", "DONE"}),
       {"ERROR", "7,7"}},
      {"EndOfInputInsideBoard", script({"PLAY 0,0", "BOARD", "9,9,2"}), {"0,0"}},
      {"EndInsideBoardEndsAtOnce", script({"BOARD", "9,9,2", "END", "DONE", "ABOUT"}), {}},

      // Everything else.
      {"InfoIsNeverAnswered",
       script({"INFO timeout_turn 5000", "INFO", "info max_memory 0", "INFO folder some dir",
               "INFO nonsense", "ABOUT"}),
       {aboutLine}},
      {"About", script({"ABOUT", "about", "ABOUT me"}), {aboutLine, aboutLine, "ERROR"}},
      // With no search running a stop finds nothing to stop; in a block it
      // is no stone and spoils nothing.
      {"StopWithNoSearchIsNotAnswered",
       script({"YXSTOP", " yxstop ", "YXSTOP now", "YXSTOP" + std::string(5000, ' ') + "x", "BOARD",
               "9,9,2", "YXSTOP", "DONE", "YXSTOP", "ABOUT"}),
       {"ERROR", "ERROR", "7,7", aboutLine}},
      {"UnknownAndMisplacedCommands",
       script({"HELLO", "TURN3,4", "SWAP3BOARD", "DONE", "RESTART now", "BEGIN 1", "END now",
               "SWAP2BOARD now", "BEGIN"}),
       {"UNKNOWN", "UNKNOWN", "UNKNOWN", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "4,4"}},
      // The rule's bits: one MESSAGE names those the engine does not know,
      // just before its next answer, and only while that rule is in force.
      {"UnknownRuleBitsAreNamedBeforeTheNextAnswer",
       script({"START 15", "INFO rule 9", "INFO timeout_turn 1000", "START 15", "INFO rule 24",
               "INFO rule 1", "RESTART", "INFO rule 4", "ABOUT"}),
       {"OK", "MESSAGE rule bits 8 are not known and are ignored", "OK", "OK", aboutLine}},
      {"BadInfoValuesAreNotAnswered",
       script({"INFO rule", "INFO rule x", "INFO level best", "INFO max_node -5", "INFO",
               "INFO timeout_turn 99999999999999999999999", "info folder C:\\games", "BEGIN"}),
       {"4,4"}},
      {"OverlongLines",
       script({"TURN " + std::string(10000, '1') + ",1", "INFO folder " + std::string(10000, 'a'),
               "BOARD", "1,1," + std::string(10000, '1'), "DONE", "BEGIN"}),
       {"ERROR", "ERROR", "4,4"}},
      // Only the start of an over-long line is kept, so one that begins like
      // DONE or END is not taken for either: it spoils the block instead.
      {"OverlongDoneOrEndInsideBoard",
       script({"BOARD", "9,9,2", "DONE" + std::string(5000, ' ') + "x", "DONE", "BOARD",
               "END" + std::string(5000, ' ') + "x", "DONE", "BEGIN"}),
       {"ERROR", "ERROR", "4,4"}},

      // The analysis boards' commands that need no search.
      {"YxBoardLaysTheStonesAndAnswersNothing",
       script({"START 20", "yxboard", "9,9,2", " 0,0,1 ", "1,1,3", "done", "TAKEBACK 9,9",
               "TAKEBACK 9,9", "PLAY 1,1", "TAKEBACK 0,0", "BEGIN"}),
       {"OK", "OK", "ERROR", "1,1", "OK", "MOVE"}},
      {"YxBoardOnOneLine",
       script({"YXBOARD 9,9,2 0,0,1  DONE", "TAKEBACK 0,0", "BEGIN", "yxboard 9,9,2 done",
               "TURN 8,8"}),
       {"OK", "7,7", "7,7"}},
      {"YxBoardOnOneLineGoesOnWithoutDone",
       script({"YXBOARD 9,9,2 0,0,1", "5,5,1", "DONE", "TAKEBACK 5,5", "TAKEBACK 0,0",
               "TAKEBACK 9,9", "BEGIN"}),
       {"OK", "OK", "OK", "4,4"}},
      // A bad block is one ERROR, as BOARD's, and the position stays.
      {"YxBoardBadBlocks",
       script({"PLAY 0,0", "YXBOARD 9,9,2 9,9,1 DONE", "YXBOARD 9,9,2 DONE 1,1,1",
               "YXBOARD 9,9,2 20,1,1 DONE", "YXBOARD 9,9,2", "TURN 1,1", "DONE",
               "YXBOARD 9,9,2 END DONE", "TAKEBACK 0,0", "TAKEBACK 9,9", "BEGIN"}),
       {"0,0", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "OK", "ERROR", "4,4"}},
      // The move TURN would give, and no stone of it on the board.
      {"YxNBestNamesTheMoveAndPlacesNothing",
       script({"YXBOARD 9,9,2 DONE", "YXNBEST 3", "yxnbest 1", "YXNBEST 99999999999", "PLAY 7,7",
               "YXNBEST 0", "YXNBEST", "YXNBEST two", "YXNBEST -1"}),
       {"7,7", "7,7", "7,7", "7,7", "ERROR", "ERROR", "ERROR", "ERROR"}},
      {"YxNBestOnAFullBoard",
       script(concat(yxBoardAllButLast(), {"YXNBEST 2", "YXNBEST 2", "TURN 19,19", "YXNBEST 2"})),
       {"19,19", "19,19", "ERROR", "ERROR"}},
      // Black's forbidden points (renju): x then y, two digits each, in
      // reading order. Only on black's move; none under another rule.
      {"YxShowForbidListsBlacksForbiddenPoints",
       script({"START 15", "INFO rule 4", "YXBOARD " + doubleThrees + " DONE", "YXSHOWFORBID",
               "yxshowforbid", "YXBOARD " + doubleThrees + " 1,13,2 DONE", "YXSHOWFORBID",
               "INFO rule 0", "YXBOARD " + doubleThrees + " DONE", "YXSHOWFORBID", "INFO rule 1",
               "YXSHOWFORBID", "START 15", "INFO rule 4", "YXSHOWFORBID", "YXSHOWFORBID now"}),
       {"OK", "FORBID 08071212.", "FORBID 08071212.", "FORBID .", "FORBID .", "FORBID .", "OK",
        "FORBID .", "ERROR"}},
      {"YxHashClearIsNotAnswered", script({"YXHASHCLEAR", "yxhashclear", "ABOUT"}), {aboutLine}},
      {"OtherYxCommandsAreUnknown",
       script({"YXBLOCK", "YXBALANCEONE 3", "yxdraw", "YXBOARDX", "ABOUT"}),
       {"UNKNOWN", "UNKNOWN", "UNKNOWN", "UNKNOWN", aboutLine}},
      // Keys that change nothing are said so once, before the next answer.
      {"IgnoredInfoKeysAreSaidOnce",
       script({"INFO caution_factor 1", "info PONDERING 0", "INFO caution_factor 2", "ABOUT",
               "INFO strength 3", "INFO pondering 1", "ABOUT"}),
       {"MESSAGE caution_factor is ignored", "MESSAGE pondering is ignored", aboutLine,
        "MESSAGE strength is ignored", aboutLine}},
      // The table answers at once: the live output has nothing to show.
      {"ShowDetailChangesNothingAtTheTable",
       script({"info SHOW_DETAIL 3", "INFO hash_size 1024", "INFO thread_num 1", "BEGIN",
               "YXNBEST 2"}),
       {"4,4", "MOVE"}},

      // Line ends, spacing and case.
      {"CarriageReturnLineFeed",
       script({"START 20", "TURN 9,9", "BOARD", "9,9,2", "DONE", "ABOUT"}, "\r\n"),
       {"OK", "7,7", "7,7", aboutLine}},
      {"BlankLinesAndSpaces", "\n   \n\t\n  START 20  \n\r\n\t BEGIN\t\n", {"OK", "4,4"}},
      {"CommandWordsIgnoreCase",
       script({"start 20", "Begin", "tUrN 9,9", "rEsTaRt"}),
       {"OK", "4,4", "MOVE", "OK"}},
      {"LastLineWithoutLineEnd", "START 20\nBEGIN", {"OK", "4,4"}},

      // Stopping.
      {"EndStopsReading", script({"START 20", "END", "START 20", "BEGIN"}), {"OK"}},
      {"EndInLowerCase", script({"end", "ABOUT"}), {}},
      {"NoInputAtAll", "", {}},
  };
  for (ProtocolCase& c : badBoardCases()) cases.push_back(std::move(c));
  for (ProtocolCase& c : sizeCases()) cases.push_back(std::move(c));
  return cases;
}

class ProtocolTest : public ::testing::TestWithParam<ProtocolCase> {};

TEST_P(ProtocolTest, AnswersEachLine) {
  const ProtocolCase& c = GetParam();
  ScratchDir dir;
  ProcessResult result = runProgram(programPath("pbrain-quorvel"), {}, dir.path(), c.input);

  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.find('\r'), std::string::npos) << "answers end in LF alone";
  if (!result.out.empty()) {
    EXPECT_EQ(result.out.back(), '\n') << "every answer ends its line";
  }

  std::vector<std::string> lines = splitLines(result.out);
  ASSERT_EQ(lines.size(), c.expected.size()) << "output:\n" << result.out;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(lineMatches(lines[i], c.expected[i]))
        << "answer " << i + 1 << " is \"" << lines[i] << "\", expected " << c.expected[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ProtocolTest, ::testing::ValuesIn(protocolCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quorvel::testing
