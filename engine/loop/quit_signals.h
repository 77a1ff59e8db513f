// Quit signals: SIGINT and SIGTERM as requests to end the game the ordinary way.
//
// The handler only records which signal came. The engine looks at the end of
// every frame and, once one has come, runs its quit path (quitting hooks, the
// final write-out of the settings), so an interrupted game ends like one the
// player closed, and the program can finish its files before it exits.
// Each handler is taken back when it has run: a second signal of the same kind
// ends the process at once, for a game that no longer reaches a frame's end.
#pragma once

namespace engine {

// Catches SIGINT and SIGTERM from now on, except one that is ignored already; system calls they
// interrupt are restarted.
void installQuitSignalHandlers();

// The number of the first quit signal caught since the handlers were installed, or 0.
int receivedQuitSignal();

}  // namespace engine
