// The page: a game against the engine, the engine's reasons, and the position
// as the game files a manager would write. Every move and every figure comes
// from window.quorvel; this file only keeps the game and draws it.
(function () {
  'use strict';

  const SIZE = 20;
  const WIN_LENGTH = 5;
  // horizontal, vertical, diagonal, anti-diagonal, as the engine walks them
  const STEPS = [[0, 1], [1, 0], [1, 1], [1, -1]];
  const TOP_CELLS = 5;

  const $ = (id) => document.getElementById(id);
  const boardElement = $('board');

  const game = {
    cells: emptyCells(), // [row][column]: 'x', 'o', '-', '' where the file ended, or another byte
    toMove: 'x',
    person: 'x',
    last: null, // {row, column} of the latest stone
    over: null, // {winner, line} or {full: true}
    history: [], // the game as it stood before each of the person's moves
    fresh: true, // nothing played since a new game began
  };
  const view = {
    ready: false,
    cursor: { row: 9, column: 9 },
    pointed: null, // the cell under the mouse
    analysis: null, // quorvel.explain of the position, for the side to move
    breakdowns: new Map(), // quorvel.explainCell of the position, by "row,column"
    writtenHash: null,
    engineNote: '',
  };

  // ---- the game ----------------------------------------------------------

  function emptyCells() {
    return Array.from({ length: SIZE }, () => Array(SIZE).fill('-'));
  }

  function opponent(side) {
    return side === 'x' ? 'o' : 'x';
  }

  function engineSide() {
    return opponent(game.person);
  }

  // The text of Plocha.dat. A row shorter than the board comes back as the
  // same short line, so a board read from a file writes back as it was read.
  function boardText(cells = game.cells) {
    return cells.map((row) => row.join('') + '\n').join('');
  }

  function hasFreeCell(cells) {
    return cells.some((row) => row.includes('-'));
  }

  // The run of `stone` through (row, column) along one direction, in order.
  function runThrough(cells, row, column, [dRow, dColumn]) {
    const stone = cells[row][column];
    const onBoard = (r, c) => r >= 0 && r < SIZE && c >= 0 && c < SIZE;
    let r = row;
    let c = column;
    while (onBoard(r - dRow, c - dColumn) && cells[r - dRow][c - dColumn] === stone) {
      r -= dRow;
      c -= dColumn;
    }
    const run = [];
    while (onBoard(r, c) && cells[r][c] === stone) {
      run.push({ row: r, column: c });
      r += dRow;
      c += dColumn;
    }
    return run;
  }

  // Five or more in a row through the cell win, an overline too.
  function winningLine(cells, row, column) {
    const stone = cells[row][column];
    if (stone !== 'x' && stone !== 'o') return null;
    for (const step of STEPS) {
      const run = runThrough(cells, row, column, step);
      if (run.length >= WIN_LENGTH) return run;
    }
    return null;
  }

  function outcome(cells, row, column) {
    const line = row === undefined ? anyWinningLine(cells) : winningLine(cells, row, column);
    if (line) return { winner: cells[line[0].row][line[0].column], line };
    if (!hasFreeCell(cells)) return { full: true };
    return null;
  }

  function anyWinningLine(cells) {
    for (let row = 0; row < SIZE; row++) {
      for (let column = 0; column < SIZE; column++) {
        const line = winningLine(cells, row, column);
        if (line) return line;
      }
    }
    return null;
  }

  function snapshot() {
    return {
      cells: game.cells.map((row) => row.slice()),
      toMove: game.toMove,
      person: game.person,
      last: game.last,
      over: game.over,
    };
  }

  function place(row, column) {
    game.cells[row][column] = game.toMove;
    game.last = { row, column };
    game.over = outcome(game.cells, row, column);
    game.toMove = opponent(game.toMove);
  }

  // The engine answers on the spot, with exactly the move quorvel would write.
  function engineReplies() {
    view.engineNote = '';
    if (game.over || game.toMove !== engineSide()) return;
    const side = game.toMove;
    const move = window.quorvel.move(boardText(), side);
    if (move === null) {
      game.over = { full: true };
      return;
    }
    const [column, row] = move.split(',').map(Number);
    place(row, column);
    view.engineNote = `Quorvel (${side}) played column ${column}, row ${row}.`;
  }

  function play(row, column) {
    if (!view.ready || game.over || game.toMove !== game.person) return;
    if (game.cells[row][column] !== '-') return;
    game.history.push(snapshot());
    game.fresh = false;
    place(row, column);
    engineReplies();
    changed();
  }

  function newGame() {
    game.person = $('person-side').value;
    const personStarts = $('starter').value === 'person';
    game.cells = emptyCells();
    game.toMove = personStarts ? game.person : opponent(game.person);
    game.last = null;
    game.over = null;
    game.history = [];
    game.fresh = true;
    engineReplies();
    changed();
  }

  // Takes back the engine's reply and the person's move before it.
  function undo() {
    const before = game.history.pop();
    if (!before) return;
    Object.assign(game, before);
    game.fresh = false;
    $('person-side').value = game.person;
    view.engineNote = '';
    changed();
  }

  function swapSides() {
    if (!view.ready) return;
    game.person = opponent(game.person);
    $('person-side').value = game.person;
    engineReplies();
    changed();
  }

  // A position from outside (a link or an imported file): the person plays
  // the side to move, so the position stays as it came.
  function loadPosition(cells, toMove) {
    game.cells = cells;
    game.toMove = toMove;
    game.person = toMove;
    game.last = null;
    game.over = outcome(cells);
    game.history = [];
    game.fresh = false;
    $('person-side').value = toMove;
    view.engineNote = '';
    changed();
  }

  // With no side given, the side with fewer stones moves; x when even.
  function sideByStones(cells) {
    let x = 0;
    let o = 0;
    for (const row of cells) {
      for (const cell of row) {
        if (cell === 'x') x++;
        else if (cell === 'o') o++;
      }
    }
    return x > o ? 'o' : 'x';
  }

  // ---- the position in the URL ---------------------------------------------

  // Board bytes kept readable: letters, digits and "-" stand as they are,
  // "_" ends a line, anything else is %HH.
  function encodeBoard(text) {
    let out = '';
    for (const character of text) {
      if (character === '\n') out += '_';
      else if (/^[A-Za-z0-9.~-]$/.test(character)) out += character;
      else out += '%' + character.charCodeAt(0).toString(16).toUpperCase().padStart(2, '0');
    }
    return out;
  }

  function decodeBoard(encoded) {
    return encoded.replace(/_|%([0-9A-Fa-f]{2})/g, (match, hex) =>
      match === '_' ? '\n' : String.fromCharCode(parseInt(hex, 16)),
    );
  }

  function positionHash() {
    return `#b=${encodeBoard(boardText())}&t=${game.toMove}`;
  }

  function readHash(hash) {
    const fields = new Map();
    for (const part of hash.replace(/^#/, '').split('&')) {
      const at = part.indexOf('=');
      if (at > 0) fields.set(part.slice(0, at), part.slice(at + 1));
    }
    return fields;
  }

  function loadFromHash() {
    const fields = readHash(location.hash);
    if (!fields.has('b')) return false;
    let cells;
    try {
      cells = window.quorvel.readBoard(decodeBoard(fields.get('b')));
    } catch (error) {
      showImportMessage(`The link's board: ${error.message}`, true);
      return false;
    }
    const side = fields.get('t');
    loadPosition(cells, side === 'x' || side === 'o' ? side : sideByStones(cells));
    return true;
  }

  function writeHash() {
    const hash = positionHash();
    view.writtenHash = hash;
    if (location.hash !== hash) history.replaceState(null, '', hash);
    $('position-link').href = hash;
  }

  // ---- import and export -----------------------------------------------------

  const latin1 = (bytes) => Array.from(bytes, (byte) => String.fromCharCode(byte)).join('');

  function showImportMessage(text, isError) {
    const message = $('import-message');
    message.textContent = text;
    message.className = 'message ' + (isError ? 'error' : 'ok');
  }

  // Reads a board file's text as quorvel would, and the side from a move
  // file's text when there is one; quorvel's own words when it could not.
  function importPosition(boardBytes, moveBytes) {
    let cells;
    let side;
    try {
      if (moveBytes !== undefined) {
        side = window.quorvel.explain('', moveBytes, 0).side;
        $('import-side').value = side;
      }
      cells = window.quorvel.readBoard(boardBytes);
    } catch (error) {
      showImportMessage(error.message, true);
      return false;
    }
    const choice = $('import-side').value;
    if (side === undefined) side = choice === 'auto' ? sideByStones(cells) : choice;
    loadPosition(cells, side);
    showImportMessage(`Board read: ${side} to move, and you play ${side}.`, false);
    return true;
  }

  async function importFiles(files) {
    let boardBytes;
    let moveBytes;
    for (const file of files) {
      const bytes = latin1(new Uint8Array(await file.arrayBuffer()));
      if (file.name.toLowerCase() === 'tah.dat') moveBytes = bytes;
      else if (boardBytes === undefined) boardBytes = bytes;
    }
    if (boardBytes === undefined) {
      if (moveBytes === undefined) return;
      boardBytes = boardText();
    }
    $('import-text').value = boardBytes;
    importPosition(boardBytes, moveBytes);
  }

  function download(name, text) {
    const bytes = Uint8Array.from(text, (character) => character.charCodeAt(0));
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // The selection is copied first: the clipboard API may wait for a
  // permission that a page opened from disk is never asked for.
  async function copy(field, button) {
    field.focus();
    field.select();
    let copied = document.execCommand('copy');
    if (!copied && navigator.clipboard) {
      const refused = new Promise((resolve) => setTimeout(() => resolve(false), 1000));
      const written = navigator.clipboard.writeText(field.value).then(() => true, () => false);
      copied = await Promise.race([written, refused]);
    }
    const label = button.textContent;
    button.textContent = copied ? 'Copied' : 'Press Ctrl+C to copy';
    setTimeout(() => (button.textContent = label), 1500);
  }

  // ---- drawing -----------------------------------------------------------

  // Values span many powers of 21: each shade starts half a power above the
  // last, as quorvel-explain shades its board (0 below 21).
  function heatLevel(value) {
    const square = BigInt(value) * BigInt(value);
    let bound = 441n;
    let level = 0;
    while (level < 13 && square >= bound) {
      level++;
      bound *= 21n;
    }
    return level;
  }

  // A cell that is no stone and no free cell is shown as quorvel-explain shows it.
  function glyph(cell) {
    if (cell === 'x' || cell === 'o') return cell;
    if (cell === '-' || cell === '') return '';
    const code = cell.charCodeAt(0);
    if (code < 0x20) return '^' + String.fromCharCode(0x40 + code);
    if (code === 0x7f) return '^?';
    if (code > 0x7f) return '\\' + code.toString(16).toUpperCase();
    return `'${cell}'`;
  }

  function describeCell(cell) {
    if (cell === 'x' || cell === 'o') return cell;
    if (cell === '-') return 'free';
    if (cell === '') return 'not in the file';
    return `the character ${glyph(cell)}`;
  }

  const cellElements = [];

  function buildBoard() {
    const corner = document.createElement('div');
    corner.className = 'label';
    boardElement.append(corner);
    for (let column = 0; column < SIZE; column++) {
      const label = document.createElement('div');
      label.className = 'label';
      label.textContent = column;
      boardElement.append(label);
    }
    for (let row = 0; row < SIZE; row++) {
      const label = document.createElement('div');
      label.className = 'label';
      label.textContent = row;
      boardElement.append(label);
      cellElements.push([]);
      for (let column = 0; column < SIZE; column++) {
        const cell = document.createElement('div');
        cell.id = `cell-${row}-${column}`;
        cell.setAttribute('role', 'gridcell');
        cell.dataset.row = row;
        cell.dataset.column = column;
        boardElement.append(cell);
        cellElements[row].push(cell);
      }
    }
  }

  function analysis() {
    if (!view.analysis && !game.over) {
      view.analysis = window.quorvel.explain(boardText(), game.toMove, TOP_CELLS);
    }
    return view.analysis;
  }

  function breakdownOf(row, column) {
    const key = `${row},${column}`;
    if (!view.breakdowns.has(key)) {
      view.breakdowns.set(key, window.quorvel.explainCell(boardText(), game.toMove, column, row));
    }
    return view.breakdowns.get(key);
  }

  function renderBoard() {
    const heat = $('heat-map').checked && !game.over ? analysis() : null;
    const best = heat && heat.move ? heat.move.split(',').map(Number) : null;
    const winning = new Set((game.over && game.over.line ? game.over.line : []).map(
      ({ row, column }) => `${row},${column}`,
    ));
    boardElement.classList.toggle('heat', heat !== null);
    for (let row = 0; row < SIZE; row++) {
      for (let column = 0; column < SIZE; column++) {
        const cell = game.cells[row][column];
        const element = cellElements[row][column];
        const classes = ['cell'];
        if (row === 0) classes.push('first-row');
        if (column === 0) classes.push('first-column');
        if (cell === 'x' || cell === 'o') classes.push('stone-' + cell);
        else if (cell === '-') classes.push('free');
        else if (cell === '') classes.push('unread');
        else classes.push('odd');
        if (heat && cell === '-') classes.push('heat-' + heatLevel(heat.values[row][column]));
        if (best && best[0] === column && best[1] === row) classes.push('best');
        if (game.last && game.last.row === row && game.last.column === column) classes.push('last');
        if (winning.has(`${row},${column}`)) classes.push('win');
        if (view.cursor.row === row && view.cursor.column === column) classes.push('cursor');
        element.className = classes.join(' ');
        element.textContent = glyph(cell);
        if (heat && cell === '-') element.dataset.value = heat.values[row][column];
        else delete element.dataset.value;
        const value = heat && cell === '-' ? `, value ${heat.values[row][column]}` : '';
        element.setAttribute('aria-label', `column ${column}, row ${row}: ${describeCell(cell)}${value}`);
      }
    }
    boardElement.setAttribute('aria-activedescendant', `cell-${view.cursor.row}-${view.cursor.column}`);
    $('legend').hidden = heat === null;
    $('legend-side').textContent = game.toMove;
  }

  function renderStatus() {
    const status = $('status');
    let text;
    if (game.over && game.over.winner) {
      const who = game.over.winner === game.person ? 'you win' : 'Quorvel wins';
      const from = game.over.line[0];
      const to = game.over.line[game.over.line.length - 1];
      text = `${game.over.winner} wins with ${game.over.line.length} in a row ` +
        `(column ${from.column}, row ${from.row} to column ${to.column}, row ${to.row}): ${who}.`;
    } else if (game.over) {
      text = 'The board has no free cell left: a draw.';
    } else if (game.toMove === game.person) {
      text = `Your move: you play ${game.person}.`;
    } else {
      text = `Quorvel's move (${game.toMove}).`;
    }
    status.textContent = (view.engineNote ? view.engineNote + ' ' : '') + text;
    status.classList.toggle('over', Boolean(game.over));
    $('undo').disabled = game.history.length === 0;
  }

  function element(tag, text, className) {
    const node = document.createElement(tag);
    if (text !== undefined) node.textContent = text;
    if (className) node.className = className;
    return node;
  }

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
      tr.append(rule);
      body.append(tr);
    });
  }

  function renderBreakdown() {
    const panel = $('breakdown');
    panel.replaceChildren();
    if (!view.ready) return;
    if (game.over) {
      panel.append(element('p', 'The game is over: New game or Undo to play on.', 'muted'));
      return;
    }
    const focused = document.activeElement === boardElement;
    const target = view.pointed || (focused ? view.cursor : null);
    let cell = null;
    if (target) {
      const content = game.cells[target.row][target.column];
      if (content !== '-') {
        panel.append(element('p',
          `Column ${target.column}, row ${target.row} holds ${describeCell(content)}: ` +
          'only a free cell is valued.', 'muted'));
        return;
      }
      cell = breakdownOf(target.row, target.column);
    } else {
      cell = analysis().cells[0] || null;
    }
    if (!cell) return;
    const head = element('p', undefined, 'breakdown-head');
    head.dataset.column = cell.column;
    head.dataset.row = cell.row;
    const isBest = analysis().move === `${cell.column},${cell.row}`;
    head.append(element('b', `Column ${cell.column}, row ${cell.row}`));
    head.append(` (${cell.column},${cell.row}${isBest ? ', the move' : ''}) for ${game.toMove} to move: value `);
    head.append(element('b', String(cell.value), 'value'));
    head.append(` = 5 × ${cell.own.total} for ${cell.own.side} + ${cell.other.total} for ${cell.other.side}`);
    panel.append(head);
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

  function renderBestCells() {
    const list = $('best-cells');
    list.replaceChildren();
    $('best-cells-title').hidden = !view.ready || Boolean(game.over);
    if (!view.ready || game.over) return;
    const { cells, freeCells } = analysis();
    for (const cell of cells) {
      const item = element('li');
      const button = element('button', `${cell.column},${cell.row}`);
      button.type = 'button';
      button.dataset.row = cell.row;
      button.dataset.column = cell.column;
      item.append(button, ` value ${cell.value}`);
      list.append(item);
    }
    list.title = `of ${freeCells} free cells`;
  }

  function renderFiles() {
    $('board-file').value = boardText();
    $('move-file').value = game.toMove;
  }

  function render() {
    if (!view.ready) return;
    renderBoard();
    renderStatus();
    renderBreakdown();
    renderBestCells();
    renderFiles();
  }

  function changed() {
    view.analysis = null;
    view.breakdowns.clear();
    view.pointed = null;
    writeHash();
    render();
  }

  // ---- input -----------------------------------------------------------------

  function cellOf(target) {
    const cell = target.closest && target.closest('[role=gridcell]');
    return cell ? { row: Number(cell.dataset.row), column: Number(cell.dataset.column) } : null;
  }

  function moveCursor(row, column) {
    view.cursor = {
      row: Math.min(SIZE - 1, Math.max(0, row)),
      column: Math.min(SIZE - 1, Math.max(0, column)),
    };
    render();
  }

  boardElement.addEventListener('click', (event) => {
    const cell = cellOf(event.target);
    if (!cell) return;
    view.cursor = cell;
    play(cell.row, cell.column);
    render();
  });

  boardElement.addEventListener('mouseover', (event) => {
    const cell = cellOf(event.target);
    if (!cell || (view.pointed && view.pointed.row === cell.row && view.pointed.column === cell.column)) {
      return;
    }
    view.pointed = cell;
    renderBreakdown();
  });

  boardElement.addEventListener('mouseleave', () => {
    view.pointed = null;
    renderBreakdown();
  });

  // Leaving the board keeps the breakdown as it is: redrawing it then would
  // move the controls below it under a pointer that is on its way to them.
  boardElement.addEventListener('focus', renderBreakdown);

  const arrows = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };
  boardElement.addEventListener('keydown', (event) => {
    if (arrows[event.key]) {
      const [dRow, dColumn] = arrows[event.key];
      event.preventDefault();
      view.pointed = null;
      moveCursor(view.cursor.row + dRow, view.cursor.column + dColumn);
    } else if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      play(view.cursor.row, view.cursor.column);
    }
  });

  $('new-game').addEventListener('click', newGame);
  $('undo').addEventListener('click', undo);
  $('swap').addEventListener('click', swapSides);
  $('heat-map').addEventListener('change', render);
  $('setup').addEventListener('submit', (event) => event.preventDefault());
  for (const id of ['person-side', 'starter']) {
    // Before the first move the choice takes effect at once.
    $(id).addEventListener('change', () => {
      if (game.fresh) newGame();
    });
  }

  $('best-cells').addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (!button) return;
    view.cursor = { row: Number(button.dataset.row), column: Number(button.dataset.column) };
    boardElement.focus();
    render();
  });

  for (const button of document.querySelectorAll('[data-copy]')) {
    button.addEventListener('click', () => copy($(button.dataset.copy), button));
  }
  for (const button of document.querySelectorAll('[data-download]')) {
    button.addEventListener('click', () => {
      const name = button.dataset.download;
      download(name, name === 'tah.dat' ? game.toMove : boardText());
    });
  }

  $('import').addEventListener('click', () => importPosition($('import-text').value));

  // A file dropped anywhere is imported rather than opened in place of the page.
  const dropZone = $('drop-zone');
  window.addEventListener('dragover', (event) => {
    event.preventDefault();
    dropZone.classList.add('dragging');
  });
  window.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null) dropZone.classList.remove('dragging');
  });
  window.addEventListener('drop', (event) => {
    event.preventDefault();
    dropZone.classList.remove('dragging');
    if (view.ready && event.dataTransfer && event.dataTransfer.files.length > 0) {
      importFiles(Array.from(event.dataTransfer.files));
    }
  });

  window.addEventListener('hashchange', () => {
    if (view.ready && location.hash !== view.writtenHash) loadFromHash();
  });

  // ---- start -------------------------------------------------------------------

  buildBoard();
  window.quorvel.ready.then(
    () => {
      view.ready = true;
      boardElement.removeAttribute('aria-busy');
      if (!loadFromHash()) newGame();
      document.documentElement.dataset.state = 'ready';
    },
    (error) => {
      $('status').textContent = `The engine could not be loaded: ${error.message || error}`;
      document.documentElement.dataset.state = 'failed';
    },
  );
})();
