// The page: a game against the engine, the engine's reasons, the position as
// the game files a manager would write, and the game in the address. The
// game's policies are controller.js's, the game itself game.js's, each panel
// a view's; this file joins them to the page's elements and to the person's
// clicks and keys.
import { api, engineReady, workerSources } from './api.js';
import { Controller } from './controller.js';
import { markedMoves } from './analysis.js';
import { lookFor, moveNumbers, starPoints } from './look.js';
import { renderAnalysis } from './views/analysis.js';
import { cellOf, createBoardView } from './views/board.js';
import { renderBestCells, renderBreakdown } from './views/breakdown.js';
import { $ } from './views/dom.js';
import { createFilesView, showImportMessage } from './views/files.js';
import { createMovesView } from './views/moves.js';
import { createRecordView } from './views/record.js';
import { createSearchWorker } from './searchworker.js';
import { renderSearchReason, renderStatus } from './views/status.js';

let engine = null; // bound when loaded
let control = null; // the game's controller, made when the engine is loaded
const view = {
  cursor: { row: 0, column: 0 },
  pointed: null, // the cell under the mouse
  analysis: null, // the engine's explanation of the shown position
  breakdowns: new Map(), // the engine's breakdown of single cells, by "row,column"
  chosenLook: null, // the board's look once the person chose one
  writtenHash: null,
};

const boardElement = $('board');
const boardView = createBoardView(boardElement);

// The search level runs in a worker made from the engine's script and the
// worker's, both inside the page.
const searchWorker = createSearchWorker(workerSources);

// ---- the person's choices ----------------------------------------------------

const setupChoices = () => ({
  person: $('person-side').value,
  personStarts: $('starter').value === 'person',
  size: Number($('board-size').value),
  rule: $('rule').value,
});

const levelChoices = () => ({ level: $('level').value, limit: $('search-limit').value });

const analysisChoices = () => ({ on: $('analyse').checked, best: Number($('best-moves').value) });

function centre() {
  const { game } = control;
  return { row: (game.height - 1) >> 1, column: (game.width - 1) >> 1 };
}

function newGame() {
  control.newGame(setupChoices());
  view.cursor = centre();
  changed();
}

// The side choice follows the person's side when the game hands it over.
function showPerson() {
  $('person-side').value = control.person;
}

// The rule and the size choices say what the game in hand is played by; a
// size the choice does not list yet (from a link) is added to it.
function showSetupOf({ rule, width, height }) {
  showPerson();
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

// A game from elsewhere is shown with its setup, the cursor in its centre.
function shownFromElsewhere() {
  showSetupOf(control.game);
  view.cursor = centre();
  changed();
}

// ---- the game in the address -------------------------------------------------

function writeHash() {
  const hash = control.link();
  view.writtenHash = hash;
  if (location.hash !== hash) history.replaceState(null, '', hash);
  $('position-link').href = hash;
}

function loadFromHash() {
  const { shown, message } = control.openLink(location.hash);
  if (message) showImportMessage(message, true);
  if (shown) shownFromElsewhere();
  return shown;
}

// ---- import and export ---------------------------------------------------------

// A board file's text, and a move file's when there is one, read as quorvel
// reads them; quorvel's own words when it could not.
function importPosition(boardBytes, moveBytes) {
  const { sideRead, message, error } =
    control.importFiles(boardBytes, moveBytes, { side: $('import-side').value, rule: $('rule').value });
  if (sideRead !== undefined) $('import-side').value = sideRead;
  if (error !== undefined) {
    showImportMessage(error, true);
    return;
  }
  shownFromElsewhere();
  showImportMessage(message, false);
}

const filesView = createFilesView({
  files: () => (control ? control.gameFiles() : {}),
  onImport: importPosition,
  canImport: () => control !== null,
});

// A move string pasted, played out on the board size and under the rule chosen.
const recordView = createRecordView({
  record: () => (control ? control.moveRecord() : {}),
  onRead: (text) => {
    if (control === null) return { shown: false };
    const result = control.openMoves(text, { size: Number($('board-size').value), rule: $('rule').value });
    if (result.shown) shownFromElsewhere();
    return result;
  },
});

// ---- drawing -----------------------------------------------------------------

// The position explained, its best cells as many as quorvel-explain lists by
// default.
function analysis() {
  const { game } = control;
  if (!view.analysis) view.analysis = engine.explainOn(game, undefined, game.rule);
  return view.analysis;
}

function breakdownOf(row, column) {
  const { game } = control;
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
    ready: control !== null,
    game: control?.game,
    target: breakdownTarget(),
    analysis,
    breakdownOf,
    glyph: engine?.glyph,
    names: control?.names,
  });
}

// Undo, Redo and the slider show another position, where the person plays
// the side to move.
function stepped(moved) {
  if (!moved) return;
  showPerson();
  changed();
}

const movesView = createMovesView({
  onUndo: () => stepped(control.undo()),
  onRedo: () => stepped(control.redo()),
  onStep: (count) => stepped(control.step(count)),
});

function render() {
  if (control === null) return;
  const { game } = control;
  const heat = $('heat-map').checked && !game.over ? analysis() : null;
  const search = control.shownSearch();
  const forbidden = control.forbiddenPoints();
  const thinking = control.thinking;
  const { names } = control;
  const analysed = control.analysing ? control.analysis : null;
  const look = lookFor(game.width, { chosen: view.chosenLook, gameFilesSize: engine.boardSize });
  $('board-look').value = look;
  boardView.render({
    names,
    look,
    stars: look === 'stones' && game.width === game.height ? starPoints(game.width) : new Set(),
    numbers: $('move-numbers').checked ? moveNumbers(game) : new Map(),
    game,
    cursor: view.cursor,
    heat,
    glyph: engine.glyph,
    forbidden,
    line: $('show-line').checked ? control.shownLine() : null,
    marks: markedMoves(analysed?.lines ?? []),
  });
  renderSearchReason(analysed === null ? search : null, names);
  renderAnalysis({ analysis: analysed, game, names });
  $('swap').disabled = control.analysing;
  document.documentElement.dataset.thinking = String(thinking !== null);
  boardElement.setAttribute('aria-busy', String(thinking !== null));
  $('legend').hidden = heat === null;
  $('legend-side').textContent = game.toMove;
  renderStatus({
    game, person: control.person, engineNote: control.engineNote, refusal: control.refusal, forbidden, thinking, names,
    analysing: control.analysing,
  });
  movesView.render({ game, canUndo: control.undoTarget() !== null, canRedo: control.redoTarget() !== null, names });
  showBreakdown();
  renderBestCells({ ready: true, game, analysis, names });
  filesView.render();
  recordView.render();
}

// The analysis reports after each depth the search completes, many a second
// at first: the page is drawn once a frame at most.
let drawing = false;
function renderSoon() {
  if (drawing) return;
  drawing = true;
  requestAnimationFrame(() => {
    drawing = false;
    render();
  });
}

// The game moved on: what was worked out for the position shown goes.
function changed() {
  view.analysis = null;
  view.breakdowns.clear();
  view.pointed = null;
  writeHash();
  render();
}

// ---- input -----------------------------------------------------------------

function moveCursor(row, column) {
  const { game } = control;
  view.cursor = {
    row: Math.min(game.height - 1, Math.max(0, row)),
    column: Math.min(game.width - 1, Math.max(0, column)),
  };
  render();
}

function play(row, column) {
  if (control.play(row, column)) changed();
  else render();
}

boardElement.addEventListener('click', (event) => {
  const cell = cellOf(event.target);
  if (!cell || control === null) return;
  view.cursor = cell;
  play(cell.row, cell.column);
});

boardElement.addEventListener('mouseover', (event) => {
  const cell = cellOf(event.target);
  if (!cell || control === null || (view.pointed && view.pointed.row === cell.row && view.pointed.column === cell.column)) {
    return;
  }
  view.pointed = cell;
  showBreakdown();
});

boardElement.addEventListener('mouseleave', () => {
  if (control === null) return;
  view.pointed = null;
  showBreakdown();
});

// Leaving the board keeps the breakdown as it is: redrawing it then would
// move the controls below it under a pointer that is on its way to them.
boardElement.addEventListener('focus', () => control !== null && showBreakdown());

const arrows = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };
boardElement.addEventListener('keydown', (event) => {
  if (control === null) return;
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

const whenReady = (action) => () => control !== null && action();
$('new-game').addEventListener('click', whenReady(newGame));
$('swap').addEventListener('click', whenReady(() => {
  control.swapSides();
  showPerson();
  changed();
}));
$('heat-map').addEventListener('change', render);
$('show-line').addEventListener('change', render);
$('move-numbers').addEventListener('change', render);
// The Analyse switch and the number of best moves: the search starts or
// stops, and the person places the stones of both sides while it is on.
for (const id of ['analyse', 'best-moves']) {
  $(id).addEventListener('change', whenReady(() => {
    control.chooseAnalysis(analysisChoices());
    showPerson();
    changed();
  }));
}
// Leaving the page ends the search's worker; coming back to it (from the
// browser's history) starts the analysis again.
window.addEventListener('pagehide', () => control?.leave());
window.addEventListener('pageshow', (event) => {
  if (!event.persisted || control === null) return;
  control.resume();
  render();
});
$('notation').addEventListener('change', whenReady(() => {
  control.notation = $('notation').value;
  render();
}));
$('board-look').addEventListener('change', () => {
  view.chosenLook = $('board-look').value;
  render();
});
// A level or limit chosen while the engine thinks applies to this move.
for (const id of ['level', 'search-limit']) {
  $(id).addEventListener('change', whenReady(() => control.choose(levelChoices()) && changed()));
}
$('setup').addEventListener('submit', (event) => event.preventDefault());
for (const id of ['person-side', 'starter', 'rule', 'board-size']) {
  $(id).addEventListener('change', whenReady(() => {
    if (!control.setupChanged(setupChoices())) return;
    view.cursor = centre();
    changed();
  }));
}

$('best-cells').addEventListener('click', (event) => {
  const button = event.target.closest('button');
  if (!button) return;
  view.cursor = { row: Number(button.dataset.row), column: Number(button.dataset.column) };
  boardElement.focus();
  render();
});

window.addEventListener('hashchange', () => {
  if (control !== null && location.hash !== view.writtenHash) loadFromHash();
});

// ---- start -------------------------------------------------------------------

// After the callers of quorvel.ready: drawing the page need not keep them waiting.
api.ready.then(() => engineReady).then(
  (bound) => {
    engine = bound;
    control = new Controller({ engine, searcher: searchWorker, onChange: changed, onNote: render, onAnalysis: renderSoon });
    control.notation = $('notation').value;
    // The page offers up to five best moves, as many as the search gives.
    for (const option of $('best-moves').options) option.disabled = Number(option.value) > engine.maxBestMoves;
    control.choose(levelChoices());
    if (!loadFromHash()) newGame();
    if (control.chooseAnalysis(analysisChoices())) changed();
    document.documentElement.dataset.state = 'ready';
  },
  (error) => {
    $('status').textContent = `The engine could not be loaded: ${error.message || error}`;
    document.documentElement.dataset.state = 'failed';
  },
);
