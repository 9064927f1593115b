#pragma once

#include "systems/editors/editorsystems/editordragdropsystem.h"
#include "systems/editors/editorsystems/editorimguiinput.h"
#include "systems/editors/editorsystems/editorprojectsystem.h"
#include "systems/editors/editorsystems/editorwindowsystem.h"
#include "systems/engines/editoridle.h"
#include "systems/input/keycode.h"
#include "vesperengines/gameobject.h"

#include <cstdint>
#include <ctime>
#include <list>
#include <string>
#include <vector>

class Level;

// The level editor's central object: one per run of the editor loop, reached by every editor part
// through the engine object's editorEngine. It holds all of its parts by value.
class EditorEngine
{
public:
    EditorEngine() = default;
    EditorEngine(const EditorEngine&) = delete;
    EditorEngine& operator=(const EditorEngine&) = delete;
    // Empties the selection first: the selected objects belong to their levels.
    ~EditorEngine();

    // Reads "data/EditorConfig.vps" into the window system. Without the file the default window
    // system stays, without a word; a file that cannot be used is warned about and the default stays.
    void ReadEditorConfig();

    // The selection: selectionRoot's children, not owned, in selection order.
    std::list<GameObject*>& GetSelection() { return selectionRoot.childrens; }
    // Drops the selected objects that no longer live, keeping the order of the others.
    void PurgeSelection();

    // The editor the engine object runs, or null.
    static EditorEngine* GetRunning();

    // Appends the levels of the file at path to levels: every level of a "MultiLevel" file (the
    // auto-save), or the one level of a level file. Nothing is woken. False when the file is
    // missing or unreadable, or a level was not read whole (it is appended all the same).
    static bool LoadMultiLevel(std::list<Level*>& levels, std::string path);

    // Dear ImGui over the engine's window and input, and the window system read from its file.
    void EditorAwake();
    // Starts the window, project and drag-and-drop systems and opens the levels to edit: the
    // auto-save when one is there and the user wants it, else the default level.
    void EditorStart();
    // One editor frame.
    void EditorUpdate();
    // The window's close (or File > Exit): the next frame asks about unsaved levels and ends the
    // editor loop unless the designer keeps it open.
    void RequestClose() { closeRequested = true; }
    // A level command of the menu (New Level, Load Level) runs at the start of the next frame, as
    // its shortcut does: its save question then stands over the editor's last picture.
    void RequestLevelCommand(void (*command)()) { levelCommand = command; }
    // Archives the auto-save, writes the configuration, ends the windows and Dear ImGui.
    void EditorEnd();
    // The game's frame with the input the game may see, then the pending re-selection.
    void UpdateGameViewInput();
    // The "Loader" popup and one queued asset loaded.
    void RenderAssetLoader();
    // "Loading ... " and the path of the next queued asset, or empty when none is left.
    std::string GetAssetLoaderText() const;

    // Makes level the current one and wakes and starts its objects, then refreshes the mesh
    // renderers of every model: the level commands and the start on an auto-save.
    static void WakeLevel(Level* level);
    // The auto-save's archive name for a day: "data/AutoSave/" and the date as "%d-%m-%Y".
    static std::string AutoSaveArchivePath(const std::tm& day);
    // Moves "AutoSave.vpas" to the day's archive; false, with a warning naming the file, when it
    // could not be moved (the file then stays).
    static bool ArchiveAutoSave();

    // The editor windows, their docking layout and the selected window: the editor configuration.
    EditorWindowSystem windowSystem;
    EditorDragDropSystem dragDropSystem;
    // Hierarchy paths (level index, then child indices) of objects to select once they exist again.
    std::vector<std::list<unsigned long long>> reselectPaths;
    EditorProjectSystem projectSystem;
    // The "Loader" popup is drawn only while it is set.
    bool showAssetLoader = false;
    // The next entry of the project system's load queue.
    std::uint32_t assetLoadIndex = 0;
    // Its children are the selection, in selection order; never in a level, it owns none of them.
    GameObject selectionRoot;
    // Seconds the scene window spent drawing in this frame.
    float sceneRenderTime = 0.0f;
    // What changed lately: the views and the editor loop ask it what they must draw.
    EditorIdle idle;

private:
    // Tells idle what this frame's input changed; typedOrWaiting: characters came, or input still
    // waits for Dear ImGui.
    void NoteInput(bool typedOrWaiting);
    // Tells idle what the frame's work changed: tasks, play, loading, the selection.
    void NoteWork();

    // Dear ImGui draws through its OpenGL 3 back end; without a GL context (tests) it only lays out.
    bool drawsWithOpenGL = false;
    // A close waits for the start of the next frame, outside Dear ImGui's frame.
    bool closeRequested = false;
    void (*levelCommand)() = nullptr;
    // The engine's presses and releases for Dear ImGui, in the order they came.
    EditorImGuiInput imguiInput;
    // Mouse, keys and controllers as the editor saw them, restored after the game's frame.
    Vec2D savedMouse;
    Vec2D savedPreviousMouse;
    std::int16_t savedWheel = 0;
    KeyState savedKeys[KeyTableSize] = {};
    float savedControllers[14] = {};
    // What the last frame saw, to tell a change.
    Vec2D lastMouse;
    Vec2D lastDisplay;
    std::vector<GameObject*> lastSelection;
};
