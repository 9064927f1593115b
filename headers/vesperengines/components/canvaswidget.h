#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/component.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>

class Canvas;
class GameObject;
class Panel;
class Texture;
union Color;

// A widget's children by layer: drawn and updated in ascending layer order, within a layer in
// insertion order.
using WidgetLayers = std::map<int, std::list<class CanvasWidget*>>;

// The base of every element of the 2D user interface: a component listed in its parent widget
// (or canvas) by layer. A GameObject carries at most one widget.
class CanvasWidget : public Component
{
public:
    CanvasWidget() = default;
    CanvasWidget(const CanvasWidget&) = default;
    CanvasWidget& operator=(const CanvasWidget&) = default;
    ~CanvasWidget() override = default;

    // [SECTION] The widget tree (the slot order is shared with the plug-in)
    // Lists w at its layer here, taking it out of its previous parent first.
    virtual void insertWidget(CanvasWidget* w);
    // Takes w out of this widget's lists; w's parent link clears when it was listed.
    virtual void removeWidget(CanvasWidget* w);
    virtual void virtualSort(CanvasWidget* w);
    virtual void insertToSystem();
    virtual void update(Canvas* canvas);
    virtual void render(Canvas* canvas);
    virtual void setColor(float r, float g, float b, float a);
    virtual void setUp(CanvasWidget* w);
    virtual void setDown(CanvasWidget* w);
    virtual void setLeft(CanvasWidget* w);
    virtual void setRight(CanvasWidget* w);
    virtual void up();
    virtual void down();
    virtual void left();
    virtual void right();
    virtual void unsetCurrWidget();
    // The flag is true when the mouse gave the focus.
    virtual void setCurrWidget(bool fromMouse);
    virtual void activate();
    virtual void cancel();
    virtual void actionUp();
    virtual void actionDown();
    virtual void actionLeft();
    virtual void actionRight();
    // The canvas above this widget, or null.
    virtual Canvas* getCanvas();

    // Moves w to the end of its current layer's list, wherever it was listed before.
    void sort(CanvasWidget* w);
    // A plain store: the parent's lists follow at the next sort.
    void setLayer(int value) { layer = value; }
    // Null for an empty path, else the texture loaded from path.
    static void initializeTexture(Texture*& texture, const std::string& path);
    // Enabled, with the object active in its hierarchy.
    bool IsWidgetRunning() const { return IsComponentRunning(); }
    int GetLayer() const { return layer; }
    int GetPrevLayer() const { return prevLayer; }
    CanvasWidget* GetParentWidget() const { return parentWidget; }

    WidgetLayers children;

protected:
    friend class CanvasSystem;
    friend struct CanvasTypeRegistration;

    // Lists this widget below the widget of its parent object (the object's hierarchy moved).
    void reparent();

    // [SECTION] Attaching, shared by the widget classes
    // Steps 1 and 2: refuses a second widget on the object with refusal, then claims the slot.
    void ClaimWidgetSlot(const char* refusal);
    // Step 3, in a level only: below a new "Canvas" object when no canvas is above, else
    // below the parent object's widget; canvasId then follows the parent.
    void AttachToCanvas();
    // Leaves the parent's lists and the object's slot; the children lose their parent link.
    void DetachFromTree(WidgetLayers& own);
    // Runs the update or render of every running widget of lists in layer and list order.
    static void UpdateLayers(WidgetLayers& lists, Canvas* canvas);
    static void RenderLayers(WidgetLayers& lists, Canvas* canvas);
    // The shared insert, remove and sort over the lists a class keeps its children in.
    void InsertInto(WidgetLayers& lists, CanvasWidget* w);
    static bool RemoveFrom(WidgetLayers& lists, CanvasWidget* w);
    void SortIn(WidgetLayers& lists, CanvasWidget* w);
    // The parent widget re-sorts this widget, then prevLayer follows layer (after an edit).
    void ResortInParent();

    // The GameObject fields the canvas UI keeps.
    static CanvasWidget*& WidgetSlot(GameObject& object);
    static Panel*& PanelSlot(GameObject& object);
    static std::int32_t& CanvasIdSlot(GameObject& object);
    bool InLevel() const;

    void VirtualOnAwake() override;
    void VirtualOnStart() override;
    void VirtualOnDestroy() override;
    void VirtualOnEnabled() override;
    void VirtualOnDisabled() override;

    std::int32_t prevLayer = 0;

public:
    std::int32_t layer = 0;
    CanvasWidget* parentWidget = nullptr;

    VESPER_ALLOCATION_FAMILY(CanvasWidget, "class CanvasWidget");
};
