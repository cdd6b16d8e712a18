// An analysis taken in report by report, and the search's own answer when
// it ends by itself.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { blackShare, emptyAnalysis, markedMoves, percent, withReport, withResult } from '../../src/analysis.js';

const line = (move, winChance, rest = []) =>
  ({ rank: 0, move, score: 10, winChance, pliesToFive: null, reason: `pv: ${[move, ...rest].join(' ')} score 10`, kind: 'principalVariation', line: [move, ...rest] });
const report = (depth, lines) => ({ depth, selDepth: depth + 2, nodes: depth * 100, elapsedMs: depth * 10, lines });

test('each depth\'s best moves replace the last\'s, ranked as the search gave them', () => {
  let analysis = withReport(emptyAnalysis(), report(1, [line('7,7', 0.6), line('8,8', 0.5)]));
  analysis = withReport(analysis, report(2, [line('8,8', 0.55, ['7,7']), line('6,6', 0.52)]));
  assert.deepEqual([analysis.depth, analysis.selDepth, analysis.nodes, analysis.elapsedMs, analysis.done], [2, 4, 200, 20, false]);
  assert.deepEqual(analysis.lines.map(({ rank, move, point, line }) => ({ rank, move, point, line })), [
    { rank: 0, move: '8,8', point: { column: 8, row: 8 }, line: ['8,8', '7,7'] },
    { rank: 1, move: '6,6', point: { column: 6, row: 6 }, line: ['6,6'] },
  ]);
});

test('the search\'s own answer, when it ends by itself, gives the best moves it ended with', () => {
  const reported = withReport(emptyAnalysis(), report(5, [line('1,1', 0.7), line('2,2', 0.6), line('3,3', 0.5)]));
  const won = { ...line('2,2', 1, ['3,4']), kind: 'winsByFours', reason: 'wins by fours: 2,2 3,4' };
  const result = { ...won, depth: 5, nodes: 900, elapsedMs: 70, lines: [won, line('1,1', 0.7)] };
  const done = withResult(reported, result);
  assert.equal(done.done, true);
  assert.deepEqual(done.lines.map(({ rank, move, kind }) => [rank, move, kind]),
    [[0, '2,2', 'winsByFours'], [1, '1,1', 'principalVariation']], 'the last depth\'s 3,3 is gone');
  assert.deepEqual([done.depth, done.nodes, done.elapsedMs], [5, 900, 70]);

  // A move forced before any depth: the depth and time stay as reported.
  const forced = withResult(reported, { ...line('4,4', 1), kind: 'winInOne', depth: 0, nodes: 0, elapsedMs: 0.2 });
  assert.deepEqual(forced.lines.map(({ move, winChance }) => [move, winChance]), [['4,4', 1]], 'its move alone without lines');
  assert.deepEqual([forced.depth, forced.nodes], [5, 500]);
  assert.deepEqual(withResult(reported, { move: null, depth: 0, nodes: 0, elapsedMs: 0, lines: [] }).lines, [], 'no move: no lines');
});

test('the bar is black\'s share, from the side to move\'s chance', () => {
  assert.equal(blackShare(0.75, 'x', 'x'), 0.75);
  assert.equal(blackShare(0.75, 'o', 'x'), 0.25);
  assert.equal(blackShare(0.75, 'x', 'o'), 0.25);
  assert.equal(blackShare(null, 'x', 'x'), null, 'no chance given, no bar');
  assert.deepEqual([0, 0.634, 0.995, 1].map(percent), ['0 %', '63 %', '100 %', '100 %']);
});

test('each best move is marked on its point with its chance, or its rank without one', () => {
  const { lines } = withReport(emptyAnalysis(), report(3, [line('7,7', 0.634), line('2,9', null)]));
  assert.deepEqual([...markedMoves(lines)], [['7,7', { rank: 0, label: '63 %' }], ['9,2', { rank: 1, label: '#2' }]]);
});
