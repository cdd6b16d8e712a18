#include "support.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gamefiles/board.h"

namespace quorvel::testing {

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // Tests may leave entries without permissions; give them back first.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::pathOf(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

void ScratchDir::write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(pathOf(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << name;
}

std::string ScratchDir::read(std::string_view name) const {
  std::ifstream in(pathOf(name), std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << name;
    return {};
  }
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool ScratchDir::exists(std::string_view name) const {
  struct stat info;
  return lstat(pathOf(name).c_str(), &info) == 0;
}

std::vector<std::string> ScratchDir::names() const {
  std::vector<std::string> found;
  for (auto& entry : std::filesystem::directory_iterator(path_)) {
    found.push_back(entry.path().filename().string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

Position::Position() { rows.fill(std::string(BoardSize, '-')); }

Position& Position::put(int row, int column, char symbol) {
  rows.at(static_cast<size_t>(row)).at(static_cast<size_t>(column)) = symbol;
  return *this;
}

std::string Position::fileText(std::string_view lineEnd) const {
  std::string text;
  for (const std::string& row : rows) {
    text += row;
    text += lineEnd;
  }
  return text;
}

GamePosition Position::load(std::string_view own) const {
  GamePosition position;
  for (int row = 0; row < BoardSize; ++row) {
    for (int column = 0; column < BoardSize; ++column) {
      position.board[row][column] = CellText(1, rows[row][column]);
    }
  }
  position.ownSide = Side(own);
  position.otherSide = opposite(position.ownSide);
  return position;
}

Position crowdedPosition(std::initializer_list<std::pair<int, int>> freeCells) {
  Position position;
  position.rows.fill(std::string(BoardSize, 'x'));
  const int steps[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
  for (auto [row, column] : freeCells) {
    position.put(row, column, '-');
    for (const auto& step : steps) {
      // x then o behind, o then x ahead: each side's line is "**", worth nothing.
      position.put(row - step[0], column - step[1], 'x');
      position.put(row - 2 * step[0], column - 2 * step[1], 'o');
      position.put(row + step[0], column + step[1], 'o');
      position.put(row + 2 * step[0], column + 2 * step[1], 'x');
    }
  }
  return position;
}

namespace {

void drain(int fd, std::string& into) {
  char buffer[4096];
  ssize_t got = read(fd, buffer, sizeof buffer);
  if (got > 0) into.append(buffer, static_cast<size_t>(got));
}

}  // namespace

ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& directory, std::string_view input,
                         std::chrono::milliseconds limit) {
  int in[2], out[2], err[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe failed";
    return {};
  }
  pid_t child = fork();
  if (child == 0) {
    setsid();
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    if (chdir(directory.c_str()) != 0) _exit(126);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);

  // Feed the input while reading, so neither side can fill a pipe and stall.
  signal(SIGPIPE, SIG_IGN);
  fcntl(in[1], F_SETFL, O_NONBLOCK);
  ProcessResult result;
  auto deadline = std::chrono::steady_clock::now() + limit;
  bool outOpen = true, errOpen = true;
  if (input.empty()) {
    close(in[1]);
    in[1] = -1;
  }
  while (outOpen || errOpen) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      kill(child, SIGKILL);
      break;
    }
    pollfd fds[3] = {{out[0], static_cast<short>(outOpen ? POLLIN : 0), 0},
                     {err[0], static_cast<short>(errOpen ? POLLIN : 0), 0},
                     {in[1], POLLOUT, 0}};
    if (poll(fds, 3, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    if (fds[0].revents) {
      size_t before = result.out.size();
      drain(out[0], result.out);
      outOpen = result.out.size() != before;
    }
    if (fds[1].revents) {
      size_t before = result.err.size();
      drain(err[0], result.err);
      errOpen = result.err.size() != before;
    }
    if (in[1] >= 0 && fds[2].revents) {
      ssize_t put = write(in[1], input.data(), input.size());
      if (put > 0) input.remove_prefix(static_cast<size_t>(put));
      if (put < 0 || input.empty()) {
        close(in[1]);
        in[1] = -1;
      }
    }
  }
  if (in[1] >= 0) close(in[1]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!result.timedOut && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  return result;
}

std::string programPath(std::string_view name) {
  return std::string(QUORVEL_PROGRAM_DIR) + "/" + std::string(name);
}

}  // namespace quorvel::testing
