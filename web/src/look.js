// How the board looks, apart from the page's elements: stones on the line
// crossings as gomoku players know the board, or the x and o cells of the
// game files; the star points; the number each stone was played with.

// "stones" or "letters" (the x and o cells). The game files' own board shows
// what its files hold, x and o; any other board is drawn as players draw it.
// A look the person chose stays, whatever the size.
export function lookFor(size, { chosen = null, gameFilesSize }) {
  if (chosen !== null) return chosen;
  return size === gameFilesSize ? 'letters' : 'stones';
}

// The star points of a size × size board, as "row,column": four at the
// third line from each edge (the second on boards under 13), the centre on
// a board with one, and the middle of each side on a board of 19 or more
// with a centre. Boards under 9 have the centre alone, if any.
export function starPoints(size) {
  const points = new Set();
  const centre = size % 2 === 1 ? (size - 1) / 2 : null;
  if (centre !== null) points.add(`${centre},${centre}`);
  if (size < 9) return points;
  const near = size >= 13 ? 3 : 2;
  const far = size - 1 - near;
  for (const row of [near, far]) {
    for (const column of [near, far]) points.add(`${row},${column}`);
  }
  if (size >= 19 && centre !== null) {
    for (const [row, column] of [[near, centre], [far, centre], [centre, near], [centre, far]]) {
      points.add(`${row},${column}`);
    }
  }
  return points;
}

// The number of each stone the shown moves placed, by "row,column": the
// first move 1. Stones of a starting position have none.
export function moveNumbers(game) {
  const numbers = new Map();
  game.moves.slice(0, game.shown).forEach(({ row, column }, i) => numbers.set(`${row},${column}`, i + 1));
  return numbers;
}
