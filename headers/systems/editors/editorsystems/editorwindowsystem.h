#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"
#include "systems/editors/editorsystems/editorwindowlayout.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

// The editor's own configuration: its windows, their states and the docking layout.
inline constexpr const char* editorConfigFile = "data/EditorConfig.vps";
// What a lookup of a window class that the window list lacks reports; it names the remedy.
inline constexpr const char* missingWindowText = "Delete data/EditorConfig.vps, and try again!";

class Camera;
class GameObject;
class Level;

// What a dock zone button hands the drop: the front window of the pane the overlay belongs to
// (null over an empty layout) and where the dropped window goes: (0, 0) into the pane, (0, -1)
// up, (1, 0) right, (0, 1) down, (-1, 0) left, (-1, -1) floating.
struct DockDropTarget
{
    EditorWindow* window = nullptr;
    Vec2D direction;
};

// What the main menu's items run. The defaults are the editor's commands; tests put stand-ins
// in their place to see which item runs what.
struct EditorMenuCommands
{
    std::function<void()> newLevel;
    std::function<void()> loadLevel;
    std::function<void()> saveLevels;
    std::function<void(Level*)> saveLevelAs;
    std::function<void()> exit;
    std::function<void(GameObject*)> createEmpty;
    std::function<void(GameObject*, const std::string&)> createModel;
    std::function<void(GameObject*)> createCamera;
    std::function<void(GameObject*)> createLight;
    std::function<void()> resetLayout;
    // The renderer's light-map flag: baked light maps are loaded.
    std::function<bool()> lightMapsLoaded;
    std::function<void(Camera*)> bakeLightMaps;
    std::function<void()> destroyLightMaps;

    static EditorMenuCommands Defaults();
};

// Owns every editor window, knows which are closed, docked or floating, keeps the docking layout
// and the window that last had the focus. Its reflected members are the editor configuration.
class EditorWindowSystem
{
public:
    // What reading the configuration found.
    enum class ConfigRead
    {
        Read,
        Missing,
        // The file did not parse or describes no arrangement this build can use.
        Unreadable,
    };

    EditorWindowSystem() = default;
    // A copy owns copies of the windows; its layout, floating list and selection point at them.
    EditorWindowSystem(const EditorWindowSystem& other);
    EditorWindowSystem(EditorWindowSystem&& other) noexcept;
    // The target's windows and tree are freed first.
    EditorWindowSystem& operator=(const EditorWindowSystem& other);
    EditorWindowSystem& operator=(EditorWindowSystem&& other) noexcept;
    // Deletes the layout and the windows still in the list (the editor's exit has emptied it).
    virtual ~EditorWindowSystem();

    // [SECTION] Windows
    // Makes the fourteen windows when the list is empty, names every window after its class,
    // starts each and, on that first start, docks the default layout.
    void Init();
    // The first window of exactly class T, open or not; throws missingWindowText when there is none.
    template<typename T>
    T* GetWindow() const;
    // Opens the window floating at its stored place, in whole pixels.
    void OpenWindow(EditorWindow* window);
    // Closes the window, docked or floating.
    void CloseWindow(EditorWindow* window);

    // [SECTION] Configuration
    // Takes the window system the file at path holds in place of this one. Missing and
    // Unreadable leave this one as it was; problem, when given, says what made a file that was
    // read unusable, and stays empty when the read itself failed (the reader logs why).
    ConfigRead ReadConfig(const std::string& path, std::string* problem = nullptr);
    // Writes this window system with its pointer table; false when the file was not written.
    bool WriteConfig(const std::string& path) const;

    // [SECTION] Drawing
    // The editor's whole user interface for this frame: the menu bar, the status line, the
    // docked panes and the floating windows.
    void RenderMasterWindow();
    // The main menu bar of the master window.
    void RenderMenuBar();
    // Hover test of a window (dragData) dragged over a pane whose front window is targetData (null
    // over an empty layout): shows the dock overlay; true when a release on it floated the window.
    bool RenderDockOverlay(void* dragData, void*& targetData);
    // Drop of a window (dragData) on a dock zone button; targetData points at a DockDropTarget.
    void DropWindowOnLayout(void* dragData, void*& targetData);

    // What the menu items run.
    static inline EditorMenuCommands menuCommands = EditorMenuCommands::Defaults();

    // Every window, in creation order: the "Windows" menu's order and the order of the hooks.
    std::vector<EditorWindow*> editorWindowList;
    // The floating windows, in drawing order.
    std::vector<EditorWindow*> freeWindowList;
    EditorWindowLayout windowLayout;
    // The window whose region last had the keyboard focus; the game window takes input only then.
    EditorWindow* selectedWindow = nullptr;

private:
    friend struct EditorTypeRegistration;

    // Empties the lists and the tree without deleting anything.
    void Forget();
    // Sets every window's dock record to the pane that holds it, or null.
    void RecordDockNodes();
    // Frees what a read made, following only its owning links, and forgets the rest.
    void DiscardRead();
    // Checks a read window system and puts its flags in line with where its windows stand;
    // says what is wrong, or nothing.
    std::string CheckRead();
    // Appends the window classes the list lacks, closed.
    void AddMissingWindows();
    // The tab strip and the content of a pane; false when the visit of the layout ends here.
    bool RenderPane(EditorWindowLayout::EditorWindowNode* pane);
    // The divider of a split, which resizes it while dragged.
    void RenderDivider(EditorWindowLayout::EditorWindowNode* split);
    // Brings the window at index of the pane to the front.
    static void BringToFront(EditorWindowLayout::EditorWindowNode* pane, std::size_t index);
    void RenderFloatingWindows();
    // A window dragged and let go where no dock button took it floats.
    void FloatWindowLetGo();
    // Where a floating window of that size at position stands in the area below the menu bar:
    // inside it where the window fits, else at its top left.
    static Vec2D KeptBelowMenuBar(Vec2D position, Vec2D size);
    // True while node is one of the layout's nodes: the walk skips nodes a change removed.
    bool InLayout(const EditorWindowLayout::EditorWindowNode* node) const;

    // Where the mouse went down in the tab held last, from the tab's top left: a tab let go to
    // float puts its window's title bar under the mouse as the tab was.
    Vec2D tabGrab;

    VESPER_ALLOCATION_FAMILY(EditorWindowSystem, "class EditorWindowSystem");
};

template<typename T>
T* EditorWindowSystem::GetWindow() const
{
    for (EditorWindow* window : editorWindowList)
    {
        if (window != nullptr && typeid(*window) == typeid(T))
            return static_cast<T*>(window);
    }
    throw std::runtime_error(missingWindowText);
}
