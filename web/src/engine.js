// The engine's WebAssembly module as JavaScript calls it. Every move, value,
// heat level, glyph, rule, size and bound comes from there: this file only
// carries bytes in and answers out.
//
// Game files are bytes, and a JavaScript string stands for them one character
// per byte (U+0000 to U+00FF). A character above U+00FF cannot be a byte; it
// is taken as the UTF-8 bytes an editor would save it as, so that any string
// reads the way quorvel would read such a file.

import { readSizedBoard } from './boardtext.js';
import { sideByStones } from './game.js';

const utf8 = new TextEncoder();

// The byte values of a string, as above.
function bytesOf(text, name) {
  if (typeof text !== 'string') throw new TypeError(`${name} must be a string`);
  for (let i = 0; i < text.length; i++) {
    if (text.charCodeAt(i) > 0xff) {
      const bytes = [];
      for (const character of text) {
        const code = character.codePointAt(0);
        if (code <= 0xff) bytes.push(code);
        else bytes.push(...utf8.encode(character));
      }
      return bytes;
    }
  }
  return null; // every character is its byte: the text is copied as it stands
}

function checkedText(text) {
  if (typeof text !== 'string') throw new TypeError('boardText must be a string');
  return text;
}

function checkedCoordinate(value, name) {
  if (!Number.isInteger(value)) throw new TypeError(`${name} must be a whole number`);
  return value;
}

function checkedWhole(value, least, most, what) {
  if (value !== undefined && (!Number.isInteger(value) || value < least || value > most)) {
    throw new RangeError(`${what} from ${least} to ${most}`);
  }
  return value;
}

// A move as the engine codes it: row * 256 + column.
const moveOf = (code) => ({ row: code >> 8, column: code & 0xff });

export function bindEngine(module) {
  // Copies byte strings into the engine's input buffer, one after the other,
  // and gives each one's address and length.
  function put(...texts) {
    const bytes = texts.map(([text, name]) => bytesOf(text, name));
    const lengths = texts.map(([text], i) => (bytes[i] ? bytes[i].length : text.length));
    let at = module._quorvel_input(lengths.reduce((sum, length) => sum + length, 0) || 1);
    // Taken after the buffer was made: making it may have grown the memory.
    const heap = module.HEAPU8;
    const args = [];
    texts.forEach(([text], i) => {
      args.push(at, lengths[i]);
      if (bytes[i]) heap.set(bytes[i], at);
      else for (let k = 0; k < text.length; k++) heap[at + k] = text.charCodeAt(k);
      at += lengths[i];
    });
    return args;
  }

  function answer(pointer) {
    const value = JSON.parse(module.UTF8ToString(pointer));
    if (value.error !== undefined) throw new Error(value.error);
    return value;
  }

  const facts = answer(module._quorvel_facts());
  const { boardSize, minSize, maxSize, rules, defaultRule, glyphs } = facts;
  const ruleNames = Object.keys(rules);

  // The engine's code of a rule the page names.
  function ruleCode(rule) {
    if (!Object.hasOwn(rules, rule)) throw new RangeError(`rule must be one of ${ruleNames.join(', ')}`);
    return rules[rule];
  }

  function checkedTop(top) {
    if (top === undefined) return facts.defaultTop;
    if (!Number.isInteger(top) || top < 0 || top > facts.maxTop) {
      throw new RangeError(`top must be a whole number from 0 to ${facts.maxTop}`);
    }
    return top;
  }

  // The search's limits, as a manager gives them: `time` the turn's limit in
  // milliseconds (timeout_turn), `depth` the deepest main search (max_depth).
  // With a depth alone the search has no clock and the move depends on the
  // position, the rule and the depth only; with neither, the engine's turn.
  function checkedLimits({ time, depth }) {
    checkedWhole(time, 0, facts.maxTimeMs, 'time must be a whole number of milliseconds');
    checkedWhole(depth, 1, facts.maxDepth, 'depth must be a whole number');
    return { time, depth };
  }

  // The script API's options: the rule (freestyle by default), the board's
  // size (the game files' by default), the level (the table's by default)
  // and the search's limits.
  function checkedOptions(options) {
    if (options === undefined) options = {};
    if (options === null || typeof options !== 'object') throw new TypeError('options must be an object');
    const { rule = defaultRule, size = boardSize, level = 'table' } = options;
    ruleCode(rule);
    if (!Number.isInteger(size) || size < minSize || size > maxSize) {
      throw new RangeError(`size must be a whole number from ${minSize} to ${maxSize}`);
    }
    if (level !== 'table' && level !== 'search') throw new RangeError('level must be "table" or "search"');
    return { ...options, rule, size, level, limits: checkedLimits(options) };
  }

  // How many best moves an analysis may ask for: the search's bound.
  const { maxBestMoves } = facts;

  function checkedBest(best) {
    if (best === undefined) return 1;
    if (!Number.isInteger(best) || best < 1 || best > maxBestMoves) {
      throw new RangeError(`best must be a whole number from 1 to ${maxBestMoves}`);
    }
    return best;
  }

  // The page's board: cells row by row, one byte each, and the two sides. A
  // cell the file did not reach, "", is neither stone nor free, as an odd
  // byte is.
  function board({ cells, toMove }, other = toMove === 'x' ? 'o' : 'x') {
    const height = cells.length;
    const width = height > 0 ? cells[0].length : 0;
    let at = module._quorvel_input(width * height || 1);
    const heap = module.HEAPU8;
    for (const row of cells) {
      for (const cell of row) {
        const code = cell === '' ? 0 : cell.charCodeAt(0);
        heap[at++] = code > 0xff ? 0 : code;
      }
    }
    return [at - width * height, width, height, toMove.charCodeAt(0), other.charCodeAt(0)];
  }

  return {
    // The board of the game files, the sides of the boards the engine plays,
    // the weight of the side to move's value, and how many heat levels there
    // are.
    boardSize,
    minSize,
    maxSize,
    ownWeight: facts.ownWeight,
    heatLevels: facts.heatLevels,
    // The rules by name, the first the default.
    ruleNames,
    defaultRule,
    // The most best moves an analysis searches.
    maxBestMoves,

    // The rule a word of a link names ("freestyle", "exact", "renju", or the
    // protocol's number), by its name; null for any other word.
    ruleNamed(word) {
      const code = module._quorvel_rule_named(...put([word, 'word']));
      return ruleNames.find((name) => rules[name] === code) ?? null;
    },

    // A cell text as quorvel-explain draws it: "x", "'X'", "^A", "\E9", "-";
    // "" for the empty text.
    glyph(cell) {
      return cell === '' ? glyphs[0] : glyphs[1 + cell.charCodeAt(0)];
    },

    // ---- a board text and a move file's text

    // What quorvel writes into the move file: "column,row", or null when the
    // board has no free cell; an Error with quorvel's log message when it
    // would refuse the files. `side` is the move file's text. With a rule or
    // a size in `options`, pbrain-quorvel's move under that rule on that
    // board, null also when every free point is forbidden for black.
    move(boardText, side, options) {
      const chosen = checkedOptions(options);
      if (chosen.level === 'search') return this.search(boardText, side, options).move;
      const move = this.moveOn(this.readPosition(boardText, side, chosen.size), chosen.rule);
      return move === null ? null : `${move.column},${move.row}`;
    },

    // The search level's answer for the side to move, as
    // pbrain-quorvel-search chooses it under the rule on the board within
    // the limits (searchOn), however long that takes: the page runs it in a
    // worker.
    search(boardText, side, options) {
      const { rule, size, limits } = checkedOptions(options);
      return this.searchOn(this.readPosition(boardText, side, size), rule, limits);
    },

    // What quorvel.analyse asks the worker to search, its options checked:
    // {position, rule, best}. The side to move is `options.side` ("x" or
    // "o"), or by the stones: the side with fewer, x when even.
    analysisRequest(boardText, options) {
      const { rule, size, side, best } = checkedOptions(options);
      if (side !== undefined && side !== 'x' && side !== 'o') throw new RangeError('side must be "x" or "o"');
      const cells = this.readCells(boardText, size);
      return { position: { cells, toMove: side ?? sideByStones(cells) }, rule, best: checkedBest(best) };
    },

    // The position of a board text and a move file's text: the side as
    // quorvel reads tah.dat, then the board as quorvel reads Plocha.dat on
    // the game files' board, or as boardtext.js reads a board of another
    // size.
    readPosition(boardText, side, size = boardSize) {
      const toMove = this.readMoveFile(side);
      return { cells: this.readCells(boardText, size), toMove };
    },

    readCells(boardText, size = boardSize) {
      return size === boardSize ? this.readBoard(boardText) : readSizedBoard(checkedText(boardText), size);
    },

    // Black's forbidden points under renju on a board text, whoever is to
    // move: [{column, row, kind}] in reading order, kind "double three",
    // "double four" or "overline". Black is x unless `options.black` says o.
    forbidden(boardText, options) {
      const { size, black = 'x' } = checkedOptions(options);
      if (black !== 'x' && black !== 'o') throw new RangeError('black must be "x" or "o"');
      return this.forbiddenOn(this.readCells(boardText, size), black, 'renju');
    },

    // The figures quorvel-explain --top prints: the move, the number of free
    // cells, the `top` best cells with their value, each side's total and the
    // four lines (pattern, score, tier row), every cell's value
    // (`values[row][column]`, null where no stone can go) and its heat level
    // (`levels`, as quorvel-explain shades it).
    // With a rule or a size in `options`, everything as the rule counts it
    // (see explainOn).
    explain(boardText, side, top, options) {
      const count = checkedTop(top);
      const chosen = checkedOptions(options);
      return this.explainOn(this.readPosition(boardText, side, chosen.size), count, chosen.rule);
    },

    // One free cell taken apart as explain() takes apart its best cells; null
    // for a cell that cannot take a stone.
    explainCell(boardText, side, column, row, options) {
      checkedCoordinate(row, 'row');
      checkedCoordinate(column, 'column');
      const chosen = checkedOptions(options);
      return this.explainCellOn(this.readPosition(boardText, side, chosen.size), column, row, chosen.rule);
    },

    // The board as quorvel reads Plocha.dat: rows of cell texts, each a
    // one-character string, or '' where the file did not reach.
    readBoard(boardText) {
      const { rows } = answer(module._quorvel_read_board_file(...put([boardText, 'boardText'])));
      return rows.map((row) => {
        const cells = row.split('');
        while (cells.length < boardSize) cells.push('');
        return cells;
      });
    },

    // The side a move file's text names, as quorvel reads tah.dat.
    readMoveFile(moveText) {
      return answer(module._quorvel_read_move_file(...put([moveText, 'moveText']))).side;
    },

    // ---- the page's board of any size, {cells, toMove}, under a rule

    // The table's move as pbrain-quorvel plays it under the rule (under
    // freestyle on the game files' board, quorvel's); null when the side to
    // move has no point to play (no free cell, or under renju every free
    // point forbidden for black).
    moveOn(position, rule = defaultRule) {
      const code = module._quorvel_move(...board(position), ruleCode(rule));
      if (code === -2) throw new RangeError('the engine does not play on a board of that size');
      return code < 0 ? null : moveOf(code);
    },

    // Under freestyle the figures of explain(); under another rule every
    // value as the rule counts it, each cell's `ruling` ("wins", "forbidden
    // for x: double three", or null) and each line's `overline` (the rule
    // counts it for nothing: the stone would stand in a row of six or more,
    // which does not win for that side), and besides: `rule`, `black`,
    // `everyPointForbidden` and `forbidden`, black's forbidden points under
    // renju ([{column, row, kind}]).
    explainOn(position, top, rule = defaultRule) {
      return answer(module._quorvel_explain(...board(position), ruleCode(rule), checkedTop(top)));
    },

    explainCellOn(position, column, row, rule = defaultRule) {
      return answer(module._quorvel_cell(...board(position), ruleCode(rule), row, column)).cell;
    },

    // The search's move for the side to move under the rule within `limits`
    // ({time, depth}, see checkedLimits): {move "c,r" or null, reason (the
    // one line the search words it in), kind (the reason's name, such as
    // winsByFours), line (the moves from the move on, "c,r" each, the sides
    // in turn), threat (the opponent's win by fours a stopsFours move
    // stops), score, pliesToFive (for a won or lost score, else null),
    // depth, nodes, elapsedMs}.
    searchOn(position, rule = defaultRule, limits = {}) {
      const { time, depth } = checkedLimits(limits);
      return answer(module._quorvel_search(...board(position), ruleCode(rule), time ?? -1, depth ?? 0));
    },

    // The search thinking on the position under the rule with no limit, the
    // `best` best moves searched: each completed depth goes to `onReport` as
    // it comes, {depth, selDepth, nodes, elapsedMs, lines: [{rank, move,
    // score, winChance, pliesToFive, reason, kind, line}]}, best first. It
    // returns only when the search ends by itself (a win or a loss proven,
    // the deepest depth searched), with searchOn's answer, so it runs in a
    // worker that is ended to stop it.
    analyseOn(position, rule = defaultRule, best = 1, onReport = () => {}) {
      const code = ruleCode(rule);
      module.onSearchReport = (text) => onReport(JSON.parse(text));
      try {
        return answer(module._quorvel_analyse(...board(position), code, checkedBest(best)));
      } finally {
        module.onSearchReport = null;
      }
    },

    // The search's bench to `depth`: {positions, nodes, elapsedMs}.
    searchBench(depth) {
      return answer(module._quorvel_search_bench(depth));
    },

    // Black's forbidden points under the rule, black being `black` whoever
    // is to move: [{column, row, kind}] in reading order; none unless the
    // rule is renju.
    forbiddenOn(cells, black, rule) {
      return answer(module._quorvel_forbidden(...board({ cells, toMove: black }), ruleCode(rule))).points;
    },

    // Whether the stone at (row, column) makes a row that wins under the
    // rule, for black or not: the direction of that row (0 along the row, 1
    // down the column, 2 diagonal, 3 anti-diagonal) or -1.
    winDirectionOn(cells, row, column, rule, isBlack) {
      const side = cells[row]?.[column];
      if (side !== 'x' && side !== 'o') return -1;
      return module._quorvel_win(...board({ cells, toMove: side }), ruleCode(rule), row, column, isBlack ? 1 : 0);
    },
  };
}
