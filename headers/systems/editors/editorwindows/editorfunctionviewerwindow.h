#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec4d.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/core/profiling/threadtables.h"
#include "systems/editors/editorsystems/editorwindow.h"

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The call graph of one thread's profiled functions: a box per function on rings around the
// centre and an arrow from every function to each function it calls.
class EditorFunctionViewerWindow : public EditorWindow
{
public:
    // One laid-out function.
    struct FunctionNode
    {
        // Centre of the box in pixels from the canvas's top-left corner, before the pan.
        Vec2D position;
        // The functions found to call this one.
        std::set<FunctionRecord*> parents;
        FunctionRecord* profile = nullptr;
    };
    using ThreadEntry = std::pair<const std::uint32_t, std::vector<StackEntry>>;

    // What one layout pass shares between its calls.
    struct LayoutState
    {
        // Degrees, counter-clockwise on screen.
        float angle = 0.0f;
        int ring = 1;
        float radiusX = 0.0f;
        float radiusY = 0.0f;
        Vec2D centre;
    };

    EditorFunctionViewerWindow();

    void Start() override;
    void Update() override;
    void Render() override;
    const char* GetMouseControlHelp() override;

    // Places f when it has no box yet, then, depth first, its callees that have none.
    void LayoutFunction(LayoutState& state, FunctionRecord* f);

    // Where an arrow between two boxes leaves and arrives, relative to the canvas before the pan,
    // and the directions it leaves and arrives in.
    struct Edge
    {
        Vec2D start, end, startDirection, endDirection;
    };
    // The arrow from the box centred at from to the box centred at to, boxes of half size half:
    // from the middle of the facing sides, a quarter of the side off it.
    static Edge EdgeBetween(Vec2D from, Vec2D to, Vec2D half);
    // White without a note; with one green when its flag is set, else red.
    static Vec4D EdgeColour(const FunctionCall& call);

private:
    friend struct FunctionViewerWindowAccess;

    void RenderOptions();
    void RenderNodes();
    void RenderEdges(FunctionRecord* f);
    // Forgets every box, so the next Update lays the graph out afresh.
    void ResetNodes();
    // The selected thread's function table; made empty for a thread that has none.
    std::unordered_map<std::string, FunctionRecord>& SelectedTable();

    // By the function's display name.
    std::unordered_map<std::string, FunctionNode> nodes;
    // The function the layout starts from.
    FunctionRecord* rootFunction = nullptr;
    // An entry of threadStacks, not owned.
    ThreadEntry* selectedThread = nullptr;
    // Pan of the canvas in pixels.
    Vec2D viewOffset;
    // Size unit of the graph: a box is 12 x 6 of it; never below 10.
    float zoom = 20.0f;
    bool showFullName = false;

    VESPER_ALLOCATION_FAMILY(EditorFunctionViewerWindow, "class EditorFunctionViewerWindow");
};
