/*
 * Runs a clickable widget as a small state machine: the state picks the texture, and update moves
 * a Default button to Hover when the pointer is over it. Starting claims the object's widget slot,
 * joins a canvas and loads the textures; focus calls then switch state, and activate and cancel
 * fire the event lists.
 */
#include "vesperengines/components/button.h"

#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

void Button::VirtualOnStart()
{
    // This throws if another widget holds the slot, so it comes before attaching: a refused button
    // never enters the tree, and reparent finds this button in the slot.
    ClaimWidgetSlot("No multiple renderers allowed");
    AttachToCanvas();
    initializeTexture(defaultState, defaultPath);
    initializeTexture(hoverState, hoverPath);
    initializeTexture(disabledState, disabledPath);
    currentTexture = defaultState;
}

void Button::VirtualOnDestroy()
{
    DestroyInteractive();
}

void Button::update(Canvas* canvas)
{
    CanvasSystem::running = true;
    switch (state)
    {
    case ButtonState::Default:
        // A texture with an empty path is null, and then the previous one stays current.
        if (defaultState != nullptr)
            currentTexture = defaultState;
        if (MousePointed() && !CanvasSystem::overriding &&
            withinBounds(currentTexture, Vec2D(), HitPosition(canvas), canvas))
            setCurrWidget(true);
        // The Hover case is first reached on the next update, even if the pointer has just set
        // that state.
        break;
    case ButtonState::Hover:
        if (hoverState != nullptr)
            currentTexture = hoverState;
        // Moving off a hovered button keeps its hover look; another widget taking the focus ends it.
        if (MousePointed() && !CanvasSystem::overriding &&
            withinBounds(currentTexture, Vec2D(), HitPosition(canvas), canvas))
            TakeFocus();
        break;
    case ButtonState::Disabled:
        currentTexture = disabledState;
        break;
    case ButtonState::Active:
        currentTexture = defaultState;
        break;
    }
}

void Button::render(Canvas* canvas)
{
    RenderTexture(canvas, defaultState, currentTexture, color);
}

void Button::setColor(float r, float g, float b, float a)
{
    color = Color(r, g, b, a);
}

void Button::setCurrWidget(bool fromMouse)
{
    UnfocusHovered();
    currentTexture = hoverState;
    // The state changes before the events fire, so a handler already sees a hovered button.
    state = ButtonState::Hover;
    // Focus given by code passes false, as Canvas does for its initial widget, and fires no
    // mouse-over events.
    if (fromMouse)
        FireFunctionEvents(onMouseOver);
    TakeFocus();
}

void Button::unsetCurrWidget()
{
    currentTexture = defaultState;
    state = ButtonState::Default;
    LeaveHover();
}

void Button::activate()
{
    FireFunctionEvents(onClick);
}

void Button::cancel()
{
    FireFunctionEvents(onCancel);
}

void Button::editorVarCallback(const ClassMemberVarData&)
{
    defaultPath = PathOf(defaultState);
    hoverPath = PathOf(hoverState);
    disabledPath = PathOf(disabledState);
    currentTexture = state == ButtonState::Hover ? hoverState : defaultState;
    ResortInParent();
}
