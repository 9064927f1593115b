#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindowlayout.h"
#include "vesperengines/primoraclass.h"

#include <string>

class EditorWindowSystem;
struct EditorDefaultSystem;
struct EditorTypeRegistration;

// The base of every editor tool window: its title, its place while floating, its flags and the
// pane it is docked in. The window system owns the windows; the layout only points at them.
class EditorWindow : public PrimoraClass
{
public:
    // The constructor of every window class: titled "Empty" until the window system names it,
    // closed, undocked, at (0, 0) and at least 300 x 300.
    EditorWindow(Vec2D size, bool hasMenuBar);
    EditorWindow();
    EditorWindow(const EditorWindow& other) = default;
    EditorWindow(EditorWindow&& other) = default;
    EditorWindow& operator=(const EditorWindow& other) = default;
    EditorWindow& operator=(EditorWindow&& other) = default;
    ~EditorWindow() override = default;

    // [SECTION] Hooks
    // Once per window, after the window list is complete.
    virtual void Start();
    // Every editor frame, open or not, before drawing.
    virtual void Update();
    // Inside the window's content region while it is shown.
    virtual void Render();
    // Every editor frame, after drawing.
    virtual void LateUpdate();
    // At editor exit, before the window is deleted.
    virtual void End();
    // The help window's texts for this window; they live as long as the program.
    virtual const char* GetMouseControlHelp();
    virtual const char* GetKeyboardControlHelp();

    // [SECTION] State
    const std::string& GetName() const { return name; }
    const Vec2D& GetPosition() const { return position; }
    const Vec2D& GetSize() const { return size; }
    bool HasMenuBar() const { return hasMenuBar; }
    bool IsOpen() const { return isOpen; }
    bool IsVisible() const { return isVisible; }
    const Vec2D& GetMinSize() const { return minSize; }
    // The pane the window is docked in; null for a floating or closed window.
    EditorWindowLayout::EditorWindowNode* GetDockNode() const { return dockNode; }

protected:
    friend class EditorWindowLayout;
    friend class EditorWindowSystem;
    friend struct EditorDefaultSystem;
    friend struct EditorTypeRegistration;

    // The title on the tab, the floating title bar and the "Windows" menu.
    std::string name;
    // Top-left corner and size while floating, in screen pixels.
    Vec2D position;
    Vec2D size;
    bool hasMenuBar = false;
    bool isOpen = false;
    // Floating: not collapsed. Docked: the front tab of its pane.
    bool isVisible = false;
    Vec2D minSize;
    // Not stored: docking, closing and the configuration read keep it the pane holding the window.
    EditorWindowLayout::EditorWindowNode* dockNode = nullptr;

    VESPER_ALLOCATION_FAMILY(EditorWindow, "class EditorWindow");
};
