// An analysis as it stands, apart from the page: what the search reported
// last for the position shown, in the form the page draws. The search
// reports after each completed depth; its own answer comes only when it ends
// by itself (a win or a loss proven, the deepest depth done).

export const emptyAnalysis = () => ({ depth: 0, selDepth: 0, nodes: 0, elapsedMs: 0, lines: [], done: false, error: null });

const pointOf = (move) => {
  const [column, row] = move.split(',').map(Number);
  return { column, row };
};

// One best move as the page draws it: the search's figures and words, and
// its point ({column, row}).
function lineOf({ move, score, winChance, reason, kind, line }, rank) {
  return { rank, move, point: pointOf(move), score, winChance, reason, kind, line };
}

// A completed depth taken in: its best moves replace the last depth's.
export function withReport(analysis, { depth, selDepth, nodes, elapsedMs, lines }) {
  return {
    ...analysis,
    depth,
    selDepth,
    nodes,
    elapsedMs,
    lines: lines.filter(({ move }) => move !== null).map((line, rank) => lineOf(line, rank)),
  };
}

// The search's answer when it ended by itself: the best moves it ended with
// (`lines`, as the reports give them; its move alone when it gives none),
// and what it took. A position with no move has no lines.
export function withResult(analysis, result) {
  const done = { ...analysis, done: true };
  if (result.move === null) return { ...done, lines: [] };
  return {
    ...done,
    depth: Math.max(analysis.depth, result.depth),
    nodes: Math.max(analysis.nodes, result.nodes),
    elapsedMs: Math.max(analysis.elapsedMs, result.elapsedMs),
    lines: (result.lines ?? [result]).map((line, rank) => lineOf(line, rank)),
  };
}

// The share of the bar that is black's: the chance of the side to move, or
// what it leaves its opponent. Null while the search gives no chance.
export function blackShare(winChance, toMove, black) {
  if (winChance === null || winChance === undefined) return null;
  return toMove === black ? winChance : 1 - winChance;
}

// A chance as the page writes it: "63 %".
export const percent = (chance) => `${Math.round(chance * 100)} %`;

// The best moves as the board marks them, by "row,column": {rank, label},
// the label their chance, or their rank while the search gives no chance.
export function markedMoves(lines) {
  return new Map(lines.map(({ point, rank, winChance }) => [
    `${point.row},${point.column}`,
    { rank, label: winChance === null || winChance === undefined ? `#${rank + 1}` : percent(winChance) },
  ]));
}
