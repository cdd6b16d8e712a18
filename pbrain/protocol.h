// The protocol loop that a tournament manager talks to.
#pragma once

#include <iosfwd>

namespace quorvel::pbrain {

// Answers the manager's commands from `in` on `out` until END or the end of
// the input, each answer one line flushed at once. Returns the exit status.
int runProtocol(std::istream& in, std::ostream& out);

}  // namespace quorvel::pbrain
