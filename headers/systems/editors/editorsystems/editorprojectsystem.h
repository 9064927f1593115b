#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/typename.h"
#include "systems/editors/editorsystems/editorprojectsystem/tree.h"
#include "systems/platform/folderwatch.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class Asset;

// The tree of the folders and files below "data", kept in step with the disk by a watch of the
// folder, with the queue of entries whose assets the editor loads one per frame.
class EditorProjectSystem
{
public:
    enum FileTypes : std::int32_t
    {
        Others,
        Folder,
        Model,
        Fbx,
        Texture,
        RawImage,
        Font,
        Shader,
        Audio,
        Level,
        Archetype,
        Cpp,
        Header,
        LUT,
        SkyBox,
        // The project window's filter for every type; never stored in a node.
        Any,
    };

    // One entry of the tree, copied by value.
    struct AssetInfo
    {
        FileTypes type = Others;
        // From the working folder, beginning with "data", '/' between folders.
        std::string path;
        // The OpenGL texture name drawn for the entry; 0 for none.
        std::uint64_t icon = 0;
        // Not owned; null until the editor's loader has loaded it.
        Asset* asset = nullptr;
    };

    using AssetTree = Tree<AssetInfo>;
    using Node = AssetTree::TreeNode;

    EditorProjectSystem();
    // One owner of the tree, the index and the watch: no copies but the allocation family's clone.
    EditorProjectSystem& operator=(const EditorProjectSystem&) = delete;
    // Stops the watch before the tree goes.
    virtual ~EditorProjectSystem();

    // Loads the default icons, builds the tree of "data" and starts the watch.
    void Init();
    // The changes the watch reported since the last frame, applied to the tree.
    void OnUpdate();
    // The second half of OnUpdate: the watch's changes of one frame applied to the tree.
    void ApplyChanges(const std::vector<FolderWatch::Change>& changes);

    // The folder's child for path (made when absent), queued for loading by its type; null for a
    // null folder.
    Node* AddNode(Node* folder, const std::string& path);
    // The node of the folder that holds path, or null.
    Node* FindFolderNode(const std::string& path) const;
    // The node of path, or null.
    Node* FindNode(const std::string& path) const;
    // Removes path's node and everything below it, unloading their assets.
    void RemoveNode(Node* folder, const std::string& path);
    // Gives path's node (and what lies below it) the new path, under the folder of the new path.
    void RenameNode(Node* folder, const std::string& oldPath, const std::string& newPath);
    // Adds every entry below the folder, recursively.
    void ScanFolder(Node* folder);
    // As ScanFolder, listing only the files whose assets are loaded (and every folder).
    void ScanFolderLoadedOnly(Node* folder);
    // Orders the folder's children by path, byte by byte, a prefix first.
    static void SortFolder(Node* folder);
    // Takes the folder's descendants out of the index and the load queue and unloads their
    // assets; the nodes stay until Tree::DeleteChildren.
    void RemoveChildren(Node* folder);

    // The type AddNode gives path, and whether such entries are queued for loading.
    static FileTypes TypeOfPath(const std::string& path, bool* queued = nullptr);

    // The folder watch: the data folder's watches and the changes read from them.
    FolderWatch watch;
    AssetTree assetTree;
    // Path text to node, not owning: "data" for the root and one entry per node.
    std::unordered_map<std::string, Node*> pathIndex;
    // Nodes waiting for the editor's asset loader, in order; a node may stand twice.
    std::vector<Node*> loadQueue;
    // An icon per FileTypes value.
    std::array<std::uint64_t, 16> defaultIcons{};

private:
    // The allocation family's clone: a new, empty system that shares nothing with the original.
    EditorProjectSystem(const EditorProjectSystem&) : EditorProjectSystem() {}

    void Scan(Node* folder, bool loadedOnly);
    void ForgetChildren(Node* folder);
    void Unqueue(const Node* node);
    void RenameBelow(Node* node, const std::string& oldPath, const std::string& newPath);
    // Moves the project window's shown folder to replacement when it is node or below it (or,
    // without includeNode, strictly below it); a window without a shown folder is given the root.
    void KeepShownFolder(const Node* node, Node* replacement, bool includeNode);
    static void UnloadAsset(FileTypes type, const std::string& path);
    static void RenameAsset(FileTypes type, const std::string& oldPath, const std::string& newPath);

    VESPER_ALLOCATION_FAMILY(EditorProjectSystem, "class EditorProjectSystem");
};

VESPER_ENUM_NAME(EditorProjectSystem::FileTypes);
