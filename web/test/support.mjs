// What the browser tests share: the built page, the system's Chromium, the
// native programs run in scratch directories, and positions to try.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { chromium } from 'playwright-core';

export const repository = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const pageFile = process.env.QUORVEL_WEB_PAGE || join(repository, 'build', 'web', 'index.html');
export const pageUrl = pathToFileURL(pageFile).href;
export const binDir = process.env.QUORVEL_BIN_DIR || join(repository, 'build', 'release', 'bin');
export const screenshotDir = join(dirname(pageFile), 'screenshots');

const chromiumPath = process.env.QUORVEL_CHROMIUM || '/usr/bin/chromium';

for (const [what, path] of [
  ['the built page (scripts/build-web)', pageFile],
  ['the native engine (cmake --build --preset release)', join(binDir, 'quorvel')],
  ['quorvel-explain', join(binDir, 'quorvel-explain')],
  ['pbrain-quorvel', join(binDir, 'pbrain-quorvel')],
  ['Chromium', chromiumPath],
]) {
  if (!existsSync(path)) throw new Error(`${what} is missing: ${path}`);
}

// ---- the browser -----------------------------------------------------------

// A fresh profile every time, and no traffic of Chromium's own: the page is
// to work with no network at all.
export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'quorvel-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    acceptDownloads: true,
    viewport: { width: 1280, height: 900 },
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  const problems = [];
  const requests = [];
  const watch = (page) => {
    page.on('request', (request) => requests.push(request.url()));
    page.on('console', (message) => {
      if (message.type() === 'error' || message.type() === 'warning') {
        problems.push(`console ${message.type()}: ${message.text()}`);
      }
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('requestfailed', (request) => {
      problems.push(`failed request: ${request.url()} (${request.failure()?.errorText})`);
    });
  };
  context.pages().forEach(watch);
  context.on('page', watch);
  return {
    context,
    problems,
    // Every URL the pages asked for, the pages themselves included.
    requests,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens the page from disk and waits until the engine is loaded and the
// game drawn.
export async function openPage(browser, hash = '', viewport) {
  const page = await browser.context.newPage();
  if (viewport) await page.setViewportSize(viewport);
  await page.goto(pageUrl + hash);
  await page.waitForFunction(() => document.documentElement.dataset.state !== undefined);
  const state = await page.evaluate(() => document.documentElement.dataset.state);
  if (state !== 'ready') throw new Error(`the page did not get ready: ${state}`);
  return page;
}

export async function screenshot(page, name) {
  mkdirSync(screenshotDir, { recursive: true });
  await page.screenshot({ path: join(screenshotDir, `${name}.png`), fullPage: true });
}

// ---- the native programs -----------------------------------------------------

// Byte strings, one character per byte, as the page's API takes them.
export const bytesOf = (text) => Buffer.from(text, 'latin1');
const cp1250 = new TextDecoder('windows-1250');

function scratch(side, board) {
  const dir = mkdtempSync(join(tmpdir(), 'quorvel-web-test-'));
  writeFileSync(join(dir, 'tah.dat'), bytesOf(side));
  writeFileSync(join(dir, 'Plocha.dat'), bytesOf(board));
  return dir;
}

// What quorvel does with these files: {move: "c,r"}, or {log: message} when
// it wrote no move and logged why (in UTF-8 here). Started in a session of its
// own, so it never waits for a key.
export function nativeMove(board, side) {
  const dir = scratch(side, board);
  try {
    const run = spawnSync(join(binDir, 'quorvel'), [], {
      cwd: dir,
      stdio: ['ignore', 'pipe', 'pipe'],
      detached: true,
      timeout: 10000,
    });
    if (run.status !== 0) throw new Error(`quorvel exited with ${run.status} ${run.signal ?? ''}`);
    const log = join(dir, 'quorvel.log');
    if (existsSync(log)) return { log: cp1250.decode(readFileSync(log)) };
    return { move: readFileSync(join(dir, 'tah.dat'), 'latin1') };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The protocol's rule bits.
export const ruleBits = { freestyle: 0, exact: 1, renju: 4 };

// pbrain-quorvel's move on a size x size board: `cells` rows of "x", "o"
// and "-", `side` the side to move, under `rule`. It plays any size, where
// quorvel plays 20 x 20 only. `program` may name pbrain-quorvel-search, and
// `info` holds more INFO lines ("max_depth 3").
export function nativeBoardMove(cells, side, { rule = 'freestyle', program = 'pbrain-quorvel', info = [] } = {}) {
  const lines = [`START ${cells.length}`, `INFO rule ${ruleBits[rule]}`, ...info.map((line) => `INFO ${line}`), 'BOARD'];
  cells.forEach((row, r) =>
    row.forEach((cell, c) => {
      if (cell === 'x' || cell === 'o') lines.push(`${c},${r},${cell === side ? 1 : 2}`);
    }),
  );
  // No END: it ends the program before the answer; the end of the input
  // lets the answer come first.
  lines.push('DONE', '');
  const run = spawnSync(join(binDir, program), [], { input: lines.join('\n'), encoding: 'utf8', timeout: 60000 });
  if (run.status !== 0) throw new Error(`${program} failed (${run.status}): ${run.stderr}`);
  // What the manager would read: the answers, without the engine's MESSAGE
  // and DEBUG lines.
  const answers = run.stdout.trim().split('\n').filter((line) => !/^(MESSAGE|DEBUG)\b/.test(line));
  if (answers[0] !== 'OK') throw new Error(`${program} refused the size: ${run.stdout}`);
  return answers[1];
}

// The one logged case that is no fault of the files: the API answers null.
export const noFreeCellLog = 'Na plo\u0161e nen\u00ed \u017e\u00e1dn\u00e9 voln\u00e9 pole';

// quorvel-explain --top N --no-color on these files, read back into the
// figures it prints; with a rule, --rule too.
export function nativeExplain(board, side, top, rule) {
  const dir = scratch(side, board);
  try {
    const ruleArgs = rule === undefined ? [] : ['--rule', rule];
    const run = spawnSync(join(binDir, 'quorvel-explain'), ['--top', String(top), '--no-color', ...ruleArgs, dir], {
      encoding: 'utf8',
      timeout: 10000,
    });
    if (run.status !== 0) throw new Error(`quorvel-explain failed (${run.status}): ${run.stderr}`);
    return parseExplain(run.stdout);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

export function parseExplain(text) {
  const result = { move: null, freeCells: null, cells: [], forbidden: [] };
  let cell = null;
  let side = null;
  for (const line of text.split('\n')) {
    let m;
    if ((m = line.match(/^move: (\d+,\d+)$/))) {
      result.move = m[1];
    } else if ((m = line.match(/^best (\d+) of (\d+) free cells/))) {
      result.freeCells = Number(m[2]);
    } else if ((m = line.match(/^forbidden: (.+)$/))) {
      result.forbidden = m[1].split(', ').map((point) => {
        const [, column, row, kind] = point.match(/^(\d+),(\d+) \((.+)\)$/);
        return { column: Number(column), row: Number(row), kind };
      });
    } else if ((m = line.match(/^\s*\d+\. (\d+),(\d+)\s+value (\d+) = (\d+) \* (\d+) for (\S+) \+ (\d+) for (\S+)(?:  \((.+)\))?$/))) {
      cell = {
        column: Number(m[1]),
        row: Number(m[2]),
        value: Number(m[3]),
        weight: Number(m[4]),
        own: { side: m[6], total: Number(m[5]), lines: [] },
        other: { side: m[8], total: Number(m[7]), lines: [] },
        ruling: m[9] ?? null,
      };
      result.cells.push(cell);
      side = null;
    } else if ((m = line.match(/^ {6}(\S) (\S+)\s+([*-]+)\s+(\d+)  (.+)$/)) ||
               (m = line.match(/^ {8}()(\S+)\s+([*-]+)\s+(\d+)  (.+)$/))) {
      if (m[1]) side = m[1] === cell.own.side && cell.own.lines.length === 0 ? cell.own : cell.other;
      // Under a rule a line that counts for nothing says why after its tier row.
      const overline = m[5].match(/^(.*), but six or more in a row: no win here, counts 0$/);
      side.lines.push({ direction: m[2], pattern: m[3], score: Number(m[4]), rule: overline ? overline[1] : m[5], ...(overline ? { overline: true } : {}) });
    }
  }
  for (const each of result.cells) {
    if (each.own.lines.length !== 4 || each.other.lines.length !== 4) {
      throw new Error(`could not read the breakdown of ${each.column},${each.row}:\n${text}`);
    }
  }
  return result;
}

// ---- positions -----------------------------------------------------------

// A small seeded generator (mulberry32), so every run tries the same positions.
export function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

export const rowsToBoard = (rows, end = '\n') => rows.map((row) => row + end).join('');
export const emptyRows = () => Array.from({ length: 20 }, () => '-'.repeat(20));

// A game-like cluster: each stone within two cells of an earlier one, x and o
// in turn, as a real middle game grows from the centre; on a size x size
// board, 20 x 20 unless told.
export function middleGame(stones, seed, size = 20) {
  const next = random(seed);
  const cells = Array.from({ length: size }, () => Array(size).fill('-'));
  const placed = [];
  const centre = (size - 1) >> 1;
  while (placed.length < stones) {
    let row = centre;
    let column = centre;
    if (placed.length > 0) {
      const near = placed[Math.floor(next() * placed.length)];
      row = near.row + Math.floor(next() * 5) - 2;
      column = near.column + Math.floor(next() * 5) - 2;
    }
    if (row < 0 || row >= size || column < 0 || column >= size || cells[row][column] !== '-') continue;
    cells[row][column] = placed.length % 2 === 0 ? 'x' : 'o';
    placed.push({ row, column });
  }
  return rowsToBoard(cells.map((row) => row.join('')));
}

// Stones placed on an empty size x size board: [column, row, side].
export function boardWith(size, stones) {
  const cells = Array.from({ length: size }, () => Array(size).fill('-'));
  for (const [column, row, side] of stones) cells[row][column] = side;
  return rowsToBoard(cells.map((row) => row.join('')));
}

export const cellsOfText = (text) => text.split('\n').filter((line) => line !== '').map((line) => [...line]);

// x to move with black's three kinds of forbidden point: a double three at
// 9,7, an overline at 5,15 and a double four at 15,12; o's stones far away.
export const forbiddenKinds = boardWith(20, [
  ...[[7, 7], [8, 7], [9, 8], [9, 9]].map(([c, r]) => [c, r, 'x']),
  ...[[2, 15], [3, 15], [4, 15], [6, 15], [7, 15]].map(([c, r]) => [c, r, 'x']),
  ...[[12, 12], [13, 12], [14, 12], [15, 9], [15, 10], [15, 11]].map(([c, r]) => [c, r, 'x']),
  ...[0, 2, 4, 6, 8, 10, 12, 14, 16, 18].map((c) => [c, 19, 'o']),
  ...[10, 12, 14, 16, 18].map((c) => [c, 17, 'o']),
]);

// A board nearly full of stones at random, with `free` free cells left.
export function crowdedBoard(free, seed) {
  const next = random(seed);
  const cells = Array.from({ length: 400 }, () => (next() < 0.5 ? 'x' : 'o'));
  let left = 0;
  while (left < free) {
    const at = Math.floor(next() * 400);
    if (cells[at] !== '-') {
      cells[at] = '-';
      left++;
    }
  }
  const rows = [];
  for (let row = 0; row < 20; row++) rows.push(cells.slice(row * 20, row * 20 + 20).join(''));
  return rowsToBoard(rows);
}

export const sampleBoard = () => readFileSync(join(repository, 'samples', 'midgame', 'Plocha.dat'), 'latin1');

// The middle games the API is timed and compared on.
export const middleGames = [10, 20, 30, 40, 60, 80, 100, 140].map((stones, i) => ({
  name: `middle game of ${stones} stones`,
  board: middleGame(stones, 1000 + i),
}));
