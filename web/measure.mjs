// The page's figures: the size of the engine's wasm, the time from opening
// the page from disk until the engine is ready, what one move() costs in
// the browser on the tests' middle games, beside the native move choice, and
// the search level's speed in the page's worker beside the native search's:
// the search's bench (search/bench.h) at its fixed depth, and a search to a
// fixed depth on each middle game, the same nodes on both sides.
//
//   node web/measure.mjs [LOADS]        (scripts/measure-web builds first)
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';

import { binDir, launchBrowser, middleGame, middleGames, pageFile, pageUrl } from './test/support.mjs';

const loads = Number(process.argv[2] || 15);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const wasmBytes = statSync(join(dirname(pageFile), 'quorvel-engine.wasm')).size;
const pageBytes = statSync(pageFile).size;

const browser = await launchBrowser();

// When ready resolves, and when the page has drawn its first game, counted
// from the start of the navigation: a script that runs before the page's own
// sees window.quorvel arrive and the page's state change.
await browser.context.addInitScript(() => {
  let api;
  Object.defineProperty(window, 'quorvel', {
    configurable: true,
    get: () => api,
    set(value) {
      api = value;
      value.ready.then(() => (window.quorvelReadyAt = performance.now()));
    },
  });
  new MutationObserver(() => {
    if (document.documentElement.dataset.state === 'ready') window.pageDrawnAt ??= performance.now();
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
});
const readyTimes = [];
const drawnTimes = [];
for (let i = 0; i < loads; i++) {
  const page = await browser.context.newPage();
  await page.goto(pageUrl);
  await page.waitForFunction(() => window.quorvelReadyAt !== undefined && window.pageDrawnAt !== undefined);
  readyTimes.push(await page.evaluate(() => window.quorvelReadyAt));
  drawnTimes.push(await page.evaluate(() => window.pageDrawnAt));
  await page.close();
}

// Each position's move() in rounds of repeated calls, so that the browser's
// coarse clock still gives microseconds; the fastest of 15 rounds of each
// position, since other work on the machine only ever adds time; then the
// median over positions and sides.
const page = await browser.context.newPage();
await page.goto(pageUrl);
await page.waitForFunction(() => window.quorvelReadyAt !== undefined);
// Beside the whole call, where its time goes: a module of the engine's own,
// its input already in memory, reads the board file (the binding's
// quorvel_read_board_file, its answer as text), or chooses on the cells
// alone (quorvel_move).
const { moveTimes, filesTimes, cellsTimes } = await page.evaluate(async (boards) => {
  const made = createQuorvelEngine();
  const engine = await (made.ready ?? made);
  const fastestOf = (call) => {
    // Long enough for the browser to have optimised the code.
    for (let i = 0; i < 200; i++) call();
    let fastest = Infinity;
    for (let round = 0; round < 15; round++) {
      const runs = 100;
      const start = performance.now();
      for (let i = 0; i < runs; i++) call();
      fastest = Math.min(fastest, ((performance.now() - start) * 1000) / runs);
    }
    return fastest;
  };
  const times = { moveTimes: [], filesTimes: [], cellsTimes: [] };
  for (const board of boards) {
    for (const side of ['x', 'o']) {
      times.moveTimes.push(fastestOf(() => window.quorvel.move(board, side)));
      const at = engine._quorvel_input(board.length);
      for (let i = 0; i < board.length; i++) engine.HEAPU8[at + i] = board.charCodeAt(i);
      times.filesTimes.push(fastestOf(() => engine.UTF8ToString(engine._quorvel_read_board_file(at, board.length))));
      const cells = board.split('\n').slice(0, 20).join('');
      const cellsAt = engine._quorvel_input(cells.length);
      for (let i = 0; i < cells.length; i++) engine.HEAPU8[cellsAt + i] = cells.charCodeAt(i);
      const other = side === 'x' ? 'o' : 'x';
      times.cellsTimes.push(fastestOf(() =>
        engine._quorvel_move(cellsAt, 20, 20, side.charCodeAt(0), other.charCodeAt(0), 0)));
    }
  }
  return times;
}, middleGames.map((game) => game.board));

// The search in a worker made as the page makes its own, from the page's
// engine script: the bench, then each opening to searchDepth for x. Openings,
// since the tests' middle games are mostly won or lost by force, which the
// threat solvers settle in a few hundred nodes.
const searchDepth = 6;
const searchRounds = 5;
const openings = [2, 4, 6, 8].map((stones) => middleGame(stones, 7000 + stones));
const worked = await page.evaluate(async ({ boards, depth, rounds }) => {
  const source = `${document.getElementById('engine-script').textContent}
    const made = createQuorvelEngine();
    Promise.resolve(made.ready ?? made).then((engine) => {
      const text = (pointer) => JSON.parse(engine.UTF8ToString(pointer));
      // The fastest of ${rounds}: other work on the machine only adds time.
      const fastest = (run) => {
        let best = null;
        for (let round = 0; round < ${rounds}; round++) {
          const result = run();
          if (best === null || result.elapsedMs < best.elapsedMs) best = result;
        }
        return best;
      };
      const bench = fastest(() => text(engine._quorvel_search_bench(5)));
      const searches = [];
      for (const board of ${JSON.stringify(boards)}) {
        const cells = board.split('\\n').slice(0, 20).join('');
        searches.push(fastest(() => {
          const at = engine._quorvel_input(cells.length);
          for (let i = 0; i < cells.length; i++) engine.HEAPU8[at + i] = cells.charCodeAt(i);
          return text(engine._quorvel_search(at, 20, 20, 120, 111, 0, -1, ${depth}));
        }));
      }
      postMessage({ bench, searches });
    });`;
  const worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
  return new Promise((resolve, reject) => {
    worker.onmessage = ({ data }) => resolve(data);
    worker.onerror = (event) => reject(new Error(event.message));
  });
}, { boards: openings, depth: searchDepth, rounds: searchRounds });
await browser.close();
if (browser.problems.length > 0) console.log('browser problems:', browser.problems);

// The native bench: its node count is the search's signature, so the two
// must agree.
let nativeBench = null;
const searchBench = spawnSync(join(binDir, 'search_bench'),
  ['--benchmark_filter=BM_Bench', '--benchmark_format=json', `--benchmark_repetitions=${searchRounds}`], { encoding: 'utf8' });
if (searchBench.status === 0) {
  for (const run of JSON.parse(searchBench.stdout).benchmarks) {
    if (run.run_type !== 'iteration') continue;
    if (nativeBench === null || run.nodes_per_second > nativeBench.nodesPerSecond) {
      nativeBench = { nodes: run.nodes, nodesPerSecond: run.nodes_per_second };
    }
  }
}

// The native search on the same openings to the same depth, as
// quorvel-explain reports it.
const nativeSearches = openings.map((board) => {
  const dir = mkdtempSync(join(tmpdir(), 'quorvel-measure-'));
  try {
    writeFileSync(join(dir, 'tah.dat'), 'x');
    writeFileSync(join(dir, 'Plocha.dat'), board);
    let best = null;
    for (let round = 0; round < searchRounds; round++) {
      const run = spawnSync(join(binDir, 'quorvel-explain'),
        ['--level', 'search', '--depth', String(searchDepth), '--top', '0', '--no-color', dir], { encoding: 'utf8' });
      const [, nodes, ms] = run.stdout.match(/^search: depth \d+, (\d+) nodes, (\d+) ms$/m);
      const [, move] = run.stdout.match(/^move: (\d+,\d+)/m);
      if (best === null || Number(ms) < best.ms) best = { move, nodes: Number(nodes), ms: Number(ms) };
    }
    return best;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

let native = 'choose_move_bench not built';
// The fastest of several repetitions, as for the browser.
const bench = spawnSync(
  join(binDir, 'choose_move_bench'),
  ['--benchmark_format=json', '--benchmark_repetitions=7'],
  { encoding: 'utf8' },
);
if (bench.status === 0) {
  const fastest = new Map();
  for (const run of JSON.parse(bench.stdout).benchmarks) {
    if (run.run_type !== 'iteration') continue;
    const name = run.run_name.replace('BM_ChooseMove', '');
    const best = fastest.get(name);
    if (!best || run.real_time < best.time) fastest.set(name, { time: run.real_time, unit: run.time_unit });
  }
  native = [...fastest].map(([name, { time, unit }]) => `${name} ${time.toFixed(1)} ${unit}`).join(', ');
}

console.log(`engine wasm: ${wasmBytes} bytes (${(wasmBytes / 1024).toFixed(1)} KiB); ` +
  `index.html with everything inside: ${(pageBytes / 1024).toFixed(1)} KiB`);
console.log(`page opened from disk to quorvel.ready: median ${median(readyTimes).toFixed(0)} ms ` +
  `of ${loads} loads (min ${Math.min(...readyTimes).toFixed(0)}, max ${Math.max(...readyTimes).toFixed(0)})`);
console.log(`page opened from disk to its first game drawn: median ${median(drawnTimes).toFixed(0)} ms ` +
  `of ${loads} loads (min ${Math.min(...drawnTimes).toFixed(0)}, max ${Math.max(...drawnTimes).toFixed(0)})`);
console.log(`move() in Chromium, ${middleGames.length} middle games x 2 sides, fastest of 15 rounds each: median ` +
  `${median(moveTimes).toFixed(1)} us (from ${Math.min(...moveTimes).toFixed(1)} to ` +
  `${Math.max(...moveTimes).toFixed(1)} us), reading the board text included`);
console.log(`of which in WebAssembly: reading the board file median ${median(filesTimes).toFixed(1)} us, ` +
  `choosing on the cells alone median ${median(cellsTimes).toFixed(1)} us`);
console.log(`native chooseMove (choose_move_bench), fastest of 7 repetitions: ${native}`);

const perSecond = (nodes, ms) => Math.round((nodes * 1000) / ms).toLocaleString('en');
const { bench: wasmBench, searches } = worked;
console.log(`search bench to depth 5 in the page's worker, fastest of ${searchRounds}: ${wasmBench.positions} positions, ${wasmBench.nodes} nodes in ` +
  `${wasmBench.elapsedMs.toFixed(0)} ms, ${perSecond(wasmBench.nodes, wasmBench.elapsedMs)} nodes/s`);
if (nativeBench) {
  console.log(`native search_bench BM_Bench, fastest of ${searchRounds}: ${nativeBench.nodes} nodes, ` +
    `${Math.round(nativeBench.nodesPerSecond).toLocaleString('en')} nodes/s` +
    (nativeBench.nodes === wasmBench.nodes ? ' (the same nodes)' : ' (OTHER NODES: not the same search)'));
  console.log(`wasm against native: ${((wasmBench.nodes / wasmBench.elapsedMs) * 1000 / nativeBench.nodesPerSecond * 100).toFixed(0)} % of the native speed`);
} else {
  console.log('native search_bench not built');
}
const sum = (values) => values.reduce((total, value) => total + value, 0);
const wasmNodes = sum(searches.map((result) => result.nodes));
const wasmMs = sum(searches.map((result) => result.elapsedMs));
const nativeNodes = sum(nativeSearches.map((result) => result.nodes));
const nativeMs = sum(nativeSearches.map((result) => result.ms));
const sameMoves = searches.every((result, i) => result.move === nativeSearches[i].move);
console.log(`search to depth ${searchDepth}, ${openings.length} openings of 2 to 8 stones, x to move, fastest of ` +
  `${searchRounds} each: page's worker ` +
  `${wasmNodes} nodes in ${wasmMs.toFixed(0)} ms (${perSecond(wasmNodes, wasmMs)} nodes/s); native quorvel-explain ` +
  `${nativeNodes} nodes in ${nativeMs} ms (${perSecond(nativeNodes, nativeMs)} nodes/s); ` +
  (sameMoves && wasmNodes === nativeNodes ? 'the same moves and nodes' : 'MOVES OR NODES DIFFER'));
