// The line that says whose move it is and how the game ended, and beside it
// what the rule forbids.
import { $, element } from './dom.js';

// `names` names the points (notation.js).
export function statusText(game, person, names, thinking = null, analysing = false) {
  const over = game.over;
  if (over && over.winner) {
    const who = over.winner === person ? 'you win' : 'Quorvel wins';
    const from = over.line[0];
    const to = over.line.at(-1);
    return `${over.winner} wins with ${over.line.length} in a row ` +
      `(${names.spoken(from)} to ${names.spoken(to)}): ${who}.`;
  }
  if (over) return 'The board has no free cell left: a draw.';
  if (analysing) return `Analysis: ${game.toMove} to move; you place the stones of both sides.`;
  if (game.toMove === person) return `Your move: you play ${person}.`;
  if (thinking) return `Quorvel (${thinking.side}) is thinking…`;
  return `Quorvel's move (${game.toMove}).`;
}

// Under renju with black to move, what the marks on the board are; after a
// click on one of them, why it played nothing.
export function ruleNotice({ game, refusal, forbidden }) {
  if (refusal) return refusal;
  if (forbidden.size === 0) return '';
  return `Renju: the points marked on the board are forbidden for black (${game.black}).`;
}

export function renderStatus({ game, person, engineNote, refusal, forbidden, thinking, names, analysing }) {
  const status = $('status');
  status.textContent = (engineNote ? engineNote + ' ' : '') + statusText(game, person, names, thinking, analysing);
  status.classList.toggle('thinking', Boolean(thinking));
  status.classList.toggle('over', Boolean(game.over));
  const notice = $('notice');
  notice.textContent = ruleNotice({ game, refusal, forbidden });
  notice.classList.toggle('refusal', Boolean(refusal));
  notice.hidden = notice.textContent === '';
}

// The search's reason for its move, in its own words (its points in the
// page's notation), and what it took.
export function renderSearchReason(result, names) {
  const reason = $('search-reason');
  reason.hidden = result === null;
  if (result === null) return;
  const took = `depth ${result.depth}, ${result.nodes.toLocaleString('en')} nodes, ${Math.round(result.elapsedMs)} ms`;
  reason.replaceChildren(element('b', 'The search: '), element('span', names.text(result.reason), 'reason'), ` (${took})`);
}
