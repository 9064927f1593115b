// The window system's drawing: the full-screen master window with its menu bar and status line,
// the docked panes with their tabs and dividers, the dock overlay and the floating windows.

#include "systems/editors/editorsystems/editorwindowsystem.h"

#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/editors/editorsystems/editordragdropsystem.h"
#include "systems/editors/editorwindows/editorscenewindow.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/platform/platform.h"
#include "vesperengines/level.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using Node = EditorWindowLayout::EditorWindowNode;
using DragDropType = EditorDragDropSystem::DragDropType;

namespace
{
// Tabs are 100 pixels wide with 10 between them; a tab is shown for every 120 pixels of width.
constexpr float tabStep = 110.0f;
constexpr float tabRoom = 120.0f;
constexpr float stripHeight = 18.0f;
// The content region starts below the tab strip.
constexpr float contentOffset = 25.0f;
// The status line at the bottom of the display and the room the docking area leaves it.
constexpr float statusLineFromBottom = 22.0f;
constexpr float statusRoom = 20.0f;
constexpr float overlaySize = 190.0f;
const Vec2D floatDirection(-1.0f, -1.0f);

// The "##" label of an address: a Dear ImGui id with no visible part.
std::string HiddenLabel(const void* address)
{
    return "##" + std::to_string(reinterpret_cast<std::uintptr_t>(address));
}

ImVec2 ToImVec(const Vec2D& v)
{
    return ImVec2(v.x, v.y);
}

ImVec2 Plus(ImVec2 a, ImVec2 b)
{
    return ImVec2(a.x + b.x, a.y + b.y);
}

GameObject* CurrentRoot()
{
    GameEngine* game = GameEngine::gameEngine;
    return game != nullptr && game->currentLevel != nullptr ? &game->currentLevel->root : nullptr;
}

EditorDragDropSystem* DragDrop()
{
    EditorEngine* editor = EditorEngine::GetRunning();
    return editor != nullptr ? &editor->dragDropSystem : nullptr;
}

bool AcceptDrop(DragDropType target, void* targetData)
{
    EditorDragDropSystem* system = DragDrop();
    return system != nullptr && system->AcceptDrop(target, targetData);
}

void BeginDrag(EditorWindow* window)
{
    if (EditorDragDropSystem* system = DragDrop())
        system->BeginDrag(EditorDragDropSystem::Window, window);
}

void PurgeSelection()
{
    if (EditorEngine* editor = EditorEngine::GetRunning())
        editor->PurgeSelection();
}
} // namespace

// [SECTION] Menu commands

EditorMenuCommands EditorMenuCommands::Defaults()
{
    EditorMenuCommands commands;
    // Run at the start of the next frame, like their shortcuts, where the running editor has one.
    const auto atNextFrame = [](void (*command)()) {
        return [command] {
            if (EditorEngine* editor = EditorEngine::GetRunning())
                editor->RequestLevelCommand(command);
            else
                command();
        };
    };
    commands.newLevel = atNextFrame(&EditorDefaultSystem::NewLevel);
    commands.loadLevel = atNextFrame(&EditorDefaultSystem::LoadLevelDialog);
    commands.saveLevels = &EditorDefaultSystem::SaveLevel;
    commands.saveLevelAs = &EditorDefaultSystem::SaveLevelCopyAs;
    commands.exit = [] {
        // As the window's close: unsaved levels are asked about first.
        if (EditorEngine* editor = EditorEngine::GetRunning())
            editor->RequestClose();
        else if (Platform* platform = VesperEngine::GetPlatform())
            platform->PostQuit();
    };
    commands.createEmpty = &EditorDefaultSystem::CreateEmptyGameObject;
    commands.createModel = &EditorDefaultSystem::CreateModelGameObject;
    commands.createCamera = &EditorDefaultSystem::CreateCameraGameObject;
    commands.createLight = &EditorDefaultSystem::CreateLightGameObject;
    commands.resetLayout = [] { EditorDefaultSystem::ResetLayout(); };
    commands.lightMapsLoaded = [] {
        const GraphicEngine* renderer = GraphicEngine::GetExisting();
        return renderer != nullptr && renderer->hasBakeMap;
    };
    commands.bakeLightMaps = [](Camera* camera) {
        GraphicEngine* renderer = GraphicEngine::GetExisting();
        // The bake needs a camera that stands in the scene.
        if (renderer != nullptr && camera != nullptr)
            renderer->BakeLightMaps(camera);
    };
    commands.destroyLightMaps = [] {
        if (GraphicEngine* renderer = GraphicEngine::GetExisting())
            renderer->DestroyAllLightMap();
    };
    return commands;
}

// [SECTION] Master window

bool EditorWindowSystem::InLayout(const Node* node) const
{
    if (node == nullptr)
        return false;
    for (const Node* present : windowLayout)
        if (present == node)
            return true;
    return false;
}

void EditorWindowSystem::RenderMasterWindow()
{
    EditorEngine* editor = EditorEngine::GetRunning();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_Always);
    ImGui::SetNextWindowSize(display, ImGuiCond_Always);
    ImGui::Begin("##Master", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoBringToFrontOnFocus);
    RenderMenuBar();

    // The status line: a click toggles the asset loader; the text is data, drawn as it stands.
    const ImVec2 cursor = ImGui::GetCursorPos();
    ImGui::SetCursorPosY(display.y - statusLineFromBottom);
    // Dear ImGui refuses an empty id at a window's root: the label shows nothing all the same.
    if (ImGui::Selectable("##StatusLine", true, 0, ImVec2(display.x, 15.0f)) && editor != nullptr)
        editor->showAssetLoader = !editor->showAssetLoader;
    ImGui::SetCursorPosY(display.y - statusLineFromBottom);
    ImGui::SetItemAllowOverlap();
    const std::string status = editor != nullptr ? editor->GetAssetLoaderText() : std::string();
    ImGui::TextUnformatted(status.c_str());
    ImGui::SetCursorPos(cursor);

    const ImVec2 available = ImGui::GetContentRegionAvail();
    const Vec2D area(available.x, available.y - statusRoom);
    if (area.x != windowLayout.masterAreaSize.x || area.y != windowLayout.masterAreaSize.y)
    {
        windowLayout.masterAreaSize = area;
        if (Node* head = windowLayout.GetHead())
        {
            if (head->IsWindow())
                head->masterSize = area;
            else
                windowLayout.ResizeAll(head, area);
        }
    }

    ImGui::BeginChild("##MasterWindow", ToImVec(windowLayout.masterAreaSize), false,
                      ImGuiWindowFlags_HorizontalScrollbar);
    // The nodes as they stood when the walk began. A tab's close, a dock drop or a window's own
    // Render may change the tree meanwhile: a node that left it is skipped, a new one waits for
    // the next frame.
    std::vector<Node*> nodes;
    for (Node* node : windowLayout)
        nodes.push_back(node);
    for (Node* node : nodes)
    {
        if (!InLayout(node))
            continue;
        if (!node->IsWindow())
            RenderDivider(node);
        else if (!RenderPane(node))
            break;
    }
    // Whichever way the walk ended, the docking area is ended here, once.
    ImGui::EndChild();
    if (windowLayout.GetHead() == nullptr)
        AcceptDrop(EditorDragDropSystem::Window, nullptr);
    ImGui::End();

    RenderFloatingWindows();
    FloatWindowLetGo();
}

void EditorWindowSystem::FloatWindowLetGo()
{
    EditorDragDropSystem* system = DragDrop();
    if (system == nullptr || !system->isDragging || system->dragType != EditorDragDropSystem::Window)
        return;
    // The drag ends in this frame: the button is up while Dear ImGui still holds the payload. A
    // dock button that took the drop has ended the drag already.
    const ImGuiPayload* payload = ImGui::GetDragDropPayload();
    if (payload == nullptr || ImGui::IsMouseDown(ImGuiMouseButton_Left))
        return;
    auto* window = static_cast<EditorWindow*>(system->dragData);
    system->isDragging = false;
    if (window == nullptr || std::find(editorWindowList.begin(), editorWindowList.end(), window) == editorWindowList.end())
        return;
    DockDropTarget drop{nullptr, floatDirection};
    void* target = &drop;
    DropWindowOnLayout(window, target);
}

void EditorWindowSystem::RenderDivider(Node* split)
{
    const Node* first = split->minWindow;
    const Vec2D ratio = split->childDividerRatio;
    // 5 pixels into the 15-pixel gap between the children.
    const Vec2D offset = first->masterSize + Vec2D(5.0f, 5.0f);
    ImGui::SetCursorPos(ImVec2(split->masterPos.x + offset.x * ratio.x, split->masterPos.y + offset.y * ratio.y));
    ImGui::Button(HiddenLabel(split).c_str(), ToImVec(split->GetDividerSize()));
    const ImVec2 delta = ImGui::GetIO().MouseDelta;
    if (ImGui::IsItemActive() && (delta.x != 0.0f || delta.y != 0.0f))
        windowLayout.Resize(split, Vec2D(first->masterSize.x + delta.x * ratio.x, first->masterSize.y + delta.y * ratio.y));
}

void EditorWindowSystem::BringToFront(Node* pane, std::size_t index)
{
    std::vector<EditorWindow*>& windows = pane->windowList;
    if (index == 0 || index >= windows.size())
        return;
    std::swap(windows[0]->isVisible, windows[index]->isVisible);
    std::swap(windows[0], windows[index]);
}

bool EditorWindowSystem::RenderPane(Node* pane)
{
    if (pane->windowList.empty())
        return true;

    // The tab strip.
    ImGui::SetCursorPos(ToImVec(pane->masterPos));
    ImGui::BeginChild(HiddenLabel(pane).c_str(), ImVec2(pane->masterSize.x, stripHeight), false,
                      ImGuiWindowFlags_MenuBar);
    const bool strip = ImGui::BeginMenuBar();
    const std::size_t tabs =
        static_cast<std::size_t>(std::min(pane->masterSize.x / tabRoom, static_cast<float>(pane->windowList.size())));
    EditorWindow* front = pane->windowList.front();
    const ImGuiStyle& style = ImGui::GetStyle();
    bool closed = false;
    for (std::size_t k = 0; k < tabs && k < pane->windowList.size(); ++k)
    {
        EditorWindow* window = pane->windowList[k];
        const float x = static_cast<float>(k) * tabStep;
        if (k > 0)
            ImGui::SameLine(10.0f + x);
        window->dockNode = pane;
        ImGui::PushStyleColor(ImGuiCol_Header,
                              style.Colors[window == selectedWindow ? ImGuiCol_HeaderActive : ImGuiCol_Header]);
        const std::string label = window->name + HiddenLabel(&window->name);
        if (ImGui::Selectable(label.c_str(), window == front, 0, ImVec2(100.0f, 20.0f)))
            BringToFront(pane, k);
        if (ImGui::IsItemActivated())
        {
            const ImVec2 pressed = ImGui::GetIO().MouseClickedPos[ImGuiMouseButton_Left];
            const ImVec2 corner = ImGui::GetItemRectMin();
            tabGrab = Vec2D(pressed.x - corner.x, pressed.y - corner.y);
        }
        ImGui::PopStyleColor();
        BeginDrag(window);
        if (ImGui::IsItemHovered())
        {
            ImGui::SameLine(95.0f + x);
            ImGui::SetItemAllowOverlap();
            if (ImGui::SmallButton("X"))
            {
                windowLayout.CloseWindow(window);
                closed = true;
                break;
            }
            ImGui::SetItemAllowOverlap();
        }
    }
    // The front window was closed (its pane may be gone with it) or never shown: the strip is
    // ended, and the docking area is left for the master window to end.
    if (front->dockNode == nullptr)
    {
        if (strip)
            ImGui::EndMenuBar();
        ImGui::EndChild();
        return false;
    }

    ImGui::SameLine(pane->masterSize.x - 20.0f);
    if (ImGui::ArrowButton("v", ImGuiDir_Down))
        ImGui::OpenPopup("More");
    ImGui::SetNextWindowSize(ImVec2(100.0f, 0.0f));
    if (ImGui::BeginPopup("More", ImGuiWindowFlags_NoMove))
    {
        for (std::size_t i = 0; i < pane->windowList.size(); ++i)
            if (ImGui::Selectable(pane->windowList[i]->name.c_str(), false))
                BringToFront(pane, i);
        ImGui::EndPopup();
    }
    if (strip)
        ImGui::EndMenuBar();
    if (ImGui::IsWindowFocused(ImGuiFocusedFlags_ChildWindows))
        selectedWindow = pane->windowList.front();
    ImGui::EndChild();
    if (closed)
        return false;

    PurgeSelection();

    // The front window's content.
    EditorWindow* shown = pane->windowList.front();
    ImGui::SetCursorPos(ImVec2(pane->masterPos.x, pane->masterPos.y + contentOffset));
    ImGui::BeginChild(HiddenLabel(shown).c_str(), ImVec2(pane->masterSize.x, pane->masterSize.y - contentOffset), true,
                      ImGuiWindowFlags_HorizontalScrollbar | (shown->hasMenuBar ? ImGuiWindowFlags_MenuBar : 0));
    shown->dockNode = pane;
    shown->Render();
    if (ImGui::IsWindowFocused(ImGuiFocusedFlags_ChildWindows))
        selectedWindow = shown;
    ImGui::EndChild();

    // A Render that took the pane away leaves nothing to drop on.
    if (!InLayout(pane) || !pane->IsWindow() || pane->windowList.empty())
        return true;
    return !AcceptDrop(EditorDragDropSystem::Window, pane->windowList.front());
}

// [SECTION] Floating windows

Vec2D EditorWindowSystem::KeptBelowMenuBar(Vec2D position, Vec2D size)
{
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // The menu bar is one frame high at the top of the display.
    const float top = ImGui::GetFrameHeight();
    const auto keep = [](float value, float low, float high) { return std::max(low, std::min(value, high)); };
    return Vec2D(keep(position.x, 0.0f, display.x - size.x), keep(position.y, top, display.y - size.y));
}

void EditorWindowSystem::RenderFloatingWindows()
{
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // Floating windows stay in the area below the menu bar, so "File", "Create" and "Windows" are
    // never hidden, also by a window stored or dragged over them.
    const Vec2D area(display.x, display.y - ImGui::GetFrameHeight());
    // The windows floating when the walk began: one a Render opens is drawn from the next frame.
    const std::vector<EditorWindow*> floating = freeWindowList;
    for (EditorWindow* window : floating)
    {
        if (std::find(freeWindowList.begin(), freeWindowList.end(), window) == freeWindowList.end())
            continue;
        const std::string id = HiddenLabel(window);
        const std::string title = window->name + id;
        // Drawn in the last frame, the window is where the user dragged it; opened or restored, it
        // starts at its stored position.
        const ImGuiWindow* shown = ImGui::FindWindowByName(title.c_str());
        const bool drawn = shown != nullptr && shown->WasActive;
        const Vec2D at = drawn ? Vec2D(shown->Pos.x, shown->Pos.y) : window->position;
        const Vec2D kept = KeptBelowMenuBar(at, window->size);
        ImGui::SetNextWindowPos(ToImVec(kept), !drawn || !(kept == at) ? ImGuiCond_Always : ImGuiCond_Once);
        ImGui::SetNextWindowSize(ToImVec(window->size), ImGuiCond_Always);
        // Opaque: a floating window stands over the panes, whose text would show through it.
        ImGui::SetNextWindowBgAlpha(1.0f);
        ImGui::Begin(title.c_str(), &window->isOpen, ImGuiWindowFlags_NoSavedSettings);
        BeginDrag(window);
        ImGui::BeginChild(id.c_str(), ImVec2(0.0f, 0.0f), false,
                          ImGuiWindowFlags_NoMove | (window->hasMenuBar ? ImGuiWindowFlags_MenuBar : 0));
        window->dockNode = nullptr;
        if (ImGui::IsWindowFocused(ImGuiFocusedFlags_ChildWindows))
            selectedWindow = window;
        if (window->isVisible)
        {
            PurgeSelection();
            window->Render();
        }
        ImGui::EndChild();
        if (ImGui::IsWindowCollapsed())
            window->isVisible = false;
        else
        {
            window->isVisible = true;
            const ImVec2 size = ImGui::GetWindowSize();
            // The area wins where the smallest size does not fit in it.
            window->size = Vec2D(std::min(std::max(size.x, window->minSize.x), area.x),
                                 std::min(std::max(size.y, window->minSize.y), area.y));
        }
        const ImVec2 position = ImGui::GetWindowPos();
        // Stored where the next frame will draw it: a window dragged over the menu bar comes back.
        window->position = KeptBelowMenuBar(Vec2D(position.x, position.y), window->size);
        ImGui::End();
        if (!window->isOpen)
        {
            std::erase(freeWindowList, window);
            break;
        }
    }
}

// [SECTION] Menu bar

void EditorWindowSystem::RenderMenuBar()
{
    if (!ImGui::BeginMenuBar())
        return;
    const EditorMenuCommands& commands = menuCommands;
    // Escape closes an open menu with its submenus, as a desktop's menus do; Dear ImGui does so
    // only under keyboard navigation, which the editor leaves off.
    const bool escape = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
    // Closed as the menu ends, once its submenu is drawn: a submenu drawn after the close would
    // open again under the mouse.
    const auto endMenu = [escape] {
        if (escape)
            ImGui::CloseCurrentPopup();
        ImGui::EndMenu();
    };
    if (ImGui::BeginMenu("File"))
    {
        if (ImGui::MenuItem("New Level", "(Ctrl+N)", false))
            commands.newLevel();
        if (ImGui::MenuItem("Load Level", "(Ctrl+L)", false))
            commands.loadLevel();
        if (ImGui::MenuItem("Save Levels", "(Ctrl+S)", false))
            commands.saveLevels();
        if (ImGui::MenuItem("Save Active Level As", "(Ctrl+Shift+S)", false))
            commands.saveLevelAs(GameEngine::gameEngine != nullptr ? GameEngine::gameEngine->currentLevel : nullptr);
        if (ImGui::MenuItem("Exit", "(Alt+F4)", false))
            commands.exit();
        endMenu();
    }
    if (ImGui::BeginMenu("Create"))
    {
        if (ImGui::MenuItem("Empty GameObject", nullptr, false))
            commands.createEmpty(CurrentRoot());
        if (ImGui::BeginMenu("Meshes"))
        {
            if (ImGui::MenuItem("Cube", nullptr, false))
                commands.createModel(CurrentRoot(), "data/primitives/Cube.qx");
            if (ImGui::MenuItem("Sphere", nullptr, false))
                commands.createModel(CurrentRoot(), "data/primitives/Sphere.qx");
            if (ImGui::MenuItem("Plane", nullptr, false))
                commands.createModel(CurrentRoot(), "data/primitives/Plane.qx");
            endMenu();
        }
        if (ImGui::MenuItem("Camera", nullptr, false))
            commands.createCamera(CurrentRoot());
        if (ImGui::MenuItem("Light", nullptr, false))
            commands.createLight(CurrentRoot());
        endMenu();
    }
    if (ImGui::BeginMenu("Windows"))
    {
        // By index: opening and closing leave the list as it is, but a command may not.
        for (std::size_t i = 0; i < editorWindowList.size(); ++i)
        {
            EditorWindow* window = editorWindowList[i];
            if (ImGui::MenuItem(window->name.c_str(), nullptr, window->isOpen))
            {
                if (window->isOpen)
                    CloseWindow(window);
                else
                    OpenWindow(window);
            }
        }
        if (ImGui::MenuItem("Reset Layout", nullptr, false))
            commands.resetLayout();
        endMenu();
    }
    if (ImGui::BeginMenu("Graphics"))
    {
        const bool loaded = commands.lightMapsLoaded();
        if (ImGui::MenuItem("Lightmap Mode", nullptr, loaded))
        {
            if (loaded)
                commands.destroyLightMaps();
            else
            {
                EditorSceneWindow* scene = EditorSceneWindow::Find(editorWindowList);
                Camera* camera = scene != nullptr ? scene->GetSelectedCamera() : nullptr;
                commands.bakeLightMaps(camera);
            }
        }
        endMenu();
    }
    ImGui::EndMenuBar();
}

// [SECTION] Dock overlay

bool EditorWindowSystem::RenderDockOverlay(void* dragData, void*& targetData)
{
    auto* dragged = static_cast<EditorWindow*>(dragData);
    auto* target = static_cast<EditorWindow*>(targetData);
    const Node* pane = target != nullptr ? target->dockNode : nullptr;

    // A child of the window being drawn (the docking area, or the master window over an empty
    // layout), so its place is in the pane's own coordinates and the pane under it stays the
    // hovered target while the mouse is over the overlay.
    ImVec2 corner;
    if (pane != nullptr)
        corner = ImVec2(pane->masterPos.x + (pane->masterSize.x - overlaySize) * 0.5f,
                        pane->masterPos.y + (pane->masterSize.y - overlaySize) * 0.5f);
    else
    {
        const ImVec2 min = ImGui::GetWindowContentRegionMin();
        const ImVec2 max = ImGui::GetWindowContentRegionMax();
        corner = ImVec2((min.x + max.x - overlaySize) * 0.5f, (min.y + max.y - overlaySize) * 0.5f);
    }
    const ImVec2 cursor = ImGui::GetCursorPos();
    ImGui::SetCursorPos(corner);
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ImGui::GetStyle().Colors[ImGuiCol_WindowBg]);
    ImGui::BeginChild("Overlay", ImVec2(overlaySize, overlaySize), true,
                      ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                          ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    const ImVec2 overlayMin = ImGui::GetWindowPos();
    ImGui::BeginChild("OverLay", ImVec2(0.0f, 0.0f), false, 0);

    // A floating window dragged by its title bar is drawn over the docking area: the overlay is
    // drawn again in front of every window, so its buttons stay in sight under the dragged one.
    const bool overWindow = dragged != nullptr &&
                            std::find(freeWindowList.begin(), freeWindowList.end(), dragged) != freeWindowList.end();
    ImDrawList* front = overWindow ? ImGui::GetForegroundDrawList() : nullptr;
    const ImGuiStyle& style = ImGui::GetStyle();
    if (front != nullptr)
    {
        const ImVec2 overlayMax = Plus(overlayMin, ImVec2(overlaySize, overlaySize));
        front->AddRectFilled(overlayMin, overlayMax, ImGui::GetColorU32(ImGuiCol_WindowBg));
        front->AddRect(overlayMin, overlayMax, ImGui::GetColorU32(ImGuiCol_Border));
    }

    // A window alone in the pane it is dragged over can only float.
    const bool alone = dragged != nullptr && dragged->dockNode != nullptr && dragged->dockNode->windowList.size() <= 1 &&
                       dragged == target;
    if (!alone)
    {
        struct Zone
        {
            const char* label;
            ImVec2 cursor;
            Vec2D direction;
            bool needsPane;
        };
        static const Zone zones[] = {
            {"FILL", ImVec2(60.0f, 60.0f), Vec2D(0.0f, 0.0f), false},
            {"UP", ImVec2(60.0f, 0.0f), Vec2D(0.0f, -1.0f), true},
            {"RIGHT", ImVec2(120.0f, 60.0f), Vec2D(1.0f, 0.0f), true},
            {"DOWN", ImVec2(60.0f, 120.0f), Vec2D(0.0f, 1.0f), true},
            {"LEFT", ImVec2(0.0f, 60.0f), Vec2D(-1.0f, 0.0f), true},
        };
        for (const Zone& zone : zones)
        {
            if (zone.needsPane && target == nullptr)
                continue;
            ImGui::SetCursorPos(zone.cursor);
            ImGui::Button(zone.label, ImVec2(50.0f, 50.0f));
            if (front != nullptr)
            {
                const ImVec2 min = ImGui::GetItemRectMin();
                const ImVec2 max = ImGui::GetItemRectMax();
                const bool under = ImGui::IsMouseHoveringRect(min, max);
                front->AddRectFilled(min, max, ImGui::GetColorU32(under ? ImGuiCol_ButtonHovered : ImGuiCol_Button),
                                     style.FrameRounding);
                const ImVec2 text = ImGui::CalcTextSize(zone.label);
                front->AddText(ImVec2(min.x + (max.x - min.x - text.x) * 0.5f, min.y + (max.y - min.y - text.y) * 0.5f),
                               ImGui::GetColorU32(ImGuiCol_Text), zone.label);
            }
            DockDropTarget drop{target, zone.direction};
            AcceptDrop(EditorDragDropSystem::WindowButton, &drop);
        }
    }
    ImGui::EndChild();
    // Dear ImGui delivers a drop to the smallest target under the mouse: a release beside the
    // buttons lands here and floats the window.
    DockDropTarget floating{target, floatDirection};
    const bool floated = AcceptDrop(EditorDragDropSystem::WindowButton, &floating);
    ImGui::EndChild();
    ImGui::PopStyleColor();
    ImGui::SetCursorPos(cursor);
    return floated;
}

void EditorWindowSystem::DropWindowOnLayout(void* dragData, void*& targetData)
{
    auto* dragged = static_cast<EditorWindow*>(dragData);
    const auto* drop = static_cast<const DockDropTarget*>(targetData);
    if (dragged == nullptr || drop == nullptr)
        return;
    Node* pane = drop->window != nullptr ? drop->window->dockNode : nullptr;
    const bool wasDocked = dragged->dockNode != nullptr;
    CloseWindow(dragged);
    const bool toFloat = drop->direction.x == floatDirection.x && drop->direction.y == floatDirection.y;
    // A pane the close took away, or a target docked nowhere while the layout has panes, leaves
    // no place to dock: the window floats rather than replacing the layout.
    const bool noPlace =
        pane != nullptr ? !InLayout(pane) || !pane->IsWindow() : windowLayout.GetHead() != nullptr;
    if (toFloat || noPlace)
    {
        // A tab floats where it was let go; a floating window already stands where it was dragged.
        if (wasDocked)
        {
            const ImVec2 mouse = ImGui::GetIO().MousePos;
            dragged->position = KeptBelowMenuBar(Vec2D(mouse.x - tabGrab.x, mouse.y - tabGrab.y), dragged->size);
        }
        OpenWindow(dragged);
        return;
    }
    windowLayout.AddWindow(pane, dragged, drop->direction);
}
