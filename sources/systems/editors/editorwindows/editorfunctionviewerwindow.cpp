/*
 * Draws one thread's recorded calls as a graph of movable boxes joined by arrows. Start picks a
 * first thread and root function, Update places nodes for functions reached from the root, and
 * Render pans, zooms and draws them. The nodes map is the shared state: choosing another thread or
 * root empties it, and a later Update fills it again. The root and the nodes hold raw pointers to
 * records, which have to stay in place while shown. Within Render, RenderOptions has to run before
 * RenderNodes, because the second closes the child window and style colour left open for it.
 */
#include "systems/editors/editorwindows/editorfunctionviewerwindow.h"

#include "systems/editors/editorsystems/editorimgui.h"
#include "systems/editors/editorsystems/profiledthreads.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
float Sign(float value)
{
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}
} // namespace

EditorFunctionViewerWindow::EditorFunctionViewerWindow() : EditorWindow(Vec2D(1000.0f, 800.0f), false)
{
    ResetNodes();
}

void EditorFunctionViewerWindow::ResetNodes()
{
    // An empty map differs in size from a table with records, which is what makes Update lay out
    // the graph anew.
    nodes = std::unordered_map<std::string, FunctionNode>(8);
    nodes.max_load_factor(1.0f);
}

std::unordered_map<std::string, FunctionRecord>& EditorFunctionViewerWindow::SelectedTable()
{
    // Needs a chosen thread. Indexing adds an empty table for a thread that has none yet.
    return threadFunctions[selectedThread->first];
}

// [SECTION] Layout

void EditorFunctionViewerWindow::Start()
{
    if (selectedThread == nullptr && !threadStacks.empty())
        selectedThread = &*threadStacks.begin();
    if (rootFunction == nullptr && selectedThread != nullptr)
    {
        auto& table = SelectedTable();
        // The address stays good while the table grows, since an unordered_map does not move its
        // elements when it rehashes; erasing the record would leave it dangling.
        if (!table.empty())
            rootFunction = &table.begin()->second;
    }
}

void EditorFunctionViewerWindow::Update()
{
    const EditorWindowLayout::EditorWindowNode* pane = GetDockNode();
    const Vec2D area = pane != nullptr ? pane->masterSize : size;
    LayoutState state;
    // The radii equal the width and height of a box in RenderNodes, so the two have to change
    // together.
    state.radiusX = 12.0f * zoom;
    state.radiusY = 6.0f * zoom;
    state.centre = Vec2D(area.x * 0.5f, area.y * 0.5f);

    if (selectedThread == nullptr)
        return;
    auto& table = SelectedTable();
    // Equal counts are taken as a finished layout. An empty table with no nodes stops here too, so
    // table.begin() below has a record to point at.
    if (nodes.size() == table.size())
        return;
    // A thread chosen while its table was empty has no root yet: its first record becomes one.
    if (rootFunction == nullptr)
        rootFunction = &table.begin()->second;
    LayoutFunction(state, rootFunction);
}

void EditorFunctionViewerWindow::LayoutFunction(LayoutState& state, FunctionRecord* f)
{
    // The walk goes depth first, and a node enters the map before its callees are visited, so
    // functions that call each other in a loop do not recurse for ever. The state is shared by
    // reference, so siblings carry on from the slot where the descendants stopped.
    const float theta = state.angle * 3.1415927f / 180.0f;
    // A node already present keeps its position, including one the user dragged it to.
    if (nodes.find(f->displayName) == nodes.end())
    {
        const float ring = static_cast<float>(state.ring);
        FunctionNode& node = nodes[f->displayName];
        // With centre (400, 300), radiusY 120, ring 1 and 90 degrees the node lands at (400, 60).
        // The sine is subtracted because screen y grows downwards.
        node.position = Vec2D(state.centre.x + 2.0f * state.radiusX * ring * std::cos(theta),
                              state.centre.y - 2.0f * state.radiusY * ring * std::sin(theta));
        node.profile = f;
    }
    // Ring 1 steps by 45 degrees and holds 8 nodes, ring 2 by 22.5 and holds 16. On ring 0 the
    // division gives infinity, which passes 360 and moves on to ring 1.
    state.angle += 45.0f / static_cast<float>(state.ring);
    if (state.angle >= 360.0f)
    {
        state.angle = 0.0f;
        ++state.ring;
    }
    for (auto& [name, call] : f->children)
    {
        if (call.profile == nullptr)
            continue;
        if (nodes.find(call.profile->displayName) == nodes.end())
            LayoutFunction(state, call.profile);
        nodes[call.profile->displayName].parents.insert(f);
    }
}

// [SECTION] Drawing

void EditorFunctionViewerWindow::Render()
{
    ImGui::BeginChild("Dummy", ImVec2(0.0f, 0.0f), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    ImGuiIO& io = ImGui::GetIO();
    if (ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows | ImGuiHoveredFlags_RootWindow) && io.MouseWheel != 0.0f)
    {
        const float old = zoom;
        // Positions scale with the zoom so that gaps grow with the boxes: from 20 to 21, an x of
        // 400 becomes 420. The floor of 10 keeps the next division by old away from zero.
        zoom = std::max(zoom + io.MouseWheel, 10.0f);
        for (auto& [name, node] : nodes)
            node.position = Vec2D(node.position.x * zoom / old, node.position.y * zoom / old);
    }
    // The move id is active while the mouse drags the empty background, so dragging a box does not
    // pan the view as well.
    if (ImGui::GetActiveID() == ImGui::GetCurrentWindow()->MoveId)
        viewOffset = Vec2D(viewOffset.x + io.MouseDelta.x, viewOffset.y + io.MouseDelta.y);
    IMGUI::DrawGrid(ImGui::GetCursorScreenPos(), ImGui::GetContentRegionAvail(), zoom);
    RenderOptions();
    RenderNodes();
}

void EditorFunctionViewerWindow::RenderOptions()
{
    // Left pushed on return so that the node boxes get the same background; RenderNodes pops it.
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ImGui::GetStyle().Colors[ImGuiCol_WindowBg]);
    ImGui::BeginChild("Options", ImVec2(520.0f, 50.0f), false, 0);
    ImGui::TextUnformatted("Show Full Name ");
    ImGui::SameLine();
    // Dear ImGui needs an id for the unlabelled box.
    ImGui::Checkbox("##showFullName", &showFullName);

    ImGui::SameLine(160.0f);
    ImGui::TextUnformatted("Thread");
    ImGui::SameLine();
    const std::string preview = selectedThread != nullptr ? IMGUI::ThreadLabel(selectedThread->first) : std::string();
    ImGui::PushItemWidth(300.0f);
    if (IMGUI::ThreadCombo("##Thread", preview, selectedThread))
    {
        ResetNodes();
        auto& table = SelectedTable();
        rootFunction = table.empty() ? nullptr : &table.begin()->second;
    }
    ImGui::PopItemWidth();

    ImGui::TextUnformatted("Function Filter");
    ImGui::SameLine();
    ImGui::PushItemWidth(400.0f);
    if (rootFunction != nullptr)
    {
        const std::string& shown = showFullName ? rootFunction->displayName : rootFunction->name;
        if (ImGui::BeginCombo("##Function Filter", shown.c_str()))
        {
            if (selectedThread != nullptr)
                for (auto& [name, record] : SelectedTable())
                {
                    const bool selected = &record == rootFunction;
                    // Short names can repeat; the hidden part made from the record's address keeps
                    // their ids apart.
                    const std::string label =
                        showFullName ? record.displayName : record.name + IMGUI::MakeHiddenLabel(&record);
                    if (ImGui::Selectable(label.c_str(), selected))
                    {
                        rootFunction = &record;
                        ResetNodes();
                    }
                    if (selected)
                        ImGui::SetItemDefaultFocus();
                }
            ImGui::EndCombo();
        }
    }
    ImGui::PopItemWidth();
    ImGui::EndChild();
}

void EditorFunctionViewerWindow::RenderNodes()
{
    const ImVec2 box(12.0f * zoom, 6.0f * zoom);
    const ImVec2 half(6.0f * zoom, 3.0f * zoom);
    ImGuiIO& io = ImGui::GetIO();
    for (auto& [key, node] : nodes)
    {
        ImGui::SetCursorPos(ImVec2(node.position.x + viewOffset.x - half.x, node.position.y + viewOffset.y - half.y));
        ImGui::BeginChild(("##" + key).c_str(), box, true, ImGuiWindowFlags_HorizontalScrollbar);
        ImGui::SetWindowFontScale(zoom / 20.0f);
        // Right after the box begins, its last item is its own background.
        if (ImGui::IsItemActive())
            node.position = Vec2D(node.position.x + io.MouseDelta.x, node.position.y + io.MouseDelta.y);
        const FunctionRecord* f = node.profile;
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextUnformatted((showFullName ? f->displayName : f->name).c_str());
        ImGui::PopTextWrapPos();
        ImGui::Separator();
        ImGui::TextUnformatted(("Line Number: " + std::to_string(f->line)).c_str());
        ImGui::TextUnformatted(("Call Count: " + std::to_string(f->callCount)).c_str());
        ImGui::Separator();
        ImGui::TextUnformatted(("Parents (" + std::to_string(node.parents.size()) + ")").c_str());
        if (ImGui::IsItemHovered())
        {
            ImGui::BeginTooltip();
            for (const FunctionRecord* parent : node.parents)
                ImGui::TextUnformatted(parent->name.c_str());
            ImGui::EndTooltip();
        }
        ImGui::TextUnformatted(("Childrens (" + std::to_string(f->children.size()) + ")").c_str());
        if (ImGui::IsItemHovered())
        {
            ImGui::BeginTooltip();
            for (const auto& [name, call] : f->children)
                if (call.profile != nullptr)
                    ImGui::TextUnformatted(call.profile->name.c_str());
            ImGui::EndTooltip();
        }
        ImGui::EndChild();
        if (ImGui::IsItemClicked(0) && io.MouseDoubleClicked[0])
            IMGUI::OpenInExplorer(f->filePath);
        // Called after the box has ended, so arrows and counts belong to the outer child and are
        // not clipped to the box.
        RenderEdges(node.profile);
    }
    ImGui::PopStyleColor();
    ImGui::EndChild();
}

void EditorFunctionViewerWindow::RenderEdges(FunctionRecord* f)
{
    const auto own = nodes.find(f->displayName);
    if (own == nodes.end())
        return;
    const FunctionNode& from = own->second;
    const float hw = 6.0f * zoom;
    const float hh = 3.0f * zoom;
    const ImVec2 origin = ImGui::GetWindowPos();
    for (const auto& [name, call] : f->children)
    {
        if (call.profile == nullptr)
            continue;
        // Uses find and not [], because RenderNodes is looping over nodes and an insertion could
        // rehash the map and invalidate its iterator.
        const auto found = nodes.find(call.profile->displayName);
        if (found == nodes.end())
            continue;
        const Edge edge = EdgeBetween(from.position, found->second.position, Vec2D(hw, hh));
        const ImVec2 shift(origin.x + viewOffset.x, origin.y + viewOffset.y);
        const ImVec2 start(edge.start.x + shift.x, edge.start.y + shift.y);
        const ImVec2 end(edge.end.x + shift.x, edge.end.y + shift.y);
        const Vec4D c = EdgeColour(call);
        const ImVec4 colour(c.x, c.y, c.z, c.w);
        const ImVec2 s(edge.startDirection.x, edge.startDirection.y);
        const ImVec2 e(edge.endDirection.x, edge.endDirection.y);
        const ImVec2 label = IMGUI::DrawArrow(start, end, s, e, colour);
        ImGui::SetCursorScreenPos(label);
        ImGui::TextUnformatted(("(" + std::to_string(call.count) + ")").c_str());
        if (!call.note.empty() && ImGui::IsItemHovered())
        {
            ImGui::BeginTooltip();
            ImGui::TextUnformatted(call.note.c_str());
            ImGui::EndTooltip();
        }
    }
}

EditorFunctionViewerWindow::Edge EditorFunctionViewerWindow::EdgeBetween(Vec2D from, Vec2D to, Vec2D half)
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    Vec2D a, b, s, e;
    // Also covers a function that calls itself, where both differences are 0 and Sign would give
    // no direction. The arrow leaves through the top and enters from the right.
    if (dx == dy)
    {
        a = Vec2D(0.0f, -1.0f);
        b = Vec2D(1.0f, 0.0f);
        s = Vec2D(0.0f, -1.0f);
        e = Vec2D(-1.0f, 0.0f);
    }
    else if (std::fabs(dx) > std::fabs(dy))
    {
        a = s = e = Vec2D(Sign(dx), 0.0f);
        b = Vec2D(-a.x, -a.y);
    }
    else
    {
        a = s = e = Vec2D(0.0f, Sign(dy));
        b = Vec2D(-a.x, -a.y);
    }
    // A quarter of the side off the middle, so the arrows of two functions that call each other
    // run side by side.
    Edge edge;
    // From (0, 0) to (400, 100) with half (120, 60), a is (1, 0) and b is (-1, 0): the arrow runs
    // from (120, 30) to (280, 130). The call back runs from (280, 70) to (120, -30), 60 higher at
    // both ends.
    edge.start = Vec2D(from.x + a.x * half.x + 0.5f * a.y * half.x, from.y + a.y * half.y + 0.5f * a.x * half.y);
    edge.end = Vec2D(to.x + b.x * half.x - 0.5f * b.y * half.x, to.y + b.y * half.y - 0.5f * b.x * half.y);
    edge.startDirection = s;
    edge.endDirection = e;
    return edge;
}

Vec4D EditorFunctionViewerWindow::EdgeColour(const FunctionCall& call)
{
    // The flag counts only beside a note: white without one, green for a nonzero flag, red for
    // zero.
    if (call.note.empty())
        return Vec4D(1.0f, 1.0f, 1.0f, 1.0f);
    return call.noteFlag != 0 ? Vec4D(0.0f, 1.0f, 0.0f, 1.0f) : Vec4D(1.0f, 0.0f, 0.0f, 1.0f);
}

const char* EditorFunctionViewerWindow::GetMouseControlHelp()
{
    return "1. Left click to navigate around the viewer.\n\n2. Left click on any function to move it around.\n\n"
           "3. Use the middle mouse button to zoom in and out.";
}
