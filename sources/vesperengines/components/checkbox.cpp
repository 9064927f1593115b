/*
 * Runs a two-way toggle widget whose picture depends on two things: whether it is active and
 * whether it is hovered. The paths are turned into four textures at start, update moves the widget
 * into hover when the mouse is over it, and activate flips the value. Each of these changes ends
 * in a new currentTexture, which render draws.
 */
#include "vesperengines/components/checkbox.h"

#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

void Checkbox::VirtualOnStart()
{
    if (!InLevel())
        return;
    ClaimWidgetSlot("No multiple renderers allowed");
    AttachToCanvas();
    initializeTexture(defaultState, defaultPath);
    initializeTexture(defaultStateHover, defaultHoverPath);
    initializeTexture(selectedState, selectedPath);
    initializeTexture(selectedStateHover, selectedHoverPath);
    currentTexture = defaultState;
}

void Checkbox::VirtualOnDestroy()
{
    DestroyInteractive();
}

void Checkbox::getTexture()
{
    if (state == ButtonState::Hover)
        currentTexture = active ? selectedStateHover : defaultStateHover;
    else
        currentTexture = active ? selectedState : defaultState;
}

void Checkbox::update(Canvas* canvas)
{
    CanvasSystem::running = true;
    if (state != ButtonState::Default && state != ButtonState::Hover)
        return;
    if (!MousePointed())
        return;
    // The bounds test below measures currentTexture, so it has to match the present state first.
    getTexture();
    if (CanvasSystem::overriding)
        return;
    if (!withinBounds(currentTexture, Vec2D(), HitPosition(canvas), canvas))
        return;
    // The first update over the box enters hover and fires onMouseOver; later ones find Hover
    // already set and just keep the focus.
    if (state == ButtonState::Default)
    {
        state = ButtonState::Hover;
        setCurrWidget(true);
    }
    else
        TakeFocus();
}

void Checkbox::render(Canvas* canvas)
{
    RenderTexture(canvas, defaultState, currentTexture, color);
}

void Checkbox::setColor(float r, float g, float b, float a)
{
    color = Color(r, g, b, a);
}

void Checkbox::setCurrWidget(bool fromMouse)
{
    UnfocusHovered();
    currentTexture = active ? selectedStateHover : defaultStateHover;
    if (fromMouse)
        FireFunctionEvents(onMouseOver);
    // Set after UnfocusHovered and the handlers, so a change either makes to state is overwritten.
    state = ButtonState::Hover;
    TakeFocus();
}

void Checkbox::unsetCurrWidget()
{
    state = ButtonState::Default;
    currentTexture = active ? selectedState : defaultState;
    LeaveHover();
}

void Checkbox::activate()
{
    // Flipped before the handlers run, so they read the new value; the texture is chosen
    // afterwards and so follows a handler that changes active again.
    active = !active;
    FireFunctionEvents(onValueChange);
    getTexture();
}

void Checkbox::cancel()
{
    FireFunctionEvents(onCancel);
}

void Checkbox::editorVarCallback(const ClassMemberVarData&)
{
    // VirtualOnStart loads by path, so the paths must follow textures swapped in the editor.
    defaultPath = PathOf(defaultState);
    defaultHoverPath = PathOf(defaultStateHover);
    selectedPath = PathOf(selectedState);
    selectedHoverPath = PathOf(selectedStateHover);
    getTexture();
    ResortInParent();
}
