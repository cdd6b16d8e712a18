// The page: a game against the engine, the engine's reasons, the position as
// the game files a manager would write, and the game in the address. The
// game itself is game.js, each panel a view; this file joins them to the
// engine and to the person's clicks and keys.
import { api, engineReady } from './api.js';
import { Game, emptyCells, opponent, sideByStones } from './game.js';
import { boardText } from './gamefile.js';
import { gameLink, parseLink, positionLink } from './link.js';
import { cellOf, createBoardView } from './views/board.js';
import { renderBestCells, renderBreakdown } from './views/breakdown.js';
import { $ } from './views/dom.js';
import { createFilesView, showImportMessage } from './views/files.js';
import { createMovesView } from './views/moves.js';
import { createSearchWorker } from './searchworker.js';
import { renderSearchReason, renderStatus } from './views/status.js';

// How many of the best cells are listed.
const listedCells = 5;

let engine = null; // bound when loaded
let game = null;
let person = 'x'; // the side the person plays; the engine plays the other
let fresh = true; // nothing played since a new game began
const view = {
  cursor: { row: 0, column: 0 },
  forbidden: null, // black's forbidden points in the shown position, by "row,column"
  refusal: '', // why the person's last click played nothing
  thinking: null, // the search under way: {side, request}
  search: null, // the search's last move: {move (the game's move), result}
  pointed: null, // the cell under the mouse
  analysis: null, // the engine's explanation of the shown position
  breakdowns: new Map(), // the engine's breakdown of single cells, by "row,column"
  writtenHash: null,
  engineNote: '',
};

const boardElement = $('board');
const boardView = createBoardView(boardElement);

// ---- the game --------------------------------------------------------------

// Wins as the engine's rules layer judges them under the game's rule.
const judgeOf = (rule) => (cells, row, column, isBlack) => engine.winDirectionOn(cells, row, column, rule, isBlack);

const newGameOf = ({ cells, toMove, rule }) => new Game({ cells, toMove, rule, judge: judgeOf(rule) });

// Black's forbidden points, while black is to move under renju: kinds by
// "row,column".
function forbiddenPoints() {
  if (view.forbidden === null) {
    view.forbidden = new Map();
    if (game.rule === 'renju' && !game.over && game.toMove === game.black) {
      for (const { column, row, kind } of engine.forbiddenOn(game.cells, game.black, game.rule)) {
        view.forbidden.set(`${row},${column}`, kind);
      }
    }
  }
  return view.forbidden;
}

// The search level runs in a worker made from the engine's script and the
// worker's, both inside the page.
const searchWorker = createSearchWorker(() => [$('engine-script').textContent, '\n', $('worker-script').textContent]);

// The search's limits as the choice names them: "time:1000" is a turn of a
// second as a manager gives it, "depth:4" a search to depth 4 with no clock.
function searchLimits() {
  const [kind, amount] = $('search-limit').value.split(':');
  return kind === 'depth' ? { depth: Number(amount) } : { time: Number(amount) };
}

// The engine's move comes from the table on the spot, or from the search in
// the worker, as the level chosen says.
function engineReplies() {
  view.engineNote = '';
  if (game.over || game.toMove !== opponent(person)) return;
  if ($('level').value === 'search') searchReplies();
  else tableReplies();
}

// The move pbrain-quorvel-search would make within the limits chosen. Its
// answer is played only if the search was not called off meanwhile (by
// Undo, New game, a link, Swap or another level).
function searchReplies() {
  const side = game.toMove;
  const request = searchWorker.search({ cells: game.cells, toMove: side }, game.rule, searchLimits());
  view.thinking = { side, request };
  request.then(
    (result) => {
      if (view.thinking?.request !== request) return;
      view.thinking = null;
      if (result.move === null) {
        view.engineNote = `Quorvel (${side}) has no move: every free point is forbidden for black.`;
        render();
        return;
      }
      const [column, row] = result.move.split(',').map(Number);
      game.place(row, column);
      view.search = { move: game.last, result };
      view.engineNote = `Quorvel (${side}) played column ${column}, row ${row}.`;
      changed();
    },
    (error) => {
      if (view.thinking?.request !== request) return;
      view.thinking = null;
      view.engineNote = `The search failed: ${error.message}.`;
      render();
    },
  );
}

function callOffSearch() {
  if (view.thinking === null) return;
  view.thinking = null;
  searchWorker.cancel();
}

// The engine answers on the spot, with exactly the move pbrain-quorvel would
// make under the game's rule (under freestyle on 20 × 20, quorvel's).
function tableReplies() {
  const side = game.toMove;
  const move = engine.moveOn(game, game.rule);
  if (move === null) {
    view.engineNote = `Quorvel (${side}) has no move: every free point is forbidden for black.`;
    return;
  }
  game.place(move.row, move.column);
  view.engineNote = `Quorvel (${side}) played column ${move.column}, row ${move.row}.`;
}

function play(row, column) {
  if (engine === null || game.toMove !== person || !game.canPlace(row, column)) return;
  const kind = forbiddenPoints().get(`${row},${column}`);
  if (kind !== undefined) {
    view.refusal = `Column ${column}, row ${row} is forbidden for black (${game.black}): ${kind}.`;
    renderStatusLine();
    return;
  }
  fresh = false;
  game.place(row, column);
  engineReplies();
  changed();
}

function centre() {
  return { row: (game.height - 1) >> 1, column: (game.width - 1) >> 1 };
}

// A game from scratch with the choices of the setup.
function newGame() {
  callOffSearch();
  person = $('person-side').value;
  const personStarts = $('starter').value === 'person';
  const size = Number($('board-size').value);
  game = newGameOf({
    cells: emptyCells(size, size),
    toMove: personStarts ? person : opponent(person),
    rule: $('rule').value,
  });
  fresh = true;
  view.cursor = centre();
  engineReplies();
  changed();
}

// Shows a game from elsewhere (a link or imported files): the person plays
// the side to move, so the position stays as it came.
function showGame(loaded) {
  callOffSearch();
  game = loaded;
  person = game.toMove;
  $('person-side').value = person;
  showSetupOf(game);
  fresh = false;
  view.cursor = centre();
  view.engineNote = '';
  changed();
}

// Shows the position after `count` moves; the person takes the side to move there.
function step(count) {
  if (count === null) return;
  callOffSearch();
  game.goTo(count);
  person = game.toMove;
  $('person-side').value = person;
  fresh = false;
  view.engineNote = '';
  changed();
}

// The rule and the size choices say what the game in hand is played by; a
// size the choice does not list yet (from a link) is added to it.
function showSetupOf({ rule, width, height }) {
  $('rule').value = rule;
  if (width !== height) return;
  const sizes = $('board-size');
  if (![...sizes.options].some((option) => Number(option.value) === width)) {
    const option = document.createElement('option');
    option.value = String(width);
    option.textContent = `${width} × ${width}`;
    const after = [...sizes.options].find((each) => Number(each.value) > width);
    sizes.insertBefore(option, after ?? null);
  }
  sizes.value = String(width);
}

function swapSides() {
  callOffSearch();
  person = opponent(person);
  $('person-side').value = person;
  engineReplies();
  changed();
}

// ---- the game in the address -------------------------------------------------

// What the engine says links are written by: its board, its rules.
const linkForm = () => ({
  defaultSize: engine.boardSize,
  defaultRule: engine.defaultRule,
  ruleNames: engine.ruleNames,
  ruleNamed: (word) => engine.ruleNamed(word),
});

// A game from the empty board with x first is its move list; anything else
// is the position as a board file.
function currentLink() {
  if (game.fromEmptyBoard && game.startToMove === 'x') {
    const moves = game.moves.slice(0, game.shown);
    return gameLink({ width: game.width, height: game.height, rule: game.rule, moves }, linkForm());
  }
  return positionLink(boardText(game.cells), game.toMove, game.rule, linkForm());
}

function writeHash() {
  const hash = currentLink();
  view.writtenHash = hash;
  if (location.hash !== hash) history.replaceState(null, '', hash);
  $('position-link').href = hash;
}

function loadFromHash() {
  const link = parseLink(location.hash, linkForm());
  if (link.kind === 'none') return false;
  if (link.kind === 'error') {
    showImportMessage(`The link: ${link.message}.`, true);
    return false;
  }
  if (link.kind === 'position') {
    let cells;
    try {
      cells = engine.readBoard(link.board);
    } catch (error) {
      showImportMessage(`The link's board: ${error.message}`, true);
      return false;
    }
    showGame(newGameOf({ cells, toMove: link.toMove ?? sideByStones(cells), rule: link.rule }));
    return true;
  }
  if (link.width > engine.maxSize) {
    showImportMessage(`The link's board is ${link.width} × ${link.height}: ` +
      `Quorvel plays on boards up to ${engine.maxSize} × ${engine.maxSize}.`, true);
    return false;
  }
  const { game: loaded, error } = Game.fromMoves({ ...link, judge: judgeOf(link.rule) });
  if (error) {
    showImportMessage(`The link's game: ${error}.`, true);
    return false;
  }
  showGame(loaded);
  return true;
}

// ---- import and export ---------------------------------------------------------

// The game files of the shown position; only the game files' own board size
// has them.
function gameFiles() {
  if (game.width !== engine.boardSize || game.height !== engine.boardSize) {
    return {
      refusal: `The game files hold a ${engine.boardSize} × ${engine.boardSize} board; ` +
        `this game's board is ${game.width} × ${game.height}.`,
    };
  }
  return { board: boardText(game.cells), side: game.toMove };
}

// A board file's text read as quorvel reads it, and the side from a move
// file's text when there is one; quorvel's own words when it could not.
function importPosition(boardBytes, moveBytes) {
  let cells;
  let side;
  try {
    if (moveBytes !== undefined) {
      side = engine.readMoveFile(moveBytes);
      $('import-side').value = side;
    }
    cells = engine.readBoard(boardBytes);
  } catch (error) {
    showImportMessage(error.message, true);
    return;
  }
  const choice = $('import-side').value;
  if (side === undefined) side = choice === 'auto' ? sideByStones(cells) : choice;
  showGame(newGameOf({ cells, toMove: side, rule: $('rule').value }));
  showImportMessage(`Board read: ${side} to move, and you play ${side}.`, false);
}

const filesView = createFilesView({
  files: () => (game ? gameFiles() : {}),
  onImport: importPosition,
  canImport: () => engine !== null,
});

// ---- drawing -----------------------------------------------------------------

function analysis() {
  if (!view.analysis) view.analysis = engine.explainOn(game, listedCells, game.rule);
  return view.analysis;
}

function breakdownOf(row, column) {
  const key = `${row},${column}`;
  if (!view.breakdowns.has(key)) view.breakdowns.set(key, engine.explainCellOn(game, column, row, game.rule));
  return view.breakdowns.get(key);
}

// The cell the breakdown is about: the one pointed at, or the cursor's while
// the board has the focus; null for the best cell.
function breakdownTarget() {
  if (view.pointed) return view.pointed;
  return document.activeElement === boardElement ? view.cursor : null;
}

function showBreakdown() {
  renderBreakdown({
    ready: engine !== null,
    game,
    target: breakdownTarget(),
    analysis,
    breakdownOf,
    glyph: engine.glyph,
  });
}

const movesView = createMovesView({
  onUndo: () => step(game.turnBefore(person)),
  onRedo: () => step(game.turnAfter(person)),
  onStep: step,
});

function renderStatusLine() {
  renderStatus({
    game,
    person,
    engineNote: view.engineNote,
    refusal: view.refusal,
    forbidden: forbiddenPoints(),
    thinking: view.thinking,
  });
}

// The search's reason for the move shown last, while it is the search's.
function shownSearch() {
  return view.search !== null && game.last === view.search.move ? view.search.result : null;
}

function render() {
  if (engine === null) return;
  const heat = $('heat-map').checked && !game.over ? analysis() : null;
  const search = shownSearch();
  boardView.render({
    game,
    cursor: view.cursor,
    heat,
    glyph: engine.glyph,
    forbidden: forbiddenPoints(),
    line: search && $('show-line').checked ? { moves: search.line, side: view.search.move.side } : null,
  });
  renderSearchReason(search);
  document.documentElement.dataset.thinking = String(view.thinking !== null);
  boardElement.setAttribute('aria-busy', String(view.thinking !== null));
  $('legend').hidden = heat === null;
  $('legend-side').textContent = game.toMove;
  renderStatusLine();
  movesView.render({ game, person });
  showBreakdown();
  renderBestCells({ ready: true, game, analysis });
  filesView.render();
}

function changed() {
  view.analysis = null;
  view.forbidden = null;
  view.refusal = '';
  view.breakdowns.clear();
  view.pointed = null;
  writeHash();
  render();
}

// ---- input -----------------------------------------------------------------

function moveCursor(row, column) {
  view.cursor = {
    row: Math.min(game.height - 1, Math.max(0, row)),
    column: Math.min(game.width - 1, Math.max(0, column)),
  };
  render();
}

boardElement.addEventListener('click', (event) => {
  const cell = cellOf(event.target);
  if (!cell || engine === null) return;
  view.cursor = cell;
  play(cell.row, cell.column);
  render();
});

boardElement.addEventListener('mouseover', (event) => {
  const cell = cellOf(event.target);
  if (!cell || engine === null || (view.pointed && view.pointed.row === cell.row && view.pointed.column === cell.column)) {
    return;
  }
  view.pointed = cell;
  showBreakdown();
});

boardElement.addEventListener('mouseleave', () => {
  if (engine === null) return;
  view.pointed = null;
  showBreakdown();
});

// Leaving the board keeps the breakdown as it is: redrawing it then would
// move the controls below it under a pointer that is on its way to them.
boardElement.addEventListener('focus', () => engine !== null && showBreakdown());

const arrows = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };
boardElement.addEventListener('keydown', (event) => {
  if (engine === null) return;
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

const whenReady = (action) => () => engine !== null && action();
$('new-game').addEventListener('click', whenReady(newGame));
$('swap').addEventListener('click', whenReady(swapSides));
$('heat-map').addEventListener('change', render);
$('show-line').addEventListener('change', render);
// A level or limit chosen while the engine thinks applies to this move.
for (const id of ['level', 'search-limit']) {
  $(id).addEventListener('change', whenReady(() => {
    if ($('level').value === 'search') searchWorker.warm();
    if (view.thinking === null) return;
    callOffSearch();
    engineReplies();
    changed();
  }));
}
$('setup').addEventListener('submit', (event) => event.preventDefault());
for (const id of ['person-side', 'starter', 'rule', 'board-size']) {
  // Before the first move the choice takes effect at once.
  $(id).addEventListener('change', whenReady(() => fresh && newGame()));
}

$('best-cells').addEventListener('click', (event) => {
  const button = event.target.closest('button');
  if (!button) return;
  view.cursor = { row: Number(button.dataset.row), column: Number(button.dataset.column) };
  boardElement.focus();
  render();
});

window.addEventListener('hashchange', () => {
  if (engine !== null && location.hash !== view.writtenHash) loadFromHash();
});

// ---- start -------------------------------------------------------------------

// After the callers of quorvel.ready: drawing the page need not keep them waiting.
api.ready.then(() => engineReady).then(
  (bound) => {
    engine = bound;
    if (!loadFromHash()) newGame();
    document.documentElement.dataset.state = 'ready';
  },
  (error) => {
    $('status').textContent = `The engine could not be loaded: ${error.message || error}`;
    document.documentElement.dataset.state = 'failed';
  },
);
