#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorimgui.h"
#include "systems/editors/editorsystems/editorprojectsystem.h"
#include "systems/editors/editorsystems/editorwindow.h"
#include "systems/editors/editorwindows/editorhierarchywindow.h"

#include <string>

// The folders and files below "data": a tree view beside the items of the shown folder.
class EditorProjectWindow : public EditorWindow
{
public:
    EditorProjectWindow();

    void Start() override;
    void Render() override;
    const char* GetMouseControlHelp() override;

    // One node of the tree view and, while it is open, its children.
    void RenderTreeNode(EditorProjectSystem::Node* node);
    // The items of the current folder that pass the filter, through the asset list.
    void RenderFolderView();
    // The drag source, double click and menu of the item just drawn; false, so the list goes on.
    bool HandleAssetItem(const IMGUI::ImGuiAsset& item);

    // Saves the drag record's object as an archetype into the folder and links it to that file.
    void DropGameObjectOnProject(HierarchyDragPayload* payload, EditorProjectSystem::AssetInfo* folder);

    // The name a dropped object's archetype file takes: folder separators and control characters
    // of the object's name become '_'.
    static std::string ArchetypeFileName(const std::string& objectName);

    // Read once when the project tree is built: every file below "data", or only loaded assets.
    bool loadAllAssets = true;
    // Share of the width given to the tree view, within [0.2, 0.8].
    float dividerRatio = 0.2f;
    // The folder the folder view shows; null until Start. Not owned.
    EditorProjectSystem::Node* currentFolder = nullptr;
    // The folder view lists the items of this type only, or all of them for Any; not stored.
    EditorProjectSystem::FileTypes fileTypeFilter = EditorProjectSystem::Any;

private:
    friend struct EditorTypeRegistration;

    // Opens the level file alone, after the save question.
    static void LoadLevel(const std::string& path);
    // Adds the level file to the running levels, at once.
    static void LoadLevelAdditive(const std::string& path);
    // Removes the file or folder with what it holds, after a question; never the data folder itself.
    static void Delete(const std::string& path);

    VESPER_ALLOCATION_FAMILY(EditorProjectWindow, "class EditorProjectWindow");
};
