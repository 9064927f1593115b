#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorprojectsystem.h"
#include "systems/editors/editorsystems/editorwindow.h"
#include "systems/editors/editorwindows/editorhierarchywindow.h"

// The folders and files below "data": a tree view beside the items of the shown folder.
class EditorProjectWindow : public EditorWindow
{
public:
    EditorProjectWindow();

    void Start() override;
    void Render() override;
    const char* GetMouseControlHelp() override;

    // Saves the drag record's object as an archetype into the folder and links it to that file.
    void DropGameObjectOnProject(HierarchyDragPayload* payload, EditorProjectSystem::AssetInfo* folder);

    // Read once when the project tree is built: every file below "data", or only loaded assets.
    bool loadAllAssets = true;
    // The folder the folder view shows; null until Start. Not owned.
    EditorProjectSystem::Node* currentFolder = nullptr;

private:
    friend struct EditorTypeRegistration;

    // Share of the width given to the tree view, within [0.2, 0.8].
    float dividerRatio = 0.2f;

    VESPER_ALLOCATION_FAMILY(EditorProjectWindow, "class EditorProjectWindow");
};
