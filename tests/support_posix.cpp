#include "support_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/child_posix.h"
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

namespace {

void drain(int fd, std::string& into) {
  char buffer[4096];
  ssize_t got = read(fd, buffer, sizeof buffer);
  if (got > 0) into.append(buffer, static_cast<size_t>(got));
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void execInChild(const ProgramStart& start, const StandardStreams& streams,
                              char* const* argv, char* const* envp) {
  setsid();
  if (!start.controllingTerminal.empty()) {
    // The first terminal a session leader opens without O_NOCTTY becomes its
    // controlling terminal; TIOCSCTTY makes sure of it.
    int terminal = open(start.controllingTerminal.c_str(), O_RDWR);
    if (terminal < 0 || ioctl(terminal, TIOCSCTTY, 0) != 0) _exit(125);
    close(terminal);
  }
  // Each stream is first copied out of the way, so that a descriptor given
  // for one stream cannot be overwritten by another before it is used.
  const Stream* wanted[3] = {&streams.input, &streams.output, &streams.error};
  int sources[3];
  for (int target = 0; target < 3; ++target) {
    const Stream& stream = *wanted[target];
    sources[target] = -1;
    if (stream.kind == Stream::Kind::nullDevice) {
      int null = open("/dev/null", O_RDWR | O_CLOEXEC);
      sources[target] = fcntl(null, F_DUPFD_CLOEXEC, 3);
      close(null);
    } else if (stream.kind == Stream::Kind::descriptor) {
      sources[target] = fcntl(stream.fd, F_DUPFD_CLOEXEC, 3);
    }
    if (stream.kind != Stream::Kind::closed && sources[target] < 0) _exit(124);
  }
  for (int target = 0; target < 3; ++target) {
    if (sources[target] < 0) {
      close(target);
    } else {
      dup2(sources[target], target);
    }
  }
  closefrom(3);
  // What the test ignores (SIGPIPE, for its own writes) must not shield the
  // program.
  restoreDefaultSignals();

  if (chdir(start.directory.c_str()) != 0) _exit(126);
  if (envp != nullptr) {
    execve(start.program.c_str(), argv, envp);
  } else {
    execv(start.program.c_str(), argv);
  }
  _exit(127);
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

StartedProgram::StartedProgram(const ProgramStart& start, const StandardStreams& streams) {
  // Everything the child needs is built before the fork.
  std::vector<std::string> arguments{start.program};
  arguments.insert(arguments.end(), start.args.begin(), start.args.end());
  std::vector<char*> argv = pointersTo(arguments);
  std::vector<std::string> environment = start.environment.value_or(std::vector<std::string>{});
  std::vector<char*> envp = pointersTo(environment);

  pid_ = fork();
  if (pid_ == 0) {
    execInChild(start, streams, argv.data(), start.environment ? envp.data() : nullptr);
  }
  if (pid_ < 0) ADD_FAILURE() << "cannot start " << start.program;
}

StartedProgram::~StartedProgram() {
  if (running()) {
    sendSignal(SIGKILL);
    awaitEnd(std::chrono::hours(1));
  }
}

bool StartedProgram::running() {
  if (pid_ <= 0 || status_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  status_ = status;
  return false;
}

std::optional<int> StartedProgram::awaitEnd(std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  // Short naps at first: most programs here end within a millisecond, and
  // hundreds of them run in a test.
  auto nap = std::chrono::microseconds(50);
  while (running()) {
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(nap);
    nap = std::min(nap * 2, std::chrono::microseconds(2000));
  }
  return status_;
}

void StartedProgram::sendSignal(int signal) const {
  if (pid_ > 0 && !status_) kill(pid_, signal);
}

std::optional<int> exitStatusOf(int waitStatus) {
  if (!WIFEXITED(waitStatus)) return std::nullopt;
  return WEXITSTATUS(waitStatus);
}

std::optional<int> endingSignalOf(int waitStatus) {
  if (!WIFSIGNALED(waitStatus)) return std::nullopt;
  return WTERMSIG(waitStatus);
}

ProcessResult runProgram(const ProgramStart& start, std::string_view input,
                         std::chrono::milliseconds limit) {
  int in[2], out[2], err[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe failed";
    return {};
  }
  StartedProgram program(start, {Stream::of(in[0]), Stream::of(out[1]), Stream::of(err[1])});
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
      program.sendSignal(SIGKILL);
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
  // Both outputs are closed, so the program has ended or is about to; after
  // a time-out it has been killed.
  std::optional<int> status = program.awaitEnd(std::chrono::hours(1));
  if (!result.timedOut && status) result.exitStatus = exitStatusOf(*status).value_or(-1);
  return result;
}

ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& directory, std::string_view input,
                         std::chrono::milliseconds limit) {
  return runProgram(ProgramStart{program, args, directory, std::nullopt, {}}, input, limit);
}

std::string programPath(std::string_view name) {
  return std::string(QUORVEL_PROGRAM_DIR) + "/" + std::string(name);
}

}  // namespace quorvel::testing
