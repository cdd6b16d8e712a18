// The text of a board of another size than the game files': its form and
// what does not read.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { boardText } from '../../src/gamefile.js';
import { readSizedBoard } from '../../src/boardtext.js';

test('the page\'s own board text reads back cell for cell, with either line end', () => {
  const cells = Array.from({ length: 5 }, (_, r) => Array.from({ length: 5 }, (_, c) => '-xo?\xE9'[(r + c) % 5]));
  const text = boardText(cells);
  assert.deepEqual(readSizedBoard(text, 5), cells);
  assert.deepEqual(readSizedBoard(text.replace(/\n/g, '\r\n'), 5), cells);
  assert.deepEqual(readSizedBoard(text.slice(0, -1), 5), cells, 'no end after the last line');
});

test('a text that does not hold the whole board says why', () => {
  const rows = Array(6).fill('------');
  const cases = [
    [rows.slice(0, 5).join('\n'), /has 5 lines; a 6 × 6 board has 6/],
    [[...rows, ''].join('\n') + '\n', /has 7 lines/],
    [rows.map((row, i) => (i === 3 ? row + '-' : row)).join('\n'), /line 4 of the board text has 7 characters/],
    [rows.map((row, i) => (i === 0 ? '' : row)).join('\n'), /line 1 of the board text has 0 characters/],
    ['', /has 0 lines/],
  ];
  for (const [text, message] of cases) assert.throws(() => readSizedBoard(text, 6), message, JSON.stringify(text));
});
