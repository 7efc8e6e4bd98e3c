#pragma once

namespace forms::testing {

// Under Wine, asks its X11 driver to manage this program's windows itself
// instead of leaving them to an X window manager. Xvfb has no window manager:
// without this every hidden top-level window waits two seconds for one, and
// dialog captions stay undrawn in screenshots. Writes the program's own
// AppDefaults key. Wine reads it when the program starts, so the answer is true
// when the key was new and the program should run itself again (run_again).
// Does nothing and answers false outside Wine.
bool let_wine_manage_windows() noexcept;

// Runs this program again with the same command line and the same standard
// handles, waits for it and returns its exit code (1 when it cannot start).
int run_again() noexcept;

}  // namespace forms::testing
