// window.quorvel: the engine for scripts, the page's own among them. The
// emscripten build defines createQuorvelEngine, which loads the module.
import { bindEngine } from './engine.js';
import { createSearchWorker } from './searchworker.js';

let engine = null;

// The bound engine, for the page's own modules.
// Compiled at once the factory gives the module, whose `ready` resolves when
// it runs; compiled in the background it gives that promise itself.
const made = createQuorvelEngine();
export const engineReady = (made.ready ?? made).then((module) => (engine = bindEngine(module)));

function loaded() {
  if (engine === null) throw new Error('the engine is not loaded yet: wait for quorvel.ready');
  return engine;
}

// The scripts a search worker is made of: the engine's and worker.js's. The
// page holds both as scripts of its own; quorvel.js holds the engine's as
// the function that defines it, and worker.js's as text (build-page.mjs).
export function workerSources() {
  const engineScript = document.getElementById('engine-script');
  const workerScript = document.getElementById('worker-script');
  if (engineScript && workerScript) return [engineScript.textContent, '\n', workerScript.textContent];
  /* global quorvelEngineScript, quorvelWorkerScript */
  if (typeof quorvelEngineScript === 'function' && typeof quorvelWorkerScript === 'string') {
    return [`var createQuorvelEngine = (${quorvelEngineScript})();\n`, quorvelWorkerScript];
  }
  throw new Error('no search worker can be made here: load quorvel.js as it was built');
}

// The search thinking on a board text in a worker of its own until stopped:
// see the engine's analysisRequest and analyseOn. `onUpdate` takes each
// completed depth; the handle's `done` resolves with the search's answer if
// it ends by itself, or null once stopped, and the worker is then ended.
function analyse(boardText, options = {}) {
  const { position, rule, best } = loaded().analysisRequest(boardText, options);
  const { onUpdate } = options;
  if (onUpdate !== undefined && typeof onUpdate !== 'function') throw new TypeError('onUpdate must be a function');
  const searcher = createSearchWorker(workerSources);
  let stopped;
  const stop = new Promise((resolve) => (stopped = resolve));
  const answered = searcher.analyse(position, rule, best, (report) => onUpdate?.(report));
  const done = Promise.race([answered, stop]).finally(() => searcher.end());
  return {
    done,
    stop() {
      searcher.end();
      stopped(null);
    },
  };
}

export const api = {
  move: (boardText, side, options) => loaded().move(boardText, side, options),
  explain: (boardText, side, top, options) => loaded().explain(boardText, side, top, options),
  explainCell: (boardText, side, column, row, options) => loaded().explainCell(boardText, side, column, row, options),
  forbidden: (boardText, options) => loaded().forbidden(boardText, options),
  search: (boardText, side, options) => loaded().search(boardText, side, options),
  analyse,
  readBoard: (boardText) => loaded().readBoard(boardText),
  readMoveFile: (moveText) => loaded().readMoveFile(moveText),
};
api.ready = engineReady.then(() => api);

window.quorvel = api;
