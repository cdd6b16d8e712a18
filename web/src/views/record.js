// The game as a move string, to copy, and a move string pasted to be played
// out on the board.
import { $ } from './dom.js';

// `record()` gives the controller's moveRecord(), {moves} or {refusal};
// `onRead(text)` takes a pasted move string and gives {shown, message}.
export function createRecordView({ record, onRead }) {
  function read() {
    const { shown, message } = onRead($('moves-text').value);
    const note = $('moves-message');
    note.textContent = shown ? 'Moves read: the game is shown after its last move.' : message ?? '';
    note.className = 'message ' + (shown ? 'ok' : 'error');
  }
  $('read-moves').addEventListener('click', read);
  $('moves-text').addEventListener('keydown', (event) => {
    if (event.key === 'Enter') read();
  });

  function render() {
    const { moves, refusal } = record();
    $('move-string').value = moves ?? '';
    $('move-string-row').hidden = moves === undefined;
    const note = $('move-string-note');
    note.textContent = refusal ?? '';
    note.hidden = refusal === undefined;
  }

  return { render };
}
