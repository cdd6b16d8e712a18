// What a freshly forked child does before it runs another program.
#pragma once

namespace quorvel {

// Puts every signal back to its default action and unblocks them all: what
// the parent ignores or blocks (a test harness may ignore SIGPIPE) would
// otherwise stay so across exec, and a manager starts its engine with every
// signal at its default. Safe to call between fork and exec.
void restoreDefaultSignals();

}  // namespace quorvel
