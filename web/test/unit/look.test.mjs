// The board's look: which one a size gets, the star points, the stones'
// move numbers.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Game, emptyCells } from '../../src/game.js';
import { lookFor, moveNumbers, starPoints } from '../../src/look.js';

test('stones on every board but the game files\' own, unless the person chose', () => {
  const cases = [
    [15, null, 'stones'],
    [20, null, 'letters'],
    [32, null, 'stones'],
    [20, 'stones', 'stones'],
    [15, 'letters', 'letters'],
  ];
  for (const [size, chosen, look] of cases) {
    assert.equal(lookFor(size, { chosen, gameFilesSize: 20 }), look, `${size}, chosen ${chosen}`);
  }
});

test('star points: the renju board\'s five, four on an even board, nine on a large odd one', () => {
  const sorted = (points) => [...points].sort();
  const cases = [
    [15, ['3,3', '3,11', '7,7', '11,3', '11,11']],
    [20, ['3,3', '3,16', '16,3', '16,16']],
    [19, ['3,3', '3,9', '3,15', '9,3', '9,9', '9,15', '15,3', '15,9', '15,15']],
    [9, ['2,2', '2,6', '4,4', '6,2', '6,6']],
    [7, ['3,3']],
    [6, []],
  ];
  for (const [size, points] of cases) assert.deepEqual(sorted(starPoints(size)), sorted(points), `${size} × ${size}`);
});

test('each stone a move placed has its number, from the first; a starting stone none', () => {
  const cells = emptyCells(7, 7);
  cells[0][0] = 'o';
  const game = new Game({ cells, toMove: 'x' });
  for (const [row, column] of [[3, 3], [3, 4], [4, 4]]) game.place(row, column);
  assert.deepEqual([...moveNumbers(game)], [['3,3', 1], ['3,4', 2], ['4,4', 3]]);
  game.goTo(1);
  assert.deepEqual([...moveNumbers(game)], [['3,3', 1]], 'only the moves shown');
  game.place(5, 5);
  assert.deepEqual([...moveNumbers(game)], [['3,3', 1], ['5,5', 2]], 'a move in the past takes the next number');
});
