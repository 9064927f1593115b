#include "windowcloser.h"

#include <X11/Xlib.h>

#include <string>

namespace
{
// The first window below root whose title is name, or 0.
Window FindWindowNamed(Display* display, Window root, const char* name)
{
    char* title = nullptr;
    if (XFetchName(display, root, &title) && title)
    {
        const bool match = std::string(title) == name;
        XFree(title);
        if (match)
            return root;
    }
    Window parent = 0;
    Window unused = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, root, &unused, &parent, &children, &count))
    {
        for (unsigned int i = 0; i < count && !found; ++i)
            found = FindWindowNamed(display, children[i], name);
        if (children)
            XFree(children);
    }
    return found;
}

} // namespace

bool CloseWindowNamed(const char* name)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Window window = FindWindowNamed(display, DefaultRootWindow(display), name);
    if (window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }
    XCloseDisplay(display);
    return window != 0;
}

