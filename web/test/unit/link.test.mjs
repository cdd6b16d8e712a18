// The link codec on its own: both forms read and written, and what does not read.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { decodeBoard, encodeBoard, gameLink, parseLink, positionLink } from '../../src/link.js';

// What the engine tells the page of its rules (rules/rulecode.h): the names,
// the default, and the rule each word of a link names.
const rules = {
  defaultRule: 'freestyle',
  ruleNames: ['freestyle', 'exact', 'renju'],
  ruleNamed: (word) => new Map([['0', 'freestyle'], ['1', 'exact'], ['4', 'renju']]).get(word) ??
    (['freestyle', 'exact', 'renju'].includes(word) ? word : null),
};
const defaults = { defaultSize: 20, ...rules };

describe('a position link', () => {
  test('any bytes of a board file go there and back', () => {
    const board = 'x-%_&#?=o\xFF\x01 \r\n\n' + '-'.repeat(20) + '\n';
    const link = positionLink(board, 'o', undefined, defaults);
    assert.match(link, /^#b=[A-Za-z0-9.~%_-]*&t=o$/, 'nothing a URL would escape');
    assert.deepEqual(parseLink(link, defaults), { kind: 'position', board, toMove: 'o', rule: 'freestyle' });
    assert.equal(decodeBoard(encodeBoard(board)), board);
  });

  test('the links the page wrote before still read', () => {
    assert.deepEqual(parseLink('#b=x--_-o%FF_&t=x', defaults), {
      kind: 'position', board: 'x--\n-o\xFF\n', toMove: 'x', rule: 'freestyle',
    });
  });

  test('a rule other than freestyle goes with the position, and back', () => {
    for (const rule of ['exact', 'renju']) {
      const link = positionLink('x-\n', 'o', rule, defaults);
      assert.equal(link, `#b=x-_&t=o&r=${rule}`);
      assert.equal(parseLink(link, defaults).rule, rule);
    }
    assert.equal(positionLink('x-\n', 'o', 'freestyle', defaults), '#b=x-_&t=o', 'the default is not written');
    assert.match(parseLink('#b=x&r=nine', defaults).message, /rule "nine" is none of/);
    assert.throws(() => positionLink('x', 'o', 'nine', defaults), RangeError);
  });

  test('a missing or odd side leaves it to the stones', () => {
    for (const hash of ['#b=x', '#b=x&t=X', '#b=x&t=']) {
      assert.equal(parseLink(hash, defaults).toMove, null, hash);
    }
  });
});

describe('a game link', () => {
  test('reads the moves in order, and the defaults', () => {
    assert.deepEqual(parseLink('#m=9,9;10,10;0,19', defaults), {
      kind: 'game',
      width: 20,
      height: 20,
      rule: 'freestyle',
      moves: [{ column: 9, row: 9 }, { column: 10, row: 10 }, { column: 0, row: 19 }],
    });
  });

  test('reads the size and the rule', () => {
    const cases = [
      ['#n=15&r=renju&m=7,7;8,8', { width: 15, rule: 'renju', moves: 2 }],
      ['#r=exact&m=1,2', { width: 20, rule: 'exact', moves: 1 }],
      ['#n=15', { width: 15, rule: 'freestyle', moves: 0 }],
      ['#n=15&r=freestyle&m=', { width: 15, rule: 'freestyle', moves: 0 }],
      ['#m=1,2;3,4;', { width: 20, rule: 'freestyle', moves: 2 }],
      ['#m=1,2%3B3,4', { width: 20, rule: 'freestyle', moves: 2 }],
      ['#n=%31%35&m=14,14', { width: 15, rule: 'freestyle', moves: 1 }],
      ['#r=4&m=1,2', { width: 20, rule: 'renju', moves: 1 }],
    ];
    for (const [hash, want] of cases) {
      const link = parseLink(hash, defaults);
      assert.deepEqual(
        { width: link.width, height: link.height, rule: link.rule, moves: link.moves?.length },
        { width: want.width, height: want.width, rule: want.rule, moves: want.moves },
        hash,
      );
    }
  });

  test('says what does not read', () => {
    const cases = [
      ['#m=1,2;3', /move 2 \("3"\) is not column,row/],
      ['#m=1,2;;3,4', /move 2 \(""\)/],
      ['#m=-1,2', /move 1/],
      ['#m=1.5,2', /move 1/],
      ['#m=20,0', /move 1 \(20,0\) is off the 20 × 20 board/],
      ['#n=15&m=3,3;0,15', /move 2 \(0,15\) is off the 15 × 15 board/],
      ['#n=0', /board size "0"/],
      ['#n=15x15', /board size "15x15"/],
      ['#n=&m=1,1', /board size ""/],
      ['#r=gomoku', /rule "gomoku" is none of freestyle, exact, renju/],
      ['#b=x&m=1,1', /both a board and a game/],
    ];
    for (const [hash, message] of cases) {
      const link = parseLink(hash, defaults);
      assert.equal(link.kind, 'error', hash);
      assert.match(link.message, message, hash);
    }
  });

  test('writes what differs from the defaults, and reads back', () => {
    const moves = [{ column: 7, row: 7 }, { column: 8, row: 6 }];
    const cases = [
      [{ width: 20, height: 20, rule: 'freestyle', moves }, '#m=7,7;8,6'],
      [{ width: 15, height: 15, rule: 'freestyle', moves }, '#n=15&m=7,7;8,6'],
      [{ width: 15, height: 15, rule: 'renju', moves }, '#n=15&r=renju&m=7,7;8,6'],
      [{ width: 20, height: 20, rule: 'exact', moves: [] }, '#r=exact&m='],
    ];
    for (const [game, hash] of cases) {
      assert.equal(gameLink(game, defaults), hash);
      assert.deepEqual(parseLink(hash, defaults), { kind: 'game', ...game });
    }
    assert.throws(() => gameLink({ width: 15, height: 20, moves }, defaults), RangeError);
  });

  test('the default size is the caller\'s', () => {
    assert.equal(parseLink('#m=1,1', { ...defaults, defaultSize: 15 }).width, 15);
    assert.equal(gameLink({ width: 15, height: 15, moves: [] }, { ...defaults, defaultSize: 15 }), '#m=');
  });
});

test('an address with neither form holds nothing', () => {
  for (const hash of ['', '#', '#t=x', '#x=1&y', '#=5']) {
    assert.deepEqual(parseLink(hash, defaults), { kind: 'none' }, hash);
  }
});
