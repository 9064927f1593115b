#pragma once

#include "systems/core/math/color.h"
#include "systems/core/math/vec2d.h"
#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/components/canvaswidget.h"
#include "vesperengines/functionevent.h"

#include <cstdint>
#include <string>
#include <vector>

// The look of a button or checkbox; Active and Disabled are set only from outside.
enum class ButtonState : std::uint8_t
{
    Default = 0,
    Hover = 1,
    Active = 2,
    Disabled = 3,
};
VESPER_ENUM_NAME(ButtonState);

// The base of the widgets that take the focus: four navigation neighbours, the mouse-over
// events and the mouse hit test.
class InteractiveWidget : public CanvasWidget
{
public:
    InteractiveWidget() = default;
    InteractiveWidget(const InteractiveWidget&) = default;
    InteractiveWidget& operator=(const InteractiveWidget&) = default;
    ~InteractiveWidget() override = default;

    InteractiveWidget* upNeighbour = nullptr;
    InteractiveWidget* downNeighbour = nullptr;
    InteractiveWidget* leftNeighbour = nullptr;
    InteractiveWidget* rightNeighbour = nullptr;
    std::vector<FunctionEvent> onMouseOver;

    void up() override;
    void down() override;
    void left() override;
    void right() override;

    // The mouse (window pixels, y down) lies on texture's rectangle centred at position, in
    // canvas pixels from the bottom-left corner. No texture, no hit; size takes no part.
    bool withinBounds(Texture* texture, Vec2D size, Vec2D position, Canvas* canvas) const;

protected:
    friend struct CanvasTypeRegistration;

    // The object's position for the hit test: canvas pixels from the bottom-left corner.
    Vec2D HitPosition(Canvas* canvas) const;
    // The mouse moved since the canvas system's last update.
    static bool MouseMoved();
    // The mouse moved, or its left button went down this frame: either points at what lies under
    // it, so a press on a widget shown under a resting pointer (a page just opened) reaches it.
    static bool MousePointed();
    // Destroying an interactive widget: it leaves the tree and the canvas system's focus.
    void DestroyInteractive();
    // The saved path of a texture slot; "" for an empty one.
    static std::string PathOf(const Texture* texture);
    // The widget becomes both the current and the hovered widget.
    void TakeFocus();
    // The hovered widget, if any, gives up the focus before another takes it.
    static void UnfocusHovered();
    // The canvas system forgets this widget as the hovered one.
    void LeaveHover();
    // Draws shown at the object's place when base and shown are set and there is a canvas, then
    // the children.
    void RenderTexture(Canvas* canvas, const Texture* base, const Texture* shown, const Color& color);

    VESPER_ALLOCATION_FAMILY(InteractiveWidget, "class InteractiveWidget");
};
