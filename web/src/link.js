// The position or the game in the page's address, after the "#". Two forms:
//
//   #b=<board>&t=<side>&r=<rule>
//       a position: the bytes of Plocha.dat and the side to move (x or o;
//       without it the side with fewer stones moves). Letters, digits, ".",
//       "~" and "-" stand as they are, "_" ends a line, any other byte is %HH.
//       r as below, written only when it is not freestyle.
//
//   #n=<size>&r=<rule>&m=<c>,<r>;<c>,<r>;...
//       a game as a match runner writes it: the moves in the order played,
//       column and row from 0, the first move black's, then alternating. n is
//       the side of a square board (default: the page's board), r the rule:
//       freestyle (the default), exact or renju.
//
// The codec only reads and writes the text; whether the page can show such a
// board is the page's business, and the rules are the engine's. What the
// page plays by comes as `form`: `defaultSize` stands for a missing n,
// `defaultRule` for a missing r (and is not written), `ruleNamed(word)` is
// the name of the rule a word names or null, and `ruleNames` lists the
// rules for a message.

export function encodeBoard(text) {
  let out = '';
  for (const character of text) {
    if (character === '\n') out += '_';
    else if (/^[A-Za-z0-9.~-]$/.test(character)) out += character;
    else out += '%' + character.charCodeAt(0).toString(16).toUpperCase().padStart(2, '0');
  }
  return out;
}

export function decodeBoard(encoded) {
  return encoded.replace(/_|%([0-9A-Fa-f]{2})/g, (match, hex) =>
    match === '_' ? '\n' : String.fromCharCode(parseInt(hex, 16)),
  );
}

// The fields of "#a=1&b=2" by name; a part without "=" or with an empty name
// is no field.
export function readFields(hash) {
  const fields = new Map();
  for (const part of hash.replace(/^#/, '').split('&')) {
    const at = part.indexOf('=');
    if (at > 0) fields.set(part.slice(0, at), part.slice(at + 1));
  }
  return fields;
}

// A field a person may have typed or a program percent-encoded.
function plain(text) {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
}

const failed = (message) => ({ kind: 'error', message });

function readMoves(text, size) {
  const parts = text === '' ? [] : text.split(';');
  // A runner that ends every move with ";" leaves one empty part.
  if (parts.length > 0 && parts.at(-1) === '') parts.pop();
  const moves = [];
  for (const [i, part] of parts.entries()) {
    const match = /^(\d+),(\d+)$/.exec(part.trim());
    if (!match) return { error: `move ${i + 1} ("${part}") is not column,row` };
    const [column, row] = [Number(match[1]), Number(match[2])];
    if (column >= size || row >= size) {
      return { error: `move ${i + 1} (${column},${row}) is off the ${size} × ${size} board` };
    }
    moves.push({ column, row });
  }
  return { moves };
}

// What the address holds:
//   {kind: 'none'}                                      neither form
//   {kind: 'position', board, toMove, rule}             toMove 'x', 'o' or null
//   {kind: 'game', width, height, rule, moves}          moves [{column, row}]
//   {kind: 'error', message}                            a form that does not read
// The rule is given by its name.
export function parseLink(hash, { defaultSize, defaultRule, ruleNamed, ruleNames }) {
  const fields = readFields(hash);
  const isGame = ['n', 'm'].some((name) => fields.has(name)) || (fields.has('r') && !fields.has('b'));
  if (!isGame && !fields.has('b')) return { kind: 'none' };
  if (fields.has('b') && isGame) return failed('the link holds both a board and a game');
  const word = fields.has('r') ? plain(fields.get('r')) : null;
  const rule = word === null ? defaultRule : ruleNamed(word);
  if (rule === null) return failed(`the rule "${word}" is none of ${ruleNames.join(', ')}`);
  if (fields.has('b')) {
    const side = fields.get('t');
    return {
      kind: 'position',
      board: decodeBoard(fields.get('b')),
      toMove: side === 'x' || side === 'o' ? side : null,
      rule,
    };
  }

  let size = defaultSize;
  if (fields.has('n')) {
    const text = plain(fields.get('n'));
    if (!/^\d+$/.test(text) || Number(text) < 1) {
      return failed(`the board size "${text}" is not a whole number of at least 1`);
    }
    size = Number(text);
  }
  const { moves, error } = readMoves(plain(fields.get('m') ?? ''), size);
  if (error) return failed(error);
  return { kind: 'game', width: size, height: size, rule, moves };
}

// A rule left out is the default one.
export function positionLink(boardText, toMove, rule, { defaultRule, ruleNames }) {
  rule ??= defaultRule;
  if (!ruleNames.includes(rule)) throw new RangeError(`no such rule: ${rule}`);
  return `#b=${encodeBoard(boardText)}&t=${toMove}` + (rule === defaultRule ? '' : `&r=${rule}`);
}

// Only what differs from the defaults is written, n and r before the moves.
export function gameLink({ width, height, rule, moves }, { defaultSize, defaultRule, ruleNames }) {
  if (width !== height) throw new RangeError('a game link holds a square board only');
  rule ??= defaultRule;
  if (!ruleNames.includes(rule)) throw new RangeError(`no such rule: ${rule}`);
  const fields = [];
  if (width !== defaultSize) fields.push(`n=${width}`);
  if (rule !== defaultRule) fields.push(`r=${rule}`);
  fields.push('m=' + moves.map(({ column, row }) => `${column},${row}`).join(';'));
  return '#' + fields.join('&');
}
