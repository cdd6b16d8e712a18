// The board: column numbers across the top, row numbers down the side, one
// grid cell per cell of the game, shaded by the engine's heat levels. Drawn
// as stones on the line crossings or as the x and o cells of the game files
// (the look); a cell's text is what it holds either way, the stones being
// the style sheet's.
import { element } from './dom.js';

// How a cell reads to a screen reader.
export function describeCell(cell, glyph) {
  if (cell === 'x' || cell === 'o') return cell;
  if (cell === '-') return 'free';
  if (cell === '') return 'not in the file';
  return `the character ${glyph}`;
}

export function createBoardView(boardElement) {
  let cells = []; // [row][column] elements
  let width = 0;
  let height = 0;

  let columnLabels = [];
  let rowLabels = [];

  // Lays out a board of the game's size; nothing to do when it has it already.
  function build(newWidth, newHeight) {
    if (newWidth === width && newHeight === height) return;
    width = newWidth;
    height = newHeight;
    document.documentElement.style.setProperty('--columns', String(width + 1));
    columnLabels = Array.from({ length: width }, () => element('div', undefined, 'label'));
    rowLabels = Array.from({ length: height }, () => element('div', undefined, 'label'));
    const nodes = [element('div', undefined, 'label'), ...columnLabels];
    cells = [];
    for (let row = 0; row < height; row++) {
      nodes.push(rowLabels[row]);
      const line = [];
      for (let column = 0; column < width; column++) {
        const cell = element('div');
        cell.id = `cell-${row}-${column}`;
        cell.setAttribute('role', 'gridcell');
        cell.dataset.row = row;
        cell.dataset.column = column;
        line.push(cell);
      }
      nodes.push(...line);
      cells.push(line);
    }
    boardElement.replaceChildren(...nodes);
  }

  // `look` is "stones" or "letters"; `stars` the star points and `numbers`
  // the stones' move numbers to show, by "row,column" (none: empty); `names`
  // names the points for the edges' labels and for screen readers.
  // `marks` holds the analysis's best moves by "row,column": {rank, label}.
  // `heat` is the engine's explanation of the position when the heat map is
  // on: its heat levels shade the free cells and its move is marked.
  // `forbidden` holds the kinds of black's forbidden points by "row,column".
  // `line` is the search's line, {moves: ["c,r", ...] from its move, side:
  // the side that made it}, or null: drawn as numbered ghost stones where
  // the cells are free, the move being 1 and the sides taking turns from it.
  function render({ game, cursor, heat, glyph, forbidden, line, names, look = 'letters', stars = new Set(), numbers = new Map(),
    marks = new Map() }) {
    const black = game.black;
    const colour = (side) => (side === black ? 'black' : 'white');
    const ghosts = new Map();
    (line?.moves ?? []).forEach((move, i) => {
      const [column, row] = move.split(',').map(Number);
      const side = i % 2 === 0 ? line.side : line.side === 'x' ? 'o' : 'x';
      if (game.cells[row]?.[column] === '-') ghosts.set(`${row},${column}`, { number: i + 1, side });
    });
    build(game.width, game.height);
    columnLabels.forEach((label, column) => (label.textContent = names.column(column)));
    rowLabels.forEach((label, row) => (label.textContent = names.row(row)));
    const [bestColumn, bestRow] = heat && heat.move ? heat.move.split(',').map(Number) : [];
    const winning = new Set((game.over?.line ?? []).map(({ row, column }) => `${row},${column}`));
    const last = game.last;
    boardElement.classList.toggle('heat', heat !== null);
    boardElement.classList.toggle('stones', look === 'stones');
    boardElement.classList.toggle('letters', look !== 'stones');
    for (let row = 0; row < height; row++) {
      for (let column = 0; column < width; column++) {
        const cell = game.cells[row][column];
        const classes = ['cell'];
        if (row === 0) classes.push('first-row');
        if (column === 0) classes.push('first-column');
        if (row === height - 1) classes.push('last-row');
        if (column === width - 1) classes.push('last-column');
        if (stars.has(`${row},${column}`)) classes.push('star');
        if (cell === 'x' || cell === 'o') classes.push('stone-' + cell, colour(cell));
        else if (cell === '-') classes.push('free');
        else if (cell === '') classes.push('unread');
        else classes.push('odd');
        const kind = forbidden.get(`${row},${column}`);
        if (kind !== undefined) classes.push('forbidden');
        const ghost = ghosts.get(`${row},${column}`);
        if (ghost) classes.push('ghost', 'ghost-' + ghost.side, 'ghost-' + colour(ghost.side));
        const mark = marks.get(`${row},${column}`);
        if (mark) classes.push('candidate', `rank-${mark.rank + 1}`);
        const valued = heat !== null && cell === '-';
        if (valued) classes.push('heat-' + heat.levels[row][column]);
        if (bestRow === row && bestColumn === column) classes.push('best');
        if (last && last.row === row && last.column === column) classes.push('last');
        if (winning.has(`${row},${column}`)) classes.push('win');
        if (cursor.row === row && cursor.column === column) classes.push('cursor');
        const node = cells[row][column];
        node.className = classes.join(' ');
        // A free cell is drawn empty: it is the place to click.
        const shown = cell === '-' ? '' : glyph(cell);
        node.textContent = shown;
        // The mark's label is drawn by the style sheet: the cell's text stays
        // what it holds.
        if (mark) {
          const badge = element('span', undefined, 'mark');
          badge.dataset.label = mark.label;
          badge.setAttribute('aria-hidden', 'true');
          node.append(badge);
        }
        if (valued) node.dataset.value = heat.values[row][column];
        else delete node.dataset.value;
        const value = valued ? `, value ${heat.values[row][column]}` : '';
        const ruling = kind === undefined ? '' : `, forbidden for black: ${kind}`;
        if (kind === undefined) delete node.dataset.forbidden;
        else node.dataset.forbidden = kind;
        node.title = kind === undefined ? '' : `forbidden for black: ${kind}`;
        // Drawn by the style sheet: the cell's text stays what it holds.
        if (ghost) node.dataset.ghost = String(ghost.number);
        else delete node.dataset.ghost;
        const number = numbers.get(`${row},${column}`);
        if (number !== undefined) node.dataset.number = String(number);
        else delete node.dataset.number;
        const ghostLabel = ghost ? `, the search's move ${ghost.number} for ${ghost.side}` : '';
        const numberLabel = number === undefined ? '' : `, move ${number}`;
        const markLabel = mark ? `, the analysis's best move ${mark.rank + 1}: ${mark.label}` : '';
        node.setAttribute('aria-label',
          `${names.spoken({ column, row })}: ${describeCell(cell, shown)}${numberLabel}${value}${ruling}${ghostLabel}${markLabel}`);
      }
    }
    boardElement.setAttribute('aria-activedescendant', `cell-${cursor.row}-${cursor.column}`);
  }

  return { render };
}

// The cell of the board an event happened in, or null.
export function cellOf(target) {
  const cell = target.closest && target.closest('[role=gridcell]');
  return cell ? { row: Number(cell.dataset.row), column: Number(cell.dataset.column) } : null;
}
