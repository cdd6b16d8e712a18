// The built engine run as a manager runs it: files in, files and notice out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gamefiles/cp1250.h"
#include "support.h"

namespace quorvel {
namespace {

using testing::openFourRow;
using testing::Position;
using testing::ProcessResult;
using testing::ScratchDir;
using testing::Stream;

// The failure notice exactly as the engine writes it off a terminal:
// Windows-1250 bytes, "ů" being 0xF9.
const std::string failureNotice =
    "Soubor\xF9 Tah.dat nebo Plocha.dat nebyl nalezen nebo v souboru Tah.dat zapsano neco jineho "
    "nez x nebo o\n" +
    std::string(45, '-') + "\n" +
    "Piskvorkovy mozek Quorvel verze 1.0\n"
    "17.4. 2002\n";

ProcessResult runEngine(const ScratchDir& dir, const std::vector<std::string>& args = {}) {
  return testing::runProgram(testing::programPath("quorvel"), args, dir.path());
}

std::string readLog(const ScratchDir& dir) { return cp1250ToUtf8(dir.read("quorvel.log")); }

TEST(EngineRun, PlaysItsMove) {
  Position single;
  single.put(9, 9, 'x');
  struct Case {
    std::string name;
    std::string symbol;
    std::string board;
    std::vector<std::string> args;
    std::string move;
  };
  const Case cases[] = {
      {"empty board", "x", Position().fileText(), {}, "4,4"},
      {"empty board, CR LF", "o\r\n", Position().fileText("\r\n"), {}, "4,4"},
      {"arguments are ignored", "x", Position().fileText(), {"-h", "Plocha.dat", "9"}, "4,4"},
      {"open four for o", "oops", openFourRow().fileText(), {}, "7,9"},
      {"single stone", "x", single.fileText(), {}, "7,7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    dir.write("tah.dat", c.symbol);
    dir.write("Plocha.dat", c.board);
    ProcessResult result = runEngine(dir, c.args);
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(dir.read("tah.dat"), c.move);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"Plocha.dat", "tah.dat"}));
  }
}

// Without a terminal each of these shows the notice and ends at once.
TEST(EngineRun, BadInputShowsTheNoticeAndLogsTheReason) {
  struct Case {
    std::string name;
    std::function<void(const ScratchDir&)> prepare;
    std::string log;
  };
  std::string board = Position().fileText();
  const Case cases[] = {
      {"bad symbol",
       [&](const ScratchDir& d) {
         d.write("tah.dat", "X");
         d.write("Plocha.dat", board);
       },
       "To mám mít ale divnej znak"},
      {"no move file", [&](const ScratchDir& d) { d.write("Plocha.dat", board); },
       "Nelze otevřít soubor tah.dat"},
      {"no board file", [](const ScratchDir& d) { d.write("tah.dat", "x"); },
       "Nelze otevřít soubor Plocha.dat"},
      {"board line too long",
       [&](const ScratchDir& d) {
         d.write("tah.dat", "x");
         d.write("Plocha.dat", std::string(22, 'x') + "\n" + board);
       },
       "V souboru Plocha.dat je příliš dlouhý řádek"},
      {"endless board",
       [](const ScratchDir& d) {
         d.write("tah.dat", "x");
         ASSERT_EQ(symlink("/dev/zero", d.pathOf("Plocha.dat").c_str()), 0);
       },
       "V souboru Plocha.dat je příliš dlouhý řádek"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    c.prepare(dir);
    std::string moveBefore = dir.exists("tah.dat") ? dir.read("tah.dat") : "";
    ProcessResult result = runEngine(dir);
    ASSERT_FALSE(result.timedOut) << "waited for a key without a terminal";
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, failureNotice);
    EXPECT_EQ(readLog(dir), c.log);
    if (moveBefore.empty()) {
      EXPECT_FALSE(dir.exists("tah.dat") || dir.exists("Tah.dat"));
    } else {
      EXPECT_EQ(dir.read("tah.dat"), moveBefore);
    }
  }
}

// A pipe whose only writer the test holds: what the engine reads from it is
// gone, and an open for writing finds no reader.
class HeldFifo {
 public:
  HeldFifo(const ScratchDir& dir, const std::string& name, std::string_view content)
      : path_(dir.pathOf(name)) {
    EXPECT_EQ(mkfifo(path_.c_str(), 0644), 0);
    int reader = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    writer_ = open(path_.c_str(), O_WRONLY);
    EXPECT_EQ(write(writer_, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    close(reader);
  }
  ~HeldFifo() { close(writer_); }

  std::string unread() const {
    int reader = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    std::string content;
    char buffer[4096];
    ssize_t got;
    while ((got = read(reader, buffer, sizeof buffer)) > 0) content.append(buffer, got);
    close(reader);
    return content;
  }

 private:
  std::string path_;
  int writer_ = -1;
};

TEST(EngineRun, NoMoveFileMeansTheBoardIsNotRead) {
  ScratchDir dir;
  std::string board = Position().fileText();
  HeldFifo boardFile(dir, "Plocha.dat", board);
  ProcessResult result = runEngine(dir);
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.out, failureNotice);
  EXPECT_EQ(readLog(dir), "Nelze otevřít soubor tah.dat");
  EXPECT_EQ(boardFile.unread(), board);
}

TEST(EngineRun, MoveThatCannotBeWrittenIsLogged) {
  // The symbol comes through a pipe; writing the answer back into it fails
  // once the engine, its only reader, has closed it, root or not.
  ScratchDir dir;
  HeldFifo moveFile(dir, "tah.dat", "x\n");
  dir.write("Plocha.dat", Position().fileText());
  ProcessResult result = runEngine(dir);
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(readLog(dir), "Nelze zapsat tah do souboru Tah.dat");
  EXPECT_EQ(moveFile.unread(), "");
}

TEST(EngineRun, FullBoardHasNoMove) {
  ScratchDir dir;
  dir.write("tah.dat", "x\n");
  dir.write("Plocha.dat", testing::fullBoard().fileText());
  ProcessResult result = runEngine(dir);
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, "") << "no notice";
  EXPECT_EQ(dir.read("tah.dat"), "x\n");
  EXPECT_EQ(readLog(dir), "Na ploše není žádné volné pole");
}

TEST(EngineRun, LogHoldsOnlyTheLastFailure) {
  ScratchDir dir;
  dir.write("quorvel.log", "from long ago, and longer than the messages below");
  dir.write("tah.dat", "?");
  dir.write("Plocha.dat", Position().fileText());
  runEngine(dir);
  EXPECT_EQ(readLog(dir), "To mám mít ale divnej znak");

  dir.write("tah.dat", "o");
  dir.write("Plocha.dat", std::string(30, '-'));
  runEngine(dir);
  EXPECT_EQ(readLog(dir), "V souboru Plocha.dat je příliš dlouhý řádek");

  // A good run leaves the log as it was.
  dir.write("Plocha.dat", Position().fileText());
  runEngine(dir);
  EXPECT_EQ(dir.read("tah.dat"), "4,4");
  EXPECT_EQ(readLog(dir), "V souboru Plocha.dat je příliš dlouhý řádek");
}

// Runs the engine in `dir` with standard output going to `output`, and
// returns its exit status, or -1 when it did not exit by itself. The engine
// starts with SIGPIPE at its default, as any program does: it must guard
// itself against a broken pipe.
int exitStatusWithStdout(const ScratchDir& dir, Stream output) {
  testing::StartedProgram engine({testing::programPath("quorvel"), {}, dir.path(), {}, {}},
                                 {Stream::nullDevice(), output, Stream::nullDevice()});
  std::optional<int> status = engine.awaitEnd(std::chrono::seconds(20));
  return status ? testing::exitStatusOf(*status).value_or(-1) : -1;
}

TEST(EngineRun, NoticeIntoAClosedOutputStillExitsZero) {
  ScratchDir dir;
  dir.write("tah.dat", "X");
  dir.write("Plocha.dat", Position().fileText());
  EXPECT_EQ(exitStatusWithStdout(dir, Stream::closed()), 0);

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);  // nobody will read
  EXPECT_EQ(exitStatusWithStdout(dir, Stream::of(ends[1])), 0);
  close(ends[1]);
  EXPECT_EQ(readLog(dir), "To mám mít ale divnej znak");
}

}  // namespace
}  // namespace quorvel
