#pragma once

// Asks the window titled name on the test's display to close, as a window manager's close button
// does; false when no such window exists. Kept apart from the engine's headers, whose Time and
// KeyCode the X11 headers would clash with.
bool CloseWindowNamed(const char* name);
