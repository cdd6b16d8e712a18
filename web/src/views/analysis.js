// The analysis as the search reports it: how deep it got, the chance of the
// side to move as a bar, the best move's reason, and the best moves with
// their lines.
import { blackShare, percent } from '../analysis.js';
import { $, element } from './dom.js';

// `analysis` is the controller's (analysis.js), null while the switch is
// off; `names` names the points.
export function renderAnalysis({ analysis, game, names }) {
  const panel = $('analysis');
  panel.hidden = analysis === null;
  document.documentElement.dataset.analysing = String(analysis !== null && !analysis.done);
  if (analysis === null) return;
  const { depth, selDepth, nodes, elapsedMs, lines, done, error } = analysis;

  let state;
  if (error) state = `The analysis failed: ${error}.`;
  else if (game.over) state = 'The game is over: nothing to analyse.';
  else if (done && lines.length === 0) state = `${game.toMove} has no move: every free point is forbidden for black.`;
  else {
    const took = depth > 0 || nodes > 0
      ? `depth ${depth}${selDepth > depth ? ` (${selDepth} with the forced replies)` : ''}, ` +
        `${nodes.toLocaleString('en')} nodes, ${(elapsedMs / 1000).toFixed(1)} s`
      : done ? 'the move is forced, found before any depth' : 'starting';
    state = `${done ? 'Analysed' : 'Analysing'} for ${game.toMove}: ${took}${done ? ' (the search ended)' : '…'}`;
  }
  $('analysis-state').textContent = state;

  const best = lines[0];
  const share = best ? blackShare(best.winChance, game.toMove, game.black) : null;
  $('chance').hidden = share === null;
  if (share !== null) {
    const bar = $('chance-bar');
    const white = game.black === 'x' ? 'o' : 'x';
    $('chance-black').style.width = `${share * 100}%`;
    bar.dataset.black = String(share);
    bar.title = `${game.black} (black) ${percent(share)}, ${white} (white) ${percent(1 - share)}`;
    $('chance-text').textContent = `${game.toMove} to move: ${percent(best.winChance)} to win`;
  }
  const reason = $('analysis-reason');
  reason.hidden = best === undefined;
  reason.textContent = best ? names.text(best.reason) : '';

  const list = $('analysis-lines');
  list.replaceChildren();
  for (const line of lines) {
    const item = element('li');
    item.dataset.move = line.move;
    item.append(element('b', names.point(line.point), 'move'));
    if (line.winChance !== null && line.winChance !== undefined) {
      item.append(' ', element('span', percent(line.winChance), 'chance'));
    }
    item.append(': ', element('span', line.line.map((move) => names.text(move)).join(' '), 'line'));
    list.append(item);
  }
}
