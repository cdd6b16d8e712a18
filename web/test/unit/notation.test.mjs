// Points in either notation, and games as move strings: there and back, the
// board's edges, rows of two digits, and what does not read.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { moveString, namer, readMoveString } from '../../src/notation.js';

describe('the letters', () => {
  test('columns from the left, rows from the bottom, the corners and the centre', () => {
    const cases = [
      [15, { column: 7, row: 7 }, 'h8'],
      [15, { column: 0, row: 14 }, 'a1'],
      [15, { column: 14, row: 0 }, 'o15'],
      [15, { column: 0, row: 0 }, 'a15'],
      [20, { column: 19, row: 19 }, 't1'],
      [20, { column: 9, row: 10 }, 'j10'],
      [20, { column: 0, row: 0 }, 'a20'],
    ];
    for (const [size, at, name] of cases) {
      assert.equal(namer('letters', size, size).point(at), name, `${size}: ${at.column},${at.row}`);
      assert.deepEqual(readMoveString(name, size, size), { moves: [at] }, name);
    }
  });

  test('a board\'s edges are labelled as its points are named', () => {
    const letters = namer('letters', 15, 15);
    assert.deepEqual([0, 7, 14].map(letters.column), ['a', 'h', 'o']);
    assert.deepEqual([0, 7, 14].map(letters.row), ['15', '8', '1']);
    const numbers = namer('numbers', 15, 15);
    assert.deepEqual([0, 14].map(numbers.column), ['0', '14']);
    assert.deepEqual([0, 14].map(numbers.row), ['0', '14']);
  });

  test('column,row as the engine writes it, spoken or listed', () => {
    const numbers = namer('numbers', 20, 20);
    assert.equal(numbers.point({ column: 3, row: 12 }), '3,12');
    assert.equal(numbers.spoken({ column: 3, row: 12 }), 'column 3, row 12');
    assert.equal(numbers.opening({ column: 3, row: 12 }), 'Column 3, row 12');
    const letters = namer('letters', 20, 20);
    assert.deepEqual([letters.spoken, letters.opening].map((name) => name({ column: 3, row: 12 })), ['d8', 'd8'],
      'a letter is never made a capital');
  });

  test('a board wider than the alphabet keeps column,row', () => {
    const wide = namer('letters', 27, 27);
    assert.equal(wide.notation, 'numbers');
    assert.equal(wide.point({ column: 26, row: 0 }), '26,0');
    assert.equal(moveString([{ column: 0, row: 0 }], 27, 27), null);
    assert.match(readMoveString('a1', 27, 27).error, /27 wide has more columns than letters/);
  });

  test('the engine\'s words name the board\'s points in the letters, nothing else', () => {
    const { text } = namer('letters', 15, 15);
    assert.equal(text('pv: 7,7 8,6 score 120'), 'pv: h8 i9 score 120');
    assert.equal(text('wins by fours: 0,14 14,0'), 'wins by fours: a1 o15');
    assert.equal(text('pv: 7,7 score win in 5'), 'pv: h8 score win in 5');
    assert.equal(text('15,3 is not on the board'), '15,3 is not on the board');
    assert.equal(namer('numbers', 15, 15).text('pv: 7,7'), 'pv: 7,7');
  });
});

describe('a move string', () => {
  // A game that touches every edge and has rows of one and two digits.
  const edges = (size) => [
    { column: 7, row: 7 }, { column: 0, row: size - 1 }, { column: size - 1, row: 0 },
    { column: 0, row: 0 }, { column: size - 1, row: size - 1 }, { column: 8, row: 6 },
  ];

  test('goes there and back on 15 × 15 and 20 × 20', () => {
    assert.equal(moveString(edges(15), 15, 15), 'h8a1o15a15o1i9');
    assert.equal(moveString(edges(20), 20, 20), 'h13a1t20a20t1i14');
    for (const size of [5, 15, 20, 26]) {
      const moves = edges(size).filter(({ column, row }) => column < size && row < size);
      const text = moveString(moves, size, size);
      assert.deepEqual(readMoveString(text, size, size), { moves }, `${size}: ${text}`);
    }
    assert.equal(moveString([], 15, 15), '');
  });

  test('reads the brief form, capitals and blanks between moves', () => {
    const want = [{ column: 7, row: 7 }, { column: 8, row: 6 }, { column: 9, row: 5 }];
    for (const text of ['h8i9j10', 'H8 I9 J10', '  h8\ti9\nj10  ', 'h8I9j10']) {
      assert.deepEqual(readMoveString(text, 15, 15), { moves: want }, JSON.stringify(text));
    }
    assert.deepEqual(readMoveString('', 15, 15), { moves: [] });
    assert.deepEqual(readMoveString('   ', 15, 15), { moves: [] });
  });

  test('refuses what is not a move string, and says why', () => {
    const cases = [
      ['h8i', /^move 2 \("i"\) has no row: a point is a column letter and a row number, such as h8$/],
      ['8h', /^character 1 \("8"\) is not where a point begins/],
      ['h8,i9', /^character 3 \(","\) is not where a point begins/],
      ['h8 ;', /^character 4 \(";"\)/],
      ['h8p1', /^move 2 \(p1\) is off the 15 × 15 board$/],
      ['h8a16', /^move 2 \(a16\) is off the 15 × 15 board$/],
      ['a0', /^move 1 \(a0\) is off the 15 × 15 board$/],
      ['h08', /^move 1 \("h08"\): a row number does not begin with 0$/],
      ['h8é9', /^character 3 \("é"\)/],
    ];
    for (const [text, message] of cases) assert.match(readMoveString(text, 15, 15).error ?? '', message, text);
    assert.deepEqual(readMoveString('u20', 20, 20).error, 'move 1 (u20) is off the 20 × 20 board');
    assert.deepEqual(readMoveString('t21', 20, 20).error, 'move 1 (t21) is off the 20 × 20 board');
    assert.deepEqual(readMoveString('t20a1', 20, 20), { moves: [{ column: 19, row: 0 }, { column: 0, row: 19 }] });
  });
});
