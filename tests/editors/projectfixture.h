#pragma once

// The project tree's tests: a running editor with its windows in a scratch working folder that
// holds "data", and the frames of the folder watch stepped until the tree shows a change.

#include "editors/editorfixture.h"
#include "support/scratchfolder.h"
#include "systems/editors/editorsystems/editorprojectsystem.h"
#include "systems/editors/editorwindows/editorprojectwindow.h"
#include "systems/engines/assetengine.h"
#include "vesperengines/archetype.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace editortest
{
namespace fs = std::filesystem;

// An archetype that records its unloads and can be given a path without loading a file.
class TestArchetype : public Archetype
{
public:
    explicit TestArchetype(const std::string& path) { SetFullFilePath(path); }
    int unloads = 0;

private:
    void OnUnload() override { ++unloads; }
};

class ProjectTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        scratch = std::make_unique<ScratchFolder>();
        fs::create_directory("data");
        editor->windowSystem.Init();
    }

    void TearDown() override
    {
        AssetEngine::UnloadAll();
        EditorTest::TearDown();
        scratch.reset();
    }

    EditorProjectSystem& Project() { return editor->projectSystem; }
    EditorProjectWindow& Window() { return *editor->windowSystem.GetWindow<EditorProjectWindow>(); }
    EditorProjectSystem::Node* Root() { return Project().assetTree.root; }
    EditorProjectSystem::Node* Find(const std::string& path) { return Project().FindNode(path); }

    // The paths of the children of path's node, in display order.
    std::vector<std::string> Children(const std::string& path)
    {
        std::vector<std::string> paths;
        if (const EditorProjectSystem::Node* node = Find(path))
            for (const EditorProjectSystem::Node* child : node->children)
                paths.push_back(child->data.path);
        return paths;
    }

    // Every node below the root, depth first, with the check that each one is indexed under its
    // own path and names its parent.
    std::vector<std::string> AllPaths()
    {
        std::vector<std::string> paths;
        std::function<void(const EditorProjectSystem::Node*)> walk = [&](const EditorProjectSystem::Node* node) {
            for (const EditorProjectSystem::Node* child : node->children)
            {
                EXPECT_EQ(child->parent, node) << child->data.path;
                EXPECT_EQ(Find(child->data.path), child) << child->data.path;
                paths.push_back(child->data.path);
                walk(child);
            }
        };
        walk(Root());
        return paths;
    }

    // The folders the watch follows, sorted.
    std::vector<std::string> Watched()
    {
        std::vector<std::string> paths;
        for (const auto& [descriptor, path] : Project().watch.WatchedFolders())
            paths.push_back(path);
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    int Queued(const std::string& path)
    {
        return static_cast<int>(std::count_if(Project().loadQueue.begin(), Project().loadQueue.end(),
                                              [&](const EditorProjectSystem::Node* n) { return n->data.path == path; }));
    }

    // An archetype standing loaded in the registry under path.
    TestArchetype* LoadedArchetype(const std::string& path)
    {
        auto* archetype = new TestArchetype(path);
        AssetEngine::assetMaps[TypeNameOf<Archetype>()][path] = archetype;
        AssetEngine::loadedAssets[path] = archetype;
        return archetype;
    }

    // Runs frames of the watch until done holds (at most five seconds), then a few more so a
    // change reported twice would show; returns the lines written to standard output.
    std::vector<std::string> Settle(const std::function<bool()>& done,
                                    std::chrono::milliseconds limit = std::chrono::milliseconds(5000))
    {
        ::testing::internal::CaptureStdout();
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline)
        {
            Project().OnUpdate();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (int frame = 0; frame < 5; ++frame)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Project().OnUpdate();
        }
        std::istringstream text(::testing::internal::GetCapturedStdout());
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    // A fifth of a second of frames, for changes that must show nothing.
    std::vector<std::string> Frames() { return Settle([] { return false; }, std::chrono::milliseconds(200)); }

    static int Count(const std::vector<std::string>& lines, const std::string& line)
    {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    std::unique_ptr<ScratchFolder> scratch;
};
} // namespace editortest
