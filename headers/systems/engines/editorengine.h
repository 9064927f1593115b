#pragma once

#include "systems/editors/editorsystems/editordragdropsystem.h"
#include "systems/editors/editorsystems/editorprojectsystem.h"
#include "systems/editors/editorsystems/editorwindowsystem.h"
#include "vesperengines/gameobject.h"

#include <cstdint>
#include <list>
#include <vector>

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

    // [editor frame] EditorAwake, EditorStart, EditorUpdate, EditorEnd, LoadMultiLevel,
    // UpdateGameViewInput, RenderAssetLoader and GetAssetLoaderText.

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
};
