#include "editors/projectfixture.h"

#include "systems/editors/editorsystems/editorprojectsystem/tree.h"

#include <type_traits>

namespace editortest
{
namespace
{
using Types = EditorProjectSystem::FileTypes;

struct Counted
{
    static inline int live = 0;
    std::string path;
    Counted(std::string p) : path(std::move(p)) { ++live; }
    Counted(const Counted& other) : path(other.path) { ++live; }
    ~Counted() { --live; }
};
} // namespace

TEST(Tree, RootIsItsOwnParentAndSubtreesGoOnlyWithDeleteChildrenOrTheTree)
{
    {
        Tree<Counted> tree(Counted("data"));
        EXPECT_EQ(tree.root->parent, tree.root);
        auto* a = tree.root->AddChild(Counted("data/a"));
        EXPECT_EQ(tree.root->AddChild(Counted("data/a")), a);
        auto* b = a->AddChild(Counted("data/a/b"));
        b->AddChild(Counted("data/a/b/c"));
        tree.root->AddChild(Counted("data/z"));
        EXPECT_EQ(a->parent, tree.root);
        EXPECT_EQ(Counted::live, 5);

        // Remove finds depth first and deletes the node alone; the caller owns what hung below it.
        auto* orphan = b->children.front();
        EXPECT_EQ(tree.root->Remove(Counted("data/a/b")), a);
        EXPECT_TRUE(a->children.empty());
        EXPECT_EQ(Counted::live, 4);
        EXPECT_EQ(tree.root->Remove(Counted("data/none")), nullptr);
        EXPECT_EQ(tree.root->Remove(Counted("data")), nullptr);
        delete orphan;
        // Asked of the node itself, it takes itself out of its parent.
        auto* z = tree.root->children.back();
        EXPECT_EQ(z->Remove(Counted("data/z")), tree.root);
        EXPECT_EQ(tree.root->children, std::vector<Tree<Counted>::TreeNode*>{a});
        tree.root->AddChild(Counted("data/z"));

        tree.root->AddChild(Counted("data/a"))->AddChild(Counted("data/a/x"));
        Tree<Counted>::DeleteChildren(a);
        EXPECT_TRUE(a->children.empty());
        EXPECT_EQ(Counted::live, 3);
    }
    EXPECT_EQ(Counted::live, 0);
}

TEST_F(ProjectTest, TheProjectSystemHasOneOwner)
{
    EXPECT_FALSE(std::is_copy_constructible_v<EditorProjectSystem>);
    EXPECT_FALSE(std::is_copy_assignable_v<EditorProjectSystem>);
    ScratchFolder::Write("data/a.png", "x");
    Project().Init();
    // The family's clone starts empty and unwatched: the tree, the index and the watch stay here.
    EditorProjectSystem* copy = Project().clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->assetTree.root, Root());
    EXPECT_TRUE(copy->assetTree.root->children.empty());
    EXPECT_TRUE(copy->pathIndex.empty());
    EXPECT_TRUE(copy->loadQueue.empty());
    EXPECT_FALSE(copy->watch.IsOpen());
    copy->deallocate(copy);
    EXPECT_TRUE(Project().watch.IsOpen());
    EXPECT_EQ(Children("data"), std::vector<std::string>{"data/a.png"});
}

TEST(ProjectTypes, TheExtensionDecidesCaseSensitivelyAndOnlyFoldersAreAskedOfTheDisk)
{
    ScratchFolder scratch;
    fs::create_directories("data/old.maps");
    fs::create_directories("data/plain");
    struct Row
    {
        const char* path;
        Types type;
        bool queued;
    };
    const Row rows[] = {
        {"data/photo.jpeg", Types::Texture, true},   {"data/a.jpg", Types::Texture, true},
        {"data/a.png", Types::Texture, true},        {"data/a.dds", Types::Texture, true},
        {"data/Photo.PNG", Types::Others, false},    {"data/m.qx", Types::Model, true},
        {"data/m.fbx", Types::Fbx, true},            {"data/m.dae", Types::Fbx, true},
        {"data/f.ttf", Types::Font, true},           {"data/lut.bmp", Types::LUT, true},
        {"data/s.ogg", Types::Audio, true},          {"data/s.wav", Types::Audio, true},
        {"data/night.skybox", Types::SkyBox, true},  {"data/One.vpl", Types::Level, false},
        {"data/tree.vpa", Types::Archetype, true},   {"data/game.cpp", Types::Cpp, true},
        {"data/game.h", Types::Header, true},        {"data/readme", Types::Others, false},
        {"data/plain", Types::Folder, false},        {"data/old.maps", Types::Others, false},
        {"data/maps.old/readme", Types::Others, false}, {"data/a.txt", Types::Others, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.path);
        bool queued = !row.queued;
        EXPECT_EQ(EditorProjectSystem::TypeOfPath(row.path, &queued), row.type);
        EXPECT_EQ(queued, row.queued);
    }
}

TEST_F(ProjectTest, TheScanListsEveryEntrySortedByBytesAndEntersDottedFolders)
{
    ScratchFolder::Write("data/b.png", "x");
    ScratchFolder::Write("data/B.png", "x");
    ScratchFolder::Write("data/a", "x");
    ScratchFolder::Write("data/a.png", "x");
    ScratchFolder::Write("data/\xc3\xa9t\xc3\xa9.png", "x");
    ScratchFolder::Write("data/old.maps/readme.vpl", "x");
    fs::create_directories("data/empty");
    Project().Init();

    EXPECT_EQ(Children("data"), (std::vector<std::string>{"data/B.png", "data/a", "data/a.png", "data/b.png",
                                                           "data/empty", "data/old.maps", "data/\xc3\xa9t\xc3\xa9.png"}));
    EXPECT_EQ(Find("data"), Root());
    EXPECT_EQ(Find("data/old.maps")->data.type, Types::Others);
    EXPECT_EQ(Children("data/old.maps"), std::vector<std::string>{"data/old.maps/readme.vpl"});
    EXPECT_EQ(Find("data/empty")->data.type, Types::Folder);
    EXPECT_EQ(AllPaths().size(), 8u);
    // Textures are queued, levels and unknown files not; the folders are watched.
    EXPECT_EQ(Queued("data/a.png"), 1);
    EXPECT_EQ(Queued("data/old.maps/readme.vpl"), 0);
    EXPECT_EQ(Queued("data/a"), 0);
    EXPECT_EQ(Watched(), (std::vector<std::string>{"data", "data/empty", "data/old.maps"}));

    // Without the images every icon slot stays empty, each missing image warned about.
    for (std::uint64_t icon : Project().defaultIcons)
        EXPECT_EQ(icon, 0u);
    EXPECT_TRUE(LoggedWarning("File does not exist: data/Default Images/DefaultFolder.png"));
    EXPECT_TRUE(LoggedWarning("File does not exist: data/Default Images/DefaultOthers.png"));
    // The project window shows the root from its start.
    EXPECT_EQ(Window().currentFolder, Root());
}

TEST_F(ProjectTest, AddingAgainRequeuesAndResetsTheIconWithoutASecondNode)
{
    ScratchFolder::Write("data/a.png", "x");
    Project().Init();
    Project().defaultIcons[Types::Texture] = 7;
    auto* node = Find("data/a.png");
    node->data.icon = 99;
    EXPECT_EQ(Project().AddNode(Root(), "data/a.png"), node);
    EXPECT_EQ(node->data.icon, 7u);
    EXPECT_EQ(Queued("data/a.png"), 2);
    EXPECT_EQ(Children("data"), std::vector<std::string>{"data/a.png"});
    EXPECT_EQ(Project().AddNode(nullptr, "data/b.png"), nullptr);
}

TEST_F(ProjectTest, FolderLookupsGoThroughTheIndex)
{
    fs::create_directories("data/x");
    Project().Init();
    EXPECT_EQ(Project().FindFolderNode("data/a.png"), Root());
    EXPECT_EQ(Project().FindFolderNode("data/x/y.png"), Find("data/x"));
    EXPECT_EQ(Project().FindFolderNode("data/q/y.png"), nullptr);
    EXPECT_EQ(Project().FindFolderNode(""), nullptr);
    EXPECT_EQ(Project().FindNode("data/x/y.png"), nullptr);
}

TEST_F(ProjectTest, TheLoadedOnlyScanListsEveryFolderButOnlyLoadedFiles)
{
    ScratchFolder::Write("data/a.vpa", "x");
    ScratchFolder::Write("data/b.vpa", "x");
    ScratchFolder::Write("data/in/c.vpa", "x");
    fs::create_directories("data/empty");
    LoadedArchetype("data/b.vpa");
    Window().loadAllAssets = false;
    Project().Init();
    EXPECT_EQ(AllPaths(), (std::vector<std::string>{"data/b.vpa", "data/empty", "data/in"}));
}

TEST_F(ProjectTest, ReloadingAFolderUnloadsItsAssetsAndListsItAgain)
{
    ScratchFolder::Write("data/in/a.vpa", "x");
    ScratchFolder::Write("data/in/deep/b.vpa", "x");
    ScratchFolder::Write("data/in/deep.old/c.vpa", "x");
    Project().Init();
    TestArchetype* a = LoadedArchetype("data/in/a.vpa");
    TestArchetype* c = LoadedArchetype("data/in/deep.old/c.vpa");
    auto* in = Find("data/in");
    Window().currentFolder = Find("data/in/deep");

    Project().RemoveChildren(in);
    EXPECT_EQ(a->unloads, 1);
    EXPECT_EQ(c->unloads, 1);
    EXPECT_EQ(AssetEngine::loadedAssets.count("data/in/a.vpa"), 0u);
    // Below the folder nothing is indexed or queued any more, the dotted folder's entries included.
    for (const char* path : {"data/in/a.vpa", "data/in/deep", "data/in/deep/b.vpa", "data/in/deep.old/c.vpa"})
    {
        EXPECT_EQ(Find(path), nullptr) << path;
        EXPECT_EQ(Queued(path), 0) << path;
    }
    // The shown folder was below: it moves up to the folder being reloaded.
    EXPECT_EQ(Window().currentFolder, in);

    EditorProjectSystem::AssetTree::DeleteChildren(in);
    ScratchFolder::Write("data/in/new.vpa", "x");
    Project().ScanFolder(in);
    EXPECT_EQ(Children("data/in"), (std::vector<std::string>{"data/in/a.vpa", "data/in/deep", "data/in/deep.old",
                                                              "data/in/new.vpa"}));
    EXPECT_EQ(AllPaths().size(), 7u);
    EXPECT_EQ(Queued("data/in/new.vpa"), 1);
}

TEST_F(ProjectTest, RemovingAFolderTakesItsSubtreeAndMovesTheShownFolderUp)
{
    ScratchFolder::Write("data/in/a.vpa", "x");
    ScratchFolder::Write("data/in/deep/b.vpa", "x");
    ScratchFolder::Write("data/keep.vpa", "x");
    Project().Init();
    TestArchetype* b = LoadedArchetype("data/in/deep/b.vpa");
    Window().currentFolder = Find("data/in/deep");
    ASSERT_EQ(Queued("data/in/deep/b.vpa"), 1);

    Project().RemoveNode(Root(), "data/in");
    EXPECT_EQ(AllPaths(), std::vector<std::string>{"data/keep.vpa"});
    EXPECT_EQ(Window().currentFolder, Root());
    EXPECT_EQ(b->unloads, 1);
    // The loader's walk of its queue meets only live nodes (AddressSanitizer checks the reads).
    for (const EditorProjectSystem::Node* node : Project().loadQueue)
        EXPECT_FALSE(node->data.path.empty());
    EXPECT_EQ(Project().loadQueue.size(), 1u);
    EXPECT_EQ(Watched(), std::vector<std::string>{"data"});

    // A path without a node changes nothing in the tree, the root is never removed, and a null
    // folder does nothing at all.
    Project().RemoveNode(Root(), "data/none.vpa");
    Project().RemoveNode(Root(), "data");
    Project().RemoveNode(nullptr, "data/keep.vpa");
    EXPECT_EQ(AllPaths(), std::vector<std::string>{"data/keep.vpa"});
    // A window with no shown folder is given the root.
    Window().currentFolder = nullptr;
    Project().RemoveNode(Root(), "data/keep.vpa");
    EXPECT_EQ(Window().currentFolder, Root());
    EXPECT_TRUE(AllPaths().empty());
}

TEST_F(ProjectTest, RemovingUnloadsByExtensionOnly)
{
    ScratchFolder::Write("data/a.vpl", "x");
    Project().Init();
    // A level's path never reaches a registry, even one that holds the same text.
    TestArchetype* level = LoadedArchetype("data/a.vpl");
    Project().RemoveNode(Root(), "data/a.vpl");
    EXPECT_EQ(level->unloads, 0);
    EXPECT_EQ(Find("data/a.vpl"), nullptr);
}

TEST_F(ProjectTest, RenamingMovesTheRegistryEntryTheIndexAndTheNode)
{
    ScratchFolder::Write("data/a.vpa", "x");
    ScratchFolder::Write("data/m.vpa", "x");
    Project().Init();
    TestArchetype* a = LoadedArchetype("data/a.vpa");
    auto* node = Find("data/a.vpa");

    Project().RenameNode(Root(), "data/a.vpa", "data/z.vpa");
    EXPECT_EQ(Find("data/z.vpa"), node);
    EXPECT_EQ(Find("data/a.vpa"), nullptr);
    EXPECT_EQ(node->data.path, "data/z.vpa");
    EXPECT_EQ(a->GetFilePath(), "data/z.vpa");
    auto& archetypes = AssetEngine::assetMaps[TypeNameOf<Archetype>()];
    EXPECT_EQ(archetypes.count("data/a.vpa"), 0u);
    EXPECT_EQ(archetypes.at("data/z.vpa"), a);
    EXPECT_EQ(Children("data"), (std::vector<std::string>{"data/m.vpa", "data/z.vpa"}));

    // Without a node for the old path the index stays as it is, and a registry that never held
    // the old path gains neither.
    const auto indexed = Project().pathIndex.size();
    Project().RenameNode(Root(), "data/none.vpa", "data/other.vpa");
    EXPECT_EQ(Project().pathIndex.size(), indexed);
    EXPECT_EQ(archetypes.count("data/none.vpa") + archetypes.count("data/other.vpa"), 0u);
    Project().RenameNode(nullptr, "data/z.vpa", "data/y.vpa");
    EXPECT_EQ(Find("data/z.vpa"), node);
}

TEST_F(ProjectTest, RenamingAFolderRenamesEverythingBelowIt)
{
    ScratchFolder::Write("data/in/a.vpa", "x");
    ScratchFolder::Write("data/in/deep/b.vpa", "x");
    Project().Init();
    TestArchetype* b = LoadedArchetype("data/in/deep/b.vpa");
    Project().RenameNode(Root(), "data/in", "data/out");
    EXPECT_EQ(AllPaths(), (std::vector<std::string>{"data/out", "data/out/a.vpa", "data/out/deep",
                                                     "data/out/deep/b.vpa"}));
    EXPECT_EQ(b->GetFilePath(), "data/out/deep/b.vpa");
    EXPECT_EQ(Find("data/out")->data.type, Types::Folder);
    EXPECT_EQ(Watched(), (std::vector<std::string>{"data", "data/out", "data/out/deep"}));
}

TEST_F(ProjectTest, RenamingIntoAnotherFolderMovesTheNodeThere)
{
    ScratchFolder::Write("data/a.vpa", "x");
    ScratchFolder::Write("data/in/z.vpa", "x");
    fs::create_directories("data/q");
    Project().Init();
    auto* node = Find("data/a.vpa");
    Project().RenameNode(Root(), "data/a.vpa", "data/in/a.vpa");
    EXPECT_EQ(node->parent, Find("data/in"));
    EXPECT_EQ(Children("data/in"), (std::vector<std::string>{"data/in/a.vpa", "data/in/z.vpa"}));
    EXPECT_EQ(Children("data"), (std::vector<std::string>{"data/in", "data/q"}));

    // Into a folder the tree does not hold: the node leaves the tree.
    Project().RenameNode(Find("data/in"), "data/in/a.vpa", "data/nowhere/a.vpa");
    EXPECT_EQ(Find("data/in/a.vpa"), nullptr);
    EXPECT_EQ(AllPaths(), (std::vector<std::string>{"data/in", "data/in/z.vpa", "data/q"}));
}

TEST_F(ProjectTest, AFileRenamedOverAnotherLeavesTheReplacedEntryInPlace)
{
    ScratchFolder::Write("data/One.vpl", "x");
    ScratchFolder::Write("data/.One.vpl.tmp1.0", "x");
    Project().Init();
    auto* temporary = Find("data/.One.vpl.tmp1.0");
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->data.type, Types::Others);
    auto* level = Find("data/One.vpl");
    Project().RenameNode(Root(), "data/.One.vpl.tmp1.0", "data/One.vpl");
    EXPECT_EQ(AllPaths(), std::vector<std::string>{"data/One.vpl"});
    ASSERT_EQ(Find("data/One.vpl"), level);
    EXPECT_EQ(level->data.type, Types::Level);
    EXPECT_EQ(Find("data/.One.vpl.tmp1.0"), nullptr);
}
} // namespace editortest
