// Whole moves, timed from outside: fork, exec, read, think, write, exit, as a
// game manager sees them. The engine and the floor program (which only reads
// the inputs and writes a fixed answer) run turn about, so a machine that
// slows down or speeds up during the measurement weighs on both alike.
//
//   movetime ENGINE FLOOR [RUNS] [middle|empty]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/middlegame.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int warmUpRuns = 20;  // each, not counted: page cache, CPU caches

struct Program {
  const char* label;
  std::string path;
  std::vector<double> micros;
  std::string firstAnswer;
};

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "movetime: %s\n", why.c_str());
  std::exit(2);
}

void writeFile(const char* name, const std::string& bytes) {
  int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    fail(std::string("cannot write ") + name);
  }
  close(fd);
}

std::string readFile(const char* name) {
  std::string bytes;
  int fd = open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[256];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, got);
  close(fd);
  return bytes;
}

std::string boardText(const std::string& position) {
  std::array<std::string, 20> rows;
  if (position == "empty") {
    rows.fill(std::string(20, '-'));
  } else if (position == "middle") {
    rows = quorvel::bench::middleGameRows();
  } else {
    fail("unknown position " + position + " (middle or empty)");
  }
  std::string text;
  for (const std::string& row : rows) text += row + '\n';
  return text;
}

// One run in the working directory, which holds fresh inputs. The child gets
// a session of its own: without a controlling terminal an engine that fails
// does not sit waiting for a key.
double timeOneRun(const std::string& program) {
  char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
  Clock::time_point start = Clock::now();
  pid_t child = fork();
  if (child == 0) {
    setsid();
    execv(program.c_str(), arguments);
    _exit(127);
  }
  if (child < 0) fail("fork failed");
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  Clock::time_point end = Clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(program + " did not exit with 0");
  return std::chrono::duration<double, std::micro>(end - start).count();
}

// The engine overwrites the move file, so both inputs are laid anew each time.
void runOnce(Program& program, const std::string& board, bool counted) {
  writeFile("tah.dat", "x");
  writeFile("Plocha.dat", board);
  double micros = timeOneRun(program.path);
  std::string answer = readFile("tah.dat");
  if (program.firstAnswer.empty()) program.firstAnswer = answer;
  if (answer == "x" || answer != program.firstAnswer) {
    fail(std::string(program.label) + " answered \"" + answer + "\" after \"" +
         program.firstAnswer + "\"");
  }
  if (counted) program.micros.push_back(micros);
}

double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  auto rank = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[rank];
}

void printRow(const Program& program) {
  std::printf("%-8s %10.1f %10.1f %10.1f   answer %s\n", program.label,
              percentile(program.micros, 0.5), percentile(program.micros, 0.1),
              percentile(program.micros, 0.9), program.firstAnswer.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: %s ENGINE FLOOR [RUNS] [middle|empty]\n", argv[0]);
    return 2;
  }
  Program engine{"engine", fs::absolute(argv[1]).string(), {}, {}};
  Program floor{"floor", fs::absolute(argv[2]).string(), {}, {}};
  int runs = argc > 3 ? std::atoi(argv[3]) : 2000;
  std::string position = argc > 4 ? argv[4] : "middle";
  if (runs < 1) fail("RUNS must be at least 1");
  std::string board = boardText(position);

  std::string scratch = (fs::temp_directory_path() / "quorvel-movetime-XXXXXX").string();
  if (mkdtemp(scratch.data()) == nullptr || chdir(scratch.c_str()) != 0) {
    fail("cannot make a scratch directory");
  }

  for (int i = 0; i < warmUpRuns + runs; ++i) {
    bool counted = i >= warmUpRuns;
    // The order within a pair swaps each time, so neither always runs second.
    Program& first = i % 2 == 0 ? engine : floor;
    Program& second = i % 2 == 0 ? floor : engine;
    runOnce(first, board, counted);
    runOnce(second, board, counted);
  }
  fs::remove_all(scratch);

  std::printf("whole move, %s board, %d runs each, engine and floor alternating\n",
              position == "middle" ? "middle-game (60 stones)" : "empty", runs);
  std::printf("%-8s %10s %10s %10s   (microseconds, fork to reaped)\n", "", "median", "p10", "p90");
  printRow(engine);
  printRow(floor);
  // Neighbouring runs see nearly the same machine, so the difference within a
  // pair stays meaningful even while other work comes and goes.
  std::vector<double> extra(engine.micros.size());
  for (std::size_t i = 0; i < extra.size(); ++i) extra[i] = engine.micros[i] - floor.micros[i];
  std::printf("engine - floor, run by run: median %.1f, p10 %.1f, p90 %.1f\n",
              percentile(extra, 0.5), percentile(extra, 0.1), percentile(extra, 0.9));
  double ratio = percentile(engine.micros, 0.5) / percentile(floor.micros, 0.5);
  std::printf("ratio engine/floor (medians): %.3f   target <= 1.15: %s\n", ratio,
              ratio <= 1.15 ? "met" : "MISSED");
  return 0;
}
