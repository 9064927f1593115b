/*
 * Sets up an engine with an editor for each test and offers helpers to build windows and inspect
 * the results. EditorTest creates the engine before the editor and takes them down in reverse,
 * with its windows going first. WindowAccess writes window fields directly, so a test can arrange
 * a state without running the code that would normally lead to it. ExpectWellFormed walks a
 * layout's whole tree and checks the rules that hold between splits, panes and windows.
 */
#pragma once

// The editor tests: a registered engine object with a running editor object, windows made for a
// test, and checks of a layout's tree.

#include "systems/core/debug/debug.h"
#include "systems/editors/editorsystems/editorwindow.h"
#include "systems/editors/editorsystems/editorwindowlayout.h"
#include "systems/editors/editorsystems/editorwindowsystem.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/vesperengine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace editortest
{
using Node = EditorWindowLayout::EditorWindowNode;

// Lets the tests set the fields a window's owner sets, through member pointers a derived class may take.
struct WindowAccess : EditorWindow
{
    // Naming the member through WindowAccess satisfies the access check, while the resulting
    // pointer applies to any EditorWindow, so the window needn't be a WindowAccess.
    static void SetName(EditorWindow& window, const std::string& name) { window.*(&WindowAccess::name) = name; }
    static void SetPlace(EditorWindow& window, Vec2D position, Vec2D size)
    {
        window.*(&WindowAccess::position) = position;
        window.*(&WindowAccess::size) = size;
    }
    static void SetOpen(EditorWindow& window, bool open) { window.*(&WindowAccess::isOpen) = open; }
    static void SetVisible(EditorWindow& window, bool visible) { window.*(&WindowAccess::isVisible) = visible; }
    // Sets the window's side of the link only. The node's windowList must name the window as well,
    // or ExpectWellFormed fails.
    static void SetDockNode(EditorWindow& window, Node* node) { window.*(&WindowAccess::dockNode) = node; }
};

// A point or size from any two numbers.
inline Vec2D V(float x, float y)
{
    return Vec2D(x, y);
}

// The limit itself still passes, and a NaN fails because its comparison is false. Used in
// EXPECT_TRUE, a failure prints both numbers.
inline ::testing::AssertionResult Near(float expected, float actual, float tolerance = 0.01f)
{
    if (std::fabs(expected - actual) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << ", got " << actual;
}

// The sizes of split children add up along the axis with the gap between them, both span the
// split across it, children name their split, panes hold windows whose record is that pane.
inline void ExpectWellFormed(const EditorWindowLayout& layout)
{
    // An empty layout counts as well formed.
    const Node* head = layout.GetHead();
    if (head == nullptr)
        return;
    EXPECT_EQ(head->parent, nullptr);
    // A stack of nodes still to check replaces recursion. The ASSERT macros return from this
    // function only, so the calling test goes on after a failure here.
    std::vector<const Node*> pending{head};
    while (!pending.empty())
    {
        const Node* node = pending.back();
        pending.pop_back();
        if (node->IsWindow())
        {
            EXPECT_EQ(node->middleWindow, nullptr);
            EXPECT_FALSE(node->windowList.empty());
            for (const EditorWindow* window : node->windowList)
            {
                EXPECT_EQ(window->GetDockNode(), node) << window->GetName();
                EXPECT_TRUE(window->IsOpen()) << window->GetName();
            }
            continue;
        }
        ASSERT_NE(node->middleWindow, nullptr);
        const Node* first = node->minWindow;
        const Node* second = node->middleWindow;
        EXPECT_EQ(first->parent, node);
        EXPECT_EQ(second->parent, node);
        ASSERT_EQ(node->windowList.size(), 1u);
        // Despite its name this is an axis, not a proportion: (1, 0) puts the children side by
        // side, so along is 0 for x and across is 1 for y; (0, 1) stacks them and swaps the two.
        const Vec2D r = node->childDividerRatio;
        EXPECT_TRUE(r == Vec2D(1.0f, 0.0f) || r == Vec2D(0.0f, 1.0f));
        const int along = r.x != 0.0f ? 0 : 1;
        const int across = 1 - along;
        EXPECT_TRUE(Near(first->masterPos[along], node->masterPos[along]));
        EXPECT_TRUE(Near(first->masterPos[across], node->masterPos[across]));
        // In a split 800 wide whose first child takes 300, the second must be 500 less the gap
        // wide and begin 300 plus the gap from the split's left edge.
        EXPECT_TRUE(Near(first->masterSize[along] + EditorWindowLayout::splitGap + second->masterSize[along],
                         node->masterSize[along]));
        EXPECT_TRUE(Near(second->masterPos[along],
                         first->masterPos[along] + first->masterSize[along] + EditorWindowLayout::splitGap));
        EXPECT_TRUE(Near(second->masterPos[across], node->masterPos[across]));
        EXPECT_TRUE(Near(first->masterSize[across], node->masterSize[across]));
        EXPECT_TRUE(Near(second->masterSize[across], node->masterSize[across]));
        pending.push_back(first);
        pending.push_back(second);
    }
}

// Live objects of a reflected class in the engine's tracker.
inline int LiveCount(const std::string& typeName)
{
    // Looked up with find, so asking doesn't add a record. A class without one counts as zero, and
    // so does a misspelt name.
    const auto& records = VesperEngine::GetMemoryTracker().typeRecords;
    const auto found = records.find(typeName);
    return found != records.end() ? found->second.count : 0;
}

class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log lists are shared by the whole process, so without this the warnings of an
        // earlier test would be counted in the next.
        Debug::logList.clear();
        Debug::logIDList.clear();
        engine = std::make_unique<VesperEngine>();
        engine->rttiSys().Initialize();
        editor = std::make_unique<EditorEngine>();
        // A plain pointer; the fixture keeps ownership of the editor.
        engine->editorEngine = editor.get();
    }

    void TearDown() override
    {
        // Windows go while editor and engine still exist, and the engine's pointer is cleared
        // before the editor it refers to is destroyed.
        windows.clear();
        engine->editorEngine = nullptr;
        editor.reset();
        engine.reset();
    }

    // Plain windows owned by the test.
    EditorWindow* MakeWindow(const std::string& name)
    {
        // Each window is allocated on its own, so the returned pointer stays valid when the vector
        // grows, until TearDown.
        windows.push_back(std::make_unique<EditorWindow>(Vec2D(400.0f, 300.0f), false));
        WindowAccess::SetName(*windows.back(), name);
        return windows.back().get();
    }

    static bool LoggedWarning(const std::string& text)
    {
        // The text must match in full; a part of the message isn't enough.
        for (const Debug* entry : Debug::logList)
            if (entry->type == Debug::Warning && entry->text == text)
                return true;
        return false;
    }

    static int WarningCount()
    {
        int count = 0;
        // An entry can stand for several warnings through its count: two entries with counts 3 and
        // 1 give 4.
        for (const Debug* entry : Debug::logList)
            count += entry->type == Debug::Warning ? static_cast<int>(entry->count) : 0;
        return count;
    }

    std::unique_ptr<VesperEngine> engine;
    std::unique_ptr<EditorEngine> editor;
    std::vector<std::unique_ptr<EditorWindow>> windows;
};
} // namespace editortest
