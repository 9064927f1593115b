#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"
#include "systems/editors/editorsystems/editorwindowlayout.h"

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

// The editor's own configuration: its windows, their states and the docking layout.
inline constexpr const char* editorConfigFile = "data/EditorConfig.vps";
// What a lookup of a window class that the window list lacks reports; it names the remedy.
inline constexpr const char* missingWindowText = "Delete data/EditorConfig.vps, and try again!";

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
    // Unreadable leave this one as it was; problem, when given, says what made a file unreadable.
    ConfigRead ReadConfig(const std::string& path, std::string* problem = nullptr);
    // Writes this window system with its pointer table; false when the file was not written.
    bool WriteConfig(const std::string& path) const;

    // [master window] RenderMasterWindow, RenderMenuBar, RenderDockOverlay and DropWindowOnLayout.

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
