// The game's policies on their own: whose move it is and when the engine
// answers, a search called off, a forbidden point refused, links and game
// files in and out. The engine and the search's worker are stand-ins that
// play the first free cell and say what they were asked; the browser tests
// hold the page to the real engine.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { Controller, limitsOf } from '../../src/controller.js';
import { fiveOrMore } from '../../src/game.js';

const rows = (cells) => cells.map((row) => row.join(''));

// The first free cell in reading order, or null.
function firstFree(cells) {
  for (const [row, line] of cells.entries()) {
    const column = line.indexOf('-');
    if (column >= 0) return { row, column };
  }
  return null;
}

// An engine that plays the first free cell, judges five or more in a row
// whatever the rule, and holds black's forbidden points as it is told.
function standInEngine() {
  const names = new Map([['freestyle', 'freestyle'], ['0', 'freestyle'], ['exact', 'exact'], ['1', 'exact'], ['renju', 'renju'], ['4', 'renju']]);
  return {
    boardSize: 20,
    minSize: 5,
    maxSize: 32,
    defaultRule: 'freestyle',
    ruleNames: ['freestyle', 'exact', 'renju'],
    ruleNamed: (word) => names.get(word) ?? null,
    forbidden: [], // [{column, row, kind}] under renju
    asked: [], // the positions moveOn and forbiddenOn were asked about
    moveOn(position, rule) {
      this.asked.push({ call: 'moveOn', toMove: position.toMove, rule });
      return firstFree(position.cells);
    },
    forbiddenOn(cells, black, rule) {
      this.asked.push({ call: 'forbiddenOn', black, rule });
      return rule === 'renju' ? this.forbidden : [];
    },
    winDirectionOn: (cells, row, column) => fiveOrMore(cells, row, column),
    readMoveFile(text) {
      if (text[0] !== 'x' && text[0] !== 'o') throw new Error('bad symbol');
      return text[0];
    },
    readBoard(text) {
      if (text.includes('!')) throw new Error('unreadable board');
      const lines = text.split('\n').slice(0, 20);
      return Array.from({ length: 20 }, (_, row) => Array.from({ length: 20 }, (_, column) => lines[row]?.[column] ?? ''));
    },
  };
}

// A worker whose searches answer when the test says.
function standInSearcher() {
  return {
    searches: [], // {position, rule, limits, answer(result), fail(message)}
    analyses: [], // {position, rule, best, report(report), answer(result), fail(message)}
    cancelled: 0,
    warmed: 0,
    ended: 0,
    analyse(position, rule, best, onReport) {
      return new Promise((resolve, reject) => {
        this.analyses.push({ position: { ...position, cells: position.cells.map((row) => row.slice()) }, rule, best,
          report: onReport, answer: resolve, fail: (message) => reject(new Error(message)) });
      });
    },
    end() {
      this.ended++;
    },
    search(position, rule, limits) {
      return new Promise((resolve, reject) => {
        this.searches.push({ position: { ...position, cells: position.cells.map((row) => row.slice()) }, rule, limits,
          answer: resolve, fail: (message) => reject(new Error(message)) });
      });
    },
    cancel() {
      this.cancelled++;
    },
    warm() {
      this.warmed++;
    },
  };
}

function setUp({ size = 20, rule = 'freestyle', person = 'x', personStarts = true, level } = {}) {
  const engine = standInEngine();
  const searcher = standInSearcher();
  const told = { changes: 0, notes: 0 };
  const control = new Controller({
    engine,
    searcher,
    onChange: () => told.changes++,
    onNote: () => told.notes++,
  });
  if (level) control.choose(level);
  control.newGame({ person, personStarts, size, rule });
  return { engine, searcher, control, told };
}

// Lets the promises settled so far run their handlers.
const settled = () => new Promise((resolve) => setImmediate(resolve));

test('the search\'s limits as the choices name them', () => {
  assert.deepEqual(limitsOf('time:1000'), { time: 1000 });
  assert.deepEqual(limitsOf('time:60000'), { time: 60000 });
  assert.deepEqual(limitsOf('depth:4'), { depth: 4 });
});

describe('whose move it is', () => {
  test('the engine answers the person\'s stone at once, and only on the person\'s turn is a click played', () => {
    const { control, engine } = setUp({ size: 5 });
    assert.equal(control.game.toMove, 'x');
    assert.equal(control.game.length, 0, 'the person starts: the engine waits');
    assert.equal(control.play(2, 2), true);
    assert.deepEqual(rows(control.game.cells).slice(0, 3), ['o----', '-----', '--x--']);
    assert.equal(control.engineNote, 'Quorvel (o) played column 0, row 0.');
    assert.deepEqual(engine.asked.filter(({ call }) => call === 'moveOn'), [{ call: 'moveOn', toMove: 'o', rule: 'freestyle' }]);
    assert.equal(control.play(0, 0), false, 'a taken cell');
    assert.equal(control.play(9, 9), false, 'off the board');
    assert.equal(control.game.length, 2);
    assert.equal(control.fresh, false);
  });

  test('the engine starts when the person says so, and takes the move when the sides are swapped', () => {
    const { control } = setUp({ size: 5, person: 'o', personStarts: false });
    assert.deepEqual(control.game.moves, [{ row: 0, column: 0, side: 'x' }]);
    assert.equal(control.person, 'o');
    control.swapSides();
    assert.equal(control.person, 'x');
    assert.deepEqual(control.game.moves.at(-1), { row: 0, column: 1, side: 'o' });
    assert.equal(control.game.toMove, 'x');
  });

  test('undo and redo go from the person\'s turn to the person\'s turn, and the person plays the side shown', () => {
    const { control } = setUp({ size: 5 });
    control.play(2, 2);
    control.play(3, 3);
    assert.equal(control.game.length, 4);
    assert.equal(control.undo(), true);
    assert.equal(control.game.shown, 2);
    assert.equal(control.redo(), true);
    assert.equal(control.game.shown, 4);
    assert.equal(control.redo(), false, 'nothing after the last');
    assert.equal(control.step(1), true);
    assert.equal(control.person, 'o', 'after one move o is to move, and the person plays it');
    assert.equal(control.game.length, 4, 'stepping keeps the moves');
  });

  test('a setup choice takes effect at once only before the first move', () => {
    const { control } = setUp({ size: 5 });
    assert.equal(control.setupChanged({ person: 'x', personStarts: true, size: 7, rule: 'exact' }), true);
    assert.deepEqual([control.game.width, control.game.rule], [7, 'exact']);
    control.play(3, 3);
    assert.equal(control.setupChanged({ person: 'x', personStarts: true, size: 9, rule: 'renju' }), false);
    assert.deepEqual([control.game.width, control.game.rule], [7, 'exact']);
  });

  test('a won game takes no more stones', () => {
    const { control } = setUp({ size: 5, person: 'o', personStarts: false });
    // x takes row 0 from the left, o row 2: x's fifth stone wins.
    for (let column = 0; column < 4; column++) control.play(2, column);
    assert.equal(control.game.over.winner, 'x');
    assert.equal(control.play(2, 4), false);
  });
});

describe('black\'s forbidden points', () => {
  test('a click on one plays nothing and says why; the next move clears the refusal', () => {
    const { control, engine } = setUp({ size: 15, rule: 'renju' });
    engine.forbidden = [{ column: 7, row: 7, kind: 'double three' }];
    assert.equal(control.play(7, 7), false);
    assert.equal(control.refusal, 'Column 7, row 7 is forbidden for black (x): double three.');
    assert.equal(control.game.length, 0);
    assert.deepEqual(engine.asked.at(-1), { call: 'forbiddenOn', black: 'x', rule: 'renju' });
    assert.equal(control.play(6, 6), true);
    assert.equal(control.refusal, '');
    assert.equal(control.game.length, 2);
  });

  test('they are asked for only while black is to move, and again after each move', () => {
    const { control, engine } = setUp({ size: 15, rule: 'renju', person: 'o', personStarts: false });
    engine.forbidden = [{ column: 1, row: 1, kind: 'overline' }];
    assert.equal(control.forbiddenPoints().size, 0, 'white (the person, o) is to move');
    assert.equal(engine.asked.some(({ call }) => call === 'forbiddenOn'), false);
    assert.equal(control.play(1, 1), true, 'white may take it');
    control.undo();
    control.swapSides();
    assert.equal(control.game.toMove, 'x');
    assert.deepEqual([...control.forbiddenPoints()], [['1,1', 'overline']]);
  });
});

describe('the search level', () => {
  const searching = { level: 'search', limit: 'depth:4' };

  test('searches off the page\'s thread and plays its answer when it comes', async () => {
    const { control, searcher, told } = setUp({ size: 7, rule: 'exact', level: searching });
    assert.equal(searcher.warmed, 1, 'the worker is made ready when the level is chosen');
    control.play(3, 3);
    assert.deepEqual(control.thinking?.side, 'o');
    assert.equal(control.game.length, 1, 'nothing is played before the answer');
    const [asked] = searcher.searches;
    assert.deepEqual({ toMove: asked.position.toMove, rule: asked.rule, limits: asked.limits },
      { toMove: 'o', rule: 'exact', limits: { depth: 4 } });
    assert.equal(asked.position.cells[3][3], 'x');

    const result = { move: '4,2', line: ['4,2', '5,5'], reason: 'pv: 4,2 5,5 score 9' };
    asked.answer(result);
    await settled();
    assert.equal(control.thinking, null);
    assert.equal(control.game.cells[2][4], 'o');
    assert.equal(control.engineNote, 'Quorvel (o) played column 4, row 2.');
    assert.equal(control.shownSearch(), result);
    assert.equal(told.changes, 1);
    control.undo();
    assert.equal(control.shownSearch(), null, 'the reason goes with its move');
  });

  test('whatever moves the game on calls the search off, and its answer never plays', async () => {
    const actions = {
      'Undo': (control) => control.undo(),
      'New game': (control) => control.newGame({ person: 'x', personStarts: true, size: 7, rule: 'freestyle' }),
      'Swap sides': (control) => control.swapSides(),
      'the slider': (control) => control.step(0),
      'a link': (control) => control.openLink('#n=7&m=1,1;2,2'),
      'an import': (control) => control.importFiles('-----', 'o', { side: 'auto', rule: 'freestyle' }),
      'another limit': (control) => control.choose({ level: 'search', limit: 'time:200' }),
    };
    for (const [name, action] of Object.entries(actions)) {
      const { control, searcher, told } = setUp({ size: 7, level: searching });
      control.play(3, 3);
      const [first] = searcher.searches;
      action(control);
      assert.equal(searcher.cancelled, 1, name);
      const cells = rows(control.game.cells).join('/');
      first.answer({ move: '0,0', line: ['0,0'] });
      await settled();
      assert.equal(rows(control.game.cells).join('/'), cells, `${name}: the old answer is not played`);
      assert.equal(told.changes, 0, name);
    }
  });

  test('the table chosen while the search thinks answers at once; the search\'s words when it cannot', async () => {
    const { control, searcher, told } = setUp({ size: 7, level: searching });
    control.play(3, 3);
    assert.equal(control.choose({ level: 'table', limit: 'depth:4' }), true);
    assert.equal(searcher.cancelled, 1);
    assert.equal(control.thinking, null);
    assert.equal(control.game.length, 2);

    control.choose(searching);
    control.play(4, 4);
    searcher.searches.at(-1).answer({ move: null, line: [] });
    await settled();
    assert.equal(control.engineNote, 'Quorvel (o) has no move: every free point is forbidden for black.');
    assert.equal(told.notes, 1);
    control.swapSides();
    control.swapSides();
    searcher.searches.at(-1).fail('out of memory');
    await settled();
    assert.equal(control.engineNote, 'The search failed: out of memory.');
    assert.equal(control.thinking, null);
  });
});

describe('links and game files', () => {
  test('a game from the empty board with x first is its moves; any other position its board file', () => {
    const { control } = setUp({ size: 15, rule: 'renju' });
    control.play(7, 7);
    assert.equal(control.link(), '#n=15&r=renju&m=7,7;0,0');
    const twenty = setUp();
    twenty.control.play(9, 9);
    assert.equal(twenty.control.link(), '#m=9,9;0,0');
    const engineFirst = setUp({ size: 15, person: 'x', personStarts: false });
    assert.match(engineFirst.control.link(), /^#b=o-{14}_(-{15}_){14}&t=x$/, 'o moved first');
  });

  test('a link opens the game it holds, or says why not', () => {
    const { control } = setUp();
    assert.deepEqual(control.openLink('#n=15&r=4&m=7,7;8,8;6,8'), { shown: true });
    assert.deepEqual([control.game.width, control.game.rule, control.game.length], [15, 'renju', 3]);
    assert.equal(control.person, 'o', 'the person plays the side to move');
    assert.equal(control.game.length, 3, 'and the engine does not answer');
    assert.equal(control.link(), '#n=15&r=renju&m=7,7;8,8;6,8');

    assert.deepEqual(control.openLink('#b=x--_-o&t=o'), { shown: true });
    assert.deepEqual([control.game.toMove, rows(control.game.cells)[1].slice(0, 3)], ['o', '-o']);

    const refused = [
      ['#n=40', 'The link\'s board is 40 × 40: Quorvel plays on boards up to 32 × 32.'],
      ['#n=4&m=1,1', 'The link\'s board is 4 × 4: Quorvel plays on boards from 5 × 5 on.'],
      ['#r=nine&m=1,1', 'The link: the rule "nine" is none of freestyle, exact, renju.'],
      ['#m=3,3;3,3', 'The link\'s game: move 2 (3,3) is on a cell that is not free.'],
      ['#b=x!', 'The link\'s board: unreadable board'],
    ];
    for (const [hash, message] of refused) {
      assert.deepEqual(control.openLink(hash), { shown: false, message }, hash);
    }
    assert.deepEqual(control.openLink('#t=x'), { shown: false });
    assert.deepEqual([control.game.width, control.game.toMove], [20, 'o'], 'the game shown stays');
  });

  test('the game files exist on their own board size only', () => {
    const { control } = setUp();
    control.play(0, 1);
    const { board, side } = control.gameFiles();
    assert.equal(side, 'x');
    assert.deepEqual(board.split('\n').slice(0, 2), ['ox' + '-'.repeat(18), '-'.repeat(20)]);
    assert.deepEqual(setUp({ size: 15 }).control.gameFiles(),
      { refusal: 'The game files hold a 20 × 20 board; this game\'s board is 15 × 15.' });
  });

  test('imported files are shown with the side the move file names, else the side chosen or by the stones', () => {
    const cases = [
      { move: 'o', side: 'x', toMove: 'o', sideRead: 'o' },
      { move: undefined, side: 'x', toMove: 'x' },
      { move: undefined, side: 'auto', toMove: 'o' },
    ];
    for (const { move, side, toMove, sideRead } of cases) {
      const { control } = setUp();
      const result = control.importFiles('x--\n', move, { side, rule: 'exact' });
      assert.deepEqual(result, { sideRead, message: `Board read: ${toMove} to move, and you play ${toMove}.` });
      assert.deepEqual([control.game.toMove, control.person, control.game.rule], [toMove, toMove, 'exact']);
    }
    const { control } = setUp();
    control.play(5, 5);
    assert.deepEqual(control.importFiles('x--\n', 'q', { side: 'auto', rule: 'freestyle' }), { sideRead: undefined, error: 'bad symbol' });
    assert.deepEqual(control.importFiles('x!\n', 'o', { side: 'auto', rule: 'freestyle' }), { sideRead: 'o', error: 'unreadable board' });
    assert.equal(control.game.length, 2, 'a refused import leaves the game as it was');
  });
});

describe('points in the letters', () => {
  test('the engine\'s note and a refusal are worded in the notation chosen, whenever it is chosen', () => {
    const { control, engine } = setUp({ size: 15, rule: 'renju' });
    engine.forbidden = [{ column: 7, row: 7, kind: 'double four' }];
    control.play(7, 7);
    control.notation = 'letters';
    assert.equal(control.refusal, 'h8 is forbidden for black (x): double four.');
    control.play(6, 6);
    assert.equal(control.engineNote, 'Quorvel (o) played a15.');
    control.notation = 'numbers';
    assert.equal(control.engineNote, 'Quorvel (o) played column 0, row 0.');
  });

  test('a game from the empty board is its move string, black first; a position has none', () => {
    const { control } = setUp({ size: 15, person: 'o', personStarts: true });
    control.play(7, 7);
    assert.deepEqual(control.moveRecord(), { moves: 'h8a15' }, 'o moved first: its stones are black');
    control.step(1);
    assert.deepEqual(control.moveRecord(), { moves: 'h8' }, 'the moves shown');
    control.importFiles('x--\n', 'o', { side: 'auto', rule: 'freestyle' });
    assert.match(control.moveRecord().refusal, /did not begin on the empty board/);
    control.openLink('#n=27&m=1,1');
    assert.match(control.moveRecord().refusal, /27 wide has more columns than letters/);
  });

  test('a move string pasted is shown after its last move, under the rule on the size chosen; or says why not', () => {
    const { control } = setUp();
    assert.deepEqual(control.openMoves('h8i9j10', { size: 15, rule: 'renju' }), { shown: true });
    const { game } = control;
    assert.deepEqual([game.width, game.rule, game.length, game.toMove, control.person], [15, 'renju', 3, 'o', 'o']);
    assert.deepEqual(game.moves, [{ column: 7, row: 7, side: 'x' }, { column: 8, row: 6, side: 'o' }, { column: 9, row: 5, side: 'x' }]);
    assert.deepEqual(control.moveRecord(), { moves: 'h8i9j10' });
    assert.equal(control.link(), '#n=15&r=renju&m=7,7;8,6;9,5');

    const refused = [
      ['h8h8', 'The moves: move 2 (h8) is on a cell that is not free.'],
      ['h8p8', 'The moves: move 2 (p8) is off the 15 × 15 board.'],
      ['h8 x', 'The moves: move 2 ("x") has no row: a point is a column letter and a row number, such as h8.'],
      ['a1a2b1b2c1c2d1d2e1e2', 'The moves: move 10 (e2) comes after the end of the game.'],
    ];
    for (const [text, message] of refused) {
      assert.deepEqual(control.openMoves(text, { size: 15, rule: 'freestyle' }), { shown: false, message }, text);
    }
    assert.equal(control.game, game, 'a refused string leaves the game as it was');
  });
});

describe('the analysis', () => {
  const analysing = { on: true, best: 1 };
  const report = (depth, moves) => ({
    depth, selDepth: depth, nodes: 10 * depth, elapsedMs: depth,
    lines: moves.map((move, rank) => ({ rank, move, score: 0, winChance: 0.5, reason: `pv: ${move}`, kind: 'principalVariation', line: [move] })),
  });

  test('thinks on the position shown, a fresh search after every stone placed or taken back; the engine plays nothing', () => {
    const { control, searcher, engine } = setUp({ size: 7, rule: 'renju' });
    control.play(3, 3);
    assert.equal(control.chooseAnalysis(analysing), true);
    assert.equal(searcher.analyses.length, 1);
    const [first] = searcher.analyses;
    assert.deepEqual([first.position.toMove, first.position.cells[3][3], first.rule, first.best], ['x', 'x', 'renju', 1]);
    assert.equal(control.person, 'x', 'the person plays the side to move');

    const movesAsked = () => engine.asked.filter(({ call }) => call === 'moveOn').length;
    const asked = movesAsked();
    assert.equal(control.play(2, 2), true);
    assert.deepEqual([control.game.length, control.person], [3, 'o'], 'no reply: the person plays o next');
    assert.equal(movesAsked(), asked, 'the engine was not asked for a move');
    assert.equal(control.play(1, 1), true, 'and o');
    assert.equal(searcher.analyses.length, 3);
    assert.equal(searcher.cancelled, 2, 'each stone stops the search on the position before it');
    assert.deepEqual(searcher.analyses.at(-1).position.toMove, 'x');

    assert.equal(control.undo(), true);
    assert.deepEqual([control.game.shown, control.person], [3, 'o'], 'undo takes back one stone');
    assert.equal(control.redo(), true);
    assert.equal(control.game.shown, 4);
    assert.equal(searcher.analyses.length, 5);
    assert.equal(control.swapSides(), false, 'no sides to swap');
    assert.equal(searcher.analyses.length, 5);

    assert.equal(control.chooseAnalysis({ on: false, best: 1 }), true);
    assert.deepEqual([searcher.cancelled, searcher.ended], [5, 1], 'off stops it and ends the worker');
    assert.equal(control.analysis, null);
    assert.equal(control.game.length, 4, 'the engine does not move when it ends');
    assert.equal(control.play(6, 6), true);
    assert.equal(searcher.analyses.length, 5, 'and none starts again');
    assert.equal(control.game.length, 6, 'the engine answers again');
  });

  test('the ghost line is the analysis\'s best line from the position shown, else the search\'s after its move', async () => {
    const { control, searcher } = setUp({ size: 7, level: { level: 'search', limit: 'depth:4' } });
    control.play(3, 3);
    searcher.searches[0].answer({ move: '4,2', line: ['4,2', '5,5', '1,1'] });
    await settled();
    assert.deepEqual(control.shownLine(), { moves: ['4,2', '5,5', '1,1'], side: 'o' });
    control.chooseAnalysis(analysing);
    assert.equal(control.shownLine(), null, 'nothing before the first depth');
    searcher.analyses[0].report(report(1, ['2,2', '6,6']));
    assert.deepEqual(control.shownLine(), { moves: ['2,2'], side: 'x' });
    control.chooseAnalysis({ on: false, best: 1 });
    assert.deepEqual(control.shownLine(), { moves: ['4,2', '5,5', '1,1'], side: 'o' }, 'the search\'s move is still shown');
  });

  test('reports are taken in as they come, and one for a position no longer shown is dropped', async () => {
    const { control, searcher, told } = setUp({ size: 7 });
    const onAnalysis = { count: 0 };
    control.onAnalysis = () => onAnalysis.count++;
    control.chooseAnalysis({ on: true, best: 3 });
    const [first] = searcher.analyses;
    assert.equal(first.best, 3);
    first.report(report(1, ['3,3', '2,2', '4,4']));
    assert.deepEqual(control.analysis.lines.map(({ move }) => move), ['3,3', '2,2', '4,4']);
    first.report(report(2, ['2,2', '3,3', '4,4']));
    assert.deepEqual([control.analysis.depth, control.analysis.lines[0].move, onAnalysis.count], [2, '2,2', 2]);

    control.play(3, 3);
    first.report(report(3, ['0,0']));
    first.answer({ move: '0,0', line: ['0,0'], depth: 3, nodes: 1, elapsedMs: 1 });
    await settled();
    assert.deepEqual([control.analysis.depth, control.analysis.lines.length, onAnalysis.count], [0, 0, 2], 'the old search\'s news is dropped');

    const second = searcher.analyses.at(-1);
    second.answer({ move: '4,4', score: 999000, winChance: 1, reason: 'wins by fours: 4,4', kind: 'winsByFours', line: ['4,4'], depth: 0, nodes: 5, elapsedMs: 1 });
    await settled();
    assert.deepEqual([control.analysis.done, control.analysis.lines[0].move, onAnalysis.count], [true, '4,4', 3]);
    control.chooseAnalysis({ on: true, best: 2 });
    assert.equal(searcher.cancelled, 1, 'a search that ended is not stopped again');
    assert.equal(searcher.analyses.at(-1).best, 2, 'another number of best moves, another search');
    searcher.analyses.at(-1).fail('out of memory');
    await settled();
    assert.deepEqual([control.analysis.done, control.analysis.error], [true, 'out of memory']);
    assert.equal(told.changes, 0);
  });

  test('a search for the engine\'s move is called off; a finished game is not searched', () => {
    const { control, searcher } = setUp({ size: 7, level: { level: 'search', limit: 'depth:4' } });
    control.play(3, 3);
    assert.notEqual(control.thinking, null);
    control.chooseAnalysis(analysing);
    assert.equal(control.thinking, null);
    assert.equal(searcher.cancelled, 1);
    assert.equal(control.person, 'o');

    const won = setUp({ size: 7 });
    won.control.openLink('#n=7&m=0,0;0,1;1,0;1,1;2,0;2,1;3,0;3,1;4,0');
    won.control.chooseAnalysis(analysing);
    assert.equal(won.searcher.analyses.length, 0);
    assert.deepEqual([won.control.analysis.done, won.control.analysis.lines], [true, []]);
  });

  test('leaving the page stops the search and ends the worker; coming back starts it again', () => {
    const { control, searcher } = setUp({ size: 7 });
    control.chooseAnalysis(analysing);
    control.leave();
    assert.deepEqual([searcher.cancelled, searcher.ended, control.analysis], [1, 1, null]);
    control.resume();
    assert.equal(searcher.analyses.length, 2);
    control.chooseAnalysis({ on: false, best: 1 });
    control.leave();
    control.resume();
    assert.equal(searcher.analyses.length, 2, 'nothing to resume with the switch off');
  });
});
