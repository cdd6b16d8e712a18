// The game model on its own: placing stones, the end of a game, stepping
// through the moves, and a game from a move list.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { Game, blackOf, emptyCells, fiveOrMore, sideByStones, steps } from '../../src/game.js';

// Cells from rows of text, "." for a free cell.
const cellsOf = (rows) => rows.map((row) => [...row].map((c) => (c === '.' ? '-' : c)));
const at = (line) => line.map(({ row, column }) => `${column},${row}`).join(' ');

describe('placing stones', () => {
  test('sides alternate from the side to move, and only free cells take a stone', () => {
    const game = new Game({ cells: cellsOf(['.X.', '...', '']).slice(0, 2), toMove: 'o' });
    assert.equal(game.place(0, 0), true);
    assert.equal(game.toMove, 'x');
    assert.equal(game.place(0, 0), false, 'taken');
    assert.equal(game.place(0, 1), false, 'an odd character takes no stone');
    assert.equal(game.place(2, 0), false, 'off the board');
    assert.equal(game.place(1, 2), true);
    assert.deepEqual(game.cells, [['o', 'X', '-'], ['-', '-', 'x']]);
    assert.deepEqual(game.last, { row: 1, column: 2, side: 'x' });
    assert.deepEqual(game.start, [['-', 'X', '-'], ['-', '-', '-']], 'the start stays as it was');
  });
});

describe('the end of a game', () => {
  test('five or more in a row through the last stone, in every direction', () => {
    const cases = [
      { rows: ['xxxx.', '.....'], move: [0, 4], line: '0,0 1,0 2,0 3,0 4,0' },
      { rows: ['x....', 'x....', 'x....', 'x....', '.....'], move: [4, 0], line: '0,0 0,1 0,2 0,3 0,4' },
      { rows: ['x.....', '.x....', '......', '...x..', '....x.'], move: [2, 2], line: '0,0 1,1 2,2 3,3 4,4' },
      { rows: ['....x', '...x.', '..x..', '.x...', '.....'], move: [4, 0], line: '4,0 3,1 2,2 1,3 0,4' },
      { rows: ['xxx.xx', '......'], move: [0, 3], line: '0,0 1,0 2,0 3,0 4,0 5,0', what: 'an overline wins' },
    ];
    for (const { rows, move, line, what } of cases) {
      const game = new Game({ cells: cellsOf(rows), toMove: 'x' });
      game.place(...move);
      assert.equal(game.over?.winner, 'x', what ?? line);
      assert.equal(at(game.over.line), line);
    }
  });

  test('four, a broken five, another side\'s stone or an odd cell do not win', () => {
    for (const rows of ['xxx..', 'xxx.ox', 'xx.xX', 'xxxo.x']) {
      const game = new Game({ cells: cellsOf([rows + '...', '.'.repeat(rows.length + 3)]), toMove: 'x' });
      game.place(0, 3);
      assert.equal(game.over, null, rows);
    }
  });

  test('a board with no free cell is a draw, and nothing more is placed', () => {
    const game = new Game({ cells: cellsOf(['xo', 'o.']), toMove: 'x' });
    game.place(1, 1);
    assert.deepEqual(game.over, { full: true });
    assert.equal(game.canPlace(0, 0), false);
  });

  test('a starting position already won is over', () => {
    const game = new Game({ cells: cellsOf(['......', '.ooooo']), toMove: 'x' });
    assert.equal(game.over.winner, 'o');
    assert.equal(game.place(0, 0), false);
  });

  test('with no judge for its rule, only a full board ends the game', () => {
    const game = new Game({ cells: cellsOf(['xxxx.', 'o....']), toMove: 'x', rule: 'renju' });
    assert.equal(game.judged, false);
    game.place(0, 4);
    assert.equal(game.over, null);
  });

  test('fiveOrMore looks at the stone on the cell only', () => {
    const cells = cellsOf(['ooooo.', '.....x']);
    assert.equal(fiveOrMore(cells, 0, 5), -1, 'a free cell');
    assert.equal(fiveOrMore(cells, 1, 5), -1, 'a lone stone');
    assert.equal(fiveOrMore(cells, 0, 2), 0);
  });
});

describe('a rule\'s judge', () => {
  // A judge that records what it was asked and wins only for white's row of
  // five or more, as if the rule took black's away.
  function recording() {
    const asked = [];
    const judge = (cells, row, column, isBlack) => {
      asked.push({ at: `${column},${row}`, stone: cells[row][column], isBlack });
      return isBlack ? -1 : fiveOrMore(cells, row, column);
    };
    return { asked, judge };
  }

  test('is asked about the last stone, black being the side that moved first', () => {
    for (const [first, second] of [['x', 'o'], ['o', 'x']]) {
      const { asked, judge } = recording();
      const game = new Game({ cells: cellsOf(['.....', '.....']), toMove: first, rule: 'renju', judge });
      game.place(0, 0);
      assert.equal(game.over, null);
      game.place(1, 0);
      assert.equal(game.over, null);
      assert.deepEqual(asked, [
        { at: '0,0', stone: first, isBlack: true },
        { at: '0,1', stone: second, isBlack: false },
      ]);
    }
  });

  test('draws the row in the direction it names, whatever the other rows are', () => {
    // x's stone at 2,2 stands in six along the row and five down the column:
    // a judge that counts only exactly five names the column.
    const exactly = (cells, row, column) =>
      steps.findIndex(([dr, dc]) => {
        let n = 1;
        for (const sign of [1, -1]) {
          for (let k = 1; cells[row + sign * k * dr]?.[column + sign * k * dc] === cells[row][column]; k++) n++;
        }
        return n === 5;
      });
    const game = new Game({
      cells: cellsOf(['..x...', '..x...', 'xx.xxx', '..x...', '..x...', '......']),
      toMove: 'x', rule: 'exact', judge: exactly,
    });
    game.place(2, 2);
    assert.equal(at(game.over.line), '2,0 2,1 2,2 2,3 2,4');
  });

  test('judges a starting position stone by stone, with its black', () => {
    // o has five; o moved first (x to move with as many stones of each, so
    // x is black, and o is white).
    const { asked, judge } = recording();
    const game = new Game({ cells: cellsOf(['ooooo', 'xxxx.', 'x....']), toMove: 'x', rule: 'renju', judge });
    assert.equal(game.over.winner, 'o');
    assert.ok(asked.every(({ stone, isBlack }) => isBlack === (stone === 'x')));
  });
});

describe('black', () => {
  test('is the side to move with as many stones of each, otherwise its opponent', () => {
    const cases = [
      [['...', '...'], 'x', 'x'],
      [['...', '...'], 'o', 'o'],
      [['x..', '...'], 'o', 'x'],
      [['o..', '...'], 'x', 'o'],
      [['xo.', 'X.O'], 'o', 'o'],
    ];
    for (const [rows, toMove, black] of cases) {
      assert.equal(blackOf(cellsOf(rows), toMove), black, `${rows} ${toMove}`);
    }
    const game = new Game({ cells: cellsOf(['x..', '...']), toMove: 'o' });
    assert.equal(game.black, 'x');
    game.place(1, 1);
    assert.equal(game.black, 'x', 'the same side after a move');
  });
});

describe('stepping through the moves', () => {
  // x and o in turn, x first, none of them winning.
  const played = () => {
    const game = new Game({ cells: emptyCells(9, 9), toMove: 'x' });
    for (const [row, column] of [[4, 4], [0, 0], [4, 5], [0, 1], [4, 6], [0, 2]]) game.place(row, column);
    return game;
  };

  test('going back and forth shows each position and its side to move', () => {
    const game = played();
    game.goTo(3);
    assert.equal(game.shown, 3);
    assert.equal(game.toMove, 'o');
    assert.deepEqual([game.cells[4][5], game.cells[0][1], game.cells[4][6]], ['x', '-', '-']);
    assert.deepEqual(game.last, { row: 4, column: 5, side: 'x' });
    game.goTo(0);
    assert.deepEqual(game.cells, emptyCells(9, 9));
    assert.equal(game.last, null);
    game.goTo(99);
    assert.equal(game.shown, 6);
    assert.equal(game.cells[0][2], 'o');
  });

  test('a move in the past drops the moves after it', () => {
    const game = played();
    game.goTo(2);
    game.place(8, 8);
    assert.equal(game.length, 3);
    assert.deepEqual(game.moves.at(-1), { row: 8, column: 8, side: 'x' });
    assert.equal(game.cells[4][6], '-');
  });

  test('undo and redo for a side go from its turn to its turn', () => {
    const game = played(); // six moves shown, x to move
    assert.equal(game.turnBefore('x'), 4, 'before x\'s last move');
    assert.equal(game.turnBefore('o'), 5);
    assert.equal(game.turnAfter('x'), null, 'the last position is shown');
    game.goTo(4);
    assert.equal(game.turnAfter('x'), 6);
    game.goTo(1);
    assert.equal(game.turnAfter('x'), 2);
    assert.equal(game.turnAfter('o'), 3);
    assert.equal(game.turnBefore('o'), null, 'o has not moved yet');
    assert.equal(game.turnBefore('x'), 0);
  });

  test('the end is judged again at every position shown', () => {
    const game = new Game({ cells: cellsOf(['xxxx..', 'oooo..', '......']), toMove: 'x' });
    game.place(0, 4);
    assert.equal(game.over.winner, 'x');
    game.goTo(0);
    assert.equal(game.over, null);
  });
});

describe('a game from a move list', () => {
  test('black moves first as x, and the last position is shown', () => {
    const { game, error } = Game.fromMoves({
      width: 15, height: 15, rule: 'exact',
      moves: [{ column: 7, row: 7 }, { column: 8, row: 7 }, { column: 7, row: 8 }],
    });
    assert.equal(error, undefined);
    assert.deepEqual([game.width, game.height, game.rule, game.shown, game.toMove], [15, 15, 'exact', 3, 'o']);
    assert.deepEqual([game.cells[7][7], game.cells[7][8], game.cells[8][7]], ['x', 'o', 'x']);
    assert.equal(game.fromEmptyBoard, true);
  });

  test('refuses a taken cell, a cell off the board and a move after the end', () => {
    const row = (n) => Array.from({ length: n }, (_, i) => [{ column: i, row: 0 }, { column: i, row: 1 }]).flat();
    const cases = [
      [[{ column: 1, row: 1 }, { column: 1, row: 1 }], /move 2 \(1,1\) is on a cell that is not free/],
      [[{ column: 5, row: 9 }], /move 1 \(5,9\) is off the 9 × 9 board/],
      [[...row(5).slice(0, 9), { column: 8, row: 8 }], /move 10 \(8,8\) comes after the end of the game/],
    ];
    for (const [moves, message] of cases) {
      assert.match(Game.fromMoves({ width: 9, height: 9, moves }).error, message);
    }
  });
});

test('with no side named, the side with fewer stones moves, x when even', () => {
  assert.equal(sideByStones(cellsOf(['...', '...'])), 'x');
  assert.equal(sideByStones(cellsOf(['x..', '...'])), 'o');
  assert.equal(sideByStones(cellsOf(['xo.', 'X.O'])), 'x');
  assert.equal(sideByStones(cellsOf(['o..', '...'])), 'x');
});
