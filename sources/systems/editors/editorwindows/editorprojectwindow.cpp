/*
 * Draws the project's folder tree beside the contents of one chosen folder and turns mouse actions
 * on an item into navigation, level loading, deletion or a drag. Both panes hand their items to
 * HandleAssetItem, so an item behaves alike in either. The nodes belong to the running editor's
 * project system, and currentFolder points into that tree. A reload deletes nodes, so it is queued
 * as a task and not run while the panes walk them. A dropped scene object is saved as an archetype
 * file and then linked to it.
 */
#include "systems/editors/editorwindows/editorprojectwindow.h"

#include "systems/core/debug/debug.h"
#include "systems/core/files/datapaths.h"
#include "systems/core/files/filehelpers.h"
#include "systems/core/serialization/serializer.h"
#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/editors/editorsystems/editordefaultsystem/editorobjectaccess.h"
#include "systems/editors/editorsystems/editordragdropsystem.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/editors/editorsystems/editorwidgethelpers.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/platform/dialogs.h"
#include "systems/platform/platform.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"

#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

using FileTypes = EditorProjectSystem::FileTypes;

namespace
{
// Hands out the address of a member of the running editor engine, so the pointer is good only as
// long as that engine lives. It is null when no editor runs, and callers then do nothing.
EditorProjectSystem* RunningProject()
{
    EditorEngine* editor = EditorEngine::GetRunning();
    return editor != nullptr ? &editor->projectSystem : nullptr;
}

// Null without a running editor, as with RunningProject; the window then still draws, but without
// drag and drop.
EditorDragDropSystem* RunningDragDrop()
{
    EditorEngine* editor = EditorEngine::GetRunning();
    return editor != nullptr ? &editor->dragDropSystem : nullptr;
}

// The Yes/No box; nothing is removed or replaced without an answer, so no platform means No.
bool AskYes(const std::string& text)
{
    Platform* platform = VesperEngine::GetPlatform();
    return platform != nullptr && platform->GetDialogs().ShowMessageBox(text, "Are you sure?", MessageBoxButtons::YesNo,
                                                                          MessageBoxIcon::Warning) == MessageBoxResult::Yes;
}

// Decides which records may start a drag. Folders and levels fall to the default: a folder takes
// drops but is not picked up itself.
bool Draggable(FileTypes type)
{
    switch (type)
    {
    case FileTypes::Model:
    case FileTypes::Texture:
    case FileTypes::Font:
    case FileTypes::Audio:
    case FileTypes::Archetype:
    case FileTypes::SkyBox:
        return true;
    default:
        return false;
    }
}

// Lists the folder's contents again from the disk, every file included, and queues their loads.
void ReloadFolder(const std::string& path)
{
    // The node is looked up by path because this runs later as a task, when a pointer taken at
    // click time might be stale. A folder that has left the tree meanwhile ends the reload here.
    EditorProjectSystem* project = RunningProject();
    EditorProjectSystem::Node* node = project != nullptr ? project->FindNode(path) : nullptr;
    if (node == nullptr)
        return;
    // RemoveChildren comes first, while the child nodes still exist, then the nodes are deleted,
    // and last ScanFolder fills the emptied folder. The folder's own node is kept; what hangs
    // below it is replaced.
    project->RemoveChildren(node);
    EditorProjectSystem::AssetTree::DeleteChildren(node);
    project->ScanFolder(node);
}
} // namespace

EditorProjectWindow::EditorProjectWindow() : EditorWindow(Vec2D(800.0f, 500.0f), false) {}

void EditorProjectWindow::Start()
{
    // Without a running editor currentFolder stays as it is; Render falls back to the root once a
    // project exists.
    if (EditorProjectSystem* project = RunningProject())
        currentFolder = project->assetTree.root;
}

void EditorProjectWindow::Render()
{
    EditorProjectSystem* project = RunningProject();
    if (project == nullptr)
        return;
    if (currentFolder == nullptr)
        currentFolder = project->assetTree.root;

    // A docked window takes its width from its dock node, a floating one from its own size.
    const EditorWindowLayout::EditorWindowNode* node = GetDockNode();
    const float w = node != nullptr ? node->masterSize.x : GetSize().x;
    // A docked window's pane begins masterPos from the docking area's corner on screen, which is
    // where the window's own region stands now; the mouse is read on screen.
    const float x = node != nullptr ? ImGui::GetWindowPos().x : GetPosition().x;
    const float h = ImGui::GetContentRegionAvail().y;
    // The 35 pixels are kept back from both panes. A window 835 wide leaves 800 usable, so a
    // dividerRatio of 0.25 gives the tree 200 and the folder view 600.
    const float usable = w - 35.0f;
    const float tree = usable * dividerRatio;

    ImGui::BeginChild("Tree View", ImVec2(tree, h), true, ImGuiWindowFlags_HorizontalScrollbar);
    RenderTreeNode(project->assetTree.root);
    ImGui::EndChild();
    ImGui::SameLine();

    ImGui::Button(IMGUI::MakeHiddenLabel(this).c_str(), ImVec2(5.0f, h));
    // The held divider follows the mouse's position instead of adding up its movements, so it
    // cannot drift from the cursor. With x at 100, usable at 800 and the mouse at 525 the ratio is
    // (525 - 100 - 25) / 800 = 0.5. The clamp to 0.2 and 0.8 keeps both panes visible, and the new
    // ratio shows in the next frame.
    if (ImGui::IsItemActive() && ImGui::GetIO().MouseDelta.x != 0.0f && usable > 0.0f)
        dividerRatio = std::max(std::min((ImGui::GetIO().MousePos.x - x - 25.0f) / usable, 0.8f), 0.2f);
    ImGui::SameLine();

    ImGui::BeginChild("Folder View", ImVec2(usable - tree, h), true, 0);
    ImGui::Text("File Type");
    ImGui::SameLine();
    IMGUI::EditValue<FileTypes>(&fileTypeFilter);
    ImGui::SameLine();
    if (ImGui::Button("Back"))
        currentFolder = currentFolder->parent;
    RenderFolderView();
    ImGui::EndChild();
    if (EditorDragDropSystem* dragDrop = RunningDragDrop())
    {
        // After EndChild the last item is the whole Folder View pane, so a drop anywhere on it is
        // aimed at the folder being shown.
        void* target = &currentFolder->data;
        dragDrop->AcceptDrop(EditorDragDropSystem::WindowProjectFile, target);
    }
}

const char* EditorProjectWindow::GetMouseControlHelp()
{
    return "1. Right click to show list of available actions.\n\n"
           "2. Click on small arrow for objects with small arrow to hide/show child details.";
}

// Draws one node and, while it is open, its children by recursion. The drop, the click and
// HandleAssetItem work on the last item drawn, so they must stay between TreeNodeEx and the
// children.
void EditorProjectWindow::RenderTreeNode(EditorProjectSystem::Node* node)
{
    EditorProjectSystem* project = RunningProject();
    const bool root = project != nullptr && node == project->assetTree.root;
    const std::string name = FileNameWithExt(node->data.path);
    // The hidden label comes from the node, which keeps items with the same file name in different
    // folders apart.
    const std::string label = name + IMGUI::MakeHiddenLabel(node);
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_OpenOnDoubleClick;
    if (node == currentFolder)
        flags |= ImGuiTreeNodeFlags_Selected;
    if (root)
        flags |= ImGuiTreeNodeFlags_DefaultOpen;
    // A file or an empty folder gets no arrow. Dear ImGui counts a leaf as open, so it also
    // reaches the TreePop below.
    if (node->children.empty())
        flags |= ImGuiTreeNodeFlags_Leaf;
    const bool open = ImGui::TreeNodeEx(label.c_str(), flags);
    if (node->data.type == FileTypes::Folder)
    {
        if (EditorDragDropSystem* dragDrop = RunningDragDrop())
        {
            void* target = &node->data;
            dragDrop->AcceptDrop(EditorDragDropSystem::WindowProjectFile, target);
        }
        if (ImGui::IsItemClicked(0))
            currentFolder = node;
    }
    HandleAssetItem(IMGUI::ImGuiAsset(&node->data, static_cast<std::int64_t>(node->data.icon), name, node->data.path));
    if (open)
    {
        for (EditorProjectSystem::Node* child : node->children)
            RenderTreeNode(child);
        ImGui::TreePop();
    }
}

// Shows one level of the tree. The filter applies to folders too: with Texture chosen, subfolders
// vanish from the pane and are reached through the tree.
void EditorProjectWindow::RenderFolderView()
{
    std::vector<IMGUI::ImGuiAsset> items;
    for (EditorProjectSystem::Node* child : currentFolder->children)
    {
        if (fileTypeFilter != FileTypes::Any && fileTypeFilter != child->data.type)
            continue;
        items.emplace_back(&child->data, static_cast<std::int64_t>(child->data.icon), FileNameWithExt(child->data.path),
                           child->data.path);
    }
    IMGUI::AssetList(80.0f, items, [this](const IMGUI::ImGuiAsset& item) { return HandleAssetItem(item); });
}

// Handles the item just drawn: starts a drag, reacts to a double click and draws the context menu.
// The record is the node's own data, not a copy.
bool EditorProjectWindow::HandleAssetItem(const IMGUI::ImGuiAsset& item)
{
    auto* info = static_cast<EditorProjectSystem::AssetInfo*>(item.data);
    if (info == nullptr)
        return false;
    // Copies: a command below may change the tree the record stands in.
    const FileTypes type = info->type;
    const std::string path = info->path;
    if (Draggable(type))
        if (EditorDragDropSystem* dragDrop = RunningDragDrop())
            dragDrop->BeginDrag(EditorDragDropSystem::WindowProjectFile, info);

    if (ImGui::IsItemClicked(0) && ImGui::IsMouseDoubleClicked(0))
    {
        if (type == FileTypes::Folder)
        {
            // The record does not lead back to its node, so the folder is found again by its path.
            EditorProjectSystem* project = RunningProject();
            if (EditorProjectSystem::Node* folder = project != nullptr ? project->FindNode(path) : nullptr)
                currentFolder = folder;
        }
        else if (type == FileTypes::Level)
            LoadLevel(path);
        else
            IMGUI::OpenInExplorer(path);
    }

    // EndPopup may be called only after this returned true, hence the early return. The record's
    // address sets the items' popups apart.
    if (!ImGui::BeginPopupContextItem(IMGUI::MakeHiddenLabel(info).c_str()))
        return false;
    if (type == FileTypes::Folder)
    {
        if (ImGui::Button("Open Folder"))
        {
            IMGUI::OpenInExplorer(path);
            ImGui::CloseCurrentPopup();
        }
        // The task gets its own copy of the path, since the record may be gone by the time it
        // runs.
        if (ImGui::Button("Reload Assets"))
        {
            // After every window has drawn: the views walk the nodes the reload deletes.
            EditorTaskSystem::QueueTask("Reload Assets", [path] { ReloadFolder(path); });
            ImGui::CloseCurrentPopup();
        }
    }
    else if (type == FileTypes::Level)
    {
        if (ImGui::Button("Load Level"))
        {
            LoadLevel(path);
            ImGui::CloseCurrentPopup();
        }
        if (ImGui::Button("Load Level Additive"))
        {
            LoadLevelAdditive(path);
            ImGui::CloseCurrentPopup();
        }
    }
    else if (ImGui::Button("Open File"))
    {
        IMGUI::OpenInExplorer(path);
        ImGui::CloseCurrentPopup();
    }
    // The root is recognised by the address of its record and gets no Delete button.
    EditorProjectSystem* project = RunningProject();
    const bool root = project != nullptr && info == &project->assetTree.root->data;
    if (!root && ImGui::Button("Delete"))
    {
        Delete(path);
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
    return false;
}

// A false answer from OfferToSaveChanges cancels the load and leaves the open level in place.
void EditorProjectWindow::LoadLevel(const std::string& path)
{
    if (EditorDefaultSystem::OfferToSaveChanges())
        EditorDefaultSystem::LoadLevel(path);
}

// Adds a level beside those already loaded. Nothing open is replaced, so there is no offer to save
// first.
void EditorProjectWindow::LoadLevelAdditive(const std::string& path)
{
    GameEngine* game = GameEngine::gameEngine;
    if (game == nullptr)
        return;
    if (!IsRegularFile(path))
    {
        const std::string text = "Level file not found: " + path;
        Debug::Log(Debug::Warning, text.c_str(), "EditorProjectWindow::LoadLevelAdditive", __FILE__, __LINE__);
        return;
    }
    // Starts as null so that the delete on the failure path does nothing if no level was created.
    Level* level = nullptr;
    if (!Serializer::loadLevelFile(level, path))
    {
        // What a failed read left is no level to run.
        delete level;
        const std::string text = "Level file could not be read: " + path;
        Debug::Log(Debug::Warning, text.c_str(), "EditorProjectWindow::LoadLevelAdditive", __FILE__, __LINE__);
        return;
    }
    // The level is in the list before WakeLevel runs, so whatever that starts can already find it
    // there.
    game->allLevels.push_back(level);
    EditorEngine::WakeLevel(level);
}

void EditorProjectWindow::Delete(const std::string& path)
{
    // Normalising works on the text alone: "./data" and "data/x/.." become "data" and "data/". A
    // trailing slash survives it, hence the two comparisons.
    const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
    // The data folder itself never goes, nor what a path naming it in another form would remove.
    const std::string target = normal == "data" || normal == "data/" ? std::string() : DataSavePath(path, "EditorProjectWindow::Delete");
    // An empty target covers both the data folder and a refused path. It is tested before the
    // question, so the user is not asked about something that would stay.
    if (target.empty() || !AskYes("Delete " + path + "?"))
        return;
    // With an error code remove_all reports a failure instead of throwing. A path that no longer
    // exists is no error, and a failure midway can leave a folder partly removed.
    std::error_code error;
    std::filesystem::remove_all(target, error);
    if (error)
    {
        const std::string text = "Could not delete " + path + ": " + error.message();
        Debug::Log(Debug::Error, text.c_str(), "EditorProjectWindow::Delete", __FILE__, __LINE__);
    }
}

// Replaces slashes and control characters, so "Door/Left" becomes "Door_Left" and names no
// subfolder. The cast matters where char is signed: bytes of UTF-8 letters would be negative there
// and count as below 0x20.
std::string EditorProjectWindow::ArchetypeFileName(const std::string& objectName)
{
    std::string name = objectName;
    for (char& ch : name)
        if (ch == '/' || ch == '\\' || static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f)
            ch = '_';
    return name;
}

void EditorProjectWindow::DropGameObjectOnProject(HierarchyDragPayload* payload, EditorProjectSystem::AssetInfo* folder)
{
    if (payload == nullptr || payload->sourceObject == nullptr || folder == nullptr)
        return;
    GameObject* object = payload->sourceObject;
    const std::string name = ArchetypeFileName(object->GetName());
    // Needed just for the question below; different object names can end in the same file name.
    // The save itself takes name and folder and returns the path to link.
    const std::string file = folder->path + "/" + name + ".vpa";
    if (IsRegularFile(file) && !AskYes("Replace the archetype " + file + "?"))
        return;
    const std::string path = object->SaveAsArchetype(name, folder->path);
    // A refused save writes nothing, so the object keeps the link it had.
    if (!path.empty())
        EditorDefaultSystem::LinkArchetype(object, path);
}
