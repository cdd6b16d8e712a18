// window.quorvel: the engine for scripts, the page's own among them.
//
// Game files are bytes, and a JavaScript string stands for them one character
// per byte (U+0000 to U+00FF). A character above U+00FF cannot be a byte; it
// is taken as the UTF-8 bytes an editor would save it as, so that any string
// reads the way quorvel would read such a file.
(function () {
  'use strict';

  let engine = null;

  function toBytes(text, name) {
    if (typeof text !== 'string') throw new TypeError(`${name} must be a string`);
    const direct = new Uint8Array(text.length);
    let i = 0;
    for (; i < text.length && text.charCodeAt(i) <= 0xff; i++) direct[i] = text.charCodeAt(i);
    if (i === text.length) return direct;
    const bytes = [];
    for (const character of text) {
      const code = character.codePointAt(0);
      if (code <= 0xff) bytes.push(code);
      else bytes.push(...new TextEncoder().encode(character));
    }
    return Uint8Array.from(bytes);
  }

  function checkedTop(top) {
    if (top === undefined) return 5;
    if (!Number.isInteger(top) || top < 0 || top > 400) {
      throw new RangeError('top must be a whole number from 0 to 400');
    }
    return top;
  }

  function checkedCoordinate(value, name) {
    if (!Number.isInteger(value)) throw new TypeError(`${name} must be a whole number`);
    return value;
  }

  // Copies each byte string into the engine's memory for the length of one call.
  function call(name, byteStrings, numbers) {
    if (engine === null) throw new Error('the engine is not loaded yet: wait for quorvel.ready');
    const pointers = byteStrings.map((bytes) => {
      const pointer = engine._malloc(Math.max(1, bytes.length));
      engine.HEAPU8.set(bytes, pointer);
      return pointer;
    });
    try {
      const args = [];
      byteStrings.forEach((bytes, i) => args.push(pointers[i], bytes.length));
      const answer = JSON.parse(engine.UTF8ToString(engine['_' + name](...args, ...numbers)));
      if (answer.error !== undefined) throw new Error(answer.error);
      return answer;
    } finally {
      pointers.forEach((pointer) => engine._free(pointer));
    }
  }

  function position(boardText, side) {
    return [toBytes(side, 'side'), toBytes(boardText, 'boardText')];
  }

  const api = {
    // What quorvel writes into the move file: "column,row", or null when the
    // board has no free cell. `side` is the move file's text ("x" or "o").
    move(boardText, side) {
      return call('quorvel_move', position(boardText, side), []).move;
    },

    // The figures quorvel-explain --top prints: the move, the number of free
    // cells, the `top` best cells with their value, each side's total and the
    // four lines (pattern, score, tier row), and every cell's value for the
    // heat map (`values[row][column]`, null where no stone can go).
    explain(boardText, side, top) {
      return call('quorvel_explain', position(boardText, side), [checkedTop(top)]);
    },

    // One free cell taken apart as explain() takes apart its best cells; null
    // for a cell that cannot take a stone.
    explainCell(boardText, side, column, row) {
      const numbers = [checkedCoordinate(row, 'row'), checkedCoordinate(column, 'column')];
      return call('quorvel_cell', position(boardText, side), numbers).cell;
    },

    // The board as quorvel reads Plocha.dat: 20 rows of 20 cell texts, each a
    // one-character string, or '' where the file did not reach.
    readBoard(boardText) {
      const { cells } = call('quorvel_board', [toBytes(boardText, 'boardText')], []);
      return cells.map((row) => row.map((code) => (code < 0 ? '' : String.fromCharCode(code))));
    },
  };

  api.ready = createQuorvelEngine().then((module) => {
    engine = module;
    return api;
  });

  window.quorvel = api;
})();
