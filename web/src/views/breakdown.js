// Why a cell is worth what it is worth: the engine's breakdown of one free
// cell, laid out as quorvel-explain prints it, and the list of the best cells.
import { describeCell } from './board.js';
import { $, element } from './dom.js';

function lineRows(side, body) {
  side.lines.forEach((line, i) => {
    const tr = element('tr');
    tr.dataset.side = side.side;
    tr.dataset.direction = line.direction;
    tr.append(element('td', i === 0 ? side.side : ''));
    tr.append(element('td', line.direction));
    const pattern = element('td', undefined, 'pattern');
    pattern.append(element('code', line.pattern));
    tr.append(pattern);
    tr.append(element('td', String(line.score), 'number score'));
    const rule = element('td', undefined, 'rule');
    rule.append(element('code', line.rule));
    // Under exact five or renju a line where the stone would stand in six
    // or more counts for nothing to a side that an overline does not win.
    if (line.overline) rule.append(element('span', ' overline: counts nothing', 'overline'));
    tr.append(rule);
    body.append(tr);
  });
}

// `target` is the cell pointed at or selected, or null for the best cell;
// `analysis` the engine's explanation of the position, `breakdownOf` the
// engine's breakdown of one cell; `names` the points' names (notation.js).
export function renderBreakdown({ ready, game, target, analysis, breakdownOf, glyph, names }) {
  const panel = $('breakdown');
  panel.replaceChildren();
  if (!ready) return;
  if (game.over) {
    panel.append(element('p', 'The game is over: New game or Undo to play on.', 'muted'));
    return;
  }
  let cell;
  if (target) {
    const content = game.cells[target.row][target.column];
    if (content !== '-') {
      panel.append(element('p',
        `${names.opening(target)} holds ${describeCell(content, glyph(content))}: ` +
        'only a free cell is valued.', 'muted'));
      return;
    }
    cell = breakdownOf(target.row, target.column);
  } else {
    cell = analysis().cells[0];
  }
  if (!cell) return;
  const { move, ownWeight } = analysis();
  const head = element('p', undefined, 'breakdown-head');
  head.dataset.column = cell.column;
  head.dataset.row = cell.row;
  const isBest = move === `${cell.column},${cell.row}`;
  if (names.notation === 'letters') {
    head.append(element('b', names.point(cell)));
    head.append(`${isBest ? ' (the move)' : ''} for ${game.toMove} to move: value `);
  } else {
    head.append(element('b', `Column ${cell.column}, row ${cell.row}`));
    head.append(` (${cell.column},${cell.row}${isBest ? ', the move' : ''}) for ${game.toMove} to move: value `);
  }
  head.append(element('b', String(cell.value), 'value'));
  head.append(` = ${ownWeight} × ${cell.own.total} for ${cell.own.side} + ${cell.other.total} for ${cell.other.side}`);
  panel.append(head);
  if (cell.ruling) panel.append(element('p', `Under ${game.rule}: ${cell.ruling}.`, 'ruling'));
  const table = element('table', undefined, 'lines');
  const headRow = element('tr');
  for (const title of ['side', 'direction', 'pattern', 'score', 'tier row']) {
    headRow.append(element('th', title));
  }
  table.append(element('thead'));
  table.tHead.append(headRow);
  for (const side of [cell.own, cell.other]) {
    const body = element('tbody');
    lineRows(side, body);
    table.append(body);
  }
  const wrap = element('div', undefined, 'lines-wrap');
  wrap.append(table);
  panel.append(wrap);
}

export function renderBestCells({ ready, game, analysis, names }) {
  const list = $('best-cells');
  list.replaceChildren();
  const shown = ready && !game.over;
  $('best-cells-title').hidden = !shown;
  if (!shown) return;
  const { cells, freeCells } = analysis();
  for (const cell of cells) {
    const item = element('li');
    const button = element('button', names.point(cell));
    button.type = 'button';
    button.dataset.row = cell.row;
    button.dataset.column = cell.column;
    item.append(button, ` value ${cell.value}`);
    list.append(item);
  }
  list.title = `of ${freeCells} free cells`;
}
