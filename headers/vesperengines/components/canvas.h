#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/components/canvaswidget.h"

class InteractiveWidget;

// The root of a widget tree: registered with the canvas system, it measures every widget's
// position and size in its working resolution.
class Canvas : public CanvasWidget
{
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;
    Canvas& operator=(const Canvas&) = default;
    ~Canvas() override = default;

    void editorVarCallback(const ClassMemberVarData& member) override;

    void insertWidget(CanvasWidget* w) override;
    void removeWidget(CanvasWidget* w) override;
    Canvas* getCanvas() override { return this; }
    void sort(CanvasWidget* w) { SortIn(widgets, w); }
    // Every running widget updates (or draws), in layer and list order.
    void update();
    void render();

    InteractiveWidget* GetInitialWidget() const { return initialWidget; }
    void SetInitialWidget(InteractiveWidget* w) { initialWidget = w; }

    WidgetLayers widgets;

private:
    friend struct CanvasTypeRegistration;

    void VirtualOnAwake() override;
    void VirtualOnEnabled() override;
    void VirtualOnDestroy() override;

    InteractiveWidget* initialWidget = nullptr;

public:
    Vec2D workingResolution{1920.0f, 1200.0f};

    VESPER_ALLOCATION_FAMILY(Canvas, "class Canvas");
};
