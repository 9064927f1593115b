#pragma once

// The editor's drawing tests: a running editor with the windows its drop table binds, a headless
// Dear ImGui context, test windows that count their Render calls, and the mouse moved, pressed
// and released one frame at a time. Items are found by their Dear ImGui ids and by the child
// regions the window system names after its panes and windows.

#include "editortaskfixture.h"

#include "support/imguiheadless.h"
#include "systems/editors/editorsystems/editordragdropsystem.h"
#include "systems/editors/editorwindows/editorarchetypewindow.h"
#include "systems/editors/editorwindows/editorhierarchywindow.h"
#include "systems/editors/editorwindows/editorinspectorwindow.h"
#include "systems/editors/editorwindows/editorprojectwindow.h"
#include "systems/editors/editorwindows/editorscenewindow.h"
#include "systems/input/input.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace editortest
{
// A window that counts its Render calls and runs a hook inside them.
class CountingWindow : public EditorWindow
{
public:
    CountingWindow() : EditorWindow(Vec2D(400.0f, 300.0f), false) {}

    void Render() override
    {
        ++renders;
        if (onRender)
            onRender();
    }

    int renders = 0;
    std::function<void()> onRender;
};

struct WindowState : EditorWindow
{
    static void SetVisible(EditorWindow& window, bool visible) { window.*(&WindowState::isVisible) = visible; }
    static void SetMinSize(EditorWindow& window, Vec2D size) { window.*(&WindowState::minSize) = size; }
};

inline std::string Address(const void* address)
{
    return std::to_string(reinterpret_cast<std::uintptr_t>(address));
}

inline ImVec2 Plus(ImVec2 a, ImVec2 b)
{
    return ImVec2(a.x + b.x, a.y + b.y);
}

class EditorImGuiTest : public EditorTaskTest
{
protected:
    void SetUp() override
    {
        EditorTaskTest::SetUp();
        imgui = std::make_unique<ImGuiHeadless>(ImVec2(1280.0f, 720.0f));
        auto& list = editor->windowSystem.editorWindowList;
        hierarchy = new EditorHierarchyWindow();
        archetypes = new EditorArchetypeWindow();
        project = new EditorProjectWindow();
        inspector = new EditorInspectorWindow();
        scene = new EditorSceneWindow();
        for (EditorWindow* window : std::initializer_list<EditorWindow*>{hierarchy, archetypes, project, inspector, scene})
            list.push_back(window);
        editor->dragDropSystem.Init();
        savedCommands = EditorWindowSystem::menuCommands;
    }

    void TearDown() override
    {
        EditorWindowSystem::menuCommands = savedCommands;
        imgui.reset();
        EditorTaskTest::TearDown();
    }

    EditorWindowSystem& Windows() { return editor->windowSystem; }
    EditorWindowLayout& Layout() { return editor->windowSystem.windowLayout; }
    EditorDragDropSystem& DragDrop() { return editor->dragDropSystem; }

    // A counting window named name, closed, owned by the window system.
    CountingWindow* AddWindow(const std::string& name)
    {
        auto* window = new CountingWindow();
        WindowAccess::SetName(*window, name);
        Windows().editorWindowList.push_back(window);
        return window;
    }

    // One frame of the master window (draw replaces it when given).
    void Frame(const ImGuiHeadless::Draw& draw = nullptr)
    {
        imgui->Frame(draw ? draw : [this] { Windows().RenderMasterWindow(); });
    }

    void MoveTo(ImVec2 position, int frames = 1)
    {
        imgui->MoveMouse(position);
        for (int i = 0; i < frames; ++i)
            Frame();
    }

    // The mouse goes from its place to position in steps, a frame each.
    void GlideTo(ImVec2 position, int steps = 6)
    {
        const ImVec2 from = imgui->IO().MousePos;
        for (int i = 1; i <= steps; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            MoveTo(ImVec2(from.x + (position.x - from.x) * t, from.y + (position.y - from.y) * t));
        }
    }

    void Press()
    {
        imgui->IO().MouseDown[0] = true;
        Frame();
    }

    void Release()
    {
        imgui->IO().MouseDown[0] = false;
        Frame();
    }

    void Click(ImVec2 position)
    {
        MoveTo(position);
        Press();
        Release();
    }

    // Press at from, glide to to with the button held; the release is the caller's.
    void DragTo(ImVec2 from, ImVec2 to)
    {
        MoveTo(from);
        Press();
        GlideTo(to);
        // One more frame at rest, so what appeared under the mouse is hovered.
        Frame();
    }

    // The child region of the master window's tree whose label is label ("##" and an address).
    static ImGuiWindow* Child(const std::string& label) { return FindChildRegion(label); }

    static ImVec2 DockOrigin()
    {
        ImGuiWindow* area = Child("##MasterWindow");
        return area != nullptr ? area->Pos : ImVec2(0.0f, 0.0f);
    }

    // Screen position of a point of the docking area.
    static ImVec2 OnScreen(Vec2D point) { return Plus(DockOrigin(), ImVec2(point.x, point.y)); }

    // The middle of tab k of pane (the first starts after the menu bar's inset of 8 pixels).
    static ImVec2 Tab(const Node* pane, int k)
    {
        const float x = k == 0 ? 8.0f : 10.0f + 110.0f * static_cast<float>(k);
        return OnScreen(Vec2D(pane->masterPos.x + x + 40.0f, pane->masterPos.y + 9.0f));
    }

    // The middle of the "X" drawn over tab k while it is hovered.
    static ImVec2 TabClose(const Node* pane, int k)
    {
        return OnScreen(Vec2D(pane->masterPos.x + 95.0f + 110.0f * static_cast<float>(k) + 7.0f, pane->masterPos.y + 9.0f));
    }

    static ImVec2 PaneCentre(const Node* pane)
    {
        return OnScreen(Vec2D(pane->masterPos.x + pane->masterSize.x * 0.5f, pane->masterPos.y + pane->masterSize.y * 0.5f));
    }

    // The engine's key states one frame on: pressed keys are held, released ones up.
    static void AgeKeys()
    {
        for (KeyState& state : Input::inputMap)
            if (state == KeyState::Pressed)
                state = KeyState::Held;
            else if (state == KeyState::Released)
                state = KeyState::Up;
    }

    // Makes masterAreaSize the docking area's size, as the first frame of the editor does.
    void SettleArea() { Frame(); }

    std::unique_ptr<ImGuiHeadless> imgui;
    EditorHierarchyWindow* hierarchy = nullptr;
    EditorArchetypeWindow* archetypes = nullptr;
    EditorProjectWindow* project = nullptr;
    EditorInspectorWindow* inspector = nullptr;
    EditorSceneWindow* scene = nullptr;
    EditorMenuCommands savedCommands;
};
} // namespace editortest
