// The text of a board of another size than the game files' 20 × 20, as the
// script API takes it: the page's own board written out the way a Plocha.dat
// is, one line a row and one character a cell ("x", "o", "-" for a free
// cell; any other character is neither a stone nor free, as an odd byte of a
// board file is). A line ends with LF or CR LF, the last one's end optional.
// Unlike a board file, the text must hold the whole board: exactly `size`
// lines of exactly `size` characters. Which sizes the engine plays is the
// engine's to say.

export function readSizedBoard(text, size) {
  const lines = text.split('\n');
  if (lines.at(-1) === '') lines.pop();
  if (lines.length !== size) {
    throw new Error(`the board text has ${lines.length} lines; a ${size} × ${size} board has ${size}`);
  }
  return lines.map((line, row) => {
    const cells = [...line.endsWith('\r') ? line.slice(0, -1) : line];
    if (cells.length !== size) {
      throw new Error(`line ${row + 1} of the board text has ${cells.length} characters; ` +
        `a ${size} × ${size} board has ${size}`);
    }
    return cells;
  });
}
