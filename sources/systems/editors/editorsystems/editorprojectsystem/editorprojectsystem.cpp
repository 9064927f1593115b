/*
 * Keeps a tree of nodes in step with what lies under the "data" folder on disk. Init fills the
 * tree with a recursive scan, and OnUpdate later applies the batches of changes that the folder
 * watch reports. The path index finds a node by its path, and the load queue collects nodes whose
 * extension rule asks for it. Index, queue and project window all hold plain pointers into the
 * tree, so they must let go of a node before it is deleted. Init has to run before OnUpdate, as it
 * opens the watch and indexes the root.
 */
#include "systems/editors/editorsystems/editorprojectsystem.h"

#include "systems/audio/audioclip.h"
#include "systems/core/debug/debug.h"
#include "systems/core/files/filehelpers.h"
#include "systems/editors/editorwindows/editorprojectwindow.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/cubemap.h"
#include "systems/graphics/font.h"
#include "systems/graphics/model.h"
#include "systems/graphics/texture.h"
#include "vesperengines/archetype.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace
{
// Ties one extension, written without its dot, to the type of entry it makes.
struct ExtensionRule
{
    const char* extension;
    EditorProjectSystem::FileTypes type;
    // Tells whether the node also goes on the load queue. The level rule is the only one that says
    // no, so a level is listed in the tree but not queued.
    bool queued;
};

// Compared whole and case-sensitively: an upper-case extension matches nothing.
constexpr ExtensionRule extensionRules[] = {
    {"jpeg", EditorProjectSystem::Texture, true}, {"jpg", EditorProjectSystem::Texture, true},
    {"png", EditorProjectSystem::Texture, true},  {"dds", EditorProjectSystem::Texture, true},
    {"qx", EditorProjectSystem::Model, true},     {"fbx", EditorProjectSystem::Fbx, true},
    {"dae", EditorProjectSystem::Fbx, true},      {"ttf", EditorProjectSystem::Font, true},
    {"bmp", EditorProjectSystem::LUT, true},      {"ogg", EditorProjectSystem::Audio, true},
    {"wav", EditorProjectSystem::Audio, true},    {"skybox", EditorProjectSystem::SkyBox, true},
    {"vpl", EditorProjectSystem::Level, false},   {"vpa", EditorProjectSystem::Archetype, true},
    {"cpp", EditorProjectSystem::Cpp, true},      {"h", EditorProjectSystem::Header, true},
};

// Types without a row here, such as Texture or Model, get no icon from Init. A row whose image
// fails to load leaves its slot as it was.
constexpr std::pair<EditorProjectSystem::FileTypes, const char*> defaultIconFiles[] = {
    {EditorProjectSystem::Folder, "data/Default Images/DefaultFolder.png"},
    {EditorProjectSystem::Font, "data/Default Images/DefaultFont.png"},
    {EditorProjectSystem::Shader, "data/Default Images/DefaultShader.png"},
    {EditorProjectSystem::Audio, "data/Default Images/DefaultAudio.png"},
    {EditorProjectSystem::Level, "data/Default Images/DefaultLevel.png"},
    {EditorProjectSystem::Archetype, "data/Default Images/DefaultArchetype.png"},
    {EditorProjectSystem::Others, "data/Default Images/DefaultOthers.png"},
};

// A line of the watch on standard output, apart from the editor log.
void PrintChange(const char* text, const std::string& path)
{
    // The path is written by its length and not through a format string, so a percent sign in a
    // file name is printed as it is.
    std::fputs(text, stdout);
    std::fwrite(path.data(), 1, path.size(), stdout);
    std::fputc('\n', stdout);
}

// The running editor's project window; null without a running editor. When required, a window
// system without the window throws its "Delete data/EditorConfig.vps" error.
EditorProjectWindow* ProjectWindow(bool required)
{
    if (VesperEngine::engineInstance == nullptr || VesperEngine::engineInstance->editorEngine == nullptr)
        return nullptr;
    const EditorWindowSystem& windows = VesperEngine::GetEngine().editorEngine->windowSystem;
    if (required)
        return windows.GetWindow<EditorProjectWindow>();
    try
    {
        return windows.GetWindow<EditorProjectWindow>();
    }
    catch (const std::runtime_error&)
    {
        // Only a runtime_error is turned into null; an exception of another kind still reaches the
        // caller.
        return nullptr;
    }
}
} // namespace

// The root node exists from here on, but the path index learns of it only in Init.
EditorProjectSystem::EditorProjectSystem() : assetTree(AssetInfo{Folder, "data", 0, nullptr}) {}

// Closes the watch and empties the containers of node pointers while the tree they point into is
// still alive; the members themselves are destroyed after this body.
EditorProjectSystem::~EditorProjectSystem()
{
    watch.Close();
    loadQueue.clear();
    pathIndex.clear();
}

// [SECTION] File types

EditorProjectSystem::FileTypes EditorProjectSystem::TypeOfPath(const std::string& path, bool* queued)
{
    // Cleared up front, so the returns that match no rule leave a defined value behind.
    if (queued != nullptr)
        *queued = false;
    const std::string extension = FileExtension(path);
    if (extension.empty())
    {
        // Without an extension only the disk can tell a folder from a file. The error code keeps a
        // path that no longer exists from throwing: a folder already deleted comes back as Others.
        // A folder with a dot in its name never gets here and is typed by the table or as Others.
        std::error_code error;
        return std::filesystem::is_directory(path, error) ? Folder : Others;
    }
    for (const ExtensionRule& rule : extensionRules)
    {
        if (extension == rule.extension)
        {
            if (queued != nullptr)
                *queued = rule.queued;
            return rule.type;
        }
    }
    return Others;
}

void EditorProjectSystem::UnloadAsset(FileTypes type, const std::string& path)
{
    // The leading :: picks the asset class, since Model, Texture and others are also enumerators
    // of FileTypes. Types without a case, such as folders, levels and source files, have nothing
    // to unload here.
    switch (type)
    {
    case Model: AssetEngine::Unload<::Model>(path); break;
    case Texture: AssetEngine::Unload<::Texture>(path); break;
    case Font: AssetEngine::Unload<::Font>(path); break;
    case Audio: AssetEngine::Unload<AudioClip>(path); break;
    case Archetype: AssetEngine::Unload<::Archetype>(path); break;
    case LUT: AssetEngine::Unload<ColourGradingLUT>(path); break;
    case SkyBox: AssetEngine::Unload<Cubemap>(path); break;
    default: break;
    }
}

// Covers the same types as UnloadAsset. A type that gains a loadable asset needs a case in both,
// so that renames and removals reach the same assets.
void EditorProjectSystem::RenameAsset(FileTypes type, const std::string& oldPath, const std::string& newPath)
{
    switch (type)
    {
    case Model: AssetEngine::Rename<::Model>(oldPath, newPath); break;
    case Texture: AssetEngine::Rename<::Texture>(oldPath, newPath); break;
    case Font: AssetEngine::Rename<::Font>(oldPath, newPath); break;
    case Audio: AssetEngine::Rename<AudioClip>(oldPath, newPath); break;
    case Archetype: AssetEngine::Rename<::Archetype>(oldPath, newPath); break;
    case LUT: AssetEngine::Rename<ColourGradingLUT>(oldPath, newPath); break;
    case SkyBox: AssetEngine::Rename<Cubemap>(oldPath, newPath); break;
    default: break;
    }
}

// [SECTION] Building the tree

void EditorProjectSystem::Init()
{
    // The icons come first because AddNode copies the id into each node when it makes it; an icon
    // loaded after the scan would not reach the nodes already there.
    for (const auto& [type, file] : defaultIconFiles)
        if (const ::Texture* icon = AssetEngine::Load<::Texture>(file))
            defaultIcons[type] = icon->id;
    // A folder that exists already is no error, but a failure to create it throws.
    std::filesystem::create_directory("data");
    // The root does not pass through AddNode, so it is indexed by hand. Without this entry no
    // parent would be found for the top-level files.
    pathIndex["data"] = assetTree.root;
    // Asked for as required, so a running editor that lacks the window ends Init here, before the
    // watch is opened.
    const EditorProjectWindow* window = ProjectWindow(true);
    // The watch starts before the scan, so nothing made while the tree is built is missed.
    watch.Open();
    watch.AddFolder("data");
    // With no running editor there is no setting to read, and everything is scanned.
    if (window == nullptr || window->loadAllAssets)
        ScanFolder(assetTree.root);
    else
        ScanFolderLoadedOnly(assetTree.root);
}

// Adds one entry below the folder and enters it in the index, in the queue if its rule says so,
// and in the sorted order of its siblings. A null folder is accepted and gives null, so the result
// of FindFolderNode can be passed in unchecked.
EditorProjectSystem::Node* EditorProjectSystem::AddNode(Node* folder, const std::string& path)
{
    if (folder == nullptr)
        return nullptr;
    bool queued = false;
    const FileTypes type = TypeOfPath(path, &queued);
    Node* node = folder->AddChild(AssetInfo{type, path, 0, nullptr});
    if (queued)
        loadQueue.push_back(node);
    // The newest node takes over the path. ForgetChildren and RenameBelow therefore compare the
    // node before they erase an entry, so as not to drop one that belongs to another node.
    pathIndex[path] = node;
    node->data.icon = defaultIcons[node->data.type];
    SortFolder(folder);
    return node;
}

EditorProjectSystem::Node* EditorProjectSystem::FindFolderNode(const std::string& path) const
{
    std::string folder = FileDirectory(path);
    // When there is no directory part and no separator, the path itself is looked up; for "data"
    // that is the root.
    if (folder.empty() && path.find_first_of("/\\") == std::string::npos)
        folder = path;
    return FindNode(folder);
}

EditorProjectSystem::Node* EditorProjectSystem::FindNode(const std::string& path) const
{
    const auto found = pathIndex.find(path);
    return found != pathIndex.end() ? found->second : nullptr;
}

// Sorts by the whole path, so capitals come before small letters: data/B.png stands before
// data/a.png.
void EditorProjectSystem::SortFolder(Node* folder)
{
    // std::string compares its bytes as unsigned values, a prefix first.
    std::sort(folder->children.begin(), folder->children.end(),
              [](const Node* a, const Node* b) { return a->data.path < b->data.path; });
}

void EditorProjectSystem::ScanFolder(Node* folder)
{
    Scan(folder, false);
}

// Folders are listed even when nothing in them is loaded; only files are filtered.
void EditorProjectSystem::ScanFolderLoadedOnly(Node* folder)
{
    Scan(folder, true);
}

void EditorProjectSystem::Scan(Node* folder, bool loadedOnly)
{
    if (folder == nullptr)
        return;
    // A folder that cannot be opened adds nothing, and an error on the way ends the loop for this
    // folder but keeps what was listed so far.
    std::error_code error;
    std::filesystem::directory_iterator entries(folder->data.path, error);
    for (const std::filesystem::directory_iterator end; !error && entries != end; entries.increment(error))
    {
        const std::filesystem::directory_entry& entry = *entries;
        // Kept apart from the loop's error code, so that one entry that cannot be queried does not
        // end the scan of the others.
        std::error_code entryError;
        const bool directory = entry.is_directory(entryError);
        // A linked folder is listed but never entered: a link to an ancestor would recurse for ever.
        const bool descend = directory && !entry.is_symlink(entryError);
        // The generic form uses forward slashes on every platform, which gives the index one
        // spelling for each scanned path.
        const std::string path = entry.path().generic_string();
        if (loadedOnly && !directory && AssetEngine::loadedAssets.count(path) == 0)
            continue;
        Node* node = AddNode(folder, path);
        if (descend)
        {
            // Watched before its content is read, in the same order that Init uses for the root.
            watch.AddFolder(path);
            Scan(node, loadedOnly);
        }
    }
}

// [SECTION] Following the disk

void EditorProjectSystem::Unqueue(const Node* node)
{
    // Removes every occurrence, as both AddNode and RenameNode can queue a node. Only the pointer
    // is compared; the node is not read.
    loadQueue.erase(std::remove(loadQueue.begin(), loadQueue.end(), node), loadQueue.end());
}

// Moves the window to the replacement if it shows something below the node, or the node itself
// when includeNode is set. With data/A removed while data/A/B is shown, the window goes to data.
// It must run while the nodes still exist, since the check follows their links.
void EditorProjectSystem::KeepShownFolder(const Node* node, Node* replacement, bool includeNode)
{
    EditorProjectWindow* window = ProjectWindow(false);
    if (window == nullptr || window->currentFolder == nullptr)
        return;
    if ((includeNode || window->currentFolder != node) && AssetTree::IsWithin(window->currentFolder, node))
        window->currentFolder = replacement;
}

// Cuts every tie to the nodes below the folder: window, index, queue, assets and watch. The nodes
// themselves stay; RemoveNode deletes them right afterwards.
void EditorProjectSystem::RemoveChildren(Node* folder)
{
    if (folder == nullptr)
        return;
    KeepShownFolder(folder, folder, false);
    ForgetChildren(folder);
    watch.RemoveFoldersBelow(folder->data.path);
}

void EditorProjectSystem::ForgetChildren(Node* folder)
{
    for (Node* child : folder->children)
    {
        const auto indexed = pathIndex.find(child->data.path);
        if (indexed != pathIndex.end() && indexed->second == child)
            pathIndex.erase(indexed);
        Unqueue(child);
        UnloadAsset(child->data.type, child->data.path);
        // Every node with children is entered, also a folder typed by a dot in its name.
        ForgetChildren(child);
    }
}

void EditorProjectSystem::RemoveNode(Node* folder, const std::string& path)
{
    if (folder == nullptr)
        return;
    // Done before the lookup, so an asset is unloaded by its path even if the tree holds no entry
    // for it, as can happen after a loaded-only scan.
    UnloadAsset(TypeOfPath(path), path);
    EditorProjectWindow* window = ProjectWindow(true);
    const auto found = pathIndex.find(path);
    // The root is never removed, even if its own path is reported as gone.
    if (found != pathIndex.end() && found->second != assetTree.root)
    {
        Node* node = found->second;
        Node* parent = node->parent;
        KeepShownFolder(node, parent, true);
        // What lies below goes with the node, so nothing is left pointing at deleted nodes.
        RemoveChildren(node);
        AssetTree::DeleteChildren(node);
        watch.RemoveFolder(path);
        pathIndex.erase(found);
        Unqueue(node);
        // A copy, so that Remove is not handed a reference into the very node it takes out.
        const AssetInfo value = node->data;
        if (parent->Remove(value) == nullptr)
            parent = nullptr;
        if (parent != nullptr && parent != folder)
            SortFolder(parent);
    }
    if (window != nullptr && window->currentFolder == nullptr)
        window->currentFolder = assetTree.root;
    SortFolder(folder);
}

// Swaps the leading part of each path below a renamed folder. From data/A to data/B, the child
// data/A/x.png keeps "/x.png" and becomes data/B/x.png. The recursion still compares with the old
// path, because the grandchildren carry it until their own turn.
void EditorProjectSystem::RenameBelow(Node* node, const std::string& oldPath, const std::string& newPath)
{
    for (Node* child : node->children)
    {
        const std::string before = child->data.path;
        if (before.compare(0, oldPath.size(), oldPath) != 0)
            continue;
        const std::string after = newPath + before.substr(oldPath.size());
        RenameAsset(child->data.type, before, after);
        const auto indexed = pathIndex.find(before);
        if (indexed != pathIndex.end() && indexed->second == child)
            pathIndex.erase(indexed);
        pathIndex[after] = child;
        child->data.path = after;
        RenameBelow(child, oldPath, newPath);
    }
}

void EditorProjectSystem::RenameNode(Node* folder, const std::string& oldPath, const std::string& newPath)
{
    if (folder == nullptr)
        return;
    const auto found = pathIndex.find(oldPath);
    // An entry the tree does not list may still have a loaded asset, which follows the rename; no
    // node is made for it.
    if (found == pathIndex.end())
    {
        RenameAsset(TypeOfPath(oldPath), oldPath, newPath);
        SortFolder(folder);
        return;
    }
    Node* node = found->second;
    Node* target = FindFolderNode(newPath);
    Node* replaced = FindNode(newPath);
    // Moved below a folder the tree does not hold (or into itself): it leaves the tree.
    if (node == assetTree.root || target == nullptr || AssetTree::IsWithin(target, node)
        || (replaced != nullptr && AssetTree::IsWithin(node, replaced)))
    {
        RemoveNode(folder, oldPath);
        // RemoveNode has dropped the watch under the old path; this drops it under the new one.
        watch.RemoveFolder(newPath);
        return;
    }
    // A file renamed over an existing file, as every save through a temporary file is: the file's
    // entry and its loaded asset stay, as after a write in place, so what links to the asset (the
    // level objects of a saved archetype) keeps its link; the renamed entry goes.
    if (replaced != nullptr && replaced != node && node->data.type != Folder && replaced->data.type != Folder)
    {
        RemoveNode(folder, oldPath);
        // The same call that a modified file gets, so both ways of saving are handled alike.
        AddNode(replaced->parent, newPath);
        return;
    }
    // Renamed over an existing entry otherwise: the old entry goes.
    if (replaced != nullptr && replaced != node)
        RemoveNode(replaced->parent, newPath);

    // The asset is looked up by the type its old name gave, which may differ from the type of the
    // new name.
    RenameAsset(TypeOfPath(oldPath), oldPath, newPath);
    pathIndex.erase(oldPath);
    pathIndex[newPath] = node;
    node->data.path = newPath;
    RenameBelow(node, oldPath, newPath);
    watch.RenameFolder(oldPath, newPath);

    // A new extension makes another kind of entry: a temporary saved over a level becomes a level.
    // Without one the entry stays what it was, a folder a folder.
    bool queued = false;
    const FileTypes type = FileExtension(newPath).empty() ? node->data.type : TypeOfPath(newPath, &queued);
    if (type != node->data.type)
    {
        node->data.type = type;
        node->data.icon = defaultIcons[type];
        // The pointer belonged to the old type of the entry, so it is dropped.
        node->data.asset = nullptr;
        if (queued)
            loadQueue.push_back(node);
    }

    Node* previous = node->parent;
    // The node is relinked and not made anew, so the pointers held by the index and the window
    // stay valid across a move.
    if (target != previous)
    {
        previous->children.erase(std::find(previous->children.begin(), previous->children.end(), node));
        node->parent = target;
        target->children.push_back(node);
        SortFolder(previous);
        SortFolder(target);
    }
    SortFolder(folder);
}

void EditorProjectSystem::OnUpdate()
{
    ApplyChanges(watch.Poll());
}

void EditorProjectSystem::ApplyChanges(const std::vector<FolderWatch::Change>& changes)
{
    // Holds the old name until the new-name record that follows it. It lives for one call only, so
    // both halves of a rename must be in the same list.
    std::string oldPath;
    for (const FolderWatch::Change& change : changes)
    {
        const std::string& path = change.path;
        switch (change.action)
        {
        case FolderWatch::Action::Added:
            // The size only chooses the printed text; the entry is added either way.
            PrintChange(change.size != 0 ? "Add " : "File Detection Error (Added): ", path);
            AddNode(FindFolderNode(path), path);
            break;
        case FolderWatch::Action::Removed:
            // A removed entry's size is gone: a file is known to have had one, a folder never.
            PrintChange(change.folder ? "File Detection Error (Removed): " : "Remove ", path);
            RemoveNode(FindFolderNode(path), path);
            break;
        case FolderWatch::Action::Modified:
            // A folder's attributes say nothing of its entries.
            if (change.folder)
                break;
            // A file reported as modified with size zero leaves the tree, and a later change with
            // a size adds it again.
            if (change.size != 0)
            {
                PrintChange("Modified Add ", path);
                AddNode(FindFolderNode(path), path);
            }
            else
            {
                PrintChange("Modified Remove ", path);
                RemoveNode(FindFolderNode(path), path);
            }
            break;
        case FolderWatch::Action::RenamedOldName: oldPath = path; break;
        // The folder passed is the one of the old name; RenameNode looks up the new one itself.
        case FolderWatch::Action::RenamedNewName: RenameNode(FindFolderNode(oldPath), oldPath, path); break;
        default:
        {
            const std::string message = "File Detection Error: " + path;
            Debug::Log(Debug::Warning, message.c_str(), "EditorProjectSystem::OnUpdate", __FILE__, __LINE__);
            break;
        }
        }
    }
    std::fflush(stdout);
}
