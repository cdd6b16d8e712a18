#include <signal.h>

#include <iostream>

#include "pbrain/protocol.h"

int main() {
  // A manager that closed its end of the pipe must not turn the exit status
  // into a signal; the engine reads on until END or the end of the input.
  signal(SIGPIPE, SIG_IGN);
  return quorvel::pbrain::runProtocol(std::cin, std::cout);
}
