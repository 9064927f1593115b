/*
 * Runs a slider made of a bar, step marks, a node and two handles, worked by mouse or by keys. The
 * state says which part has the focus: keys walk between the handles and the node, and update
 * moves the same state by the mouse, picks the images and carries out drags. Value changes from
 * keys, handles and drags pass through setValue, which clamps and then fires the change events.
 * The bar's position comes from the Transform, while the node's place is worked out from the
 * value, so hit test and drawing agree.
 */
#include "vesperengines/components/slider.h"

#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/2d/flatquad.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/texture.h"
#include "systems/input/input.h"
#include "systems/input/inputprofile.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <GL/glew.h>

#include <algorithm>

// Shared by all sliders, so a drag on one also stops the left and right keys from changing
// another's value.
bool Slider::dragging = false;
// The pointer's x when the drag was last handled; each frame adds only the distance moved since
// then.
float Slider::dragAnchorX = 0.0f;

namespace
{
// A missing texture counts as width 0, so the layout sums work without a null test.
float WidthOf(const Texture* texture)
{
    return texture != nullptr ? static_cast<float>(texture->width) : 0.0f;
}
} // namespace

// [SECTION] Life

void Slider::VirtualOnStart()
{
    ClaimWidgetSlot("No multiple renderers allowed");
    AttachToCanvas();
    initializeTexture(background, backgroundPath);
    initializeTexture(step, stepPath);
    initializeTexture(node, nodePath);
    initializeTexture(nodeHover, nodeHoverPath);
    initializeTexture(nodeActive, nodeActivePath);
    initializeTexture(leftHandle, leftHandlePath);
    initializeTexture(leftHandleHover, leftHandleHoverPath);
    initializeTexture(rightHandle, rightHandlePath);
    initializeTexture(rightHandleHover, rightHandleHoverPath);
    currentNode = node;
    currentLeft = leftHandle;
    currentRight = rightHandle;
}

void Slider::VirtualOnDestroy()
{
    DestroyInteractive();
}

// Takes the paths from the textures now set, since VirtualOnStart loads by path.
void Slider::editorVarCallback(const ClassMemberVarData&)
{
    backgroundPath = PathOf(background);
    stepPath = PathOf(step);
    nodePath = PathOf(node);
    nodeHoverPath = PathOf(nodeHover);
    nodeActivePath = PathOf(nodeActive);
    leftHandlePath = PathOf(leftHandle);
    leftHandleHoverPath = PathOf(leftHandleHover);
    rightHandlePath = PathOf(rightHandle);
    rightHandleHoverPath = PathOf(rightHandleHover);
    if (steps < 1)
        steps = 1;
}

// [SECTION] Value

float Slider::Clamp(float x) const
{
    // With minValue above maxValue the result is maxValue, because the upper limit is applied
    // last.
    return std::min(maxValue, std::max(minValue, x));
}

float Slider::getNormalizedValue() const
{
    // A fraction of maxValue, not of the range from minValue; a maxValue of 0 gives 0 instead of a
    // division by zero.
    return maxValue == 0.0f ? 0.0f : currValue / maxValue;
}

// The events fire after clamping, so listeners find a value within the limits. They fire even when
// the value stays the same, as with a step beyond the end.
void Slider::setValue(float v)
{
    currValue = Clamp(v);
    FireFunctionEvents(onValueChange);
}

void Slider::activateLeft()
{
    // With a range of 0 to 10 and 5 steps, one press moves by 2; from 1 it would reach -1 and is
    // clamped to 0.
    setValue(currValue - (maxValue - minValue) / static_cast<float>(StepCount()));
}

void Slider::activateRight()
{
    setValue(currValue + (maxValue - minValue) / static_cast<float>(StepCount()));
}

// The node's distance from the bar's centre, inset by half a step mark at both ends. For a bar of
// 200, a mark of 20 and a range of 0 to 10, the values 0, 5 and 10 give -90, 0 and 90.
float Slider::NodeOffset() const
{
    const float bgW = WidthOf(background);
    const float stepW = WidthOf(step);
    const float range = maxValue - minValue;
    // An empty range puts the node at the bar's start.
    const float place = range != 0.0f ? (currValue - minValue) / range : 0.0f;
    return -bgW / 2.0f + stepW / 2.0f + place * (bgW - stepW);
}

// [SECTION] Focus and keys

void Slider::setCurrWidget(bool fromMouse)
{
    if (CanvasSystem::overWidget != nullptr)
        CanvasSystem::overWidget->unsetCurrWidget();
    if (fromMouse)
        FireFunctionEvents(onMouseOver);
    // Set after the old widget is released: if that was this slider, unsetCurrWidget has just made
    // the state NotCurr. Callers that want a handle focused must set its state after this call.
    sliderState = State::NodeHover;
    CanvasSystem::currWidget = this;
    CanvasSystem::overWidget = this;
}

void Slider::unsetCurrWidget()
{
    sliderState = State::NotCurr;
    if (CanvasSystem::overWidget == this)
        CanvasSystem::overWidget = nullptr;
}

void Slider::activate()
{
    switch (sliderState)
    {
    // Enters key editing: dragging is not set here, so left and right now change the value until
    // update sees the release key.
    case State::NodeHover:
        sliderState = State::NodeActive;
        break;
    case State::LeftHover:
        activateLeft();
        break;
    case State::RightHover:
        activateRight();
        break;
    default:
        break;
    }
}

void Slider::cancel()
{
    // The key press that ended editing in this frame's update must not also fire the cancel
    // events.
    if (!letGoThisFrame)
        FireFunctionEvents(onCancel);
}

void Slider::up()
{
    // Only the node leads up or down; from a handle the focus must return to the node first.
    if (upNeighbour != nullptr && (sliderState == State::NodeHover || sliderState == State::NodeActive))
        upNeighbour->setCurrWidget(false);
}

void Slider::down()
{
    if (downNeighbour != nullptr && (sliderState == State::NodeHover || sliderState == State::NodeActive))
        downNeighbour->setCurrWidget(false);
}

// One press moves one part to the left: right handle, node, left handle, then the neighbour. On an
// active node it lowers the value instead, unless the mouse is dragging.
void Slider::left()
{
    switch (sliderState)
    {
    case State::NodeActive:
        if (!dragging)
            activateLeft();
        break;
    case State::NodeHover:
        sliderState = State::LeftHover;
        break;
    case State::RightHover:
        sliderState = State::NodeHover;
        break;
    case State::NotCurr:
    case State::LeftHover:
        if (leftNeighbour != nullptr)
            leftNeighbour->setCurrWidget(false);
        break;
    }
}

void Slider::right()
{
    switch (sliderState)
    {
    case State::NodeActive:
        if (!dragging)
            activateRight();
        break;
    case State::NodeHover:
        sliderState = State::RightHover;
        break;
    case State::LeftHover:
        sliderState = State::NodeHover;
        break;
    case State::NotCurr:
    case State::RightHover:
        if (rightNeighbour != nullptr)
            rightNeighbour->setCurrWidget(false);
        break;
    }
}

// [SECTION] The frame

void Slider::update(Canvas* canvas)
{
    letGoThisFrame = false;
    const Vec2D centre = HitPosition(canvas);
    const float bgW = WidthOf(background);
    const float nodeW = WidthOf(node);
    // The same distance from the bar's centre at which render draws the handles; the two must
    // change together.
    const float armOffset = background != nullptr ? bgW / 2.0f + handlePadding : 0.0f;
    const float travel = bgW - nodeW;
    const bool moved = MouseMoved();
    const bool pointed = MousePointed();
    const bool pressed = Input::GetKeyDown(KeyCode::Mouse0);
    const bool released = Input::GetKeyUp(KeyCode::Mouse0);

    if (currentLeft != nullptr)
    {
        if (withinBounds(currentLeft, Vec2D(), Vec2D(centre.x - armOffset, centre.y), canvas))
        {
            // An active node keeps the focus, so passing over a handle does not end editing or a
            // drag.
            if (pointed && sliderState != State::NodeActive && sliderState != State::LeftHover)
            {
                currentLeft = leftHandleHover;
                setCurrWidget(true);
                // Must follow setCurrWidget, which puts the focus on the node.
                sliderState = State::LeftHover;
            }
            if (pressed)
                activateLeft();
        }
        else
            currentLeft = sliderState == State::LeftHover ? leftHandleHover : leftHandle;
    }
    if (currentRight != nullptr)
    {
        if (withinBounds(currentRight, Vec2D(), Vec2D(centre.x + armOffset, centre.y), canvas))
        {
            if (pointed && sliderState != State::NodeActive && sliderState != State::RightHover)
            {
                currentRight = rightHandleHover;
                setCurrWidget(true);
                sliderState = State::RightHover;
            }
            if (pressed)
                activateRight();
        }
        else
            currentRight = sliderState == State::RightHover ? rightHandleHover : rightHandle;
    }
    if (currentNode == nullptr)
        return;

    // Worked out after the handles, whose clicks may just have moved the value and with it the
    // node.
    const Vec2D nodeAt(centre.x + NodeOffset(), centre.y);
    switch (sliderState)
    {
    case State::NodeActive:
    {
        // A drag ends when the button is released, key editing when the action key or Escape is
        // pressed.
        const bool letGo = dragging ? released
                                    : (Input::playerProfile.GetKeyDown("ActionDown") ||
                                       Input::GetKeyDown(KeyCode::Escape));
        if (letGo)
        {
            letGoThisFrame = !dragging;
            sliderState = State::NodeHover;
            dragging = false;
            CanvasSystem::overriding = false;
            break;
        }
        currentNode = nodeActive;
        if (dragging)
        {
            // A bar no wider than its node has no travel to drag along.
            if (moved && travel > 0.0f)
                setValue(currValue + (maxValue - minValue) * (Input::mousePosition.x - dragAnchorX) / travel);
            // The anchor follows the pointer even beyond the bar's end, so turning back moves the
            // value at once, without first making up the overshoot.
            dragAnchorX = Input::mousePosition.x;
        }
        break;
    }
    case State::NodeHover:
        currentNode = nodeHover;
        // Only a press on the node drags it: the focus may have come from the keys, with the
        // pointer over another widget, whose click a drag here would swallow (it holds the
        // mouse from every other widget) for as long as the presses went on.
        if (pressed && withinBounds(currentNode, Vec2D(), nodeAt, canvas))
        {
            sliderState = State::NodeActive;
            dragAnchorX = Input::mousePosition.x;
            dragging = true;
            CanvasSystem::overriding = true;
        }
        break;
    default:
        if (!pointed)
        {
            currentNode = node;
            break;
        }
        if (withinBounds(currentNode, Vec2D(), nodeAt, canvas))
        {
            currentNode = nodeHover;
            setCurrWidget(true);
        }
        break;
    }
}

void Slider::render(Canvas* canvas)
{
    // The bar carries the whole widget: without its texture no other part is drawn either.
    if (background == nullptr || canvas == nullptr || !GraphicEngine::HasGLObjects())
        return;
    UseWidgetBlending();
    const Transform* t = GetGameObject()->GetTransform();
    const Mtx44 world = t->getTransformMatrix();
    const float wx = t->GetWorldPosition().x;
    const float wy = t->GetWorldPosition().y;
    const float bgW = WidthOf(background);

    DrawFlatQuad(world, Vec2D(wx, wy), *background, backgroundColor, false, *canvas, true);
    if (step != nullptr)
    {
        const int count = StepCount();
        const int stepW = step->width;
        const float first = wx - bgW / 2.0f + static_cast<float>(stepW) / 2.0f;
        // Whole pixels, with the remainder dropped: a bar of 200, a mark of 20 and 4 steps give a
        // spacing of 45. The loop draws count + 1 marks, one at each end included.
        const int spacing = (static_cast<int>(bgW) - stepW) / count;
        for (int k = 0; k <= count; ++k)
            DrawFlatQuad(world, Vec2D(first + static_cast<float>(k * spacing), wy), *step, stepColor, false, *canvas,
                         false);
    }
    if (currentNode != nullptr)
        DrawFlatQuad(world, Vec2D(wx + NodeOffset(), wy), *currentNode, nodeColor, false, *canvas, true);
    if (currentLeft != nullptr)
        DrawFlatQuad(world, Vec2D(wx - bgW / 2.0f - handlePadding, wy), *currentLeft, leftHandleColor, false, *canvas,
                     true);
    // Only this handle passes mirrorHandle; the other parts pass false.
    if (currentRight != nullptr)
        DrawFlatQuad(world, Vec2D(wx + bgW / 2.0f + handlePadding, wy), *currentRight, rightHandleColor, mirrorHandle,
                     *canvas, true);
}

void Slider::setColor(float r, float g, float b, float a)
{
    // One colour replaces all five, so separate tints are lost.
    const Color c(r, g, b, a);
    backgroundColor = c;
    stepColor = c;
    nodeColor = c;
    leftHandleColor = c;
    rightHandleColor = c;
}
