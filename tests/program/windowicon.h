#pragma once

#include <vector>

struct SDL_Window;

// The picture the window hands the window manager (_NET_WM_ICON): width, height, then one ARGB
// value a pixel, rows top first; empty when the window has none of its own. Kept apart from the
// engine's headers, whose Time and KeyCode the X11 headers would clash with.
std::vector<unsigned long> WindowIconProperty(SDL_Window* window);
