// Child programs on Linux: fork and exec with pipes, reads bounded by poll.

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "common/child_posix.h"
#include "common/fd_posix.h"
#include "match/process.h"

namespace quorvel::match {
namespace {

bool isExecutableFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

void closeIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// In the child between fork and exec: only calls that are safe there, since
// other threads of the runner may hold locks at the moment of the fork.
[[noreturn]] void execInChild(const char* path, char* const* argv, int input, int output,
                              int nullDevice, int report, pid_t runner) {
  // The child dies with the thread that started it, so that an engine cannot
  // outlive a runner that was killed; the runner may already be gone.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != runner) _exit(127);
  if (dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
      dup2(nullDevice, STDERR_FILENO) < 0) {
    int error = errno;
    writeAllTo(report, {reinterpret_cast<const char*>(&error), sizeof error});
    _exit(127);
  }
  restoreDefaultSignals();
  execv(path, argv);
  int error = errno;
  writeAllTo(report, {reinterpret_cast<const char*>(&error), sizeof error});
  _exit(127);
}

}  // namespace

std::string findProgram(const std::string& name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return isExecutableFile(name) ? name : std::string();
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    size_t colon = folders.find(':');
    std::string folder(folders.substr(0, colon));
    // An empty entry of PATH stands for the current directory.
    std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (isExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) return {};
    folders.remove_prefix(colon + 1);
  }
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
  if (argv.empty()) {
    startError_ = "the command is empty";
    return;
  }
  std::string path = findProgram(argv[0]);
  if (path.empty()) {
    startError_ = "no executable program " + argv[0];
    return;
  }
  // Every descriptor is close-on-exec, so that the engines of games played
  // in parallel never hold each other's pipes open.
  int in[2], out[2], report[2];
  if (pipe2(in, O_CLOEXEC) != 0) {
    startError_ = std::strerror(errno);
    return;
  }
  if (pipe2(out, O_CLOEXEC) != 0) {
    startError_ = std::strerror(errno);
    close(in[0]);
    close(in[1]);
    return;
  }
  if (pipe2(report, O_CLOEXEC) != 0) {
    startError_ = std::strerror(errno);
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    return;
  }
  int nullDevice = open("/dev/null", O_WRONLY | O_CLOEXEC);

  // Everything the child needs is built before the fork.
  std::vector<std::string> arguments = argv;
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  pid_t runner = getpid();

  pid_ = fork();
  if (pid_ == 0)
    execInChild(path.c_str(), pointers.data(), in[0], out[1], nullDevice, report[1], runner);
  close(in[0]);
  close(out[1]);
  close(report[1]);
  if (nullDevice >= 0) close(nullDevice);
  toChild_ = in[1];
  fromChild_ = out[0];
  if (pid_ < 0) {
    startError_ = std::string("fork: ") + std::strerror(errno);
    close(report[0]);
    closeIfOpen(toChild_);
    closeIfOpen(fromChild_);
    reaped_ = true;
    return;
  }
  // The report pipe closes unread when exec succeeds; otherwise it carries
  // the error exec gave.
  int error = 0;
  ssize_t got;
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got == static_cast<ssize_t>(sizeof error)) {
    startError_ = "cannot start " + argv[0] + ": " + std::strerror(error);
    finish(std::chrono::milliseconds(0));
  }
}

ChildProcess::~ChildProcess() { finish(std::chrono::milliseconds(0)); }

bool ChildProcess::send(std::string_view text) {
  if (toChild_ < 0) return false;
  // A write into the pipe of an engine that has exited raises SIGPIPE, which
  // would end the runner (or a test). It is held back in this thread for the
  // write, and one it caused is taken off again, leaving the process's
  // handling of the signal as it was.
  sigset_t pipeSignal, before;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
  bool sent = writeAllTo(toChild_, text);
  if (!sent && errno == EPIPE) {
    timespec now{0, 0};
    while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return sent;
}

LineRead ChildProcess::readLine(Clock::time_point deadline) {
  while (true) {
    if (skipLinefeed_ && !pending_.empty()) {
      if (pending_.front() == '\n') pending_.erase(0, 1);
      skipLinefeed_ = false;
    }
    size_t end = pending_.find_first_of("\r\n");
    if (end != std::string::npos) {
      LineRead read{LineRead::Kind::line, pending_.substr(0, end)};
      size_t next = end + 1;
      if (pending_[end] == '\r') {
        if (next < pending_.size()) {
          if (pending_[next] == '\n') ++next;
        } else {
          skipLinefeed_ = true;
        }
      }
      pending_.erase(0, next);
      if (read.text.size() > longestLine) return {LineRead::Kind::tooLong, {}};
      return read;
    }
    if (pending_.size() > longestLine) {
      pending_.clear();
      return {LineRead::Kind::tooLong, {}};
    }
    if (fromChild_ < 0) return {LineRead::Kind::closed, {}};
    auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return {LineRead::Kind::timedOut, {}};
    // Rounded up, so that a wait of less than a millisecond does not spin.
    auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    pollfd ready{fromChild_, POLLIN, 0};
    int polled = poll(&ready, 1, static_cast<int>(std::min<long long>(milliseconds, 1 << 30)));
    if (polled < 0 && errno != EINTR) return {LineRead::Kind::closed, {}};
    if (polled <= 0) continue;
    char buffer[4096];
    ssize_t got = read(fromChild_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      closeIfOpen(fromChild_);
      return {LineRead::Kind::closed, {}};
    }
    pending_.append(buffer, static_cast<size_t>(got));
  }
}

bool ChildProcess::running() {
  if (reaped_ || pid_ <= 0) return false;
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid_, &status, WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done == 0) return true;
  reaped_ = true;
  return false;
}

void ChildProcess::finish(std::chrono::milliseconds grace) {
  closeIfOpen(toChild_);
  auto deadline = Clock::now() + grace;
  auto nap = std::chrono::microseconds(100);
  while (running() && Clock::now() < deadline) {
    std::this_thread::sleep_for(nap);
    nap = std::min(nap * 2, std::chrono::microseconds(5000));
  }
  if (running()) {
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
  }
  closeIfOpen(fromChild_);
}

}  // namespace quorvel::match
