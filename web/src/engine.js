// The engine's WebAssembly module as JavaScript calls it. Every move, value,
// heat level, glyph and size comes from there: this file only carries bytes
// in and answers out.
//
// Game files are bytes, and a JavaScript string stands for them one character
// per byte (U+0000 to U+00FF). A character above U+00FF cannot be a byte; it
// is taken as the UTF-8 bytes an editor would save it as, so that any string
// reads the way quorvel would read such a file.

import { largestSize, readSizedBoard, smallestSize } from './boardtext.js';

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

// A move as the engine codes it: row * 256 + column.
const moveOf = (code) => ({ row: code >> 8, column: code & 0xff });

// The rules by name, as the engine codes them (the protocol's bits).
const ruleCodes = { freestyle: 0, exact: 1, renju: 4 };
const ruleNames = Object.keys(ruleCodes);

function ruleCode(rule) {
  if (!Object.hasOwn(ruleCodes, rule)) throw new RangeError(`rule must be one of ${ruleNames.join(', ')}`);
  return ruleCodes[rule];
}

// The deepest search there is, as pbrain-quorvel-search's max_depth goes.
const maxSearchDepth = 64;
// The longest turn the search is given, in milliseconds: an hour.
const maxTurnMs = 3600000;

// The search's limits, as a manager gives them: `time` the turn's limit in
// milliseconds (timeout_turn), `depth` the deepest main search (max_depth).
// With a depth alone the search has no clock and the move depends on the
// position, the rule and the depth only; with neither, a turn of a second.
function checkedLimits({ time, depth }) {
  if (time !== undefined && (!Number.isInteger(time) || time < 0 || time > maxTurnMs)) {
    throw new RangeError(`time must be a whole number of milliseconds from 0 to ${maxTurnMs}`);
  }
  if (depth !== undefined && (!Number.isInteger(depth) || depth < 1 || depth > maxSearchDepth)) {
    throw new RangeError(`depth must be a whole number from 1 to ${maxSearchDepth}`);
  }
  return { time, depth };
}

// The script API's options: the rule (freestyle by default), the board's
// size (the game files' 20 by default), the level (the table's by default)
// and the search's limits.
function checkedOptions(options) {
  if (options === undefined) options = {};
  if (options === null || typeof options !== 'object') throw new TypeError('options must be an object');
  const { rule = 'freestyle', size = 20, level = 'table' } = options;
  ruleCode(rule);
  if (!Number.isInteger(size) || size < smallestSize || size > largestSize) {
    throw new RangeError(`size must be a whole number from ${smallestSize} to ${largestSize}`);
  }
  if (level !== 'table' && level !== 'search') throw new RangeError('level must be "table" or "search"');
  return { ...options, rule, size, level, limits: checkedLimits(options) };
}

// The answers as the game files have always had them: the table's move,
// freestyle on 20 × 20.
const asFiles = ({ rule, size, level }) => rule === 'freestyle' && size === 20 && level === 'table';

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

  const logText = (error) => module.UTF8ToString(module._quorvel_log_text(error));
  const files = (boardText, side) => put([side, 'side'], [boardText, 'boardText']);

  const facts = answer(module._quorvel_facts());
  const glyphs = facts.glyphs;

  // The page's board: cells row by row, one byte each. A cell the file did
  // not reach, "", is neither stone nor free, as an odd byte is.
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
    // The board of the game files, the largest board the engine plays, the
    // weight of the side to move's value, and how many heat levels there are.
    boardSize: facts.boardSize,
    maxSize: facts.maxSize,
    ownWeight: facts.ownWeight,
    heatLevels: facts.heatLevels,

    // A cell text as quorvel-explain draws it: "x", "'X'", "^A", "\E9", "-";
    // "" for the empty text.
    glyph(cell) {
      return cell === '' ? glyphs[0] : glyphs[1 + cell.charCodeAt(0)];
    },

    // ---- the game files

    // What quorvel writes into the move file: "column,row", or null when the
    // board has no free cell; an Error with quorvel's log message when it
    // would refuse the files. `side` is the move file's text. With a rule or
    // a size in `options`, pbrain-quorvel's move under that rule on that
    // board, null also when every free point is forbidden for black.
    move(boardText, side, options) {
      const chosen = checkedOptions(options);
      if (chosen.level === 'search') return this.search(boardText, side, options).move;
      if (!asFiles(chosen)) {
        const move = this.moveOn(this.readPosition(boardText, side, chosen.size), chosen.rule);
        return move === null ? null : `${move.column},${move.row}`;
      }
      const code = module._quorvel_files_move(...files(boardText, side));
      if (code <= -2) throw new Error(logText(-2 - code));
      if (code < 0) return null;
      const { row, column } = moveOf(code);
      return `${column},${row}`;
    },

    // The search level's answer for the side to move, as
    // pbrain-quorvel-search chooses it under the rule on the board within
    // the limits (searchOn), however long that takes: the page runs it in a
    // worker.
    search(boardText, side, options) {
      const { rule, size, limits } = checkedOptions(options);
      return this.searchOn(this.readPosition(boardText, side, size), rule, limits);
    },

    // The position of a board text and a move file's text: the side as
    // quorvel reads tah.dat, then the board as quorvel reads Plocha.dat on
    // 20 × 20, or as boardtext.js reads a board of another size.
    readPosition(boardText, side, size = 20) {
      const toMove = this.readMoveFile(side);
      const cells = size === 20 ? this.readBoard(boardText) : readSizedBoard(checkedText(boardText), size);
      return { cells, toMove };
    },

    // Black's forbidden points under renju on a board text, whoever is to
    // move: [{column, row, kind}] in reading order, kind "double three",
    // "double four" or "overline". Black is x unless `options.black` says o.
    forbidden(boardText, options) {
      const { size, black = 'x' } = checkedOptions(options);
      if (black !== 'x' && black !== 'o') throw new RangeError('black must be "x" or "o"');
      const cells = size === 20 ? this.readBoard(boardText) : readSizedBoard(checkedText(boardText), size);
      return this.forbiddenOn(cells, black);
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
      if (!asFiles(chosen)) {
        return this.explainOn(this.readPosition(boardText, side, chosen.size), count, chosen.rule);
      }
      return answer(module._quorvel_files_explain(...files(boardText, side), count));
    },

    // One free cell taken apart as explain() takes apart its best cells; null
    // for a cell that cannot take a stone.
    explainCell(boardText, side, column, row, options) {
      const numbers = [checkedCoordinate(row, 'row'), checkedCoordinate(column, 'column')];
      const chosen = checkedOptions(options);
      if (!asFiles(chosen)) {
        return this.explainCellOn(this.readPosition(boardText, side, chosen.size), column, row, chosen.rule);
      }
      return answer(module._quorvel_files_cell(...files(boardText, side), ...numbers)).cell;
    },

    // The board as quorvel reads Plocha.dat: rows of cell texts, each a
    // one-character string, or '' where the file did not reach.
    readBoard(boardText) {
      const { cells } = answer(module._quorvel_read_board_file(...put([boardText, 'boardText'])));
      return cells.map((row) => row.map((code) => (code < 0 ? '' : String.fromCharCode(code))));
    },

    // The side a move file's text names, as quorvel reads tah.dat.
    readMoveFile(moveText) {
      return answer(module._quorvel_read_move_file(...put([moveText, 'moveText']))).side;
    },

    // ---- the page's board of any size, {cells, toMove}, under a rule

    // The table's move as pbrain-quorvel plays it under the rule; null when
    // the side to move has no point to play (no free cell, or under renju
    // every free point forbidden for black).
    moveOn(position, rule = 'freestyle') {
      const code = rule === 'freestyle'
        ? module._quorvel_board_move(...board(position))
        : module._quorvel_board_rule_move(...board(position), ruleCode(rule));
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
    explainOn(position, top, rule = 'freestyle') {
      const count = checkedTop(top);
      if (rule === 'freestyle') return answer(module._quorvel_board_explain(...board(position), count));
      return answer(module._quorvel_board_rule_explain(...board(position), count, ruleCode(rule)));
    },

    explainCellOn(position, column, row, rule = 'freestyle') {
      if (rule === 'freestyle') return answer(module._quorvel_board_cell(...board(position), row, column)).cell;
      return answer(module._quorvel_board_rule_cell(...board(position), row, column, ruleCode(rule))).cell;
    },

    // The search's move for the side to move under the rule within `limits`
    // ({time, depth}, see checkedLimits): {move "c,r" or null, reason (the
    // one line the search words it in), kind (winInOne, blocksFive,
    // winsByFours, winsByThreats, stopsFours, principalVariation or
    // noMove), line (the moves from the move on, "c,r" each, the sides in
    // turn), threat (the opponent's win by fours a stopsFours move stops),
    // score, pliesToFive (for a won or lost score, else null), depth, nodes,
    // elapsedMs}.
    searchOn(position, rule = 'freestyle', limits = {}) {
      const { time, depth } = checkedLimits(limits);
      return answer(module._quorvel_board_search(...board(position), ruleCode(rule), time ?? -1, depth ?? 0));
    },

    // The search's bench to `depth`: {positions, nodes, elapsedMs}.
    searchBench(depth) {
      return answer(module._quorvel_search_bench(depth));
    },

    // Black's forbidden points: [{column, row, kind}] in reading order.
    forbiddenOn(cells, black) {
      return answer(module._quorvel_board_forbidden(...board({ cells, toMove: black }))).points;
    },

    // Whether the stone at (row, column) makes a row that wins under the
    // rule, for black or not: the direction of that row (0 along the row, 1
    // down the column, 2 diagonal, 3 anti-diagonal) or -1.
    winDirectionOn(cells, row, column, rule, isBlack) {
      const side = cells[row][column];
      if (side !== 'x' && side !== 'o') return -1;
      return module._quorvel_board_win(...board({ cells, toMove: side }), row, column, ruleCode(rule), isBlack ? 1 : 0);
    },
  };
}
