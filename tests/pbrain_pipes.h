// The engine's protocol loop run in this process on a thread of its own,
// spoken to through streams that block like a manager's pipes, and a board
// to check its moves on.
#pragma once

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "pbrain/protocol.h"

namespace quorvel::pbrain::pipes {

using namespace std::chrono_literals;

// Far beyond any answer that comes at once, and still short of the time the
// tests' searches are given (80 s, or no limit until stopped): only a hang
// runs into it.
constexpr auto hangLimit = 20s;

// The manager's end of the engine's standard input: what is sent is read in
// order, and a read waits until a line comes or the input is closed.
class InputPipe : public std::streambuf {
 public:
  void send(const std::string& line) {
    std::lock_guard lock(mutex_);
    sent_ += line + "\n";
    changed_.notify_all();
  }
  void close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
  }

 protected:
  int_type underflow() override {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !sent_.empty() || closed_; });
    if (sent_.empty()) return traits_type::eof();
    reading_ = std::exchange(sent_, {});
    setg(reading_.data(), reading_.data(), reading_.data() + reading_.size());
    return traits_type::to_int_type(reading_[0]);
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string sent_;
  std::string reading_;  // only the loop's reader touches it
  bool closed_ = false;
};

// The engine's standard output, read line by line as it comes.
class OutputPipe : public std::streambuf {
 public:
  // The next whole line without its LF, or nothing when none comes in time.
  std::optional<std::string> nextLine(std::chrono::milliseconds limit = hangLimit) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, limit, [&] { return written_.find('\n') != std::string::npos; })) {
      return std::nullopt;
    }
    const std::size_t end = written_.find('\n');
    std::string line = written_.substr(0, end);
    written_.erase(0, end + 1);
    return line;
  }
  std::string unread() {
    std::lock_guard lock(mutex_);
    return written_;
  }

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    std::lock_guard lock(mutex_);
    written_.append(bytes, static_cast<std::size_t>(count));
    changed_.notify_all();
    return count;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    xsputn(&byte, 1);
    return c;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string written_;
};

// runProtocol on a thread, as the program runs it on its standard streams.
class Engine {
 public:
  explicit Engine(Level level = Level::search) {
    std::packaged_task<int()> loop([this, level] { return runProtocol(in_, out_, level); });
    returned_ = loop.get_future();
    thread_ = std::thread(std::move(loop));
  }
  ~Engine() {
    input_.close();
    thread_.join();
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void send(const std::string& line) { input_.send(line); }
  void sendLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) send(line);
  }
  std::optional<std::string> nextLine(std::chrono::milliseconds limit = hangLimit) {
    return output_.nextLine(limit);
  }
  std::string unread() { return output_.unread(); }
  void closeInput() { input_.close(); }
  // The loop's exit status once it has returned; nothing if it is still
  // running after `limit`.
  std::optional<int> returned(std::chrono::milliseconds limit) {
    if (returned_.wait_for(limit) != std::future_status::ready) return std::nullopt;
    return returned_.get();
  }

 private:
  InputPipe input_;
  OutputPipe output_;
  std::istream in_{&input_};
  std::ostream out_{&output_};
  std::future<int> returned_;
  std::thread thread_;
};

struct Cell {
  int x;
  int y;
  auto operator<=>(const Cell&) const = default;
};

inline std::string cellText(Cell cell) {
  return std::to_string(cell.x) + "," + std::to_string(cell.y);
}

// The cells taken on the board the engine plays on.
class Board {
 public:
  explicit Board(const std::vector<Cell>& taken = {}) : taken_(taken.begin(), taken.end()) {}

  // The answer as a cell after checking that it is a free cell of the 15 x
  // 15 board; the cell is then taken.
  std::optional<Cell> take(const std::optional<std::string>& answer) {
    if (!answer) return std::nullopt;
    Cell cell{};
    char comma = 0;
    std::istringstream text(*answer);
    if (!(text >> cell.x >> comma >> cell.y) || comma != ',' || !text.eof()) return std::nullopt;
    if (cell.x < 0 || cell.x >= 15 || cell.y < 0 || cell.y >= 15) return std::nullopt;
    if (!taken_.insert(cell).second) return std::nullopt;
    return cell;
  }
  void put(Cell cell) { taken_.insert(cell); }

 private:
  std::set<Cell> taken_;
};

}  // namespace quorvel::pbrain::pipes
