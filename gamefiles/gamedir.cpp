#include "gamedir.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quorvel {
namespace {

// Files are never held open past one call; O_NONBLOCK keeps a FIFO without a
// peer from stopping the engine at the open.
constexpr int openFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

}  // namespace

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

std::optional<std::string> findGameFile(GameDir dir, std::string_view name) {
  std::string exact(name);
  struct stat info;
  if (fstatat(dir, exact.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return exact;

  int listing = openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return std::nullopt;
  DIR* entries = fdopendir(listing);
  if (entries == nullptr) {
    close(listing);
    return std::nullopt;
  }
  std::optional<std::string> found;
  while (const dirent* entry = readdir(entries)) {
    std::string_view candidate = entry->d_name;
    if (equalIgnoringCase(candidate, name) && (!found || candidate < *found)) {
      found = std::string(candidate);
    }
  }
  closedir(entries);
  return found;
}

int openForReading(GameDir dir, std::string_view name) {
  std::optional<std::string> found = findGameFile(dir, name);
  if (!found) return -1;
  int fd = openat(dir, found->c_str(), O_RDONLY | openFlags);
  if (fd < 0) return -1;
  struct stat info;
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    close(fd);
    return -1;
  }
  // Blocking again from here, so a slow writer on a pipe is waited for.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool replaceFile(GameDir dir, std::string_view name, std::string_view spelling,
                 std::string_view bytes) {
  std::string target = findGameFile(dir, name).value_or(std::string(spelling));
  int fd = openat(dir, target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | openFlags, 0666);
  if (fd < 0) return false;
  bool written = writeAll(fd, bytes);
  return close(fd) == 0 && written;
}

}  // namespace quorvel
