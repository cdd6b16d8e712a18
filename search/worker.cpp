#include "search/worker.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "search/moves.h"
#include "search/timeman.h"

namespace quorvel {
namespace {

constexpr int infinity = winScore + 1;

constexpr int winIn(int ply) { return winScore - ply; }

// How many moves the main search looks at where nothing is forced; below
// the root the moves that make or stop a threat come on top (generate), so
// the width itself can stay narrow. Under renju it stays wider: there the
// narrower width played worse.
constexpr int rootWidth = 24;
constexpr int widthAt(int depth, bool renju) {
  if (renju) return depth >= 3 ? 12 : 9;
  return depth >= 3 ? 10 : 7;
}

// The solvers' share of the move: nodes when the search has no deadline, so
// that the same position gives the same move, and a share of the time left
// when it has one (then only the caller's node limit counts).
constexpr std::uint64_t ownFoursNodes = 60'000;
constexpr double ownFoursShare = 0.15;
constexpr std::uint64_t opponentFoursNodes = 60'000;
constexpr double opponentFoursShare = 0.15;
constexpr std::uint64_t defenceNodes = 120'000;
constexpr double defenceShare = 0.3;
constexpr std::uint64_t defenceCheckNodes = 8'000;
constexpr std::uint64_t ownThreatsNodes = 40'000;
constexpr double ownThreatsShare = 0.12;
constexpr std::uint64_t opponentThreatsNodes = 40'000;
constexpr double opponentThreatsShare = 0.12;
constexpr std::uint64_t threatCheckNodes = 3'000;
constexpr double threatCheckShare = 0.3;
constexpr int threatDepth = 8;

// Under the caller's node cap a forced step may take at most the cap divided
// by its divisor, as with a deadline it takes only a share of the time:
// whatever the steps leave is the main search's, and a step that finds
// nothing must not take the move's whole budget.
// A search for a win by fours, ours or the opponent's, plays only fours and
// mostly ends early: a fifth each.
constexpr std::uint64_t foursCapDivisor = 5;
// A search for a win by threats branches at every answer to a three and may
// run on as long as it is let; two can run in one move (ours, then the
// opponent's): a sixth each, the least.
constexpr std::uint64_t threatsCapDivisor = 6;
// The answers to a threat are each checked with a solver run of their own;
// the move may be lost without them, so they get the largest part: a quarter.
constexpr std::uint64_t answersCapDivisor = 4;

static_assert(infinity + 128 <= TranspositionTable::maxScore, "a stored score must fit");

int toTable(int score, int ply) {
  if (score > decidedScore) return score + ply;
  if (score < -decidedScore) return score - ply;
  return score;
}

int fromTable(int score, int ply) {
  if (score > decidedScore) return score - ply;
  if (score < -decidedScore) return score + ply;
  return score;
}

// Plies from the first move of a forcing line to the attacker's five (0 when
// the first move is the five).
int pliesOf(const PointLine& line) { return line.endsInFive ? line.size - 1 : line.size + 1; }

// A phase's node limit: `nodes`, or with a deadline no limit of its own; at
// most a `divisor`th of the caller's.
std::uint64_t phaseNodes(std::uint64_t nodes, const SearchLimits& limits, std::uint64_t divisor) {
  const std::uint64_t ofCaller = limits.maxNodes / divisor;
  return limits.budget ? ofCaller : std::min(nodes, ofCaller);
}

void pushLine(MoveLine& line, const PointLine& points) {
  for (int i = 0; i < points.size; ++i)
    line.push(grid::moveOf(points.points[static_cast<std::size_t>(i)]));
}

}  // namespace

SearchWorker::SearchWorker(SharedSearch& shared) : shared(shared), table(shared.table) {
  board.load(emptyPosition(5, 5), Rule{.exactFive = false, .renju = true});
}

SearchResult SearchWorker::search(const Position& position, Rule rule, const SearchLimits& limits) {
  watch.join(shared.watch);
  fours.forget();
  threats.forget();
  board.load(position, rule);
  observer = limits.observer;
  wanted = std::clamp(limits.bestMoves, 1, maxBestMoves);
  reported = false;
  selDepth = 0;
  SearchResult result;
  if (!forcedMove(result, limits)) {
    // A single root move needs no help: one iteration settles it.
    SearchHelp* const helping = rootCount > 1 ? help_ : nullptr;
    shared.mainDepth.store(0, std::memory_order_relaxed);
    if (helping != nullptr) helping->begin(rootMoves.data(), rootCount);
    deepen(result, limits, nullptr);
    if (helping != nullptr) helping->end(result);
  } else if (result.move) {
    forcedLines(result, limits);
  }
  // A search stopped before its first iteration ended still shows its move.
  if (observer != nullptr && !reported && result.bestMoveCount > 0) {
    report(result.bestMoves.data(), result.bestMoveCount, result.depth);
  }
  watch.leave();
  return result;
}

// The steps that may force the move, in order. True when one decides it, or
// finds no move at all; otherwise the root moves are set, the reason is
// stopsFours when they are the defences against the opponent's win by fours
// and principalVariation when not.
bool SearchWorker::forcedMove(SearchResult& result, const SearchLimits& limits) {
  const Player own = board.toMove();
  const Player other = opponent(own);

  // A five, or the block of the other side's.
  if (!board.fives(own).empty()) {
    const Move move = grid::moveOf(board.fives(own).first());
    result.move = move;
    result.reason = SearchReason::winInOne;
    result.line.push(move);
    result.score = winIn(0);
    return true;
  }
  if (const Point block = firstLegal(board, board.fives(other), own); block != 0) {
    const Move move = grid::moveOf(block);
    result.move = move;
    result.reason = SearchReason::blocksFive;
    result.line.push(move);
    return true;
  }

  // A win of our own: the line's first move, the line, the five's distance.
  PointLine line;
  auto takeWin = [&](SearchReason reason) {
    result.move = grid::moveOf(line.points[0]);
    result.reason = reason;
    pushLine(result.line, line);
    result.score = winIn(pliesOf(line));
    return true;
  };

  // A win by fours of our own.
  if (board.fives(other).empty()) {
    watch.beginPhase(phaseNodes(ownFoursNodes, limits, foursCapDivisor), ownFoursShare);
    const bool won = fours.solve(board, watch, VcfSolver::maxDepth,
                                 std::numeric_limits<std::uint64_t>::max(), &line);
    watch.endPhase();
    if (won) return takeWin(SearchReason::winsByFours);
  }

  // A win by threats of our own.
  if (board.fives(other).empty()) {
    watch.beginPhase(phaseNodes(ownThreatsNodes, limits, threatsCapDivisor), ownThreatsShare);
    const bool won =
        threats.solve(board, watch, threatDepth, std::numeric_limits<std::uint64_t>::max(), &line);
    watch.endPhase();
    if (won) return takeWin(SearchReason::winsByThreats);
  }

  // The other side's win by fours, as if it moved now, and what stops it.
  rootCount = 0;
  bool stopping = false;
  if (board.fives(other).empty()) {
    board.pass();
    watch.beginPhase(phaseNodes(opponentFoursNodes, limits, foursCapDivisor), opponentFoursShare);
    const bool threatened = fours.solve(board, watch, VcfSolver::maxDepth,
                                        std::numeric_limits<std::uint64_t>::max(), &line);
    watch.endPhase();
    board.undo();
    if (threatened) {
      pushLine(result.threat, line);
      watch.beginPhase(phaseNodes(defenceNodes, limits, answersCapDivisor), defenceShare);
      rootCount = findDefences(line, rootMoves.data());
      watch.endPhase();
      stopping = rootCount > 0;
    }
  }
  if (!stopping) {
    if (!generate(0, rootWidth, 0, board.threatensTwoWins(other))) {
      // Nothing meets the threat: every move loses; search them all alike.
      generate(0, rootWidth, 0, false);
    }
    const auto& list = lists[0];
    rootCount = list.size;
    std::copy(list.points.begin(), list.points.begin() + list.size, rootMoves.begin());
    if (rootCount == 0) {
      // Threat handling aside, any legal point.
      board.emptyPoints().forEach([&](Point point) {
        if (board.isLegal(point, own)) rootMoves[static_cast<std::size_t>(rootCount++)] = point;
      });
    }
    // The other side's win by threats, as if it moved now, and the answers
    // that leave it none.
    if (rootCount > 1 && board.fives(other).empty()) {
      board.pass();
      watch.beginPhase(phaseNodes(opponentThreatsNodes, limits, threatsCapDivisor),
                       opponentThreatsShare);
      int depth = 0;
      const bool threatened = threats.solve(
          board, watch, threatDepth, std::numeric_limits<std::uint64_t>::max(), &line, &depth);
      watch.endPhase();
      board.undo();
      if (threatened) {
        watch.beginPhase(phaseNodes(defenceNodes, limits, answersCapDivisor), threatCheckShare);
        keepThreatAnswers(line, depth);
        watch.endPhase();
      }
    }
  }
  if (rootCount == 0) {
    result.reason = SearchReason::noMove;
    return true;
  }
  result.reason = stopping ? SearchReason::stopsFours : SearchReason::principalVariation;
  return false;
}

// A forced step decided the move: it heads the best moves, and an observer
// hears of it as depth 0. After a five the other fives follow (each wins as
// well); after a block nothing (every other move lets the five be made);
// after a win by fours or by threats, with more than one best move asked
// for, the main search ranks the other moves below the win.
void SearchWorker::forcedLines(SearchResult& result, const SearchLimits& limits) {
  const RankedMove head{*result.move, result.score, result.reason, result.line};
  result.bestMoves[0] = head;
  result.bestMoveCount = 1;
  const Player own = board.toMove();
  if (result.reason == SearchReason::winInOne) {
    board.fives(own).forEach([&](Point point) {
      const Move move = grid::moveOf(point);
      if (result.bestMoveCount == wanted || move == head.move) return;
      RankedMove& five = result.bestMoves[static_cast<std::size_t>(result.bestMoveCount++)];
      five = {move, winIn(0), SearchReason::winInOne, MoveLine{}};
      five.line.push(move);
    });
  }
  selDepth = result.line.size;
  if (observer != nullptr) report(result.bestMoves.data(), result.bestMoveCount, 0);
  const bool wins =
      result.reason == SearchReason::winsByFours || result.reason == SearchReason::winsByThreats;
  if (!wins || wanted == 1) return;

  // The moves the main search would look at, the win left out.
  if (!generate(0, rootWidth, 0, board.threatensTwoWins(opponent(own)))) {
    generate(0, rootWidth, 0, false);
  }
  const Point win = grid::pointOf(head.move);
  rootCount = 0;
  const MoveList& list = lists[0];
  for (int i = 0; i < list.size; ++i) {
    const Point point = list.points[static_cast<std::size_t>(i)];
    if (point != win) rootMoves[static_cast<std::size_t>(rootCount++)] = point;
  }
  if (rootCount == 0) {
    board.emptyPoints().forEach([&](Point point) {
      if (point != win && board.isLegal(point, own))
        rootMoves[static_cast<std::size_t>(rootCount++)] = point;
    });
  }
  if (rootCount > 0) deepen(result, limits, &head);
}

// The main search over the root moves, one iteration deeper each time, until
// the depth limit, a decided score, a single root move, or the limits.
//
// With several best moves asked for, each iteration then searches the moves
// left once more for each further line, the lines above left out, within a
// window that ends at the line above: a move that would score more there is
// shown at that line's score, which the first line's own search already
// bounds. With `pinned` (a forced win) that is the first line, and the
// search ranks the other root moves below it. An iteration cut short keeps
// the first line's move if it found a better one, with the other lines of
// the last iteration completed.
void SearchWorker::deepen(SearchResult& result, const SearchLimits& limits,
                          const RankedMove* pinned) {
  const int first = pinned != nullptr ? 1 : 0;
  const int lineCount = std::min(wanted, first + rootCount);
  const SearchReason reason = pinned != nullptr ? SearchReason::principalVariation : result.reason;
  Point best = rootMoves[0];
  int bestScore = board.evaluation();
  MoveLine bestLine;
  bestLine.push(grid::moveOf(best));
  int doneCount = 0;
  const int depthLimit = std::max(1, std::min(limits.maxDepth, maxPly - 1));
  IterationTimer timer(limits.budget ? limits.target : std::nullopt, limits.budget);
  for (int depth = 1; depth <= depthLimit; ++depth) {
    selDepth = 0;
    shared.mainDepth.store(depth, std::memory_order_relaxed);
    if (observer != nullptr) observer->rootMove(RootEvent::newDepth, Move{});
    int line = first;
    if (pinned != nullptr) {
      depthLines[0] = *pinned;
    } else {
      const BestMove found =
          searchRoot(rootMoves.data(), rootCount, depth, -infinity, infinity, true, true);
      if (found.searched) {
        best = found.move;
        bestScore = found.score;
        bestLine = rootLine(best);
      }
      if (watch.stopped()) break;
      depthLines[0] = {grid::moveOf(best), bestScore, reason, bestLine};
      linePoints[0] = best;
      line = 1;
    }
    while (line < lineCount && searchLine(line, first, depth, reason)) ++line;
    if (watch.stopped()) break;
    result.depth = depth;
    doneCount = lineCount;
    std::copy(depthLines.begin(), depthLines.begin() + lineCount, doneLines.begin());
    if (observer != nullptr) report(depthLines.data(), lineCount, depth);
    const int lead = depthLines[static_cast<std::size_t>(first)].score;
    if (lead > decidedScore || lead < -decidedScore) break;
    if (rootCount == 1) break;
    if (!timer.another(best, bestScore, watch.elapsed())) break;
  }
  if (pinned == nullptr) {
    result.move = grid::moveOf(best);
    result.line = bestLine;
    result.score = bestScore;
  }

  int count = 0;
  auto add = [&](const RankedMove& move) {
    RankedMove& next = result.bestMoves[static_cast<std::size_t>(count)];
    next = move;
    if (count > 0) {
      next.score =
          std::min(next.score, result.bestMoves[static_cast<std::size_t>(count - 1)].score);
    }
    ++count;
  };
  add(pinned != nullptr ? *pinned : RankedMove{grid::moveOf(best), bestScore, reason, bestLine});
  for (int i = 1; i < doneCount && count < lineCount; ++i) {
    if (doneLines[static_cast<std::size_t>(i)].move != result.bestMoves[0].move) {
      add(doneLines[static_cast<std::size_t>(i)]);
    }
  }
  result.bestMoveCount = count;
}

// A helper's iterations (Lazy SMP): the whole root window every time, the
// best move so far first, the table shared with the other threads; what one
// thread stores spares the others the same work. Each iteration begins at
// least one deeper than the main worker's, so that the helper works ahead of
// it instead of falling into step on the same depth.
SearchWorker::Iteration SearchWorker::help(const Position& position, Rule rule,
                                           const SearchLimits& limits, const Point* moves,
                                           int count, int firstDepth) {
  watch.join(shared.watch);
  board.load(position, rule);
  observer = nullptr;
  wanted = 1;
  std::copy(moves, moves + count, rootMoves.begin());
  rootCount = count;
  Iteration done;
  const int depthLimit = std::max(1, std::min(limits.maxDepth, maxPly - 1));
  for (int depth = std::min(firstDepth, depthLimit); depth <= depthLimit; ++depth) {
    depth =
        std::min(std::max(depth, shared.mainDepth.load(std::memory_order_relaxed) + 1), depthLimit);
    selDepth = 0;
    const BestMove found =
        searchRoot(rootMoves.data(), rootCount, depth, -infinity, infinity, true, false);
    if (watch.stopped() || !found.searched) break;
    done = {depth, grid::moveOf(found.move), found.score, rootLine(found.move)};
    if (found.score > decidedScore || found.score < -decidedScore) break;
  }
  watch.leave();
  return done;
}

// Line `index` of this iteration, below the lines from `first` on (those the
// search finds; a pinned line is no root move): the best of the root moves
// they leave, never shown above the line before. The first line the search
// finds goes over the root moves themselves, ordering them for the next
// iteration; the others over a copy, learning aside in the table. False
// when the watch stopped it.
bool SearchWorker::searchLine(int index, int first, int depth, SearchReason reason) {
  const int ceiling = depthLines[static_cast<std::size_t>(index - 1)].score;
  const bool lead = index == first;
  Point* moves = rootMoves.data();
  int count = rootCount;
  if (!lead) {
    count = 0;
    for (int i = 0; i < rootCount; ++i) {
      const Point move = rootMoves[static_cast<std::size_t>(i)];
      if (std::find(linePoints.begin() + first, linePoints.begin() + index, move) ==
          linePoints.begin() + index) {
        otherMoves[static_cast<std::size_t>(count++)] = move;
      }
    }
    moves = otherMoves.data();
    table.setAside(true);
  }
  const BestMove found = searchRoot(moves, count, depth, -infinity, ceiling + 1, lead, false);
  table.setAside(false);
  if (watch.stopped() || !found.searched) return false;
  depthLines[static_cast<std::size_t>(index)] = {
      grid::moveOf(found.move), std::min(found.score, ceiling), reason, rootLine(found.move)};
  linePoints[static_cast<std::size_t>(index)] = found.move;
  return true;
}

// One pass over root moves within the window, as searchMoves searches any
// node's, with the observer told of each move; kept apart so that the inner
// nodes never test for it. The `lead` pass moves a move that raises alpha to
// the front, so that the next iteration tries the best so far first; with
// `announce` that move is the best so far for the observer.
SearchWorker::BestMove SearchWorker::searchRoot(Point* moves, int count, int depth, int alpha,
                                                int beta, bool lead, bool announce) {
  const int childDepth = depth - 1;
  BestMove best{0, -infinity, false};
  for (int i = 0; i < count; ++i) {
    const Point move = moves[i];
    if (observer != nullptr) observer->rootMove(RootEvent::started, grid::moveOf(move));
    board.play(move);
    int score;
    if (i == 0) {
      score = -alphaBeta(childDepth, -beta, -alpha, 1);
    } else {
      score = -alphaBeta(childDepth, -alpha - 1, -alpha, 1);
      if (score > alpha && score < beta && !watch.stopped()) {
        score = -alphaBeta(childDepth, -beta, -alpha, 1);
      }
    }
    board.undo();
    if (watch.stopped()) break;
    best.searched = true;
    if (observer != nullptr) {
      observer->rootMove(RootEvent::done, grid::moveOf(move));
      // Below beta the score is exact or a bound from above: a loss either way.
      if (score < -decidedScore && score < beta) {
        observer->rootMove(RootEvent::lost, grid::moveOf(move));
      }
    }
    if (score > best.score) {
      best.score = score;
      best.move = move;
      if (score > alpha) {
        alpha = score;
        setPv(0, move);
        if (lead) std::rotate(moves, moves + i, moves + i + 1);
        if (announce && observer != nullptr) {
          observer->rootMove(RootEvent::best, grid::moveOf(move));
        }
        if (alpha >= beta) break;
      }
    }
  }
  return best;
}

// The principal variation from the root move `move`: the last one found if
// it starts there, else the move alone.
MoveLine SearchWorker::rootLine(Point move) const {
  MoveLine line;
  if (pvLength[0] > 0 && pv[0][0] == move) {
    for (int i = 0; i < pvLength[0]; ++i)
      line.push(grid::moveOf(pv[0][static_cast<std::size_t>(i)]));
  } else {
    line.push(grid::moveOf(move));
  }
  return line;
}

// Tells the observer of the lines after a completed depth (0 for a forced
// step's), with the nodes and time of every thread so far.
void SearchWorker::report(const RankedMove* moves, int count, int depth) {
  watch.publish();
  const std::uint64_t nodes = shared.watch.nodes();
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(watch.elapsed());
  for (int i = 0; i < count; ++i) {
    const RankedMove& move = moves[i];
    reports[static_cast<std::size_t>(i)] = {i,       count,      depth,       selDepth, nodes,
                                            elapsed, move.score, move.reason, move.line};
  }
  observer->depthDone(reports.data(), count);
  reported = true;
}

// Principal variation search over `moves` at `ply`: the first with the whole
// window, each other with a null window, searched again with the whole one
// only when it beats alpha. It ends at a cut-off or when the watch stops.
// The root has its own loop (searchRoot).
SearchWorker::BestMove SearchWorker::searchMoves(Point* moves, int count, int childDepth, int alpha,
                                                 int beta, int ply) {
  BestMove best{0, -infinity, false};
  for (int i = 0; i < count; ++i) {
    const Point move = moves[i];
    board.play(move);
    int score;
    if (i == 0) {
      score = -alphaBeta(childDepth, -beta, -alpha, ply + 1);
    } else {
      score = -alphaBeta(childDepth, -alpha - 1, -alpha, ply + 1);
      if (score > alpha && score < beta && !watch.stopped()) {
        score = -alphaBeta(childDepth, -beta, -alpha, ply + 1);
      }
    }
    board.undo();
    if (watch.stopped()) break;
    best.searched = true;
    if (score > best.score) {
      best.score = score;
      best.move = move;
      if (score > alpha) {
        alpha = score;
        setPv(ply, move);
        if (alpha >= beta) break;
      }
    }
  }
  return best;
}

int SearchWorker::alphaBeta(int depth, int alpha, int beta, int ply) {
  pvLength[static_cast<std::size_t>(ply)] = ply;
  selDepth = std::max(selDepth, ply);
  if (watch.tick()) return 0;
  const Player own = board.toMove();
  const Player other = opponent(own);
  const Immediate now = immediateOf(board);
  if (now.kind == Immediate::Kind::five) {
    endPv(ply, now.point);
    return winIn(ply);
  }
  if (now.kind == Immediate::Kind::lost) return -winIn(ply + 1);
  if (ply >= maxPly) return board.evaluation();
  if (now.kind == Immediate::Kind::block) {
    // The block is forced; it costs no depth.
    board.play(now.point);
    const int score = -alphaBeta(depth, -beta, -alpha, ply + 1);
    board.undo();
    setPv(ply, now.point);
    return score;
  }
  if (const Point doubleFour = firstLegal(board, board.doubleFours(own), own); doubleFour != 0) {
    endPv(ply, doubleFour);
    return winIn(ply + 2);
  }

  const std::uint64_t key = board.key();
  Point tableMove = 0;
  if (const std::optional<TranspositionTable::Entry> entry = table.probe(key)) {
    tableMove = entry->move;
    if (tableMove != 0 && !board.isLegal(tableMove, own)) tableMove = 0;
    if (entry->depth >= depth) {
      const int score = fromTable(entry->score, ply);
      const bool usable = entry->bound == TranspositionTable::Bound::exact ||
                          (entry->bound == TranspositionTable::Bound::lower && score >= beta) ||
                          (entry->bound == TranspositionTable::Bound::upper && score <= alpha);
      if (usable) {
        if (tableMove != 0) endPv(ply, tableMove);
        return score;
      }
    }
  }
  // Where the other side threatens to make an open four, the static value
  // means little: the answers to the threat are searched even at the leaves.
  const bool threatened = board.threatensTwoWins(other);
  if (depth <= 0 && !threatened) return board.evaluation();
  const int childDepth = std::max(depth - 1, 0);

  if (!generate(ply, widthAt(depth, board.rule().renju), tableMove, threatened))
    return -winIn(ply + 3);
  MoveList& list = lists[static_cast<std::size_t>(ply)];
  if (list.size == 0) return 0;

  const BestMove best = searchMoves(list.points.data(), list.size, childDepth, alpha, beta, ply);
  if (watch.stopped()) return 0;
  const auto bound = best.score <= alpha  ? TranspositionTable::Bound::upper
                     : best.score >= beta ? TranspositionTable::Bound::lower
                                          : TranspositionTable::Bound::exact;
  table.store(key, toTable(best.score, ply), best.move, depth, bound);
  return best.score;
}

void SearchWorker::setPv(int ply, Point move) {
  pv[static_cast<std::size_t>(ply)][static_cast<std::size_t>(ply)] = move;
  const int childLength = ply + 1 <= maxPly ? pvLength[static_cast<std::size_t>(ply + 1)] : ply + 1;
  for (int i = ply + 1; i < childLength; ++i) {
    pv[static_cast<std::size_t>(ply)][static_cast<std::size_t>(i)] =
        pv[static_cast<std::size_t>(ply + 1)][static_cast<std::size_t>(i)];
  }
  pvLength[static_cast<std::size_t>(ply)] = std::max(childLength, ply + 1);
}

// A line that ends with this move.
void SearchWorker::endPv(int ply, Point move) {
  pv[static_cast<std::size_t>(ply)][static_cast<std::size_t>(ply)] = move;
  pvLength[static_cast<std::size_t>(ply)] = ply + 1;
}

// The moves of the side to move at `ply`, best first, `first` (the table's
// move) before all; below the root, the moves that make or stop a four or
// an open three follow, where the width left them out. When the other side
// is `threatened` to make an open four or two fours, only the moves that
// meet it; false when none does.
bool SearchWorker::generate(int ply, int width, Point first, bool threatened) {
  MoveList& list = lists[static_cast<std::size_t>(ply)];
  list.size = 0;
  const Player own = board.toMove();
  gathered.clear();
  auto gather = [&](Point point, Score bonus) {
    if (gathered.offer(point)) gathered.push(point, board.tableValue(point) / 2 + bonus);
  };
  if (threatened) {
    // Only one's own fours and the points that leave the other side without
    // its open four to come.
    board.fours(own).forEach([&](Point point) {
      if (board.isLegal(point, own)) gather(point, 0);
    });
    std::array<Point, MoveList::capacity> answers{};
    const int answered = board.twoWinAnswers(answers.data(), MoveList::capacity);
    for (int i = 0; i < answered; ++i) gather(answers[static_cast<std::size_t>(i)], 0);
    if (gathered.empty()) return false;
    width = MoveList::capacity;
  } else {
    const PointSet& near = board.nearby().empty() ? board.emptyPoints() : board.nearby();
    near.forEach([&](Point point) {
      if (!board.isLegal(point, own)) return;
      Score score = board.tableValue(point);
      if (board.nearby().empty()) {
        // The first stone: the middle of the board.
        const int row = grid::rowOf(point) - board.height() / 2;
        const int column = grid::columnOf(point) - board.width() / 2;
        score = static_cast<Score>(1000 - row * row - column * column);
      }
      gathered.push(point, score);
    });
  }
  const int kept = std::min({gathered.size(), width, MoveList::capacity});
  gathered.sortBest(kept);
  for (int i = 0; i < kept; ++i) list.points[static_cast<std::size_t>(i)] = gathered[i];
  list.size = kept;
  if (!threatened && ply > 0) {
    // Past the width, every move that makes a four or an open three, or
    // takes the point where the other side would make one. The table ranks
    // quiet blocks low, and a block cut by the width is a defence the
    // search never sees.
    list.size = addThreatMoves(board, list.points.data(), list.size, MoveList::capacity);
  }
  if (first != 0) {
    for (int i = 0; i < list.size; ++i) {
      if (list.points[static_cast<std::size_t>(i)] == first) {
        std::rotate(list.points.begin(), list.points.begin() + i, list.points.begin() + i + 1);
        break;
      }
    }
  }
  return true;
}

// The moves that stop the other side's win by fours `threat`: after each,
// the other side has no win by fours, even when a four of ours has to be
// answered first and we then let it move again. Counter-fours that only
// delay the loss are kept when nothing better is found.
int SearchWorker::findDefences(const PointLine& threat, Point* defences) {
  const Player own = board.toMove();
  const Player other = opponent(own);
  gathered.clear();
  auto add = [&](Point point) {
    if (board.isLegal(point, own)) gathered.add(point, board.tableValue(point));
  };
  for (int i = 0; i < threat.size; ++i) add(threat.points[static_cast<std::size_t>(i)]);
  board.doubleFours(other).forEach(add);
  board.fours(other).forEach(add);
  board.fours(own).forEach(add);
  gathered.sort();

  int found = 0;
  int delaying = 0;
  std::array<Point, 64> delays{};
  for (int i = 0; i < gathered.size() && !watch.stopped(); ++i) {
    const Point point = gathered[i];
    board.play(point);
    bool refuted = fours.solve(board, watch, VcfSolver::maxDepth, defenceCheckNodes);
    bool onlyDelays = false;
    if (!refuted && !board.fives(own).empty() && !board.fives(own).hasMany()) {
      const Point block = board.fives(own).first();
      if (board.isLegal(block, other)) {
        board.play(block);
        board.pass();
        onlyDelays = fours.solve(board, watch, VcfSolver::maxDepth, defenceCheckNodes);
        board.undo();
        board.undo();
      }
    }
    board.undo();
    if (watch.stopped()) break;
    if (refuted) continue;
    if (onlyDelays) {
      if (delaying < static_cast<int>(delays.size()))
        delays[static_cast<std::size_t>(delaying++)] = point;
    } else {
      defences[found++] = point;
    }
  }
  if (found == 0) {
    for (int i = 0; i < delaying; ++i) defences[found++] = delays[static_cast<std::size_t>(i)];
  }
  return found;
}

// The other side has a win by threats `depth` deep if it moves now: the
// moves that may stop it (the points of its line, its fours and threes, our
// own fours and threes) are tried, and those after which it has no win by
// fours and none by threats as deep become the root moves. A candidate not
// tried in time stays; when every one is refuted the root moves stay as they
// were, since every move loses.
void SearchWorker::keepThreatAnswers(const PointLine& threat, int depth) {
  const Player own = board.toMove();
  const Player other = opponent(own);
  gathered.clear();
  auto add = [&](Point point) {
    if (board.isLegal(point, own)) gathered.add(point, board.tableValue(point));
  };
  for (int i = 0; i < threat.size; ++i) add(threat.points[static_cast<std::size_t>(i)]);
  const int onLine = gathered.size();
  board.fours(other).forEach(add);
  board.threes(other).forEach(add);
  board.fours(own).forEach(add);
  board.threes(own).forEach(add);
  // The line's own points first, the rest by the table's value.
  gathered.sort(onLine);

  const int count = gathered.size();
  int kept = 0;
  int tried = 0;
  for (; tried < count && !watch.stopped(); ++tried) {
    const Point move = gathered[tried];
    board.play(move);
    const bool refuted = fours.solve(board, watch, VcfSolver::maxDepth, threatCheckNodes) ||
                         threats.solve(board, watch, depth + 1, threatCheckNodes);
    board.undo();
    if (watch.stopped()) break;
    if (!refuted) rootMoves[static_cast<std::size_t>(kept++)] = move;
  }
  if (kept == 0 && tried == count) return;
  for (int i = tried; i < count; ++i) {
    rootMoves[static_cast<std::size_t>(kept++)] = gathered[i];
  }
  rootCount = kept;
}

}  // namespace quorvel
