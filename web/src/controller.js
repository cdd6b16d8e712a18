// The game's policies, apart from the page's elements: whose move it is and
// when the engine answers, at which level; a search called off when the game
// moves on without it; a click on a point forbidden for black refused; the
// analysis, the search thinking on whatever position is shown; a game from a
// link, game files or a move string, and the link that holds the game. Nothing
// here touches the page: main.js hands it the person's choices and draws
// what it holds after each, and the unit tests drive it with stand-ins for
// the engine and the search's worker.
import { emptyAnalysis, withReport, withResult } from './analysis.js';
import { Game, emptyCells, opponent, sideByStones } from './game.js';
import { boardText } from './gamefile.js';
import { gameLink, parseLink, positionLink } from './link.js';
import { moveString, namer, readMoveString } from './notation.js';

// The search's limits as a choice names them: "time:1000" is a turn of a
// second as a manager gives it, "depth:4" a search to depth 4 with no clock.
export function limitsOf(choice) {
  const [kind, amount] = choice.split(':');
  return kind === 'depth' ? { depth: Number(amount) } : { time: Number(amount) };
}

// What the engine did last, worded in the page's notation.
function noteText(note, names) {
  if (note === null) return '';
  if (note.failed !== undefined) return `The search failed: ${note.failed}.`;
  if (note.move === null) return `Quorvel (${note.side}) has no move: every free point is forbidden for black.`;
  return `Quorvel (${note.side}) played ${names.spoken(note.move)}.`;
}

export class Controller {
  // `engine` is the bound engine (engine.js); `searcher` runs the search
  // off the page's thread (searchworker.js): search(position, rule, limits)
  // gives a promise, analyse(position, rule, best, onReport) too, reporting
  // each depth, cancel() calls the search under way off, warm() makes it
  // ready, end() leaves nothing running. The search answers later:
  // `onChange()` is told when its move was played, `onNote()` when it only
  // had words to say, `onAnalysis()` when the analysis has news.
  constructor({ engine, searcher, onChange = () => {}, onNote = () => {}, onAnalysis = () => {} }) {
    this.engine = engine;
    this.searcher = searcher;
    this.onChange = onChange;
    this.onNote = onNote;
    this.onAnalysis = onAnalysis;
    this.game = null;
    this.person = 'x'; // the side the person plays; the engine plays the other
    this.fresh = true; // nothing played since a new game began
    this.level = 'table';
    this.limits = {};
    this.thinking = null; // the search under way: {side, request}
    this.search = null; // the search's last move: {move (the game's move), result}
    this.refused = null; // the forbidden point the person's last click was refused: {point, kind, black}
    this.note = null; // what the engine did last: {side, move} (move null: none), or {failed}
    this.notation = 'numbers'; // how points are named: "numbers" (column,row) or "letters" (h8)
    this.analysing = false; // the Analyse switch
    this.bestMoves = 1; // how many best moves the analysis searches
    this.analysis = null; // the analysis of the shown position (analysis.js), with its `request`
    this.forbidden = null; // black's forbidden points in the shown position, by "row,column"
    this.linkForm = {
      defaultSize: engine.boardSize,
      defaultRule: engine.defaultRule,
      ruleNames: engine.ruleNames,
      ruleNamed: (word) => engine.ruleNamed(word),
    };
  }

  // A game whose wins are judged by the engine's rules layer.
  gameOf({ cells, toMove, rule }) {
    return new Game({ cells, toMove, rule, judge: this.judgeOf(rule) });
  }

  judgeOf(rule) {
    return (cells, row, column, isBlack) => this.engine.winDirectionOn(cells, row, column, rule, isBlack);
  }

  // The names of the shown board's points in the notation chosen.
  get names() {
    return namer(this.notation, this.game.width, this.game.height);
  }

  // What the engine did last, in words.
  get engineNote() {
    return noteText(this.note, this.names);
  }

  // Why the person's last click played nothing, in words; '' when it played.
  get refusal() {
    if (this.refused === null) return '';
    const { point, kind, black } = this.refused;
    return `${this.names.opening(point)} is forbidden for black (${black}): ${kind}.`;
  }

  // ---- the engine's move

  // The level and the search's limits, as the person chose them: a choice
  // made while the engine thinks applies to this move. True when that
  // changed the game.
  choose({ level, limit }) {
    this.level = level;
    this.limits = limitsOf(limit);
    if (level === 'search') this.searcher.warm();
    if (this.thinking === null) return false;
    this.callOffSearch();
    this.engineReplies();
    this.moved();
    return true;
  }

  // The engine's move comes from the table on the spot, or from the search
  // in the worker, as the level chosen says.
  engineReplies() {
    this.note = null;
    const { game } = this;
    // An analysis board: the person places the stones of both sides.
    if (this.analysing) {
      this.person = game.toMove;
      return;
    }
    if (game.over || game.toMove !== opponent(this.person)) return;
    if (this.level === 'search') this.searchReplies();
    else this.tableReplies();
  }

  // Exactly the move pbrain-quorvel would make under the game's rule (under
  // freestyle on the game files' board, quorvel's).
  tableReplies() {
    const side = this.game.toMove;
    const move = this.engine.moveOn(this.game, this.game.rule);
    this.note = { side, move };
    if (move !== null) this.game.place(move.row, move.column);
  }

  // The move pbrain-quorvel-search would make within the limits chosen. Its
  // answer is played only if the search was not called off meanwhile.
  searchReplies() {
    const { game } = this;
    const side = game.toMove;
    const request = this.searcher.search({ cells: game.cells, toMove: side }, game.rule, this.limits);
    this.thinking = { side, request };
    const answered = () => {
      if (this.thinking?.request !== request) return false;
      this.thinking = null;
      return true;
    };
    request.then(
      (result) => {
        if (!answered()) return;
        if (result.move === null) {
          this.note = { side, move: null };
          this.onNote();
          return;
        }
        const [column, row] = result.move.split(',').map(Number);
        game.place(row, column);
        this.search = { move: game.last, result };
        this.note = { side, move: { column, row } };
        this.moved();
        this.onChange();
      },
      (error) => {
        if (!answered()) return;
        this.note = { failed: error.message };
        this.onNote();
      },
    );
  }

  callOffSearch() {
    if (this.thinking === null) return;
    this.thinking = null;
    this.searcher.cancel();
  }

  // The search's answer for the move shown last, while it is the search's.
  shownSearch() {
    return this.search !== null && this.game.last === this.search.move ? this.search.result : null;
  }

  // The line drawn as ghost stones, {moves, side} (the side of its first
  // move), or null: while analysing, the best line from the position shown;
  // otherwise the search's line after its move, while that move is shown.
  shownLine() {
    if (this.analysing) {
      const best = this.analysis?.lines[0];
      return best ? { moves: best.line, side: this.game.toMove } : null;
    }
    const result = this.shownSearch();
    return result ? { moves: result.line, side: this.search.move.side } : null;
  }

  // ---- the analysis

  // The Analyse switch and the number of best moves, as the person chose
  // them. While it is on, the search thinks on the position shown, with no
  // limit, and the person places the stones of both sides: the engine plays
  // nothing. True when that changed the game or the analysis.
  chooseAnalysis({ on, best }) {
    if (on === this.analysing && best === this.bestMoves) return false;
    const wasOn = this.analysing;
    this.analysing = on;
    this.bestMoves = best;
    if (on) {
      this.callOffSearch();
      this.person = this.game.toMove;
      this.note = null;
      this.analyse();
    } else if (wasOn) {
      // The worker goes too, even when its search had ended: the switch off
      // leaves nothing of the analysis running.
      this.stopAnalysis();
      this.searcher.end();
    }
    return true;
  }

  // A fresh analysis of the shown position; the last one's search is
  // stopped. A finished game has nothing to analyse.
  analyse() {
    this.stopAnalysis();
    const { game } = this;
    if (game.over) {
      this.analysis = { ...emptyAnalysis(), done: true, request: null };
      return;
    }
    const position = { cells: game.cells, toMove: game.toMove };
    const current = () => this.analysis?.request === request;
    const request = this.searcher.analyse(position, game.rule, this.bestMoves, (report) => {
      if (!current()) return;
      this.analysis = { ...withReport(this.analysis, report), request };
      this.onAnalysis();
    });
    this.analysis = { ...emptyAnalysis(), request };
    request.then(
      (result) => {
        if (!current()) return;
        this.analysis = { ...withResult(this.analysis, result), request };
        this.onAnalysis();
      },
      (error) => {
        if (!current()) return;
        this.analysis = { ...this.analysis, done: true, error: error.message };
        this.onAnalysis();
      },
    );
  }

  // Stops the analysis's search, if it still thinks, and forgets it.
  stopAnalysis() {
    if (this.analysis?.request && !this.analysis.done) this.searcher.cancel();
    this.analysis = null;
  }

  // The page is left: nothing of the search may go on running. Back on the
  // page, resume() picks the analysis up again.
  leave() {
    this.callOffSearch();
    this.stopAnalysis();
    this.searcher.end();
  }

  resume() {
    if (this.analysing && this.analysis === null) this.analyse();
  }

  // ---- the person's moves

  // Black's forbidden points while black is to move under renju: kinds by
  // "row,column".
  forbiddenPoints() {
    if (this.forbidden === null) {
      const { game } = this;
      this.forbidden = new Map();
      if (!game.over && game.toMove === game.black) {
        for (const { column, row, kind } of this.engine.forbiddenOn(game.cells, game.black, game.rule)) {
          this.forbidden.set(`${row},${column}`, kind);
        }
      }
    }
    return this.forbidden;
  }

  // The person's stone, on the person's turn, on a free cell black may take;
  // the engine answers. True when the stone was played; a forbidden point
  // plays nothing and says why (`refusal`).
  play(row, column) {
    const { game } = this;
    if (game.toMove !== this.person || !game.canPlace(row, column)) return false;
    const kind = this.forbiddenPoints().get(`${row},${column}`);
    if (kind !== undefined) {
      this.refused = { point: { column, row }, kind, black: game.black };
      return false;
    }
    this.fresh = false;
    game.place(row, column);
    this.engineReplies();
    this.moved();
    return true;
  }

  // A game from scratch: `size` × `size`, the person playing `person` and
  // starting when `personStarts`, under `rule`.
  newGame({ person, personStarts, size, rule }) {
    this.callOffSearch();
    this.person = person;
    this.game = this.gameOf({ cells: emptyCells(size, size), toMove: personStarts ? person : opponent(person), rule });
    this.fresh = true;
    this.engineReplies();
    this.moved();
  }

  // Before the first move a choice of the setup takes effect at once: true
  // when it did.
  setupChanged(setup) {
    if (this.fresh) this.newGame(setup);
    return this.fresh;
  }

  // Shows a game from elsewhere (a link or game files): the person plays the
  // side to move, so the position stays as it came.
  show(game) {
    this.callOffSearch();
    this.game = game;
    this.person = game.toMove;
    this.fresh = false;
    this.note = null;
    this.moved();
  }

  // Shows the position after `count` moves (null: nothing to do); the
  // person takes the side to move there. True when it did.
  step(count) {
    if (count === null) return false;
    this.callOffSearch();
    this.game.goTo(count);
    this.person = this.game.toMove;
    this.fresh = false;
    this.note = null;
    this.moved();
    return true;
  }

  // Undo and Redo go from the person's turn to the person's turn; on the
  // analysis board, where the person plays both sides, a move at a time.
  // Null where there is nowhere to go.
  undoTarget() {
    const { game } = this;
    if (this.analysing) return game.shown > 0 ? game.shown - 1 : null;
    return game.turnBefore(this.person);
  }

  redoTarget() {
    const { game } = this;
    if (this.analysing) return game.shown < game.length ? game.shown + 1 : null;
    return game.turnAfter(this.person);
  }

  undo() {
    return this.step(this.undoTarget());
  }

  redo() {
    return this.step(this.redoTarget());
  }

  // The person takes the other side and the engine answers; the analysis
  // board has no sides to swap. True when it did.
  swapSides() {
    if (this.analysing) return false;
    this.callOffSearch();
    this.person = opponent(this.person);
    this.engineReplies();
    this.moved();
    return true;
  }

  // What was worked out for the position shown goes with it; the analysis
  // starts again on the position now shown.
  moved() {
    this.forbidden = null;
    this.refused = null;
    if (this.analysing) this.analyse();
  }

  // ---- the game in the address and in game files

  // A game from the empty board with x first is its move list, so that a
  // game of the page's choices opens again as it was; anything else is the
  // position as a board file.
  link() {
    const { game } = this;
    if (game.fromEmptyBoard && game.startToMove === 'x') {
      const moves = game.moves.slice(0, game.shown);
      return gameLink({ width: game.width, height: game.height, rule: game.rule, moves }, this.linkForm);
    }
    return positionLink(boardText(game.cells), game.toMove, game.rule, this.linkForm);
  }

  // Shows the game an address holds: {shown: true}, or {shown: false} with
  // the `message` that says why not (none for an address with no game).
  openLink(hash) {
    const link = parseLink(hash, this.linkForm);
    if (link.kind === 'none') return { shown: false };
    if (link.kind === 'error') return { shown: false, message: `The link: ${link.message}.` };
    if (link.kind === 'position') {
      let cells;
      try {
        cells = this.engine.readBoard(link.board);
      } catch (error) {
        return { shown: false, message: `The link's board: ${error.message}` };
      }
      this.show(this.gameOf({ cells, toMove: link.toMove ?? sideByStones(cells), rule: link.rule }));
      return { shown: true };
    }
    const { minSize, maxSize } = this.engine;
    if (link.width > maxSize || link.width < minSize) {
      const bounds = link.width > maxSize ? `up to ${maxSize} × ${maxSize}` : `from ${minSize} × ${minSize} on`;
      return { shown: false, message: `The link's board is ${link.width} × ${link.height}: Quorvel plays on boards ${bounds}.` };
    }
    const { game, error } = Game.fromMoves({ ...link, judge: this.judgeOf(link.rule) });
    if (error) return { shown: false, message: `The link's game: ${error}.` };
    this.show(game);
    return { shown: true };
  }

  // The shown game as a move string, {moves} ("h8i9j10"): only a game from
  // the empty board has one, and a board wider than the letters none; else
  // {refusal} says why.
  moveRecord() {
    const { game } = this;
    if (!game.fromEmptyBoard) return { refusal: 'A game from a position has no move string: it did not begin on the empty board.' };
    const moves = moveString(game.moves.slice(0, game.shown), game.width, game.height);
    if (moves === null) return { refusal: `A board ${game.width} wide has more columns than letters: the link holds the game.` };
    return { moves };
  }

  // Shows the game a move string holds, black (x) first, on a size × size
  // board under `rule`: {shown: true}, or {shown: false, message} saying
  // why not.
  openMoves(text, { size, rule }) {
    const read = readMoveString(text, size, size);
    if (read.error) return { shown: false, message: `The moves: ${read.error}.` };
    const pointName = namer('letters', size, size).point;
    const { game, error } = Game.fromMoves({ width: size, height: size, rule, moves: read.moves, judge: this.judgeOf(rule), pointName });
    if (error) return { shown: false, message: `The moves: ${error}.` };
    this.show(game);
    return { shown: true };
  }

  // The game files of the shown position, {board, side}; only the game
  // files' own board size has them, and any other gives {refusal}.
  gameFiles() {
    const { game } = this;
    const size = this.engine.boardSize;
    if (game.width !== size || game.height !== size) {
      return { refusal: `The game files hold a ${size} × ${size} board; this game's board is ${game.width} × ${game.height}.` };
    }
    return { board: boardText(game.cells), side: game.toMove };
  }

  // A board file's text read as quorvel reads it, and the side from a move
  // file's text when there is one (`moveBytes`), else as `side` says: "x",
  // "o" or "auto", the side with fewer stones; shown under `rule`. Gives
  // {sideRead} (the side the move file names, when it could be read) and
  // either {message} or {error} in quorvel's own words.
  importFiles(boardBytes, moveBytes, { side, rule }) {
    let sideRead;
    let cells;
    try {
      if (moveBytes !== undefined) sideRead = this.engine.readMoveFile(moveBytes);
      cells = this.engine.readBoard(boardBytes);
    } catch (error) {
      return { sideRead, error: error.message };
    }
    const toMove = sideRead ?? (side === 'auto' ? sideByStones(cells) : side);
    this.show(this.gameOf({ cells, toMove, rule }));
    return { sideRead, message: `Board read: ${toMove} to move, and you play ${toMove}.` };
  }
}
