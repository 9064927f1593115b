/*
 * Walks the X11 window tree from the root, depth first, and sends the first window whose
 * _NET_WM_PID matches a WM_DELETE_WINDOW message. It uses a display connection of its own, opened
 * and closed within the call. A true result means that such a window was found and the request
 * sent, not that the window has closed.
 */
#include "windowcloser.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace
{
// The _NET_WM_PID that the window's owner stated, or -1.
long OwnerOf(Display* display, Window window, Atom pidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long owner = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr)
    {
        // Xlib stores items of format 32 as longs, eight bytes each on 64-bit Linux, hence the
        // cast. A window without the property reports type None and stays at -1.
        if (type == XA_CARDINAL && format == 32 && count == 1)
            owner = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return owner;
}

// The first window below root that the process pid owns, or 0.
Window FindWindowOf(Display* display, Window root, Atom pidAtom, pid_t pid)
{
    if (OwnerOf(display, root, pidAtom) == static_cast<long>(pid))
        return root;
    Window parent = 0;
    Window unused = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, root, &unused, &parent, &children, &count))
    {
        // The search stops at the first match, but the child list still has to be freed.
        for (unsigned int i = 0; i < count && !found; ++i)
            found = FindWindowOf(display, children[i], pidAtom, pid);
        if (children)
            XFree(children);
    }
    return found;
}
} // namespace

bool CloseWindowOfProcess(pid_t pid)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Window window = FindWindowOf(display, DefaultRootWindow(display), pidAtom, pid);
    if (window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the server delivers the event to the client that created the
        // window, whatever events that client selected.
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }
    XCloseDisplay(display);
    return window != 0;
}
