// The protocol loop that a tournament manager talks to.
#pragma once

#include <iosfwd>

#include "pbrain/settings.h"

namespace quorvel::pbrain {

// Answers the manager's commands from `in` on `out` until END or the end of
// the input, each answer one line flushed at once. Returns the exit status.
// `level` is the level of play until the manager says otherwise.
//
// The calling thread only reads; the lines are answered in order on a thread
// of their own, searches included, so that the manager is heard while the
// engine thinks. Lines that come during a search wait for its answer, but for
// YXSTOP, which ends every search asked for before it at once (each then
// answers with its best move so far), and END, which ends them too and
// returns without another word. At the end of the input every line read is
// answered first. While a search runs, the live output show_detail asks for
// (pbrain/live.h) goes through the same writer as the answers, and ends
// before the search's answer.
// `threads` is the search's thread count until INFO thread_num says
// otherwise (1 to availableCores()).
int runProtocol(std::istream& in, std::ostream& out, Level level = Level::table, int threads = 1);

// The same conversation on the calling thread alone, for an input that is
// there whole (the fuzz target, tests): each search runs in turn, and the
// line after its command stands for what a manager sends while it runs:
// YXSTOP stops it before it begins, END ends before it answers. Given the
// same input and level, the output is always the same, so it shows nothing
// live: show_detail changes nothing here.
int replayProtocol(std::istream& in, std::ostream& out, Level level = Level::table);

// The program: `--level table|search` on the command line sets the level
// (`defaultLevel` without it), `--threads N` the search's threads as INFO
// thread_num does (more than the cores are the cores, with a note on
// standard error); a bad command line is named on standard error with exit
// status 2. Then the protocol on the standard streams.
int runProgram(int argc, char** argv, Level defaultLevel);

}  // namespace quorvel::pbrain
