// A whole game through the tournament protocol loop, in process: 100 TURN
// commands, each answered with the engine's move.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "pbrain/protocol.h"
#include "pbrain/session.h"

namespace {

using quorvel::pbrain::Reply;
using quorvel::pbrain::Session;

constexpr int turns = 100;

// The manager's side of the game: an opponent that is the engine itself, so
// the position grows as in real play. Recorded once, then replayed against a
// fresh loop each time. The players keep on after a five, since it is the
// manager that would stop them, so the later turns see a crowded board.
std::string recordGame() {
  Session opponent, engine;
  std::string script = "START 20\n";
  engine.handleLine("START 20");
  opponent.handleLine("START 20");
  Reply opponentMove = opponent.handleLine("BEGIN");
  for (int turn = 0; turn < turns; ++turn) {
    std::string command = "TURN " + opponentMove.answer.value_or("");
    script += command + "\n";
    Reply engineMove = engine.handleLine(command);
    if (!engineMove.answer || engineMove.answer->starts_with("ERROR")) return {};
    opponentMove = opponent.handleLine("TURN " + *engineMove.answer);
  }
  return script + "END\n";
}

void BM_ProtocolGameOf100Turns(benchmark::State& state) {
  const std::string script = recordGame();
  if (script.empty()) {
    state.SkipWithError("the recorded game did not get a move for every turn");
    return;
  }
  for (auto _ : state) {
    std::istringstream in(script);
    std::ostringstream out;
    benchmark::DoNotOptimize(quorvel::pbrain::runProtocol(in, out));
    benchmark::DoNotOptimize(out.str().size());
  }
  // Seconds per move: the whole game's time over its turns.
  state.counters["per_move"] = benchmark::Counter(
      turns, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The loop answers on a thread of its own: the wall clock, not this
// thread's processor time, is what a manager waits for.
BENCHMARK(BM_ProtocolGameOf100Turns)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
