// The page as a person uses it, opened from disk in Chromium: games by
// clicks and keys, the heat map and the breakdown, the game files in and out,
// the link, a phone-sized screen.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';

import {
  emptyRows,
  launchBrowser,
  middleGames,
  nativeExplain,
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

// Where quorvel-explain shades a value: half powers of 21, 21^1 the first.
function heatLevel(value) {
  let level = 0;
  while (level < 13 && BigInt(value) ** 2n >= 21n ** BigInt(level + 2)) level++;
  return level;
}

const hashFor = (board, side) =>
  '#b=' + board.replace(/[^A-Za-z0-9.~\n-]/g, (c) => '%' + c.charCodeAt(0).toString(16).padStart(2, '0')).replace(/\n/g, '_') + `&t=${side}`;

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
    const shown = await page.$$eval('.cell.free', (cells) =>
      cells.map((c) => ({
        at: `${c.dataset.column},${c.dataset.row}`,
        value: Number(c.dataset.value),
        heat: [...c.classList].find((name) => name.startsWith('heat-')),
        best: c.classList.contains('best'),
      })),
    );
    assert.equal(shown.length, expected.freeCells);
    const values = new Map(expected.cells.map((c) => [`${c.column},${c.row}`, c.value]));
    for (const cell of shown) {
      assert.equal(cell.value, values.get(cell.at), `value at ${cell.at}`);
      assert.equal(cell.heat, `heat-${heatLevel(cell.value)}`, `shade at ${cell.at}`);
    }
    assert.deepEqual(shown.filter((c) => c.best).map((c) => c.at), [expected.move]);
    assert.ok(new Set(shown.map((c) => c.heat)).size > 3, 'the shades tell values apart');

    await page.uncheck('#heat-map');
    assert.equal(await page.$$eval('[class*="heat-"]', (cells) => cells.filter((c) => c.classList.contains('cell')).length), 0);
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
    const page = await openPage(browser);
    await playSomeMoves(page, [[5, 5], [6, 6], [12, 2]]);
    const position = await files(page);
    const link = page.url();
    assert.match(link, /#b=.*&t=x$/);
    assert.equal(await page.getAttribute('#position-link', 'href'), new URL(link).hash);
    const other = await browser.context.newPage();
    await other.goto(link);
    await other.waitForFunction(() => document.documentElement.dataset.state === 'ready');
    assert.deepEqual(await files(other), position);
    await other.close();

    // Odd bytes and short rows survive the trip through the URL.
    const odd = rowsToBoard(['x-%_&#?=o\xFF\x01', '', ...emptyRows().slice(2)]);
    const oddPage = await openPage(browser, hashFor(odd, 'o'));
    assert.deepEqual(await files(oddPage), { board: odd, side: 'o' });
    const again = await openPage(browser, new URL(oddPage.url()).hash);
    assert.deepEqual(await files(again), { board: odd, side: 'o' });
    await again.close();
    await oddPage.close();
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
