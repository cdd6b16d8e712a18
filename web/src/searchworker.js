// The search off the page's thread: one worker, made when first asked for
// from the two scripts `sources()` gives (the engine's and worker.js's),
// searching one position at a time, for a move or for an analysis.

export function createSearchWorker(sources) {
  let url = null;
  let worker = null;
  let pending = null; // {id, resolve, reject, onReport} of the search under way
  let lastId = 0;

  function settle(id, settleWith) {
    if (pending === null || pending.id !== id) return;
    const settled = pending;
    pending = null;
    settleWith(settled);
  }

  function start() {
    url ??= URL.createObjectURL(new Blob(sources(), { type: 'text/javascript' }));
    worker = new Worker(url);
    worker.onmessage = ({ data }) => {
      if (data.report !== undefined) {
        if (pending?.id === data.id) pending.onReport(data.report);
        return;
      }
      settle(data.id, ({ resolve, reject }) => (data.error === undefined ? resolve(data.result) : reject(new Error(data.error))));
    };
    worker.onerror = (event) => {
      event.preventDefault();
      if (pending) settle(pending.id, ({ reject }) => reject(new Error(event.message || 'the search worker failed')));
    };
  }

  // Stops the search under way: its promise never settles and it reports no
  // more. The worker is ended, since a search in it cannot be reached from
  // outside while it runs (the page has no memory to share with it when
  // opened from disk), and a fresh one is made for the next search. Chromium
  // gives a busy worker 2 s before it ends it by force: the next search
  // does not wait for that.
  function cancel() {
    if (pending === null) return;
    pending = null;
    worker.terminate();
    worker = null;
  }

  function run(message, onReport = () => {}) {
    cancel();
    if (worker === null) start();
    const id = ++lastId;
    return new Promise((resolve, reject) => {
      pending = { id, resolve, reject, onReport };
      worker.postMessage({ id, ...message });
    });
  }

  return {
    // Makes the worker ready before the first search needs it.
    warm() {
      if (worker === null) start();
    },

    // The search's answer for `position` ({cells, toMove}) under `rule`
    // within `limits` ({time} or {depth}), as the engine's searchOn gives it.
    search(position, rule, limits) {
      return run({ position, rule, limits });
    },

    // The search thinking on `position` under `rule` with no limit, the
    // `best` best moves searched: each completed depth goes to `onReport`
    // (the engine's analyseOn). The promise settles only if the search
    // ends by itself; cancel() stops it.
    analyse(position, rule, best, onReport) {
      return run({ position, rule, best }, onReport);
    },

    // Ends the worker, idle or not: nothing of the search is left running.
    end() {
      pending = null;
      worker?.terminate();
      worker = null;
    },

    cancel,
  };
}
