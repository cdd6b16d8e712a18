// window.quorvel in the browser against the native programs, position by
// position: the same move, the same refusal, the same figures.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import {
  binDir,
  boardWith,
  cellsOfText,
  crowdedBoard,
  emptyRows,
  forbiddenKinds,
  launchBrowser,
  middleGame,
  middleGames,
  nativeBoardMove,
  nativeExplain,
  nativeMove,
  noFreeCellLog,
  openPage,
  pageFile,
  rowsToBoard,
  sampleBoard,
} from './support.mjs';

let browser;
let page;

before(async () => {
  browser = await launchBrowser();
  page = await openPage(browser);
});
after(() => browser?.close());

// Runs the page's API on one position; a thrown Error comes back as its message.
function inPage(method, ...args) {
  return page.evaluate(
    ([method, args]) => {
      try {
        return { value: window.quorvel[method](...args) };
      } catch (error) {
        return { thrown: error.message, kind: error.constructor.name };
      }
    },
    [method, args],
  );
}

const rowsWith = (changes) => {
  const rows = emptyRows();
  for (const [row, text] of Object.entries(changes)) rows[row] = text;
  return rows;
};
const sample = sampleBoard();
const midRows = sample.split('\n').slice(0, 20);
const fullBoard = crowdedBoard(0, 7);

// Each board is tried for both sides unless it names its own side texts;
// quorvel-explain explains the boards that quorvel does not refuse.
const positions = [
  { name: 'empty board', board: rowsToBoard(emptyRows()) },
  { name: 'the sample middle game', board: sample },
  ...middleGames,
  { name: 'crowded, 12 free cells', board: crowdedBoard(12, 1) },
  { name: 'crowded, 3 free cells', board: crowdedBoard(3, 2) },
  { name: 'crowded, one free cell', board: crowdedBoard(1, 3) },
  { name: 'full board', board: fullBoard },
  { name: 'CR LF line ends', board: rowsToBoard(midRows, '\r\n') },
  { name: 'carriage returns inside lines', board: midRows.map((r) => `\r${r.slice(0, 9)}\r${r.slice(9)}\n`).join('') },
  { name: 'no line end after the last line', board: rowsToBoard(midRows).slice(0, -1) },
  { name: 'a short line', board: rowsToBoard(midRows.map((r, i) => (i === 8 ? '--------xx' : r))) },
  { name: 'only 12 lines', board: rowsToBoard(midRows.slice(0, 12)) },
  { name: 'lines of 21 characters', board: rowsToBoard(midRows.map((r) => r + 'o')) },
  { name: 'lines after the 20th', board: rowsToBoard([...midRows, 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx', 'o']) },
  { name: 'a line of 22 characters', board: rowsToBoard(rowsWith({ 5: '-'.repeat(22) })), refused: true },
  { name: 'a 22-character line after the 20th', board: rowsToBoard([...emptyRows(), '-'.repeat(30)]) },
  { name: '0x1A ends the file', board: rowsToBoard(midRows.slice(0, 9)) + '\x1A' + rowsToBoard(midRows.slice(9)) },
  { name: 'odd characters as cells', board: rowsToBoard(rowsWith({ 3: '--X.x\x00\x7F\xE9\xFF-xxx-oo', 9: '----xxx-x-' })) },
  { name: 'empty file', board: '' },
  { name: 'no free cell but unread cells', board: rowsToBoard(Array(20).fill('xo'.repeat(5))) },
  { name: 'bad symbol: X', board: sample, sides: ['X'] },
  { name: 'bad symbol: empty move file', board: sample, sides: [''] },
  { name: 'bad symbol: empty first line', board: sample, sides: ['\nx'] },
  { name: 'bad symbol: q', board: sample, sides: ['q', ' x', '-'] },
  { name: 'bad symbol wins over a bad board', board: rowsToBoard(['-'.repeat(40)]), sides: ['z'] },
  { name: 'symbols with more after them', board: sample, sides: ['oops', 'x\r\n', '\rx', 'xo\x1A'] },
];

describe('move() answers what quorvel writes', () => {
  for (const { name, board, sides = ['x', 'o'] } of positions) {
    for (const side of sides) {
      test(`${name}, side ${JSON.stringify(side)}`, async () => {
        const native = nativeMove(board, side);
        const got = await inPage('move', board, side);
        if (native.move !== undefined) {
          assert.deepEqual(got, { value: native.move });
        } else if (native.log === noFreeCellLog) {
          assert.deepEqual(got, { value: null });
        } else {
          assert.deepEqual(got, { thrown: native.log, kind: 'Error' });
        }
      });
    }
  }
});

describe('explain() gives the figures quorvel-explain prints', () => {
  const explained = positions.filter(({ sides, refused }) => sides === undefined && !refused);
  for (const { name, board } of explained) {
    for (const side of ['x', 'o']) {
      test(`${name}, side ${side}`, async () => {
        const expected = nativeExplain(board, side, 400);
        const { value: got } = await inPage('explain', board, side, 400);
        assert.equal(got.move, expected.move);
        assert.equal(got.side, side);
        if (expected.freeCells !== null) assert.equal(got.freeCells, expected.freeCells);
        assert.equal(got.cells.length, expected.cells.length);
        got.cells.forEach((cell, i) => {
          const want = expected.cells[i];
          assert.deepEqual(
            { column: cell.column, row: cell.row, value: cell.value, weight: got.ownWeight },
            { column: want.column, row: want.row, value: want.value, weight: want.weight },
            `cell ${i + 1}`,
          );
          for (const part of ['own', 'other']) {
            assert.equal(cell[part].side, want[part].side);
            assert.equal(cell[part].total, want[part].total);
            assert.deepEqual(
              cell[part].lines.map(({ direction, pattern, score, rule }) => ({ direction, pattern, score, rule })),
              want[part].lines,
              `${part} lines of ${cell.column},${cell.row}`,
            );
          }
        });
        // The heat map's values: every free cell once, and nothing else.
        const values = new Map(expected.cells.map((c) => [`${c.row},${c.column}`, c.value]));
        got.values.forEach((row, r) =>
          row.forEach((value, c) => assert.equal(value, values.get(`${r},${c}`) ?? null, `value at row ${r}, column ${c}`)),
        );
      });
    }
  }

  test('top takes the best cells first, ties in reading order', async () => {
    const expected = nativeExplain(sample, 'x', 7);
    const { value: got } = await inPage('explain', sample, 'x', 7);
    assert.deepEqual(
      got.cells.map((c) => [c.column, c.row, c.value]),
      expected.cells.map((c) => [c.column, c.row, c.value]),
    );
  });

  test('a tier row in its parts: unit and row number', async () => {
    const board = rowsToBoard(rowsWith({ 9: '---o-xx-x-o---------' }));
    const { value: got } = await inPage('explainCell', board, 'x', 7, 9);
    const horizontal = got.own.lines[0];
    assert.deepEqual(
      { pattern: horizontal.pattern, tier: horizontal.tier, tierRow: horizontal.tierRow, rule: horizontal.rule },
      { pattern: '-****-', tier: '4h', tierRow: 1, rule: '4h row 1 "-****-"' },
    );
    assert.deepEqual(got.other.lines[0].pattern, '*');
  });
});

describe('explainCell() and readBoard()', () => {
  test('any free cell breaks down as quorvel-explain breaks it down', async () => {
    const board = middleGames[4].board;
    const expected = nativeExplain(board, 'o', 400).cells;
    for (const want of [expected[0], expected[17], expected[expected.length - 1]]) {
      const { value: got } = await inPage('explainCell', board, 'o', want.column, want.row);
      assert.deepEqual(
        [got.value, got.own.total, got.other.total, got.own.lines.map((l) => l.rule), got.other.lines.map((l) => l.pattern)],
        [want.value, want.own.total, want.other.total, want.own.lines.map((l) => l.rule), want.other.lines.map((l) => l.pattern)],
      );
    }
  });

  test('a cell that cannot take a stone has no breakdown', async () => {
    const cases = [
      [9, 8, 'a stone'],
      [-1, 0, 'off the board'],
      [0, 20, 'off the board'],
    ];
    for (const [column, row, what] of cases) {
      assert.deepEqual(await inPage('explainCell', sample, 'x', column, row), { value: null }, what);
    }
  });

  test('readBoard keeps what the file holds, cell by cell', async () => {
    const board = 'x-o\r\n\n' + 'X.\xE9\x01' + '-'.repeat(17) + '\n';
    const { value: cells } = await inPage('readBoard', board);
    assert.equal(cells.length, 20);
    assert.deepEqual(cells[0].slice(0, 4), ['x', '-', 'o', '']);
    assert.deepEqual(cells[1], Array(20).fill(''));
    assert.deepEqual(cells[2].slice(0, 5), ['X', '.', '\xE9', '\x01', '-']);
    assert.equal(cells[2][19], '-', 'the 21st character is dropped, the 20th kept');
    assert.deepEqual(cells[19], Array(20).fill(''));
  });

  test('readBoard refuses what quorvel refuses, in its words', async () => {
    const board = rowsToBoard(rowsWith({ 2: 'x'.repeat(25) }));
    const native = nativeMove(board, 'x');
    assert.deepEqual(await inPage('readBoard', board), { thrown: native.log, kind: 'Error' });
  });
});

test('readMoveFile names the side as quorvel reads tah.dat, or refuses in its words', async () => {
  for (const text of ['x', 'o\r\n', 'oops', '\rx', 'X', '', '\nx', 'ž']) {
    const native = nativeMove(sample, Buffer.from(text, 'utf8').toString('latin1'));
    const got = await inPage('readMoveFile', text);
    if (native.move !== undefined) assert.deepEqual(got, { value: text.replace(/\r/g, '')[0] }, JSON.stringify(text));
    else assert.deepEqual(got, { thrown: native.log, kind: 'Error' }, JSON.stringify(text));
  }
});

describe('the arguments', () => {
  test('characters above U+00FF are taken as their UTF-8 bytes', async () => {
    const board = rowsToBoard(rowsWith({ 4: '--ř' + '-'.repeat(17) }));
    const asBytes = Buffer.from(board, 'utf8').toString('latin1');
    assert.deepEqual(await inPage('move', board, 'o'), { value: nativeMove(asBytes, 'o').move });
    const side = 'ž';
    const sideBytes = Buffer.from(side, 'utf8').toString('latin1');
    assert.deepEqual(await inPage('move', sample, side), { thrown: nativeMove(sample, sideBytes).log, kind: 'Error' });
  });

  test('wrong kinds of argument are refused plainly', async () => {
    const cases = [
      ['move', [42, 'x'], 'TypeError'],
      ['move', [sample, undefined], 'TypeError'],
      ['explain', [sample, 'x', -1], 'RangeError'],
      ['explain', [sample, 'x', 401], 'RangeError'],
      ['explain', [sample, 'x', 2.5], 'RangeError'],
      ['explainCell', [sample, 'x', '3', 4], 'TypeError'],
    ];
    for (const [method, args, kind] of cases) {
      const got = await inPage(method, ...args);
      assert.equal(got.kind, kind, `${method}(${JSON.stringify(args).slice(0, 40)}...)`);
    }
  });

  test('explain defaults to the five best cells', async () => {
    const { value } = await inPage('explain', sample, 'x');
    assert.equal(value.cells.length, 5);
  });

  test('ready resolves to the API itself', async () => {
    assert.equal(await page.evaluate(async () => (await window.quorvel.ready) === window.quorvel), true);
  });
});

// ---- the rules ----------------------------------------------------------------

// Black (x) to move where a row of six is near: 3,9 makes six for x, which
// wins only under freestyle, and 14,4 makes exactly five for o.
const nearOverline = boardWith(20, [
  ...[[0, 9], [1, 9], [2, 9], [4, 9], [5, 9], [8, 8], [9, 8]].map(([c, r]) => [c, r, 'x']),
  ...[[10, 4], [11, 4], [12, 4], [13, 4], [2, 2], [6, 6], [16, 16]].map(([c, r]) => [c, r, 'o']),
]);

describe('under a rule, move() answers what pbrain-quorvel answers', () => {
  const boards = [
    { name: '20 × 20, near a row of six', board: nearOverline, size: 20 },
    { name: '20 × 20, black\'s forbidden points', board: forbiddenKinds, size: 20 },
    ...[20, 60, 120].map((stones, i) => ({ name: `20 × 20, ${stones} stones`, board: middleGame(stones, 2000 + i), size: 20 })),
    ...[10, 30, 60, 100].map((stones, i) => ({ name: `15 × 15, ${stones} stones`, board: middleGame(stones, 3000 + i, 15), size: 15 })),
    { name: '7 × 7, 20 stones', board: middleGame(20, 4000, 7), size: 7 },
  ];
  for (const rule of ['freestyle', 'exact', 'renju']) {
    for (const { name, board, size } of boards) {
      test(`${rule}, ${name}`, async () => {
        for (const side of ['x', 'o']) {
          const native = nativeBoardMove(cellsOfText(board), side, { rule });
          assert.deepEqual(await inPage('move', board, side, { rule, size }), { value: native }, `${side} to move`);
        }
      });
    }
  }

  test('a 20 × 20 board is read as quorvel reads Plocha.dat, whatever the rule', async () => {
    // Short lines and CR LF: the same position as the plain text.
    const rows = nearOverline.split('\n').slice(0, 20);
    const ragged = rows.map((row) => row.replace(/-+$/, '') + '\r\n').join('');
    for (const rule of ['exact', 'renju']) {
      assert.deepEqual(await inPage('move', ragged, 'x', { rule }), await inPage('move', nearOverline, 'x', { rule }));
    }
    const native = nativeMove(rowsToBoard(rowsWith({ 5: '-'.repeat(22) })), 'x').log;
    assert.deepEqual(await inPage('move', rowsToBoard(rowsWith({ 5: '-'.repeat(22) })), 'x', { rule: 'renju' }),
      { thrown: native, kind: 'Error' }, 'refused in quorvel\'s words');
  });
});

describe('under a rule, explain() gives the figures quorvel-explain --rule prints', () => {
  const cases = [
    { name: 'black\'s forbidden points', board: forbiddenKinds },
    { name: 'near a row of six', board: nearOverline },
    { name: 'a middle game', board: middleGames[6].board },
  ];
  for (const rule of ['exact', 'renju']) {
    for (const { name, board } of cases) {
      for (const side of ['x', 'o']) {
        test(`${rule}, ${name}, ${side} to move`, async () => {
          const expected = nativeExplain(board, side, 400, rule);
          const { value: got } = await inPage('explain', board, side, 400, { rule });
          assert.equal(got.move, expected.move);
          assert.equal(got.rule, rule);
          assert.deepEqual(got.forbidden, expected.forbidden);
          assert.equal(got.freeCells, expected.freeCells);
          const shown = got.cells.map((cell) => ({
            at: `${cell.column},${cell.row}`,
            value: cell.value,
            ruling: cell.ruling,
            totals: [cell.own.total, cell.other.total],
            lines: [cell.own, cell.other].flatMap((part) =>
              part.lines.map((line) => ({ score: line.score, rule: line.rule, overline: line.overline }))),
          }));
          const want = expected.cells.map((cell) => ({
            at: `${cell.column},${cell.row}`,
            value: cell.value,
            ruling: cell.ruling,
            totals: [cell.own.total, cell.other.total],
            lines: [cell.own, cell.other].flatMap((part) =>
              part.lines.map((line) => ({ score: line.score, rule: line.rule, overline: line.overline === true }))),
          }));
          assert.deepEqual(shown, want);
        });
      }
    }
  }

  test('the rulings name a win and a forbidden point, and an overline counts nothing', async () => {
    const { value: renju } = await inPage('explain', nearOverline, 'x', 400, { rule: 'renju' });
    const cell = (explained, at) => explained.cells.find((c) => `${c.column},${c.row}` === at);
    assert.equal(cell(renju, '3,9').ruling, 'forbidden for x: overline');
    assert.equal(cell(renju, '3,9').own.lines[0].overline, true);
    const { value: white } = await inPage('explain', nearOverline, 'o', 400, { rule: 'renju' });
    assert.equal(cell(white, '14,4').ruling, 'wins');
    const { value: free } = await inPage('explain', nearOverline, 'x', 400, { rule: 'freestyle' });
    assert.equal(free.move, '3,9', 'six wins under freestyle');
    assert.equal(free.rule, undefined, 'freestyle answers as it always has');
  });
});

describe('forbidden()', () => {
  test('black\'s forbidden points with their kinds, as quorvel-explain --rule renju marks them', async () => {
    const { value: points } = await inPage('forbidden', forbiddenKinds);
    assert.deepEqual(points, nativeExplain(forbiddenKinds, 'x', 1, 'renju').forbidden);
    assert.deepEqual(new Set(points.map((p) => p.kind)), new Set(['double three', 'double four', 'overline']));
    // Whoever is to move: the same board with the colours swapped, o black.
    const swapped = forbiddenKinds.replace(/[xo]/g, (c) => (c === 'x' ? 'o' : 'x'));
    assert.deepEqual(await inPage('forbidden', swapped, { black: 'o' }), { value: points });
  });

  test('a board of another size is its rows, one line each', async () => {
    // The double three of the 20 × 20 board, on a 15 × 15 board.
    const small = boardWith(15, [[7, 7, 'x'], [8, 7, 'x'], [9, 8, 'x'], [9, 9, 'x'], [0, 0, 'o'], [0, 2, 'o'], [0, 4, 'o'], [0, 6, 'o']]);
    assert.deepEqual(await inPage('forbidden', small, { size: 15 }), { value: [{ column: 9, row: 7, kind: 'double three' }] });
    assert.deepEqual(await inPage('forbidden', small.replace(/\n/g, '\r\n'), { size: 15 }),
      { value: [{ column: 9, row: 7, kind: 'double three' }] });
  });
});

// ---- the search level ----------------------------------------------------------

// quorvel-explain --level search --depth N: the move and the reason line.
function nativeSearchReason(board, side, depth, rule) {
  const dir = mkdtempSync(join(tmpdir(), 'quorvel-search-'));
  try {
    writeFileSync(join(dir, 'tah.dat'), side);
    writeFileSync(join(dir, 'Plocha.dat'), board);
    const run = spawnSync(join(binDir, 'quorvel-explain'),
      ['--level', 'search', '--depth', String(depth), '--rule', rule, '--top', '0', '--no-color', dir], { encoding: 'utf8' });
    if (run.status !== 0) throw new Error(`quorvel-explain failed: ${run.stderr}`);
    return run.stdout.match(/^reason: (.*)$/m)[1];
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

describe('the search level at a fixed depth plays pbrain-quorvel-search\'s move', () => {
  const boards = [
    { name: '20 × 20, near a row of six', board: nearOverline, size: 20 },
    { name: '20 × 20, black\'s forbidden points', board: forbiddenKinds, size: 20 },
    ...[1, 30, 90].map((stones, i) => ({ name: `20 × 20, ${stones} stones`, board: middleGame(stones, 5000 + i), size: 20 })),
    ...[12, 40].map((stones, i) => ({ name: `15 × 15, ${stones} stones`, board: middleGame(stones, 6000 + i, 15), size: 15 })),
  ];
  for (const rule of ['freestyle', 'exact', 'renju']) {
    for (const { name, board, size } of boards) {
      test(`${rule}, ${name}`, async () => {
        for (const [side, depth] of [['x', 3], ['o', 5]]) {
          const native = nativeBoardMove(cellsOfText(board), side, {
            rule, program: 'pbrain-quorvel-search', info: [`max_depth ${depth}`],
          });
          const options = { rule, size, level: 'search', depth };
          assert.deepEqual(await inPage('move', board, side, options), { value: native }, `${side} to move, depth ${depth}`);
          const { value: result } = await inPage('search', board, side, options);
          assert.equal(result.move, native);
          assert.equal(result.line[0], native, 'the line starts with the move');
          if (size === 20) assert.equal(result.reason, nativeSearchReason(board, side, depth, rule), 'the reason, word for word');
        }
      });
    }
  }

  test('the same position gives the same answer every time, the nodes too', async () => {
    const options = { rule: 'renju', level: 'search', depth: 4 };
    const first = (await inPage('search', middleGames[4].board, 'x', options)).value;
    await inPage('search', middleGames[6].board, 'o', options);
    const again = (await inPage('search', middleGames[4].board, 'x', options)).value;
    assert.deepEqual({ ...again, elapsedMs: 0 }, { ...first, elapsedMs: 0 });
  });

  test('with a time, the search answers with a free cell', async () => {
    const board = middleGames[5].board;
    const { value: result } = await inPage('search', board, 'x', { level: 'search', time: 300 });
    const [column, row] = result.move.split(',').map(Number);
    assert.equal(board.split('\n')[row][column], '-');
  });
});

describe('analyse() thinks in a worker of its own until stopped', () => {
  // x's four on row 7, closed at 2,7 by o: x wins at 7,7, and o, to move by
  // the stones (three against four), must block there.
  const closedFour = boardWith(15, [[3, 7, 'x'], [4, 7, 'x'], [5, 7, 'x'], [6, 7, 'x'], [2, 7, 'o'], [0, 0, 'o'], [14, 0, 'o']]);

  // No worker of the page's own is running (the page plays at the table).
  const noWorkers = async () => {
    // Chromium ends a worker busy with a search 2 s after it is told to.
    for (let i = 0; i < 200 && page.workers().length > 0; i++) await page.waitForTimeout(50);
    return page.workers().length;
  };

  test('a forced answer ends the search by itself: done gives the search\'s answer, for the side asked or by the stones', async () => {
    const cases = [
      [{}, 'o', 'blocksFive'],
      [{ side: 'x' }, 'x', 'winInOne'],
      [{ side: 'o' }, 'o', 'blocksFive'],
    ];
    for (const [options, side, kind] of cases) {
      const { done, updates } = await page.evaluate(async ({ board, options }) => {
        const updates = [];
        const handle = window.quorvel.analyse(board, { size: 15, ...options, onUpdate: (update) => updates.push(update) });
        return { done: await handle.done, updates };
      }, { board: closedFour, options });
      const { value: searched } = await inPage('search', closedFour, side, { size: 15, depth: 1 });
      const figures = ({ move, reason, kind, line, score, winChance, pliesToFive }) => ({ move, reason, kind, line, score, winChance, pliesToFive });
      assert.deepEqual(figures(done), figures(searched), JSON.stringify(options));
      assert.deepEqual([done.kind, done.move], [kind, '7,7']);
      assert.deepEqual(updates.map(({ depth, lines }) => [depth, lines.map(({ move, kind }) => [move, kind])]),
        [[0, [['7,7', kind]]]], 'one report, of the move forced before any depth');
    }
    assert.equal(await noWorkers(), 0, 'the worker ends with the search');
  });

  test('each completed depth is reported, deeper each time, with the best moves asked for; stop() ends it all', async () => {
    const board = middleGame(12, 6100, 15);
    const { updates, done, afterStop } = await page.evaluate(async (board) => {
      const updates = [];
      const handle = window.quorvel.analyse(board, { size: 15, rule: 'renju', best: 2, onUpdate: (update) => updates.push(update) });
      const start = performance.now();
      while (!(updates.at(-1)?.depth >= 3) && performance.now() - start < 60000) await new Promise((resolve) => setTimeout(resolve, 20));
      handle.stop();
      const done = await handle.done;
      const count = updates.length;
      await new Promise((resolve) => setTimeout(resolve, 300));
      return { updates, done, afterStop: updates.length - count };
    }, board);
    assert.equal(done, null);
    assert.equal(afterStop, 0, 'nothing is reported once stopped');
    assert.ok(updates.length >= 3, `${updates.length} updates`);
    const cells = cellsOfText(board);
    updates.forEach((update, i) => {
      assert.equal(update.depth, i + 1, 'one update a depth, in order');
      assert.ok(update.selDepth >= update.depth);
      if (i > 0) assert.ok(update.nodes >= updates[i - 1].nodes && update.elapsedMs >= updates[i - 1].elapsedMs);
      assert.equal(update.lines.length, 2);
      assert.notEqual(update.lines[0].move, update.lines[1].move);
      update.lines.forEach((line, rank) => {
        const [column, row] = line.move.split(',').map(Number);
        assert.equal(cells[row][column], '-', `${line.move} is free`);
        assert.deepEqual([line.rank, line.line[0]], [rank, line.move]);
        assert.ok(line.winChance >= 0 && line.winChance <= 1, String(line.winChance));
        assert.ok(line.reason.includes(line.move), line.reason);
      });
      assert.ok(update.lines[0].score >= update.lines[1].score, 'best first');
    });
    assert.equal(await noWorkers(), 0);
  });

  test('its options are checked before any worker is made', async () => {
    const cases = [
      [{ side: 'q' }, 'RangeError'],
      [{ best: 0 }, 'RangeError'],
      [{ best: 1.5 }, 'RangeError'],
      [{ best: 1000 }, 'RangeError'],
      [{ rule: 'gomoku' }, 'RangeError'],
      [{ size: 4 }, 'RangeError'],
      [{ onUpdate: 5 }, 'TypeError'],
    ];
    for (const [options, kind] of cases) {
      const got = await inPage('analyse', closedFour, { size: 15, ...options });
      assert.equal(got.kind, kind, JSON.stringify(options));
    }
    assert.equal(await noWorkers(), 0);
  });
});

test('the options are checked, and a board text of another size must hold the whole board', async () => {
  const small = rowsToBoard(Array(15).fill('-'.repeat(15)));
  const cases = [
    ['move', [sample, 'x', { rule: 'gomoku' }], 'RangeError'],
    ['move', [sample, 'x', 'renju'], 'TypeError'],
    ['move', [small, 'x', { size: 4 }], 'RangeError'],
    ['move', [small, 'x', { size: 33 }], 'RangeError'],
    ['move', [small, 'x', { size: 15.5 }], 'RangeError'],
    ['explain', [sample, 'x', 5, { rule: 'Renju' }], 'RangeError'],
    ['forbidden', [sample, { black: 'z' }], 'RangeError'],
    ['forbidden', [42], 'TypeError'],
    ['move', [small, 'x', { size: 16 }], 'Error'],
    ['move', [sample, 'x', { level: 'deep' }], 'RangeError'],
    ['move', [sample, 'x', { level: 'search', depth: 0 }], 'RangeError'],
    ['search', [sample, 'x', { depth: 65 }], 'RangeError'],
    ['search', [sample, 'x', { time: -1 }], 'RangeError'],
    ['search', [sample, 'x', { time: 0.5 }], 'RangeError'],
  ];
  for (const [method, args, kind] of cases) {
    const got = await inPage(method, ...args);
    assert.equal(got.kind, kind, `${method}(${JSON.stringify(args).slice(-40)})`);
  }
  assert.match((await inPage('move', small, 'x', { size: 16 })).thrown, /has 15 lines; a 16 × 16 board has 16/);
  assert.deepEqual(await inPage('move', small, 'q', { size: 15 }), { thrown: nativeMove(sample, 'q').log, kind: 'Error' },
    'the side is read as tah.dat is');
});

test('another page embeds the engine with quorvel.js alone', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'quorvel-embed-'));
  try {
    copyFileSync(join(dirname(pageFile), 'quorvel.js'), join(dir, 'quorvel.js'));
    writeFileSync(join(dir, 'embed.html'), '<!doctype html><title>embed</title><script src="quorvel.js"></script>');
    const embedding = await browser.context.newPage();
    await embedding.goto(pathToFileURL(join(dir, 'embed.html')).href);
    const board = middleGames[2].board;
    const move = await embedding.evaluate(async (board) => (await window.quorvel.ready).move(board, 'o'), board);
    assert.equal(move, nativeMove(board, 'o').move);
    // Its search workers are made from quorvel.js's own parts.
    const four = boardWith(15, [[3, 7, 'x'], [4, 7, 'x'], [5, 7, 'x'], [6, 7, 'x'], [2, 7, 'o']]);
    const analysed = await embedding.evaluate((board) => window.quorvel.analyse(board, { size: 15, side: 'x' }).done, four);
    assert.deepEqual([analysed.kind, analysed.move], ['winInOne', '7,7']);
    await embedding.close();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('no errors and no failed requests in the browser', () => {
  assert.deepEqual(browser.problems, []);
});
