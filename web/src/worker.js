// The search level's worker: the engine runs here, so that a search of
// seconds leaves the page free to answer. The page makes the worker from the
// engine's own script and this one, bundled, both inside the page, through a
// Blob URL: a page opened from disk may load no worker file.
import { bindEngine } from './engine.js';

const made = createQuorvelEngine();
const engine = Promise.resolve(made.ready ?? made).then(bindEngine);

// In: {id, position, rule, limits} for a move, {id, position, rule, best}
// (best set) for an analysis. Out: {id, report} after each depth an
// analysis completes, then {id, result} or {id, error}. An analysis ends
// only by itself or with the worker.
self.onmessage = async ({ data: { id, position, rule, limits, best } }) => {
  const bound = await engine;
  try {
    const result = best === undefined
      ? bound.searchOn(position, rule, limits)
      : bound.analyseOn(position, rule, best, (report) => postMessage({ id, report }));
    postMessage({ id, result });
  } catch (error) {
    postMessage({ id, error: error.message });
  }
};
