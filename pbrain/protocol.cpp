#include "pbrain/protocol.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <iostream>
#include <istream>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/standard_streams.h"
#include "pbrain/live.h"
#include "pbrain/session.h"

namespace quorvel::pbrain {
namespace {

// No command comes near this; the bound keeps an endless line from an
// unruly manager out of memory.
constexpr size_t maxKeptLineLength = 4096;

struct InputLine {
  std::string text;  // without its line end and carriage returns
  bool cut = false;  // longer than maxKeptLineLength; the rest was dropped
};

// The next line up to LF, or nothing at the end of the input. A last line
// without LF still counts.
std::optional<InputLine> readLine(std::streambuf& in) {
  using Traits = std::streambuf::traits_type;
  InputLine line;
  Traits::int_type c = in.sbumpc();
  if (Traits::eq_int_type(c, Traits::eof())) return std::nullopt;
  for (; !Traits::eq_int_type(c, Traits::eof()); c = in.sbumpc()) {
    char ch = Traits::to_char_type(c);
    if (ch == '\n') break;
    if (ch == '\r') continue;
    if (line.text.size() < maxKeptLineLength) {
      line.text += ch;
    } else {
      line.cut = true;
    }
  }
  return line;
}

// A reply as the manager reads it: the notes, then the answer.
std::vector<std::string> replyLines(const Reply& reply) {
  std::vector<std::string> lines;
  for (const std::string& message : reply.messages) lines.push_back("MESSAGE " + message);
  if (reply.answer) lines.push_back(*reply.answer);
  return lines;
}

// What the reading thread hands the answering one: the lines in the order
// read, and the stops. All but `stop` is guarded by `mutex`; `stop` is the
// flag the running search reads.
struct Exchange {
  struct Entry {
    InputLine line;
    std::uint64_t number = 0;  // counted from 0 in the order read
  };

  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<Entry> waiting;
  bool inputOver = false;  // no line comes after those waiting
  bool ending = false;     // END was read: no search answers any more
  // A search for a line numbered below this stops at once: a YXSTOP or END
  // came after that line, whenever its search begins.
  std::uint64_t stopsBefore = 0;
  bool searching = false;
  std::atomic<bool> stop{false};
};

// The answering thread: every line in turn. It writes the answers; while
// it searches, the live output writes through the same writer.
void answerLines(Exchange& exchange, std::ostream& out, Level level, int threads) {
  LineWriter writer(out);
  Session session(level, threads);
  for (;;) {
    Exchange::Entry entry;
    {
      std::unique_lock lock(exchange.mutex);
      exchange.arrived.wait(lock, [&] { return !exchange.waiting.empty() || exchange.inputOver; });
      if (exchange.waiting.empty()) return;
      entry = std::move(exchange.waiting.front());
      exchange.waiting.pop_front();
    }
    Reply reply = session.handleLine(entry.line.text, entry.line.cut);
    if (reply.searches) {
      {
        std::lock_guard lock(exchange.mutex);
        // END came: this answer and those after it are not wanted.
        if (exchange.ending) return;
        exchange.stop = exchange.stopsBefore > entry.number;
        exchange.searching = true;
      }
      {
        // Nothing to show: the search runs exactly as a tournament's does.
        std::optional<LiveOutput> live;
        if (session.settings().showDetail != 0) live.emplace(writer, session.settings().showDetail);
        reply = session.search(&exchange.stop, live ? &*live : nullptr);
      }
      std::lock_guard lock(exchange.mutex);
      exchange.searching = false;
      if (exchange.ending) return;
    }
    writer.write(replyLines(reply));
    if (reply.end) return;
  }
}

}  // namespace

int runProtocol(std::istream& in, std::ostream& out, Level level, int threads) {
  Exchange exchange;
  std::thread answering(answerLines, std::ref(exchange), std::ref(out), level, threads);
  std::uint64_t number = 0;
  while (std::optional<InputLine> line = readLine(*in.rdbuf())) {
    const bool stops = isStopCommand(line->text, line->cut);
    const bool ends = isEndCommand(line->text, line->cut);
    {
      std::lock_guard lock(exchange.mutex);
      if (stops || ends) {
        exchange.stopsBefore = number;
        if (exchange.searching) exchange.stop = true;
      }
      // A stop is answered by nothing, so it need not wait its turn.
      if (!stops) exchange.waiting.push_back({std::move(*line), number});
      if (ends) exchange.ending = exchange.inputOver = true;
    }
    exchange.arrived.notify_one();
    if (ends) break;
    ++number;
  }
  {
    std::lock_guard lock(exchange.mutex);
    exchange.inputOver = true;
  }
  exchange.arrived.notify_one();
  answering.join();
  return 0;
}

int replayProtocol(std::istream& in, std::ostream& out, Level level) {
  Session session(level);
  std::streambuf& input = *in.rdbuf();
  std::optional<InputLine> line = readLine(input);
  while (line) {
    Reply reply = session.handleLine(line->text, line->cut);
    std::optional<InputLine> next;
    bool readAhead = false;
    if (reply.searches) {
      // The manager's next line stands for what comes while the search runs.
      next = readLine(input);
      readAhead = true;
      if (next && isEndCommand(next->text, next->cut)) return 0;
      const std::atomic<bool> stop{next && isStopCommand(next->text, next->cut)};
      reply = session.search(&stop);
    }
    const std::vector<std::string> lines = replyLines(reply);
    for (const std::string& line : lines) out << line << '\n';
    if (!lines.empty()) out << std::flush;
    if (reply.end) break;
    line = readAhead ? std::move(next) : readLine(input);
  }
  return 0;
}

int runProgram(int argc, char** argv, Level defaultLevel) {
  const char* const program = argc > 0 ? argv[0] : "pbrain-quorvel";
  Settings settings;
  settings.level = defaultLevel;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // An option's value, as the next argument or after "=".
    auto valueOf = [&](std::string_view option) -> std::optional<std::string_view> {
      if (argument == option && i + 1 < argc) return argv[++i];
      if (argument.starts_with(option) && argument.substr(option.size()).starts_with("=")) {
        return argument.substr(option.size() + 1);
      }
      return std::nullopt;
    };
    bool good = false;
    if (std::optional<std::string_view> value = valueOf("--level")) {
      const std::optional<Level> chosen = parseLevel(*value);
      if (chosen) settings.level = *chosen;
      good = chosen.has_value();
    } else if (std::optional<std::string_view> value = valueOf("--threads")) {
      // As INFO thread_num takes it, but a count that is no count is an
      // error here, where a person typed it.
      const int before = settings.threads;
      settings.threads = 0;
      std::optional<std::string> note = applyInfo(settings, "thread_num", *value);
      good = settings.threads != 0;
      if (!good) settings.threads = before;
      if (good && note) std::cerr << program << ": " << *note << "\n";
    }
    if (!good) {
      std::cerr << "usage: " << program << " [--level table|search] [--threads N]\n";
      return 2;
    }
  }
  // The engine reads on until END or the end of the input, whatever becomes
  // of the manager's end of the pipe.
  prepareStandardStreams();
  return runProtocol(std::cin, std::cout, settings.level, settings.threads);
}

}  // namespace quorvel::pbrain
