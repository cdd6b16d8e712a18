// The search level off the page's thread: one worker, made when first asked
// for from the two scripts `sources()` gives (the engine's and worker.js's),
// searching one position at a time.

export function createSearchWorker(sources) {
  let url = null;
  let worker = null;
  let pending = null; // {id, resolve, reject} of the search under way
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
    worker.onmessage = ({ data }) =>
      settle(data.id, ({ resolve, reject }) => (data.error === undefined ? resolve(data.result) : reject(new Error(data.error))));
    worker.onerror = (event) => {
      event.preventDefault();
      if (pending) settle(pending.id, ({ reject }) => reject(new Error(event.message || 'the search worker failed')));
    };
  }

  // Stops the search under way: its promise never settles. The worker is
  // ended, since a search cannot be interrupted from outside, and a fresh
  // one is made for the next search.
  function cancel() {
    if (pending === null) return;
    pending = null;
    worker.terminate();
    worker = null;
  }

  return {
    // Makes the worker ready before the first search needs it.
    warm() {
      if (worker === null) start();
    },

    // The search's answer for `position` ({cells, toMove}) under `rule`
    // within `limits` ({time} or {depth}), as the engine's searchOn gives it.
    search(position, rule, limits) {
      cancel();
      if (worker === null) start();
      const id = ++lastId;
      return new Promise((resolve, reject) => {
        pending = { id, resolve, reject };
        worker.postMessage({ id, position, rule, limits });
      });
    },

    cancel,
  };
}
