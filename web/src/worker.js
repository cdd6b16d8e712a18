// The search level's worker: the engine runs here, so that a search of
// seconds leaves the page free to answer. The page makes the worker from the
// engine's own script and this one, bundled, both inside the page, through a
// Blob URL: a page opened from disk may load no worker file.
import { bindEngine } from './engine.js';

const made = createQuorvelEngine();
const engine = Promise.resolve(made.ready ?? made).then(bindEngine);

// {id, position, rule, limits} in; {id, result} or {id, error} out.
self.onmessage = async ({ data: { id, position, rule, limits } }) => {
  const bound = await engine;
  try {
    postMessage({ id, result: bound.searchOn(position, rule, limits) });
  } catch (error) {
    postMessage({ id, error: error.message });
  }
};
