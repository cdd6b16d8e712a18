// window.quorvel: the engine for scripts, the page's own among them. The
// emscripten build defines createQuorvelEngine, which loads the module.
import { bindEngine } from './engine.js';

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

export const api = {
  move: (boardText, side, options) => loaded().move(boardText, side, options),
  explain: (boardText, side, top, options) => loaded().explain(boardText, side, top, options),
  explainCell: (boardText, side, column, row, options) => loaded().explainCell(boardText, side, column, row, options),
  forbidden: (boardText, options) => loaded().forbidden(boardText, options),
  search: (boardText, side, options) => loaded().search(boardText, side, options),
  readBoard: (boardText) => loaded().readBoard(boardText),
  readMoveFile: (moveText) => loaded().readMoveFile(moveText),
};
api.ready = engineReady.then(() => api);

window.quorvel = api;
