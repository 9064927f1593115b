#include "systems/editors/editorsystems/editorwindowsystem.h"

#include "systems/core/debug/debug.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/serializer.h"
#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/editors/editorwindows/editoranimationwindow.h"
#include "systems/editors/editorwindows/editorarchetypewindow.h"
#include "systems/editors/editorwindows/editorconsolewindow.h"
#include "systems/editors/editorwindows/editorcustomtoolwindow.h"
#include "systems/editors/editorwindows/editorfunctionviewerwindow.h"
#include "systems/editors/editorwindows/editorgamewindow.h"
#include "systems/editors/editorwindows/editorhelpwindow.h"
#include "systems/editors/editorwindows/editorhierarchywindow.h"
#include "systems/editors/editorwindows/editorinspectorwindow.h"
#include "systems/editors/editorwindows/editormaterialeditorwindow.h"
#include "systems/editors/editorwindows/editorprofilerwindow.h"
#include "systems/editors/editorwindows/editorprojectwindow.h"
#include "systems/editors/editorwindows/editorscenewindow.h"
#include "systems/editors/editorwindows/editorsettingwindow.h"
#include "systems/engines/vesperengine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <optional>
#include <system_error>
#include <typeindex>
#include <unordered_set>
#include <utility>

using Node = EditorWindowLayout::EditorWindowNode;

namespace
{
// One window class of the editor, in creation order.
struct WindowClass
{
    const std::type_info* type;
    EditorWindow* (*make)();
};

template<typename T>
EditorWindow* Make()
{
    return AllocationFamilyAccess::Allocate<T>();
}

const WindowClass windowClasses[] = {
    {&typeid(EditorHelpWindow), &Make<EditorHelpWindow>},
    {&typeid(EditorSettingWindow), &Make<EditorSettingWindow>},
    {&typeid(EditorProjectWindow), &Make<EditorProjectWindow>},
    {&typeid(EditorArchetypeWindow), &Make<EditorArchetypeWindow>},
    {&typeid(EditorHierarchyWindow), &Make<EditorHierarchyWindow>},
    {&typeid(EditorInspectorWindow), &Make<EditorInspectorWindow>},
    {&typeid(EditorSceneWindow), &Make<EditorSceneWindow>},
    {&typeid(EditorGameWindow), &Make<EditorGameWindow>},
    {&typeid(EditorConsoleWindow), &Make<EditorConsoleWindow>},
    {&typeid(EditorProfilerWindow), &Make<EditorProfilerWindow>},
    {&typeid(EditorFunctionViewerWindow), &Make<EditorFunctionViewerWindow>},
    {&typeid(EditorAnimationWindow), &Make<EditorAnimationWindow>},
    {&typeid(EditorMaterialEditorWindow), &Make<EditorMaterialEditorWindow>},
    {&typeid(EditorCustomToolWindow), &Make<EditorCustomToolWindow>},
};

bool IsWindowClass(const std::type_info& type)
{
    return std::any_of(std::begin(windowClasses), std::end(windowClasses),
                       [&](const WindowClass& windowClass) { return *windowClass.type == type; });
}

// The part of a registered class name between "Editor" and "Window": "Help" for
// "class EditorHelpWindow"; nothing when the name has no such part.
std::optional<std::string> TitleOf(const std::string& typeName)
{
    constexpr std::string_view editor = "Editor";
    const std::size_t start = typeName.find(editor);
    const std::size_t end = typeName.find("Window");
    if (start == std::string::npos || end == std::string::npos || end < start + editor.size())
        return std::nullopt;
    return typeName.substr(start + editor.size(), end - start - editor.size());
}

template<typename T>
T* Mapped(const std::unordered_map<const EditorWindow*, EditorWindow*>& copies, T* window)
{
    const auto found = copies.find(window);
    return found != copies.end() ? found->second : window;
}
} // namespace

// [SECTION] Copies

EditorWindowSystem::EditorWindowSystem(const EditorWindowSystem& other)
{
    EditorWindowLayout::WindowMap copies;
    editorWindowList.reserve(other.editorWindowList.size());
    try
    {
        for (EditorWindow* window : other.editorWindowList)
        {
            EditorWindow* copy = window != nullptr ? window->clone() : nullptr;
            editorWindowList.push_back(copy);
            if (window != nullptr)
                copies[window] = copy;
        }
        windowLayout = EditorWindowLayout(other.windowLayout, copies);
        freeWindowList.reserve(other.freeWindowList.size());
        for (EditorWindow* window : other.freeWindowList)
            freeWindowList.push_back(Mapped(copies, window));
    }
    catch (...)
    {
        for (EditorWindow* window : editorWindowList)
            delete window;
        throw;
    }
    selectedWindow = Mapped(copies, other.selectedWindow);
    RecordDockNodes();
}

EditorWindowSystem::EditorWindowSystem(EditorWindowSystem&& other) noexcept
    : editorWindowList(std::exchange(other.editorWindowList, {})),
      freeWindowList(std::exchange(other.freeWindowList, {})), windowLayout(std::move(other.windowLayout)),
      selectedWindow(std::exchange(other.selectedWindow, nullptr))
{
}

EditorWindowSystem& EditorWindowSystem::operator=(const EditorWindowSystem& other)
{
    if (this != &other)
    {
        EditorWindowSystem copy(other);
        *this = std::move(copy);
    }
    return *this;
}

EditorWindowSystem& EditorWindowSystem::operator=(EditorWindowSystem&& other) noexcept
{
    if (this == &other)
        return *this;
    for (EditorWindow* window : editorWindowList)
        delete window;
    editorWindowList = std::exchange(other.editorWindowList, {});
    freeWindowList = std::exchange(other.freeWindowList, {});
    windowLayout = std::move(other.windowLayout);
    selectedWindow = std::exchange(other.selectedWindow, nullptr);
    return *this;
}

EditorWindowSystem::~EditorWindowSystem()
{
    for (EditorWindow* window : editorWindowList)
        delete window;
}

void EditorWindowSystem::Forget()
{
    editorWindowList.clear();
    freeWindowList.clear();
    windowLayout.head = nullptr;
    selectedWindow = nullptr;
}

void EditorWindowSystem::RecordDockNodes()
{
    for (EditorWindow* window : editorWindowList)
        window->dockNode = windowLayout.FindPane(window);
}

// [SECTION] Windows

void EditorWindowSystem::Init()
{
    const bool firstStart = editorWindowList.empty();
    if (firstStart)
    {
        editorWindowList.reserve(std::size(windowClasses));
        for (const WindowClass& windowClass : windowClasses)
            editorWindowList.push_back(windowClass.make());
    }
    // By index: a Start hook may open or add windows.
    for (std::size_t i = 0; i < editorWindowList.size(); ++i)
    {
        EditorWindow* window = editorWindowList[i];
        if (const std::optional<std::string> title = TitleOf(RuntimeTypeName(*window)))
            window->name = *title;
        window->Start();
    }
    if (firstStart)
        EditorDefaultSystem::ResetLayout(*this);
}

void EditorWindowSystem::OpenWindow(EditorWindow* window)
{
    if (window == nullptr)
        return;
    if (window->isOpen)
        CloseWindow(window);
    window->isOpen = true;
    window->isVisible = true;
    window->position = Vec2D(std::trunc(window->position.x), std::trunc(window->position.y));
    window->size = Vec2D(std::trunc(window->size.x), std::trunc(window->size.y));
    freeWindowList.push_back(window);
}

void EditorWindowSystem::CloseWindow(EditorWindow* window)
{
    if (window == nullptr)
        return;
    window->isOpen = false;
    // Docked is told by the tree itself, so a window whose record is out of date still leaves its pane.
    if (windowLayout.FindPane(window) != nullptr)
    {
        windowLayout.CloseWindow(window);
        return;
    }
    window->dockNode = nullptr;
    const auto floating = std::find(freeWindowList.begin(), freeWindowList.end(), window);
    if (floating != freeWindowList.end())
        freeWindowList.erase(floating);
}

// [SECTION] Configuration

EditorWindowSystem::ConfigRead EditorWindowSystem::ReadConfig(const std::string& path, std::string* problem)
{
    auto refuse = [problem](std::string why) {
        if (problem != nullptr)
            *problem = std::move(why);
        return ConfigRead::Unreadable;
    };
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return ConfigRead::Missing;
    const TypeData* type = VesperEngine::engineInstance != nullptr
                               ? VesperEngine::RTTISys().LookupType<EditorWindowSystem>()
                               : nullptr;
    if (type == nullptr || type->kind != Class)
        return refuse("the window system's class is not registered");

    // Read into a window system of its own, so this one stays whole until the read is known good.
    EditorWindowSystem read;
    bool loaded = false;
    try
    {
        loaded = Serializer::loadFromFile(&read, static_cast<const ClassData&>(*type), path, true);
    }
    catch (...)
    {
        loaded = false;
    }
    if (!loaded)
    {
        read.DiscardRead();
        // The reader has logged why.
        return refuse(std::string());
    }
    std::string why = read.CheckRead();
    if (!why.empty())
    {
        read.DiscardRead();
        return refuse(std::move(why));
    }
    read.AddMissingWindows();
    read.RecordDockNodes();
    *this = std::move(read);
    return ConfigRead::Read;
}

bool EditorWindowSystem::WriteConfig(const std::string& path) const
{
    const TypeData* type =
        VesperEngine::engineInstance != nullptr ? VesperEngine::RTTISys().FindTypeByIndex(typeid(*this)) : nullptr;
    if (type == nullptr || type->kind != Class)
    {
        Debug::Log(Debug::Error, "The window system's class is not registered; the editor configuration is not written",
                   "EditorWindowSystem::WriteConfig", __FILE__, __LINE__);
        return false;
    }
    return Serializer::saveToFile(const_cast<EditorWindowSystem*>(this), static_cast<const ClassData&>(*type), path,
                                  true);
}

void EditorWindowSystem::DiscardRead()
{
    // Only the owning links are followed: after a failed read the others may still hold the
    // file's pointer keys instead of addresses.
    for (EditorWindow* window : editorWindowList)
        delete window;
    EditorWindowLayout::DeleteNodes(windowLayout.head, false);
    Forget();
}

std::string EditorWindowSystem::CheckRead()
{
    // A window of a class this build does not register is skipped by the reader and leaves a gap.
    std::erase(editorWindowList, nullptr);

    std::unordered_set<const EditorWindow*> windows;
    std::unordered_set<std::type_index> classes;
    for (EditorWindow* window : editorWindowList)
    {
        if (!IsWindowClass(typeid(*window)))
            return "it holds a window of " + RuntimeTypeName(*window) + ", which is no editor window";
        if (!classes.insert(typeid(*window)).second)
            return "it holds two windows of " + RuntimeTypeName(*window);
        windows.insert(window);
    }

    // Every docked or floating window is one of the list's and stands in one place only. Links are
    // compared with the list, never followed.
    std::unordered_set<const EditorWindow*> placed;
    auto place = [&](const EditorWindow* window, const char* where) -> std::string {
        if (windows.count(window) == 0)
            return std::string("a window ") + where + " is none of its windows";
        if (!placed.insert(window).second)
            return "a window stands in two places";
        return {};
    };
    for (const EditorWindow* window : freeWindowList)
        if (std::string why = place(window, "in the floating list"); !why.empty())
            return why;
    if (selectedWindow != nullptr && windows.count(selectedWindow) == 0)
        return "the selected window is none of its windows";

    // The tree's nodes are reached through their owning links, which the reader fills with objects
    // it made; parents are checked against them.
    Node* head = windowLayout.head;
    if (head != nullptr && head->parent != nullptr)
        return "the root of the layout has a parent";
    std::vector<Node*> pending;
    if (head != nullptr)
        pending.push_back(head);
    while (!pending.empty())
    {
        Node* node = pending.back();
        pending.pop_back();
        const Vec2D& axis = node->childDividerRatio;
        if (node->minWindow != nullptr || node->middleWindow != nullptr)
        {
            if (node->minWindow == nullptr || node->middleWindow == nullptr)
                return "a split of the layout lacks a child";
            if (node->minWindow->parent != node || node->middleWindow->parent != node)
                return "a node of the layout names another parent";
            if (!(axis == Vec2D(1.0f, 0.0f) || axis == Vec2D(0.0f, 1.0f)))
                return "a split of the layout has no axis";
            // Its placeholder is never stored, so a split links no window.
            if (std::any_of(node->windowList.begin(), node->windowList.end(),
                            [](const EditorWindow* window) { return window != nullptr; }))
                return "a split of the layout links a window";
            node->windowList.assign(1, nullptr);
            pending.push_back(node->minWindow);
            pending.push_back(node->middleWindow);
            continue;
        }
        if (axis != Vec2D())
            return "a pane of the layout has an axis";
        if (node->windowList.empty())
            return "a pane of the layout holds no window";
        for (const EditorWindow* window : node->windowList)
            if (std::string why = place(window, "in a pane"); !why.empty())
                return why;
    }

    // Docked and floating windows are the open ones.
    for (EditorWindow* window : editorWindowList)
        window->isOpen = placed.count(window) != 0;
    return {};
}

void EditorWindowSystem::AddMissingWindows()
{
    // An empty list is the first start's, which makes and docks the whole set itself.
    if (editorWindowList.empty())
        return;
    for (const WindowClass& windowClass : windowClasses)
    {
        const bool present = std::any_of(editorWindowList.begin(), editorWindowList.end(),
                                         [&](const EditorWindow* window) { return typeid(*window) == *windowClass.type; });
        if (!present)
            editorWindowList.push_back(windowClass.make());
    }
}
