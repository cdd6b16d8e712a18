// How soon a searching pbrain engine answers YXSTOP: the engine is given a
// quiet position and all the time in the world, the stop is sent at a random
// moment of its search, and the time from writing YXSTOP to reading the
// answer is taken, as a manager sees it through the pipes. Then the same
// with everything an analysis board may ask to see (INFO show_detail 3),
// the lines read and set aside as a board reads them; and what showing them
// costs: the speed of a search of a fixed number of nodes with and without.
//
//   stoptime PROGRAM [STOPS]    (STOPS: default 200, for each of the two)
//
// Prints the median, the 99th percentile and the largest delay, and how the
// moments were drawn; the nodes a second either way. On a busy machine the
// largest delay is mostly the wait for a core: compare runs on an idle one.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The moments are drawn evenly from the search's first stretch, where its
// phases change most often; the seed makes a run repeatable.
constexpr auto latestMoment = 300ms;
constexpr unsigned seed = 20261214;

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "stoptime: %s\n", why.c_str());
  std::exit(2);
}

class Engine {
 public:
  explicit Engine(const char* program) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) fail("cannot make pipes");
    pid_ = fork();
    if (pid_ < 0) fail("cannot fork");
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      close(in[0]);
      close(in[1]);
      close(out[0]);
      close(out[1]);
      execl(program, program, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toEngine_ = in[1];
    fromEngine_ = out[0];
  }
  ~Engine() {
    close(toEngine_);
    close(fromEngine_);
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void send(const std::string& lines) {
    if (write(toEngine_, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size())) {
      fail("the engine does not take its input");
    }
  }

  // The next answer, or nothing if none is there by `deadline`: the live
  // output's INFO and MESSAGE lines are counted and set aside.
  std::optional<std::string> answerBy(Clock::time_point deadline) {
    for (;;) {
      std::optional<std::string> line = lineBy(deadline);
      if (!line || !(line->starts_with("INFO ") || line->starts_with("MESSAGE "))) return line;
      ++liveLines_;
    }
  }
  long long liveLines() const { return liveLines_; }

  // The next line, or nothing if none is there by `deadline`.
  std::optional<std::string> lineBy(Clock::time_point deadline) {
    for (;;) {
      if (std::size_t end = pending_.find('\n'); end != std::string::npos) {
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return line;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd ready{fromEngine_, POLLIN, 0};
      if (left < 0 || poll(&ready, 1, static_cast<int>(left) + 1) == 0) return std::nullopt;
      char buffer[256];
      const ssize_t got = read(fromEngine_, buffer, sizeof buffer);
      if (got <= 0) fail("the engine ended its output");
      pending_.append(buffer, static_cast<std::size_t>(got));
    }
  }

 private:
  pid_t pid_ = -1;
  int toEngine_ = -1;
  int fromEngine_ = -1;
  std::string pending_;
  long long liveLines_ = 0;
};

// An opening with nothing forced for either side, so that a search takes
// all the time it is given.
const std::string quietPosition = "BOARD\n7,7,1\n8,8,2\nDONE\n";

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The delays of `stops` stops, each at a moment drawn from the seeded
// sequence; the same moments for either kind of output.
void measureStops(const char* program, int stops, bool detail) {
  Engine engine(program);
  engine.send(std::string("START 15\nINFO timeout_turn 100000\n") +
              (detail ? "INFO show_detail 3\n" : ""));
  if (engine.lineBy(Clock::now() + 10s) != "OK") fail("no OK to START");

  std::mt19937 numbers(seed);
  std::uniform_int_distribution<int> moment(0, static_cast<int>(latestMoment.count()));
  std::vector<double> delays;
  int answeredUnasked = 0;
  for (int i = 0; i < stops; ++i) {
    engine.send(quietPosition);
    const auto stopAt = Clock::now() + std::chrono::milliseconds(moment(numbers));
    if (engine.answerBy(stopAt)) {
      // The search ended by itself: not a stop to measure.
      ++answeredUnasked;
      continue;
    }
    const auto sent = Clock::now();
    engine.send("YXSTOP\n");
    std::optional<std::string> answer = engine.answerBy(sent + 10s);
    if (!answer) fail("no answer within 10 s of YXSTOP");
    delays.push_back(millis(Clock::now() - sent));
  }
  if (delays.empty()) fail("every search ended before its stop");

  std::sort(delays.begin(), delays.end());
  std::printf("%s: %zu stops, at moments drawn evenly from 0-%lld ms of the search (seed %u)\n",
              detail ? "show_detail 3" : "quiet", delays.size(),
              static_cast<long long>(latestMoment.count()), seed);
  const double ninetyNinth = delays[(delays.size() - 1) * 99 / 100];
  std::printf(
      "  delay from YXSTOP to the answer: median %.3f ms, 99th percentile %.3f ms, "
      "largest %.3f ms\n",
      median(delays), ninetyNinth, delays.back());
  if (detail) std::printf("  live lines read: %lld\n", engine.liveLines());
  if (answeredUnasked > 0) {
    std::printf("  searches that ended before their stop: %d\n", answeredUnasked);
  }
}

// What the live output costs the search: the same search of a fixed number
// of nodes timed with it and without, in turns, the median of each.
void measureOverhead(const char* program) {
  constexpr int nodes = 3'000'000;
  constexpr int runs = 7;
  std::vector<double> seconds[2];
  long long lines = 0;
  for (int run = 0; run < runs; ++run) {
    for (int detail = 0; detail < 2; ++detail) {
      Engine engine(program);
      engine.send("START 15\nINFO max_node " + std::to_string(nodes) + "\n" +
                  (detail ? "INFO show_detail 3\n" : ""));
      if (engine.lineBy(Clock::now() + 10s) != "OK") fail("no OK to START");
      const auto sent = Clock::now();
      engine.send(quietPosition);
      if (!engine.answerBy(sent + 120s)) fail("no answer within 120 s");
      seconds[detail].push_back(millis(Clock::now() - sent) / 1000);
      if (detail) lines = engine.liveLines();
    }
  }
  const double quiet = nodes / median(seconds[0]);
  const double shown = nodes / median(seconds[1]);
  std::printf("searching %d nodes, median of %d runs each:\n", nodes, runs);
  std::printf("  quiet %.0f nodes/s, show_detail 3 %.0f nodes/s (%+.1f %%), %lld live lines\n",
              quiet, shown, (shown / quiet - 1) * 100, lines);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: stoptime PROGRAM [STOPS]\n");
    return 2;
  }
  const int stops = argc == 3 ? std::atoi(argv[2]) : 200;
  if (stops < 1) fail("STOPS must be a whole number above 0");

  measureStops(argv[1], stops, false);
  measureStops(argv[1], stops, true);
  measureOverhead(argv[1]);
  return 0;
}
