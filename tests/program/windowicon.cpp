/*
 * Reads the icon property back from the X server over SDL's own connection, so that it shows what
 * was really set. A window not on X11, a failed request and an absent property all give an empty
 * vector.
 */
#include "windowicon.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

std::vector<unsigned long> WindowIconProperty(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL requires the caller's version in the struct before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    Display* display = info.info.x11.display;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The limit counts 32-bit items; a 16 x 16 icon needs 258.
    if (XGetWindowProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 16,
                           False, XA_CARDINAL, &type, &format, &count, &after, &data) != Success ||
        data == nullptr)
        return {};
    // Xlib hands 32-bit items as longs, which may carry the sign of the 32-bit value above them.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    std::vector<unsigned long> property;
    for (unsigned long i = 0; i < count; ++i)
        property.push_back(values[i] & 0xFFFFFFFFul);
    XFree(data);
    return property;
}
