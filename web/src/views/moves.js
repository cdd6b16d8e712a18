// Stepping through the game: Undo and Redo by the person's turns, and a
// slider over every move played.
import { $ } from './dom.js';

export function createMovesView({ onUndo, onRedo, onStep }) {
  const slider = $('move-slider');
  $('undo').addEventListener('click', onUndo);
  $('redo').addEventListener('click', onRedo);
  slider.addEventListener('input', () => onStep(Number(slider.value)));

  // `canUndo` and `canRedo` say whether Undo and Redo have somewhere to go.
  function render({ game, canUndo, canRedo, names }) {
    $('undo').disabled = !canUndo;
    $('redo').disabled = !canRedo;
    $('moves').hidden = game.length === 0;
    slider.max = String(game.length);
    slider.value = String(game.shown);
    const last = game.last;
    $('move-count').textContent = `${game.shown} of ${game.length}` +
      (last ? `: ${last.side} at ${names.spoken(last)}` : '');
  }

  return { render };
}
