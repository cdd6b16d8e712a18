// "Press any key" on the console, for a person who started the engine by hand.
#pragma once

namespace quorvel {

// Waits for one key on the controlling terminal, read raw (no echo, no Enter
// needed), then puts the terminal back as it was. A key typed before the wait
// began counts. Without a controlling terminal, as under a manager, there is
// nothing to wait for and it returns at once.
void waitForKey();

// The same on an open terminal; false, without waiting, when `terminal` is
// not one whose mode can be read and set.
bool waitForKeyOn(int terminal);

}  // namespace quorvel
