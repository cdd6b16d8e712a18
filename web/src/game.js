// The game on the page: the position it started from, the moves played since
// and how many of them are shown. Nothing here draws or asks the engine, so it
// runs as it is under Node's tests.
//
// Cells are texts as the engine's board reader gives them: "x", "o", "-" for
// a free cell, "" where a board file ended, or any other one character.

export const opponent = (side) => (side === 'x' ? 'o' : 'x');

export const emptyCells = (width, height) =>
  Array.from({ length: height }, () => Array(width).fill('-'));

const copyCells = (cells) => cells.map((row) => row.slice());

// Five in a row is the game's name. Which rows win under the game's rule
// (exactly five, or five or more, and for which side) is the engine's rules
// layer's to judge: the page hands its judge to the game.
const winLength = 5;
// Along the row, along the column, diagonal, anti-diagonal: [row, column]
// steps, in the engine's order of directions.
export const steps = [[0, 1], [1, 0], [1, 1], [1, -1]];

// The run of the stone at (row, column) along one step, in order from its start.
function runThrough(cells, row, column, [dRow, dColumn]) {
  const stone = cells[row][column];
  const holds = (r, c) => r >= 0 && r < cells.length && c >= 0 && c < cells[r].length && cells[r][c] === stone;
  let r = row;
  let c = column;
  while (holds(r - dRow, c - dColumn)) {
    r -= dRow;
    c -= dColumn;
  }
  const run = [];
  for (; holds(r, c); r += dRow, c += dColumn) run.push({ row: r, column: c });
  return run;
}

// The judge of freestyle, which needs no engine: the direction of a row of
// five or more through the stone at (row, column), or -1.
export function fiveOrMore(cells, row, column) {
  const stone = cells[row][column];
  if (stone !== 'x' && stone !== 'o') return -1;
  return steps.findIndex((step) => runThrough(cells, row, column, step).length >= winLength);
}

function countStones(cells) {
  const count = { x: 0, o: 0 };
  for (const row of cells) {
    for (const cell of row) if (cell === 'x' || cell === 'o') count[cell]++;
  }
  return count;
}

// Black is the side that moved first, as the rules layer tells it: with as
// many stones of each on the board, the side to move, otherwise its opponent.
export function blackOf(cells, toMove) {
  const { x, o } = countStones(cells);
  return x === o ? toMove : opponent(toMove);
}

const hasFreeCell = (cells) => cells.some((row) => row.includes('-'));

export class Game {
  // `cells` rows of cell texts, all of one length; `toMove` the side whose
  // move is next; `rule` freestyle, exact or renju. `judge(cells, row,
  // column, isBlack)` tells whether the stone at (row, column) makes a row
  // that wins under the rule, for black or for white: the direction of that
  // row (an index of `steps`) or -1. Without one, freestyle is judged here
  // and any other rule not at all.
  constructor({ cells, toMove = 'x', rule = 'freestyle', judge }) {
    this.start = copyCells(cells);
    this.startToMove = toMove;
    this.rule = rule;
    this.judgeRow = judge ?? (rule === 'freestyle' ? fiveOrMore : null);
    this.cells = copyCells(cells); // as shown
    this.moves = []; // {row, column, side}, in the order played
    this.shown = 0; // how many of the moves the cells show
    this.outcome = undefined; // of the shown position, worked out when asked
  }

  // A game from a move list: the first move `first`'s, then alternating. A
  // move on a taken cell, off the board or after the end is refused, the
  // point named as `pointName` names it.
  static fromMoves({ width, height, rule = 'freestyle', moves, first = 'x', judge, pointName = ({ column, row }) => `${column},${row}` }) {
    const game = new Game({ cells: emptyCells(width, height), toMove: first, rule, judge });
    for (const [i, { column, row }] of moves.entries()) {
      const at = `move ${i + 1} (${pointName({ column, row })})`;
      if (!game.contains(row, column)) return { error: `${at} is off the ${width} × ${height} board` };
      if (game.over) return { error: `${at} comes after the end of the game` };
      if (game.cells[row][column] !== '-') return { error: `${at} is on a cell that is not free` };
      game.place(row, column);
    }
    return { game };
  }

  get width() {
    return this.start[0]?.length ?? 0;
  }

  get height() {
    return this.start.length;
  }

  get length() {
    return this.moves.length;
  }

  // Each move hands the turn over.
  get toMove() {
    return this.shown % 2 === 0 ? this.startToMove : opponent(this.startToMove);
  }

  get last() {
    return this.shown > 0 ? this.moves[this.shown - 1] : null;
  }

  // True when wins under the game's rule are judged.
  get judged() {
    return this.judgeRow !== null;
  }

  // Black in the shown position.
  get black() {
    return blackOf(this.cells, this.toMove);
  }

  // True when the game began on an empty board: a move list tells it all.
  get fromEmptyBoard() {
    return this.start.every((row) => row.every((cell) => cell === '-'));
  }

  // The end of the shown position: {winner, line} for five in a row (made by
  // the last move, or anywhere on a starting position), {full: true} when no
  // cell is free, or null while the game goes on.
  get over() {
    if (this.outcome === undefined) this.outcome = this.judge();
    return this.outcome;
  }

  judge() {
    if (this.judged) {
      const won = this.last ? this.lastMoveWin() : this.startWin();
      if (won) return won;
    }
    return hasFreeCell(this.cells) ? null : { full: true };
  }

  // {winner, line} when the stone at (row, column) wins for its side.
  winThrough(row, column, isBlack) {
    const direction = this.judgeRow(this.cells, row, column, isBlack);
    if (direction < 0) return null;
    return { winner: this.cells[row][column], line: runThrough(this.cells, row, column, steps[direction]) };
  }

  // The last move's side was black when, before it, both sides had as many
  // stones.
  lastMoveWin() {
    const { row, column, side } = this.last;
    const count = countStones(this.cells);
    count[side]--;
    return this.winThrough(row, column, count.x === count.o);
  }

  // A row that wins anywhere on a starting position, black judged there.
  startWin() {
    const black = blackOf(this.cells, this.startToMove);
    for (let row = 0; row < this.height; row++) {
      for (let column = 0; column < this.width; column++) {
        const stone = this.cells[row][column];
        if (stone !== 'x' && stone !== 'o') continue;
        const won = this.winThrough(row, column, stone === black);
        if (won) return won;
      }
    }
    return null;
  }

  contains(row, column) {
    return row >= 0 && row < this.height && column >= 0 && column < this.width;
  }

  canPlace(row, column) {
    return !this.over && this.contains(row, column) && this.cells[row][column] === '-';
  }

  // The side to move's stone on a free cell; the moves after the shown ones
  // are dropped. False, and nothing changes, where no stone may go.
  place(row, column) {
    if (!this.canPlace(row, column)) return false;
    this.moves.length = this.shown;
    const side = this.toMove;
    this.moves.push({ row, column, side });
    this.cells[row][column] = side;
    this.shown++;
    this.outcome = undefined;
    return true;
  }

  // Shows the position after the first `count` moves.
  goTo(count) {
    const target = Math.max(0, Math.min(this.moves.length, count));
    for (; this.shown > target; this.shown--) {
      const { row, column } = this.moves[this.shown - 1];
      this.cells[row][column] = this.start[row][column];
    }
    for (; this.shown < target; this.shown++) {
      const { row, column, side } = this.moves[this.shown];
      this.cells[row][column] = side;
    }
    this.outcome = undefined;
  }

  // Where an undo for `side` goes: the position before its latest shown move,
  // or null when it has made none.
  turnBefore(side) {
    for (let i = this.shown - 1; i >= 0; i--) {
      if (this.moves[i].side === side) return i;
    }
    return null;
  }

  // Where a redo for `side` goes: the next position with `side` to move, or
  // the last one; null when the last is shown.
  turnAfter(side) {
    if (this.shown === this.moves.length) return null;
    for (let i = this.shown + 1; i < this.moves.length; i++) {
      if (this.moves[i].side === side) return i;
    }
    return this.moves.length;
  }
}

// With no side given, the side with fewer stones moves; x when even.
export function sideByStones(cells) {
  let balance = 0;
  for (const row of cells) {
    for (const cell of row) {
      if (cell === 'x') balance++;
      else if (cell === 'o') balance--;
    }
  }
  return balance > 0 ? 'o' : 'x';
}
