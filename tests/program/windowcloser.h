#pragma once

#include <sys/types.h>

// Asks the window of the process pid on the test's display to close, as a window manager's close
// button does; false when the process shows no window yet. Tests running side by side share the
// display, so the window is found by its owner, not by its title. Kept apart from the engine's
// headers, whose Time and KeyCode the X11 headers would clash with.
bool CloseWindowOfProcess(pid_t pid);
