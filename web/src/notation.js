// Points as the page names them: `column,row` from 0 at the top left, as
// the engine's programs and the game files count, or as gomoku boards write
// them, a column letter from the left and a row number from the bottom (h8
// is the centre of 15 × 15). A game in the letters is a move string, black
// first and the sides in turn: "h8i9j10".

// One letter a column: boards wider than the alphabet keep column,row.
export const lettersWide = 26;

const letterOf = (column) => String.fromCharCode(97 + column);

// Names for the points of a width × height board in `notation` ("numbers"
// or "letters"): `point` as a list or a move string writes it ("7,7", "h8"),
// `spoken` as a sentence does ("column 7, row 7", "h8"), `opening` as a
// sentence begins with it ("Column 7, row 7", "h8"), `column` and `row`
// as the board's edges label them, and `text` rewrites every "c,r" of the
// engine's words (the search's reason) into the notation.
export function namer(notation, width, height) {
  if (notation === 'letters' && width <= lettersWide) {
    const point = ({ column, row }) => letterOf(column) + String(height - row);
    return {
      notation: 'letters',
      point,
      spoken: point,
      opening: point,
      column: letterOf,
      row: (row) => String(height - row),
      text: (words) =>
        words.replace(/\b(\d+),(\d+)\b/g, (whole, column, row) => {
          const at = { column: Number(column), row: Number(row) };
          return at.column < width && at.row < height ? point(at) : whole;
        }),
    };
  }
  return {
    notation: 'numbers',
    point: ({ column, row }) => `${column},${row}`,
    spoken: ({ column, row }) => `column ${column}, row ${row}`,
    opening: ({ column, row }) => `Column ${column}, row ${row}`,
    column: String,
    row: String,
    text: (words) => words,
  };
}

// The moves in the letters, black's first: "h8i9j10"; null for a board too
// wide for them.
export function moveString(moves, width, height) {
  if (width > lettersWide) return null;
  const { point } = namer('letters', width, height);
  return moves.map(point).join('');
}

const example = 'a point is a column letter and a row number, such as h8';

// A move string read for a width × height board: {moves: [{column, row}]},
// or {error} saying what does not read. Letters of either case; blanks may
// part the moves. Whether a point is free is the game's to judge.
export function readMoveString(text, width, height) {
  if (width > lettersWide) return { error: `a board ${width} wide has more columns than letters` };
  const moves = [];
  const pattern = /\s*(?:([A-Za-z])(\d*)|(\S))/y;
  for (let match; pattern.lastIndex < text.length && (match = pattern.exec(text)) !== null;) {
    const [token, letter, digits, stray] = match;
    const number = moves.length + 1;
    if (stray !== undefined) {
      const at = match.index + token.length;
      return { error: `character ${at} ("${stray}") is not where a point begins: ${example}` };
    }
    const written = letter + digits;
    if (digits === '') return { error: `move ${number} ("${letter}") has no row: ${example}` };
    const column = letter.toLowerCase().charCodeAt(0) - 97;
    const fromBottom = Number(digits);
    if (fromBottom > 0 && digits.startsWith('0')) {
      return { error: `move ${number} ("${written}"): a row number does not begin with 0` };
    }
    if (column >= width || fromBottom < 1 || fromBottom > height) {
      return { error: `move ${number} (${written.toLowerCase()}) is off the ${width} × ${height} board` };
    }
    moves.push({ column, row: height - fromBottom });
  }
  return { moves };
}
