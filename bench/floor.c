/* The least a move can cost: a static program that reads both game files and
   writes a fixed answer. The engine's whole move is measured against it, so
   that process start, file I/O and exit are not counted as thinking. */
#include <fcntl.h>
#include <unistd.h>

static void readWhole(const char* name) {
  char buffer[4096];
  int fd = open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
  close(fd);
}

int main(void) {
  static const char answer[] = "4,4";
  readWhole("tah.dat");
  readWhole("Plocha.dat");
  int fd = open("tah.dat", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return 1;
  int written = write(fd, answer, sizeof answer - 1) == (ssize_t)(sizeof answer - 1);
  close(fd);
  return written ? 0 : 1;
}
