#pragma once

class EditorWindowSystem;

// The editor's commands on whole levels, on its configuration and on the window layout. It holds
// no state: the commands act on the running editor reached through the engine object.
struct EditorDefaultSystem
{
    // Closes every window and docks the default set over the display: Hierarchy on the left,
    // Scene and Game above Project (with Profiler) and Console, Inspector on the right.
    static void ResetLayout();
    // The same on a given window system (the window system's first start).
    static void ResetLayout(EditorWindowSystem& windowSystem);
    // Writes the running editor's window system to "data/EditorConfig.vps"; false when it was not written.
    static bool SaveEditorConfig();
};
