// The page as a person uses it, opened from disk in Chromium: games by
// clicks and keys, the heat map and the breakdown, the game files in and out,
// the link, a phone-sized screen.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';

import {
  cellsOfText,
  emptyRows,
  forbiddenKinds,
  launchBrowser,
  middleGames,
  nativeExplain,
  nativeBoardMove,
  nativeMove,
  openPage,
  pageUrl,
  rowsToBoard,
  sampleBoard,
  screenshot,
} from './support.mjs';

let browser;

before(async () => {
  browser = await launchBrowser();
});
after(() => browser?.close());

// ---- reading the page --------------------------------------------------------

// The position as the page exports it: the text of Plocha.dat and tah.dat.
const files = (page) =>
  page.evaluate(() => ({
    board: document.getElementById('board-file').value,
    side: document.getElementById('move-file').value,
  }));

const statusOf = (page) => page.textContent('#status');

const cellsOf = (board) => board.split('\n').slice(0, 20).map((row) => row.split(''));

// The cells that differ between two exported boards.
function changes(before, after) {
  const a = cellsOf(before);
  const b = cellsOf(after);
  const found = [];
  for (let row = 0; row < 20; row++) {
    for (let column = 0; column < 20; column++) {
      if (a[row][column] !== b[row][column]) found.push({ row, column, was: a[row][column], now: b[row][column] });
    }
  }
  return found;
}

// A run of five or more, found independently of the page's own check.
function five(board) {
  const cells = cellsOf(board);
  const at = (r, c) => (r >= 0 && r < 20 && c >= 0 && c < 20 ? cells[r][c] : undefined);
  for (let row = 0; row < 20; row++) {
    for (let column = 0; column < 20; column++) {
      const stone = at(row, column);
      if (stone !== 'x' && stone !== 'o') continue;
      for (const [dr, dc] of [[0, 1], [1, 0], [1, 1], [1, -1]]) {
        if (at(row - dr, column - dc) === stone) continue;
        const run = [];
        while (at(row + dr * run.length, column + dc * run.length) === stone) {
          run.push(`${row + dr * run.length},${column + dc * run.length}`);
        }
        if (run.length >= 5) return { stone, run };
      }
    }
  }
  return null;
}

const cellId = (move) => {
  const [column, row] = move.split(',');
  return `#cell-${row}-${column}`;
};

const hashFor = (board, side) =>
  '#b=' + board.replace(/[^A-Za-z0-9.~\n-]/g, (c) => '%' + c.charCodeAt(0).toString(16).padStart(2, '0')).replace(/\n/g, '_') + `&t=${side}`;

// The free cells as the heat map shows them: value, shade and the best mark.
const shownHeat = (page) =>
  page.$$eval('.cell.free', (cells) =>
    cells.map((c) => ({
      at: `${c.dataset.column},${c.dataset.row}`,
      value: Number(c.dataset.value),
      level: Number([...c.classList].find((name) => name.startsWith('heat-')).slice('heat-'.length)),
      best: c.classList.contains('best'),
    })),
  );

// ---- games -------------------------------------------------------------

describe('a game played by clicks', () => {
  test('every reply is legal and is quorvel\'s move, and the win is shown', async () => {
    const page = await openPage(browser);
    let { board, side } = await files(page);
    assert.equal(board, rowsToBoard(emptyRows()));
    assert.equal(side, 'x', 'the person plays x and starts');
    let replies = 0;
    for (let turn = 0; turn < 200 && !five(board); turn++) {
      // The person plays where quorvel would play for x.
      const mine = nativeMove(board, 'x').move;
      await page.click(cellId(mine));
      const afterMine = rowsToBoard(
        cellsOf(board).map((row, r) => row.map((cell, c) => (`${c},${r}` === mine ? 'x' : cell)).join('')),
      );
      const now = await files(page);
      if (five(afterMine)) {
        assert.equal(now.board, afterMine, 'no reply after a winning move');
        board = now.board;
        break;
      }
      const placed = changes(afterMine, now.board);
      assert.equal(placed.length, 1, `one reply to ${mine}`);
      const [reply] = placed;
      assert.deepEqual([reply.was, reply.now], ['-', 'o'], 'the reply takes a free cell');
      assert.equal(`${reply.column},${reply.row}`, nativeMove(afterMine, 'o').move);
      replies++;
      board = now.board;
      if (turn === 6) await screenshot(page, 'game-in-progress');
    }
    const won = five(board);
    assert.ok(won, 'the game ends in five in a row');
    assert.ok(replies > 3);
    const status = await statusOf(page);
    assert.match(status, new RegExp(`^.*${won.stone} wins with ${won.run.length} in a row`));
    assert.match(status, won.stone === 'x' ? /you win/ : /Quorvel wins/);
    const shown = await page.$$eval('.cell.win', (cells) => cells.map((c) => `${c.dataset.row},${c.dataset.column}`));
    assert.deepEqual(shown.sort(), [...won.run].sort());
    await screenshot(page, 'game-won');
    // Nothing more is played once the game is over.
    const free = (await files(page)).board.indexOf('-');
    await page.click(`#cell-${Math.floor(free / 21)}-${free % 21}`);
    assert.equal((await files(page)).board, board);
    await page.close();
  });

  test('a full board ends the game as a draw', async () => {
    // x x o o along rows, shifted by two each row: no five anywhere, even
    // after filling a corner.
    const rows = Array.from({ length: 20 }, (_, r) =>
      Array.from({ length: 20 }, (_, c) => ((c + 2 * r) % 4 < 2 ? 'x' : 'o')).join(''),
    );
    rows[0] = '-' + rows[0].slice(1);
    rows[19] = rows[19].slice(0, 19) + '-';
    const page = await openPage(browser, hashFor(rowsToBoard(rows), 'x'));
    await page.click('#cell-0-0');
    const { board } = await files(page);
    assert.equal(board.indexOf('-'), -1, 'the engine filled the last cell');
    assert.match(await statusOf(page), /no free cell left: a draw/);
    await page.close();
  });

  test('the person plays o, the engine starts', async () => {
    const page = await openPage(browser);
    await page.selectOption('#person-side', 'o');
    await page.selectOption('#starter', 'engine');
    await page.click('#new-game');
    const { board, side } = await files(page);
    const opening = changes(rowsToBoard(emptyRows()), board);
    assert.equal(opening.length, 1);
    assert.equal(`${opening[0].column},${opening[0].row}`, nativeMove(rowsToBoard(emptyRows()), 'x').move);
    assert.equal(opening[0].now, 'x');
    assert.equal(side, 'o');
    assert.match(await statusOf(page), /you play o/);
    await page.close();
  });

  test('undo takes back the reply and the move; swap hands the move to the engine', async () => {
    const page = await openPage(browser, hashFor(sampleBoard(), 'x'));
    const start = await files(page);
    assert.equal(await page.isDisabled('#undo'), true);
    await page.click('#cell-12-3');
    const played = await files(page);
    assert.equal(changes(start.board, played.board).length, 2);
    await page.click('#undo');
    assert.deepEqual(await files(page), start);
    assert.equal(await page.isDisabled('#undo'), true);

    await page.click('#swap');
    const swapped = await files(page);
    const [reply] = changes(start.board, swapped.board);
    assert.equal(`${reply.column},${reply.row}`, nativeMove(start.board, 'x').move);
    assert.equal(reply.now, 'x', 'the engine now plays x');
    assert.equal(swapped.side, 'o');
    assert.equal(await page.inputValue('#person-side'), 'o');
    await page.close();
  });

  test('arrows move the cursor and Enter plays', async () => {
    const page = await openPage(browser);
    await page.focus('#board');
    // From the centre cell (row 9, column 9) to row 7, column 12.
    for (const key of ['ArrowUp', 'ArrowUp', 'ArrowRight', 'ArrowRight', 'ArrowRight']) {
      await page.keyboard.press(key);
    }
    assert.equal(await page.getAttribute('#board', 'aria-activedescendant'), 'cell-7-12');
    const head = await page.$eval('.breakdown-head', (p) => [p.dataset.column, p.dataset.row]);
    assert.deepEqual(head, ['12', '7'], 'the selected cell is broken down');
    await page.keyboard.press('Enter');
    const { board } = await files(page);
    assert.equal(cellsOf(board)[7][12], 'x');
    assert.equal(changes(rowsToBoard(emptyRows()), board).length, 2);
    // The cursor stops at the edge.
    for (let i = 0; i < 25; i++) await page.keyboard.press('ArrowLeft');
    assert.equal(await page.getAttribute('#board', 'aria-activedescendant'), 'cell-7-0');
    await page.close();
  });
});

// ---- why --------------------------------------------------------------------

describe('the heat map and the breakdown', () => {
  // The largest middle game that nobody has won yet: a won game shows no values.
  const { board } = middleGames.filter((game) => !five(game.board)).at(-1);

  test('every free cell is shaded by quorvel-explain\'s value and the best cell marked', async () => {
    const page = await openPage(browser, hashFor(board, 'o'));
    await page.check('#heat-map');
    const expected = nativeExplain(board, 'o', 400);
    const shown = await shownHeat(page);
    assert.equal(shown.length, expected.freeCells);
    const values = new Map(expected.cells.map((c) => [`${c.column},${c.row}`, c.value]));
    for (const cell of shown) assert.equal(cell.value, values.get(cell.at), `value at ${cell.at}`);
    assert.deepEqual(shown.filter((c) => c.best).map((c) => c.at), [expected.move]);
    assert.ok(new Set(shown.map((c) => c.level)).size > 3, 'the shades tell values apart');
    // A higher value never has a lighter shade.
    const byValue = [...shown].sort((a, b) => a.value - b.value);
    byValue.forEach((cell, i) => i > 0 && assert.ok(cell.level >= byValue[i - 1].level, `shade at ${cell.at}`));

    await page.uncheck('#heat-map');
    assert.equal(await page.$$eval('[class*="heat-"]', (cells) => cells.filter((c) => c.classList.contains('cell')).length), 0);
    await page.close();
  });

  test('the shades are quorvel-explain\'s heat levels, worked by hand on the same board', async () => {
    // Level k starts at 21^((k + 1) / 2): 21, 96.2, 441, 2020.9, 9261, 42439.2,
    // 194481, 891223.9, 4084101, 18715702.0, 85766121, 393029741.5, 21^7.
    const cases = [
      ['16,0', 252, 2], // 96.2 <= 252 < 441
      ['4,1', 438, 2], // just below 21^2 = 441
      ['7,3', 459, 3], // just above it
      ['11,0', 2391, 4], // 2020.9 <= 2391 < 9261
      ['5,3', 9258, 4], // just below 21^3 = 9261
      ['10,14', 9402, 5], // 9261 <= 9402 < 42439.2
      ['16,3', 44478, 6], // 42439.2 <= 44478 < 194481
      ['9,12', 194982, 7], // just above 21^4 = 194481
      ['12,3', 928491, 8], // 891223.9 <= 928491 < 4084101
      ['8,9', 4104177, 9], // just above 21^5 = 4084101
      ['12,6', 24524556, 10], // 18715702.0 <= 24524556 < 85766121
      ['14,4', 428849523, 12], // 393029741.5 <= 428849523 < 21^7
    ];
    const page = await openPage(browser, hashFor(board, 'o'));
    await page.check('#heat-map');
    const shown = new Map((await shownHeat(page)).map((cell) => [cell.at, cell]));
    for (const [at, value, level] of cases) {
      assert.deepEqual([shown.get(at).value, shown.get(at).level], [value, level], `cell ${at}`);
    }
    await page.close();
  });

  test('hovering a cell shows its breakdown as quorvel-explain prints it', async () => {
    const page = await openPage(browser, hashFor(board, 'o'));
    await page.check('#heat-map');
    const expected = nativeExplain(board, 'o', 400).cells;
    for (const want of [expected[0], expected[3], expected[40], expected[expected.length - 1]]) {
      await page.hover(`#cell-${want.row}-${want.column}`);
      const shown = await page.evaluate(() => ({
        head: document.querySelector('.breakdown-head').textContent,
        value: Number(document.querySelector('.breakdown-head .value').textContent),
        lines: [...document.querySelectorAll('table.lines tbody tr')].map((tr) => ({
          side: tr.dataset.side,
          direction: tr.dataset.direction,
          pattern: tr.querySelector('.pattern').textContent,
          score: Number(tr.querySelector('.score').textContent),
          rule: tr.querySelector('.rule').textContent,
        })),
      }));
      assert.equal(shown.value, want.value);
      assert.ok(
        shown.head.includes(`5 × ${want.own.total} for ${want.own.side} + ${want.other.total} for ${want.other.side}`),
        shown.head,
      );
      const wantLines = [want.own, want.other].flatMap((side) => side.lines.map((line) => ({ side: side.side, ...line })));
      assert.deepEqual(shown.lines, wantLines, `cell ${want.column},${want.row}`);
    }
    await page.hover(`#cell-${expected[0].row}-${expected[0].column}`);
    await screenshot(page, 'heat-map-and-breakdown');
    // An occupied cell has nothing to break down.
    const stone = (await page.$$eval('.cell.stone-x', (cells) => cells[0].id));
    await page.hover(`#${stone}`);
    assert.match(await page.textContent('#breakdown'), /holds x: only a free cell is valued/);
    await page.close();
  });

  test('the best cells are listed with their values and can be selected', async () => {
    const page = await openPage(browser, hashFor(board, 'x'));
    const expected = nativeExplain(board, 'x', 5).cells;
    const listed = await page.$$eval('#best-cells li', (items) => items.map((li) => li.textContent));
    assert.deepEqual(listed, expected.map((c) => `${c.column},${c.row} value ${c.value}`));
    await page.click(`#best-cells li:nth-child(3) button`);
    const head = await page.$eval('.breakdown-head', (p) => [Number(p.dataset.column), Number(p.dataset.row)]);
    assert.deepEqual(head, [expected[2].column, expected[2].row]);
    await page.close();
  });
});

// ---- the game files and the link ---------------------------------------------

describe('the position as game files and as a link', () => {
  async function playSomeMoves(page, moves) {
    for (const move of moves) {
      const { board } = await files(page);
      if (cellsOf(board)[move[0]][move[1]] === '-') await page.click(`#cell-${move[0]}-${move[1]}`);
    }
  }

  test('exported text imports back to the same position', async () => {
    const page = await openPage(browser);
    await playSomeMoves(page, [[9, 9], [10, 11], [3, 3]]);
    const exported = await files(page);
    assert.equal(exported.board.split('\n').length, 21, '20 lines, each ended');

    const other = await openPage(browser);
    await other.fill('#import-text', exported.board);
    await other.selectOption('#import-side', exported.side);
    await other.click('#import');
    assert.deepEqual(await files(other), exported);
    assert.match(await other.textContent('#import-message'), /Board read: x to move/);
    // The side by the stones: x played one more, so o moves.
    await other.fill('#import-text', rowsToBoard(emptyRows().map((r, i) => (i === 4 ? 'x' + r.slice(1) : r))));
    await other.selectOption('#import-side', 'auto');
    await other.click('#import');
    assert.equal((await files(other)).side, 'o');
    await other.close();
    await page.close();
  });

  test('copies and downloads hold exactly the exported text', async () => {
    const page = await openPage(browser, hashFor(sampleBoard(), 'o'));
    await browser.context.grantPermissions(['clipboard-read', 'clipboard-write']);
    // Straight after a move, as a person would copy the position it left.
    await page.click('#cell-0-0');
    for (const field of ['board-file', 'move-file']) {
      await page.click(`[data-copy="${field}"]`);
      await page.waitForFunction((field) => document.querySelector(`[data-copy="${field}"]`).textContent === 'Copied', field);
      const copied = await page.evaluate(() => navigator.clipboard.readText());
      assert.equal(copied, await page.inputValue(`#${field}`), field);
    }
    for (const [name, field] of [['Plocha.dat', 'board-file'], ['tah.dat', 'move-file']]) {
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.click(`[data-download="${name}"]`),
      ]);
      assert.equal(download.suggestedFilename(), name);
      const content = readFileSync(await download.path(), 'latin1');
      assert.equal(content, await page.inputValue(`#${field}`));
    }
    await page.close();
  });

  test('a dropped Plocha.dat and tah.dat are read as quorvel reads them', async () => {
    const rows = sampleBoard().split('\n').slice(0, 20);
    rows[2] = 'X.\xE9-';
    const dropped = rows.slice(0, 15).map((r) => r + '\r\n').join('') + '\x1A' + 'ignored\n';
    const page = await openPage(browser);
    await dropFiles(page, [['plocha.DAT', dropped], ['TAH.DAT', 'o\r\n']]);
    const got = await files(page);
    assert.equal(got.side, 'o');
    assert.equal(await page.inputValue('#import-side'), 'o');
    // The page plays on what it read: its move is quorvel's move on the dropped bytes.
    const move = await page.evaluate(({ board, side }) => window.quorvel.move(board, side), got);
    assert.equal(move, nativeMove(dropped, 'o').move);
    assert.equal(got.board.split('\n')[2], 'X.\xE9-');
    assert.equal(got.board.split('\n')[15], '', 'rows after the 0x1A byte are empty');
    await page.close();
  });

  test('a board quorvel rejects is refused in the words of its log', async () => {
    const page = await openPage(browser);
    const before = await files(page);
    const cases = [
      { what: 'a line too long', drop: [['Plocha.dat', rowsToBoard(['-'.repeat(22)])]], side: 'x' },
      { what: 'a bad symbol', drop: [['Plocha.dat', sampleBoard()], ['tah.dat', 'X']], side: 'X' },
    ];
    for (const { what, drop, side } of cases) {
      await dropFiles(page, drop);
      const expected = nativeMove(drop[0][1], side).log;
      assert.equal(await page.textContent('#import-message'), expected, what);
      assert.deepEqual(await files(page), before, `${what}: the position stays`);
    }
    await page.fill('#import-text', 'x'.repeat(30));
    await page.click('#import');
    assert.equal(await page.textContent('#import-message'), nativeMove('x'.repeat(30), 'x').log);
    await screenshot(page, 'import-refused');
    await page.close();
  });

  test('the link opens the same position', async () => {
    // A game from the empty board goes into the address as its moves.
    const page = await openPage(browser);
    await playSomeMoves(page, [[5, 5], [6, 6], [12, 2]]);
    const position = await files(page);
    const link = page.url();
    assert.match(link, /#m=5,5;\d+,\d+;6,6;\d+,\d+;2,12;\d+,\d+$/);
    assert.equal(await page.getAttribute('#position-link', 'href'), new URL(link).hash);
    const other = await browser.context.newPage();
    await other.goto(link);
    await other.waitForFunction(() => document.documentElement.dataset.state === 'ready');
    assert.deepEqual(await files(other), position);
    assert.equal(await other.textContent('#move-count'), '6 of 6: o at ' + (await page.textContent('#move-count')).split(' at ')[1]);
    await other.close();

    // A position from a file goes as the board. Odd bytes and short rows
    // survive the trip through the URL.
    const odd = rowsToBoard(['x-%_&#?=o\xFF\x01', '', ...emptyRows().slice(2)]);
    const oddPage = await openPage(browser, hashFor(odd, 'o'));
    assert.deepEqual(await files(oddPage), { board: odd, side: 'o' });
    await oddPage.click('#cell-5-5');
    const played = await files(oddPage);
    assert.match(oddPage.url(), /#b=.*&t=o$/);
    const again = await openPage(browser, new URL(oddPage.url()).hash);
    assert.deepEqual(await files(again), played);
    await again.close();
    await oddPage.close();
    await page.close();
  });
});

describe('a game from a link of moves', () => {
  // A game quorvel plays against itself from the centre, as a match runner
  // would write it: column,row from 0, black (x) first.
  function selfPlay(count) {
    const cells = emptyRows().map((row) => row.split(''));
    const moves = [];
    for (let i = 0; i < count; i++) {
      const side = i % 2 === 0 ? 'x' : 'o';
      const move = i === 0 ? '9,9' : nativeMove(rowsToBoard(cells.map((row) => row.join(''))), side).move;
      const [column, row] = move.split(',').map(Number);
      cells[row][column] = side;
      moves.push({ column, row, board: rowsToBoard(cells.map((r) => r.join(''))) });
    }
    return moves;
  }
  const game = selfPlay(12);
  const link = '#m=' + game.map(({ column, row }) => `${column},${row}`).join(';');

  test('shows the last position, and steps back and forth through the moves', async () => {
    const page = await openPage(browser, link);
    assert.deepEqual(await files(page), { board: game[11].board, side: 'x' });
    assert.match(await statusOf(page), /Your move: you play x/);
    assert.equal(await page.inputValue('#move-slider'), '12');
    const [lastColumn, lastRow] = [game[11].column, game[11].row];
    assert.ok(await page.$eval(`#cell-${lastRow}-${lastColumn}`, (cell) => cell.classList.contains('last')));

    // The slider shows any move; the person then plays the side to move.
    await page.fill('#move-slider', '5');
    assert.deepEqual(await files(page), { board: game[4].board, side: 'o' });
    assert.equal(await page.textContent('#move-count'), `5 of 12: x at column ${game[4].column}, row ${game[4].row}`);
    assert.equal(await page.inputValue('#person-side'), 'o');
    assert.match(page.url(), /#m=(\d+,\d+;){4}\d+,\d+$/, 'the address holds the moves shown');
    // Undo and Redo go from the person's turn to the person's turn.
    await page.click('#undo');
    assert.equal((await files(page)).board, game[2].board);
    await page.click('#redo');
    assert.equal((await files(page)).board, game[4].board);
    await page.click('#redo');
    assert.equal((await files(page)).board, game[6].board);
    await screenshot(page, 'game-from-a-link');

    // A move here drops the moves after it, and the engine answers.
    const board = game[6].board;
    const free = cellsOf(board).flatMap((row, r) => row.map((cell, c) => (cell === '-' ? [r, c] : null))).filter(Boolean);
    const [r, c] = free[0];
    await page.click(`#cell-${r}-${c}`);
    const afterMine = rowsToBoard(cellsOf(board).map((row, rr) => row.map((cell, cc) => (rr === r && cc === c ? 'o' : cell)).join('')));
    const [reply] = changes(afterMine, (await files(page)).board);
    assert.equal(`${reply.column},${reply.row}`, nativeMove(afterMine, 'x').move);
    assert.equal(await page.textContent('#move-count').then((text) => text.split(':')[0]), '9 of 9');
    assert.equal(await page.isDisabled('#redo'), true);
    await page.close();
  });

  test('a board of another size is shown and played on as pbrain-quorvel plays it', async () => {
    const page = await openPage(browser, '#n=15&m=7,7;8,8;6,8');
    assert.equal(await page.$$eval('[role=gridcell]', (cells) => cells.length), 225);
    assert.match(await statusOf(page), /Your move: you play o/);
    await page.click('#cell-6-6');
    const cells = await page.$$eval('[role=gridcell]', (nodes) => {
      const rows = Array.from({ length: 15 }, () => Array(15).fill('-'));
      for (const node of nodes) {
        const text = node.textContent;
        if (text) rows[Number(node.dataset.row)][Number(node.dataset.column)] = text;
      }
      return rows;
    });
    const mine = cells.map((row) => row.slice());
    const url = new URL(page.url()).hash;
    const reply = url.split(';').at(-1);
    const [column, row] = reply.split(',').map(Number);
    mine[row][column] = '-';
    assert.equal(cells[row][column], 'x');
    assert.equal(reply, nativeBoardMove(mine, 'x'));
    assert.match(url, /^#n=15&m=7,7;8,8;6,8;6,6;\d+,\d+$/);
    // A rule may be named by the protocol's number, and is written by name.
    const numbered = await openPage(browser, '#n=15&r=4&m=7,7;8,8');
    assert.equal(await numbered.inputValue('#rule'), 'renju');
    assert.match(numbered.url(), /#n=15&r=renju&m=7,7;8,8$/);
    await numbered.close();
    // The game files hold 20 x 20 only.
    assert.match(await page.textContent('#files-note'), /20 × 20 board; this game's board is 15 × 15/);
    assert.equal(await page.isHidden('#board-file'), true);
    // The heat map and the breakdown work on this board too.
    await page.check('#heat-map');
    assert.ok((await shownHeat(page)).every((cell) => Number.isInteger(cell.value) && cell.level >= 0));
    await page.hover('#cell-0-14');
    assert.equal(await page.$eval('.breakdown-head', (p) => `${p.dataset.column},${p.dataset.row}`), '14,0');
    await screenshot(page, 'board-15');
    await page.close();
  });

  test('a link that does not read says why, and a new game starts', async () => {
    const cases = [
      ['#m=3,3;3,3', /The link's game: move 2 \(3,3\) is on a cell that is not free\./],
      ['#n=15&m=15,0', /The link: move 1 \(15,0\) is off the 15 × 15 board\./],
      ['#n=40', /The link's board is 40 × 40: Quorvel plays on boards up to 32 × 32\./],
      ['#n=4&m=1,1', /The link's board is 4 × 4: Quorvel plays on boards from 5 × 5 on\./],
      ['#r=nine&m=1,1', /The link: the rule "nine" is none of freestyle, exact, renju\./],
    ];
    for (const [hash, message] of cases) {
      const page = await openPage(browser, hash);
      assert.match(await page.textContent('#import-message'), message, hash);
      assert.deepEqual(await files(page), { board: rowsToBoard(emptyRows()), side: 'x' });
      await page.close();
    }
  });
});

// ---- the rules ------------------------------------------------------------------

// The board as the page draws it, any size: the text of each cell, "-" for
// a free one.
const boardCells = (page) =>
  page.$$eval('[role=gridcell]', (nodes) => {
    const size = Math.max(...nodes.map((node) => Number(node.dataset.row))) + 1;
    const rows = Array.from({ length: size }, () => Array(size).fill('-'));
    for (const node of nodes) {
      if (node.textContent) rows[Number(node.dataset.row)][Number(node.dataset.column)] = node.textContent;
    }
    return rows;
  });

const shownForbidden = (page) =>
  page.$$eval('.cell.forbidden', (cells) =>
    cells.map((c) => ({ column: Number(c.dataset.column), row: Number(c.dataset.row), kind: c.dataset.forbidden })));

const withStone = (cells, [column, row], side) => cells.map((line, r) => line.map((cell, c) => (r === row && c === column ? side : cell)));

// The cells where two boards differ.
const differences = (a, b) =>
  a.flatMap((line, row) => line.map((cell, column) => (cell === b[row][column] ? null : { column, row, was: cell, now: b[row][column] }))).filter(Boolean);

describe('the rules', () => {
  test('a renju game played by clicks on 15 × 15: every reply is pbrain-quorvel\'s, the end judged by the rule', async () => {
    const page = await openPage(browser);
    await page.selectOption('#rule', 'renju');
    await page.selectOption('#board-size', '15');
    let cells = await boardCells(page);
    assert.equal(cells.length, 15, 'before the first move the choice takes effect at once');
    let replies = 0;
    for (let turn = 0; turn < 120 && !/wins|draw/.test(await statusOf(page)); turn++) {
      // The person plays black where pbrain-quorvel would, never a forbidden point.
      const mine = nativeBoardMove(cells, 'x', { rule: 'renju' }).split(',').map(Number);
      const marked = await shownForbidden(page);
      assert.ok(!marked.some(({ column, row }) => column === mine[0] && row === mine[1]));
      await page.click(`#cell-${mine[1]}-${mine[0]}`);
      const afterMine = withStone(cells, mine, 'x');
      const now = await boardCells(page);
      const placed = differences(afterMine, now);
      if (placed.length === 0) break; // x won: no reply
      assert.equal(placed.length, 1, `one reply to ${mine}`);
      assert.equal(`${placed[0].column},${placed[0].row}`, nativeBoardMove(afterMine, 'o', { rule: 'renju' }));
      assert.equal(placed[0].now, 'o');
      replies++;
      cells = now;
      if (turn === 8) await screenshot(page, 'renju-15');
    }
    const status = await statusOf(page);
    const won = status.match(/^.*([xo]) wins with (\d+) in a row/);
    assert.ok(won, status);
    assert.ok(replies > 3);
    const line = await page.$$eval('.cell.win', (nodes) => nodes.length);
    assert.equal(line, Number(won[2]));
    if (won[1] === 'x') assert.equal(won[2], '5', 'black wins with exactly five');
    await screenshot(page, 'renju-15-won');

    // The link holds the size, the rule and the moves, and opens the same game.
    const link = new URL(page.url()).hash;
    assert.match(link, /^#n=15&r=renju&m=(\d+,\d+;)+\d+,\d+$/);
    const again = await openPage(browser, link);
    assert.deepEqual(await boardCells(again), await boardCells(page));
    assert.deepEqual([await again.inputValue('#rule'), await again.inputValue('#board-size')], ['renju', '15']);
    assert.match(await statusOf(again), new RegExp(`${won[1]} wins with ${won[2]} in a row`));
    await again.close();
    await page.close();
  });

  test('a forbidden point is marked and refused with its kind, as quorvel-explain --rule renju has it', async () => {
    const page = await openPage(browser, hashFor(forbiddenKinds, 'x') + '&r=renju');
    const native = nativeExplain(forbiddenKinds, 'x', 1, 'renju').forbidden;
    assert.deepEqual(await shownForbidden(page), native);
    assert.deepEqual(new Set(native.map((p) => p.kind)), new Set(['double three', 'double four', 'overline']));
    assert.match(await page.textContent('#notice'), /points marked on the board are forbidden for black \(x\)/);
    const before = await files(page);
    for (const { column, row, kind } of native) {
      await page.click(`#cell-${row}-${column}`);
      assert.equal(await page.textContent('#notice'), `Column ${column}, row ${row} is forbidden for black (x): ${kind}.`);
      assert.deepEqual(await files(page), before, `${column},${row} takes no stone`);
    }
    await screenshot(page, 'forbidden-refused');
    // By the keys too: from the double three at 9,7, Enter.
    await page.click('#cell-7-9');
    await page.focus('#board');
    await page.keyboard.press('Enter');
    assert.deepEqual(await files(page), before);
    // A free point is played, and the engine answers as pbrain-quorvel does.
    await page.click('#cell-0-10');
    const after = await files(page);
    const mine = withStone(cellsOfText(before.board), [10, 0], 'x');
    const [reply] = differences(mine, cellsOfText(after.board));
    assert.equal(`${reply.column},${reply.row}`, nativeBoardMove(mine, 'o', { rule: 'renju' }));
    assert.match(page.url(), /&t=x&r=renju$/, 'the position\'s link keeps the rule');
    // White has no forbidden point: none is shown when the person plays white.
    await page.click('#swap');
    assert.deepEqual(await shownForbidden(page), []);
    await page.close();
  });

  test('the engine\'s replies under exact five and renju are pbrain-quorvel\'s', async () => {
    // Games pbrain-quorvel plays against itself from the centre, cut at
    // several lengths; the page's engine then plays the side to move.
    for (const rule of ['exact', 'renju']) {
      for (const size of [15, 20]) {
        let cells = Array.from({ length: size }, () => Array(size).fill('-'));
        const moves = [];
        for (const length of [1, 6, 13, 22]) {
          while (moves.length < length) {
            const side = moves.length % 2 === 0 ? 'x' : 'o';
            const move = nativeBoardMove(cells, side, { rule }).split(',').map(Number);
            cells = withStone(cells, move, side);
            moves.push(move);
          }
          const side = moves.length % 2 === 0 ? 'x' : 'o';
          const page = await openPage(browser, `#n=${size}&r=${rule}&m=${moves.map((m) => m.join(',')).join(';')}`);
          assert.deepEqual([await page.inputValue('#rule'), await page.inputValue('#board-size')], [rule, String(size)]);
          await page.click('#swap');
          const [reply] = differences(cells, await boardCells(page));
          assert.equal(`${reply.column},${reply.row}`, nativeBoardMove(cells, side, { rule }), `${rule}, ${size} × ${size}, after ${length} moves`);
          await page.close();
        }
      }
    }
  });

  test('a win is judged by the rule: exactly five, or six where it wins', async () => {
    // x to move with x's 3,0 making six; o to move with o's 3,5 making six;
    // x to move with x's 3,0 making exactly five.
    const xSix = '0,0;0,5;1,0;1,5;2,0;2,5;4,0;4,5;5,0;5,5';
    const oSix = '10,10;0,5;12,10;1,5;10,12;2,5;14,14;4,5;16,10;5,5;12,16';
    const xFive = '0,0;0,5;1,0;1,5;2,0;2,5;4,0;4,5';
    const cases = [
      ['freestyle', xSix, '3,0', /x wins with 6 in a row/],
      ['exact', xSix, '3,0', null],
      ['renju', xSix, '3,0', 'Column 3, row 0 is forbidden for black (x): overline.'],
      ['renju', oSix, '3,5', /o wins with 6 in a row/],
      ['exact', oSix, '3,5', null],
      ['renju', xFive, '3,0', /x wins with 5 in a row/],
      ['exact', xFive, '3,0', /x wins with 5 in a row/],
    ];
    for (const [rule, moves, click, want] of cases) {
      const page = await openPage(browser, `#r=${rule}&m=${moves}`);
      const [column, row] = click.split(',');
      await page.click(`#cell-${row}-${column}`);
      const status = await statusOf(page);
      const what = `${rule}, ${click} after ${moves}`;
      if (want === null) {
        assert.doesNotMatch(status, /wins/, what);
        assert.match(status, /Quorvel \([xo]\) played column/, `${what}: the game goes on`);
      } else if (typeof want === 'string') {
        assert.equal(await page.textContent('#notice'), want, what);
      } else {
        assert.match(status, want, what);
      }
      if (rule === 'exact' && moves === xSix) await screenshot(page, 'exact-six-goes-on');
      await page.close();
    }
  });
});

// ---- the search level -------------------------------------------------------------

const thinking = (page) => page.evaluate(() => document.documentElement.dataset.thinking === 'true');
const searchDone = (page) =>
  page.waitForFunction(() => document.documentElement.dataset.thinking === 'false', null, { timeout: 120000 });

// The ghost stones drawn: the number on each, by "c,r".
const shownGhosts = (page) =>
  page.$$eval('.cell.ghost', (cells) =>
    cells.map((c) => ({ at: `${c.dataset.column},${c.dataset.row}`, number: Number(c.dataset.ghost), side: c.classList.contains('ghost-x') ? 'x' : 'o' })));

describe('the search level', () => {
  test('its move at a fixed depth, searched in the worker, is pbrain-quorvel-search\'s; its line is drawn as ghost stones', async () => {
    const cases = [
      { rule: 'freestyle', size: 20, moves: '9,9;10,10;10,9;8,9;11,8;9,10' },
      { rule: 'renju', size: 15, moves: '7,7;8,8;6,8;7,9;8,6;6,7;9,5' },
      { rule: 'exact', size: 15, moves: '7,7;7,8;8,7;6,7;8,8;9,9;8,6;8,5;6,8' },
      { rule: 'renju', size: 20, moves: '9,9;10,10;9,10;9,11;10,9;11,8;8,9;7,9;8,11;8,10' },
    ];
    for (const { rule, size, moves } of cases) {
      const page = await openPage(browser, `#n=${size}&r=${rule}&m=${moves}`);
      await page.selectOption('#level', 'search');
      await page.selectOption('#search-limit', 'depth:4');
      const before = await boardCells(page);
      const side = moves.split(';').length % 2 === 0 ? 'x' : 'o';
      await page.click('#swap');
      await searchDone(page);
      const [reply] = differences(before, await boardCells(page));
      const native = nativeBoardMove(before, side, { rule, program: 'pbrain-quorvel-search', info: ['max_depth 4'] });
      const what = `${rule}, ${size} × ${size}, ${side} to move`;
      assert.equal(`${reply.column},${reply.row}`, native, what);
      assert.equal(reply.now, side);

      // The reason as the search words it, and the line from the move on as
      // numbered ghost stones, the sides in turn.
      const text = board => board.map((row) => row.join('') + '\n').join('');
      const result = await page.evaluate(({ board, side, rule, size }) =>
        window.quorvel.search(board, side, { rule, size, level: 'search', depth: 4 }), { board: text(before), side, rule, size });
      assert.equal(result.move, native);
      assert.equal(await page.textContent('#search-reason .reason'), result.reason, what);
      const wanted = result.line.slice(1).map((at, i) => ({ at, number: i + 2, side: i % 2 === 0 ? (side === 'x' ? 'o' : 'x') : side }));
      assert.deepEqual((await shownGhosts(page)).sort((a, b) => a.number - b.number), wanted, what);
      if (size === 15 && rule === 'renju') await screenshot(page, 'search-line');

      // The switch hides them and shows them again; they go with the move.
      if (wanted.length > 0) {
        await page.uncheck('#show-line');
        assert.deepEqual(await shownGhosts(page), []);
        await page.check('#show-line');
        assert.equal((await shownGhosts(page)).length, wanted.length);
      }
      await page.click('#undo');
      assert.deepEqual(await shownGhosts(page), []);
      assert.equal(await page.isHidden('#search-reason'), true);
      await page.close();
    }
  });

  test('the page answers while the search thinks, and a search called off never plays', async () => {
    const page = await openPage(browser, '#n=15&m=7,7;8,8');
    // When the page says it starts and stops thinking, and when the person's
    // actions reach it (before its own handlers), by its own clock.
    await page.evaluate(() => {
      window.seen = { thinking: [], actions: [] };
      new MutationObserver(() => {
        window.seen.thinking.push({ thinking: document.documentElement.dataset.thinking, at: performance.now() });
      }).observe(document.documentElement, { attributes: true, attributeFilter: ['data-thinking'] });
      for (const [id, event] of [['heat-map', 'change'], ['board', 'mouseover'], ['undo', 'click']]) {
        document.getElementById(id).addEventListener(event, (e) =>
          window.seen.actions.push({ id: id === 'board' ? e.target.id : id, at: performance.now() }), { capture: true });
      }
    });
    await page.selectOption('#level', 'search');
    // A turn of a minute, in the choice's own terms: the search then outlasts
    // the test's actions however busy the machine is.
    await page.evaluate(() => document.getElementById('search-limit').append(new Option('a minute', 'time:60000')));
    await page.selectOption('#search-limit', 'time:60000');
    const start = await boardCells(page);
    await page.click('#cell-6-6');
    assert.match(await statusOf(page), /Quorvel \(o\) is thinking/);
    // A switch flipped and a cell pointed at are drawn while the worker
    // thinks: the page's own thread is free.
    await page.check('#heat-map');
    assert.equal(await page.isVisible('#legend'), true);
    await page.hover('#cell-0-14');
    assert.equal(await page.$eval('.breakdown-head', (p) => `${p.dataset.column},${p.dataset.row}`), '14,0');
    await screenshot(page, 'search-thinking');
    // Undo calls the search off: the position goes back and stays.
    await page.click('#undo');
    assert.deepEqual(await boardCells(page), start);
    const seen = await page.evaluate(() => window.seen);
    const began = seen.thinking.find((change) => change.thinking === 'true').at;
    const ended = seen.thinking.find((change) => change.at > began && change.thinking === 'false').at;
    const undone = seen.actions.find((action) => action.id === 'undo').at;
    for (const id of ['heat-map', 'cell-0-14', 'undo']) {
      const { at } = seen.actions.find((action) => action.id === id);
      assert.ok(began < at && at <= ended, `${id} handled while the search went on (${began}, ${at}, ${ended})`);
    }
    assert.ok(ended >= undone, 'the search was called off by Undo, not done before it');
    assert.match(await statusOf(page), /Your move: you play x/);

    // So does New game; the next search answers, once.
    await page.click('#cell-6-6');
    assert.equal(await thinking(page), true);
    await page.click('#new-game');
    assert.equal(await thinking(page), false);
    assert.deepEqual((await boardCells(page)).flat().filter((cell) => cell !== '-'), []);
    await page.selectOption('#search-limit', 'time:200');
    await page.click('#cell-7-7');
    await searchDone(page);
    const cells = await boardCells(page);
    assert.equal(cells.flat().filter((cell) => cell === 'o').length, 1, 'the search answered once');
    assert.match(await statusOf(page), /Quorvel \(o\) played column \d+, row \d+\. Your move/);
    await page.close();
  });
});

// Drops files on the page as a person would drag them from a file manager.
async function dropFiles(page, named) {
  await page.evaluate((named) => {
    // The message of an earlier import must not pass for this one's.
    document.getElementById('import-message').textContent = '';
    const transfer = new DataTransfer();
    for (const [name, text] of named) {
      const bytes = Uint8Array.from(text, (c) => c.charCodeAt(0));
      transfer.items.add(new File([bytes], name));
    }
    const zone = document.getElementById('drop-zone');
    zone.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    zone.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, named);
  await page.waitForFunction(() => document.getElementById('import-message').textContent !== '');
}

// ---- the board's looks ----------------------------------------------------------

describe('the board\'s looks', () => {
  // Each cell as drawn: its text, the colour of its stone, whether a stone
  // or a star point is painted, its move number, whether it is the last.
  const drawn = async (page) => new Map(await
    page.$$eval('[role=gridcell]', (nodes) => nodes.map((node) => {
      const style = getComputedStyle(node);
      return [`${node.dataset.column},${node.dataset.row}`, {
        text: node.textContent,
        colour: ['black', 'white'].find((name) => node.classList.contains(name)) ?? null,
        painted: (style.backgroundImage.match(/radial-gradient/g) ?? []).length,
        inkVisible: style.color !== 'rgba(0, 0, 0, 0)',
        number: node.dataset.number ?? null,
        last: node.classList.contains('last'),
      }];
    })));

  test('15 × 15 is drawn as stones on the crossings, with star points, the last move and numbers on demand', async () => {
    const page = await openPage(browser, '#n=15&m=7,7;8,8;6,8');
    assert.equal(await page.inputValue('#board-look'), 'stones');
    assert.equal(await page.$eval('#board', (board) => board.classList.contains('stones')), true);
    let cells = await drawn(page);
    const stars = ['3,3', '11,3', '7,7', '3,11', '11,11'];
    for (const [at, cell] of cells) {
      const stone = { '7,7': 'black', '8,8': 'white', '6,8': 'black' }[at] ?? null;
      assert.equal(cell.colour, stone, at);
      assert.equal(cell.text, stone ? { black: 'x', white: 'o' }[stone] : '', `${at}: the cell's text is what it holds`);
      assert.equal(cell.inkVisible, false, `${at}: the text is not painted over the stone`);
      // A stone, a star point, or nothing painted over the lines.
      assert.equal(cell.painted, (stone ? 1 : 0) + (stars.includes(at) ? 1 : 0), at);
      assert.equal(cell.number, null, `${at}: no numbers until asked for`);
      assert.equal(cell.last, at === '6,8', at);
    }
    await page.check('#move-numbers');
    cells = await drawn(page);
    assert.deepEqual(['7,7', '8,8', '6,8', '0,0'].map((at) => cells.get(at).number), ['1', '2', '3', null]);
    await page.click('#cell-6-6');
    cells = await drawn(page);
    assert.deepEqual(['6,6', '6,8'].map((at) => [cells.get(at).number, cells.get(at).colour]), [['4', 'white'], ['3', 'black']]);
    await screenshot(page, 'stones-15');

    // The x and o cells stay a choice, and the choice stays for other sizes.
    await page.selectOption('#board-look', 'letters');
    cells = await drawn(page);
    assert.deepEqual([cells.get('7,7').text, cells.get('7,7').inkVisible, cells.get('7,7').painted], ['x', true, 0]);
    await page.selectOption('#board-size', '20');
    await page.click('#new-game');
    assert.equal(await page.inputValue('#board-look'), 'letters');
    await page.close();
  });

  test('black is the side that moved first, o when o starts; 20 × 20 shows the game files\' x and o', async () => {
    const page = await openPage(browser);
    assert.equal(await page.inputValue('#board-look'), 'letters', 'the game files\' board');
    assert.equal(await page.$eval('#board', (board) => board.classList.contains('stones')), false);
    await page.selectOption('#board-size', '15');
    assert.equal(await page.inputValue('#board-look'), 'stones');
    await page.selectOption('#person-side', 'o');
    await page.click('#cell-7-7');
    const cells = await drawn(page);
    assert.deepEqual([cells.get('7,7').text, cells.get('7,7').colour], ['o', 'black']);
    const reply = [...cells].find(([at, cell]) => at !== '7,7' && cell.text !== '');
    assert.deepEqual([reply[1].text, reply[1].colour], ['x', 'white']);
    await page.close();
  });
});

// ---- the analysis ---------------------------------------------------------------

describe('the analysis', () => {
  // What the analysis shows: in its panel and on the board, read at once,
  // since the next depth may be drawn at any moment.
  const shownAnalysis = (page) =>
    page.evaluate(() => {
      const panel = document.getElementById('analysis');
      const chance = document.getElementById('chance');
      return {
        analysing: document.documentElement.dataset.analysing === 'true',
        hidden: panel.hidden,
        state: document.getElementById('analysis-state').textContent,
        black: chance.hidden ? null : Number(document.getElementById('chance-bar').dataset.black),
        barWidth: chance.hidden ? null : document.getElementById('chance-black').getBoundingClientRect().width /
          document.getElementById('chance-bar').getBoundingClientRect().width,
        chanceText: chance.hidden ? null : document.getElementById('chance-text').textContent,
        reason: document.getElementById('analysis-reason').textContent,
        lines: [...document.querySelectorAll('#analysis-lines li')].map((li) => ({
          move: li.dataset.move,
          chance: li.querySelector('.chance')?.textContent ?? null,
          line: li.querySelector('.line').textContent.split(' '),
        })),
        marks: [...document.querySelectorAll('.cell.candidate')].map((cell) => ({
          at: `${cell.dataset.column},${cell.dataset.row}`,
          rank: Number([...cell.classList].find((name) => name.startsWith('rank-')).slice('rank-'.length)),
          label: cell.querySelector('.mark').dataset.label,
          forbidden: cell.classList.contains('forbidden'),
        })).sort((a, b) => a.rank - b.rank),
        ghosts: [...document.querySelectorAll('.cell.ghost')].map((cell) => ({
          at: `${cell.dataset.column},${cell.dataset.row}`,
          number: Number(cell.dataset.ghost),
          side: cell.classList.contains('ghost-x') ? 'x' : 'o',
        })).sort((a, b) => a.number - b.number),
      };
    });

  // Waits until the analysis has completed `depth` (by its panel's words).
  const reachedDepth = (page, depth) =>
    page.waitForFunction((depth) => {
      const match = document.getElementById('analysis-state').textContent.match(/depth (\d+)/);
      return match !== null && Number(match[1]) >= depth;
    }, depth, { timeout: 60000 });

  // The workers the page runs, as the browser counts them: started and
  // not yet closed. Chromium ends a worker busy with a search 2 s after it
  // is told to; the wait only catches one that is never ended.
  function watchWorkers(page) {
    const running = new Set();
    page.on('worker', (worker) => {
      running.add(worker);
      worker.on('close', () => running.delete(worker));
    });
    return {
      count: () => running.size,
      async none() {
        for (let i = 0; i < 200 && running.size > 0; i++) await page.waitForTimeout(50);
        return running.size === 0 && page.workers().length === 0;
      },
    };
  }

  test('thinks live on the position shown: depth, the win chance as a bar, the best line as ghost stones, the reason', async () => {
    const page = await openPage(browser, '#n=15&m=7,7;8,8;6,8');
    const workers = watchWorkers(page);
    await page.check('#analyse');
    assert.equal(workers.count(), 1, 'the search runs in a worker');
    assert.match(await statusOf(page), /^Analysis: o to move/);
    await reachedDepth(page, 3);
    let shown = await shownAnalysis(page);
    assert.equal(shown.analysing, true);
    assert.match(shown.state, /^Analysing for o: depth \d+.*, [\d,]+ nodes, \d+\.\d s…$/);
    assert.equal(shown.lines.length, 1);
    const [best] = shown.lines;
    // The bar is black's (x's) share: what o's chance leaves.
    const chance = Number(best.chance.replace(' %', '')) / 100;
    assert.ok(shown.black >= 0 && shown.black <= 1, String(shown.black));
    assert.ok(Math.abs(shown.black - (1 - chance)) <= 0.006, `${shown.black} against o's ${best.chance}`);
    assert.ok(Math.abs(shown.barWidth - shown.black) < 0.02, 'the bar is drawn as wide as the share');
    assert.equal(shown.chanceText, `o to move: ${best.chance} to win`);
    assert.match(shown.reason, /^(pv: |wins by |stops the opponent's fours at |blocks|wins in one)/);
    assert.ok(shown.reason.includes(best.move), `${shown.reason} names ${best.move}`);
    // The best line: ghost stones numbered from the best move on, o first.
    const { ghosts } = shown;
    assert.deepEqual(ghosts.map(({ at }) => at), best.line.slice(0, ghosts.length));
    assert.ok(ghosts.length >= 1 && ghosts[0].at === best.move);
    ghosts.forEach(({ number, side }, i) => assert.deepEqual([number, side], [i + 1, i % 2 === 0 ? 'o' : 'x']));
    assert.deepEqual(shown.marks.map(({ at, rank, label }) => ({ at, rank, label })), [{ at: best.move, rank: 1, label: best.chance }]);
    await screenshot(page, 'analysis');

    // A stone placed: a fresh search on the new position, the old one ended.
    await page.click('#cell-6-6');
    assert.equal(await page.textContent('#cell-6-6'), 'o', 'the person placed o');
    await reachedDepth(page, 2);
    shown = await shownAnalysis(page);
    assert.match(shown.state, /^Analysing for x/);
    for (let i = 0; i < 200 && workers.count() > 1; i++) await page.waitForTimeout(50);
    assert.equal(workers.count(), 1, 'one search at a time: the last one\'s worker ended');
    // Taken back: again.
    await page.click('#undo');
    assert.equal(await page.textContent('#cell-6-6'), '');
    await reachedDepth(page, 2);
    assert.match((await shownAnalysis(page)).state, /^Analysing for o/);

    // Off: the search ends with its worker, and the page plays again.
    await page.uncheck('#analyse');
    assert.equal(await workers.none(), true, 'no worker left running');
    shown = await shownAnalysis(page);
    assert.deepEqual([shown.hidden, shown.analysing, shown.marks, shown.ghosts], [true, false, [], []]);
    await page.click('#cell-0-0');
    assert.match(await statusOf(page), /^Quorvel \(x\) played column \d+, row \d+\. Your move: you play o\./);
    await page.close();
  });

  test('several best moves, each marked with its chance; under renju never a forbidden point, which stays marked', async () => {
    // Black (x) to move, its row of five on the edge with a gap that would
    // make six: an overline point, forbidden. Nothing is won yet, so the
    // search thinks on.
    const page = await openPage(browser, '#n=15&r=renju&m=3,0;2,0;4,0;9,0;6,0;8,8;7,0;8,6;8,0;6,8;7,7;10,10');
    const forbidden = await shownForbidden(page);
    assert.deepEqual(forbidden, [{ column: 5, row: 0, kind: 'overline' }]);
    await page.selectOption('#best-moves', '3');
    await page.check('#analyse');
    await reachedDepth(page, 2);
    const shown = await shownAnalysis(page);
    assert.equal(shown.lines.length, 3);
    assert.equal(new Set(shown.lines.map(({ move }) => move)).size, 3);
    assert.deepEqual(shown.marks.map(({ at, rank, label }) => ({ at, rank, label })),
      shown.lines.map(({ move, chance }, i) => ({ at: move, rank: i + 1, label: chance })));
    assert.ok(shown.lines.every(({ chance }) => /^\d+ %$/.test(chance)));
    const forbiddenAt = new Set(forbidden.map(({ column, row }) => `${column},${row}`));
    assert.ok(shown.lines.every(({ move }) => !forbiddenAt.has(move)), 'no best move is forbidden');
    assert.deepEqual(await shownForbidden(page), forbidden, 'the forbidden points stay marked');
    await screenshot(page, 'analysis-renju');
    await page.uncheck('#analyse');
    await page.close();
  });

  test('a position with a forced answer is analysed at once, and the search ends by itself', async () => {
    // x to move with four in a row: a win in one.
    const page = await openPage(browser, '#n=15&m=3,7;3,8;4,7;4,8;5,7;5,8;6,7;6,8');
    const workers = watchWorkers(page);
    await page.check('#analyse');
    await page.waitForFunction(() => document.documentElement.dataset.analysing === 'false');
    const shown = await shownAnalysis(page);
    assert.match(shown.state, /^Analysed for x: .*\(the search ended\)$/);
    assert.match(shown.lines[0].move, /^(2,7|7,7)$/);
    assert.equal(shown.reason, `wins in one at ${shown.lines[0].move}`);
    assert.deepEqual(shown.marks[0].at, shown.lines[0].move);
    assert.equal(shown.lines[0].chance, '100 %');
    assert.equal(shown.black, 1, 'the bar is black\'s whole');
    // Stopping an ended search leaves nothing behind either.
    await page.uncheck('#analyse');
    assert.equal(await workers.none(), true);
    await page.close();
  });

  test('leaving the page ends the search\'s worker; coming back starts it again', async () => {
    const page = await openPage(browser, '#n=15&m=7,7');
    const workers = watchWorkers(page);
    await page.check('#analyse');
    assert.equal(workers.count(), 1);
    await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true })));
    assert.equal(await workers.none(), true, 'left: no worker');
    await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: true })));
    await reachedDepth(page, 1);
    assert.equal(workers.count(), 1, 'back: the analysis goes on');
    await page.uncheck('#analyse');
    assert.equal(await workers.none(), true);
    await page.close();
  });
});

// ---- points as players write them ---------------------------------------------

describe('points as players write them', () => {
  const copied = async (page) => {
    await page.click('[data-copy="move-string"]');
    await page.waitForFunction(() => document.querySelector('[data-copy="move-string"]').textContent === 'Copied');
    return page.evaluate(() => navigator.clipboard.readText());
  };
  const paste = async (page, text) => {
    await page.fill('#moves-text', text);
    await page.click('#read-moves');
    return page.textContent('#moves-message');
  };

  test('a move string pasted is played out, and the game copied is the same string; a bad one is refused', async () => {
    await browser.context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const page = await openPage(browser);
    await page.selectOption('#board-size', '15');
    assert.match(await paste(page, 'h8i9J10'), /^Moves read/);
    const cells = await boardCells(page);
    assert.deepEqual([cells[7][7], cells[6][8], cells[5][9]], ['x', 'o', 'x'], 'h8, i9 and j10: rows from the bottom');
    assert.equal(cells.flat().filter((cell) => cell !== '-').length, 3);
    assert.match(await statusOf(page), /Your move: you play o/);
    assert.equal(await copied(page), 'h8i9j10');
    // A move and the engine's reply go into the string, and it opens the
    // same game elsewhere.
    await page.click('#cell-0-0');
    const played = await copied(page);
    assert.match(played, /^h8i9j10a15[a-o]\d+$/);
    const other = await openPage(browser);
    await other.selectOption('#board-size', '15');
    await paste(other, played);
    assert.deepEqual(await boardCells(other), await boardCells(page));
    assert.equal(new URL(other.url()).hash, new URL(page.url()).hash, 'the same game, move for move');
    await other.close();

    const before = await boardCells(page);
    const refusals = [
      ['h8h8', 'The moves: move 2 (h8) is on a cell that is not free.'],
      ['h8 q1', 'The moves: move 2 (q1) is off the 15 × 15 board.'],
      ['h8-i9', 'The moves: character 3 ("-") is not where a point begins: a point is a column letter and a row number, such as h8.'],
    ];
    for (const [text, message] of refusals) {
      assert.equal(await paste(page, text), message, text);
      assert.deepEqual(await boardCells(page), before, `${text}: the game stays`);
    }
    // A position from game files has no move string.
    await page.fill('#import-text', sampleBoard());
    await page.click('#import');
    assert.equal(await page.isHidden('#move-string'), true);
    assert.match(await page.textContent('#move-string-note'), /did not begin on the empty board/);
    await page.close();
  });

  test('the letters name the edges, the moves, the best cells and the search\'s line', async () => {
    // Written here apart from the page: column letters from a, rows from
    // the bottom of a 15 × 15 board.
    const letters = (text) => text.replace(/\b(\d+),(\d+)\b/g, (_, column, row) => 'abcdefghijklmno'[column] + (15 - row));
    const text = (cells) => cells.map((row) => row.join('') + '\n').join('');
    const page = await openPage(browser, '#n=15&m=7,7;8,8;6,8');
    await page.selectOption('#notation', 'letters');
    const labels = await page.$$eval('.board .label', (nodes) => nodes.map((node) => node.textContent));
    assert.deepEqual(labels.slice(1, 16), [...'abcdefghijklmno']);
    assert.deepEqual([labels[16], labels[16 + 7], labels[16 + 14]], ['15', '8', '1'], 'rows from the bottom');
    assert.equal(await page.textContent('#move-count'), '3 of 3: x at g7');
    const before = await boardCells(page);
    const best = await page.evaluate((board) => window.quorvel.explain(board, 'o', 5, { size: 15 }).cells, text(before));
    const listed = await page.$$eval('#best-cells button', (buttons) => buttons.map((button) => button.textContent));
    assert.deepEqual(listed, best.map(({ column, row }) => letters(`${column},${row}`)));

    await page.selectOption('#level', 'search');
    await page.selectOption('#search-limit', 'depth:4');
    await page.click('#swap');
    await searchDone(page);
    const result = await page.evaluate((board) => window.quorvel.search(board, 'o', { size: 15, depth: 4 }), text(before));
    assert.equal(await page.textContent('#search-reason .reason'), letters(result.reason));
    assert.equal(await statusOf(page), `Quorvel (o) played ${letters(result.move)}. Your move: you play x.`);
    await screenshot(page, 'letters');
    // Back to column,row: the search's words as it gave them.
    await page.selectOption('#notation', 'numbers');
    assert.equal(await page.textContent('#search-reason .reason'), result.reason);
    assert.match(await statusOf(page), /^Quorvel \(o\) played column \d+, row \d+\./);
    await page.close();
  });
});

// ---- screen sizes -------------------------------------------------------------

test('the board fits a phone-sized screen and takes taps', async () => {
  const page = await openPage(browser, '', { width: 360, height: 740 });
  const box = await page.locator('#board').boundingBox();
  assert.ok(box.x >= 0 && box.x + box.width <= 360, `board from ${box.x} to ${box.x + box.width}`);
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 360), 'no sideways scrolling');
  const cell = await page.locator('#cell-19-19').boundingBox();
  assert.ok(cell.width >= 14, `cells of ${cell.width} px`);
  await page.click('#cell-10-10');
  assert.equal(cellsOf((await files(page)).board)[10][10], 'x');
  await screenshot(page, 'phone');
  await page.close();
});

test('the page itself on opening', async () => {
  const page = await openPage(browser);
  assert.match(await statusOf(page), /Your move: you play x/);
  assert.equal(await page.$$eval('[role=gridcell]', (cells) => cells.length), 400);
  const labels = await page.$$eval('.board .label', (labels) => labels.map((l) => l.textContent));
  assert.deepEqual(labels.slice(1, 21), Array.from({ length: 20 }, (_, i) => String(i)), 'columns across');
  assert.equal(labels[21], '0', 'rows down, from 0');
  await screenshot(page, 'new-game');
  await page.close();
});

test('no errors and no failed requests in the browser', () => {
  assert.deepEqual(browser.problems, []);
  // Opened from disk, the page asks for nothing beyond itself: no .wasm, no
  // font, no script of anyone else's.
  const elsewhere = browser.requests.filter((url) => !url.startsWith(pageUrl) && !/^(data|blob):/.test(url));
  assert.deepEqual(elsewhere, []);
  assert.ok(browser.requests.length > 0);
});
