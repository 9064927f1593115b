/*
 * Holds what interactive widgets share: moving focus to a neighbour, testing the mouse against a
 * texture's rectangle, and drawing a texture followed by the child layers. Focus lives in two
 * CanvasSystem pointers, currWidget and overWidget, common to all widgets, so a widget has to be
 * removed from both when it is destroyed.
 */
#include "vesperengines/components/interactivewidget.h"

#include "systems/engines/vesperengine.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/2d/flatquad.h"
#include "systems/graphics/texture.h"
#include "systems/input/input.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <cstdio>
#include <string>

void InteractiveWidget::up()
{
    if (upNeighbour != nullptr)
        upNeighbour->setCurrWidget(false);
}

void InteractiveWidget::down()
{
    const std::string name = GetGameObject() != nullptr ? GetGameObject()->GetName() : std::string();
    std::printf("%s down neighbour = %p\n", name.c_str(), static_cast<void*>(downNeighbour));
    if (downNeighbour != nullptr)
        downNeighbour->setCurrWidget(false);
}

void InteractiveWidget::left()
{
    if (leftNeighbour != nullptr)
        leftNeighbour->setCurrWidget(false);
}

void InteractiveWidget::right()
{
    if (rightNeighbour != nullptr)
        rightNeighbour->setCurrWidget(false);
}

// Compares in canvas units, with y flipped. For a 1920x1080 window and a 960x540 canvas, a mouse
// at (960, 270) becomes (480, 405). The rectangle is centred on position and its edges count as
// inside.
bool InteractiveWidget::withinBounds(Texture* texture, Vec2D, Vec2D position, Canvas* canvas) const
{
    if (texture == nullptr || canvas == nullptr)
        return false;
    const Vec2D window = VesperEngine::GetWindowSize();
    // Rejects an empty window before its size is used as a divisor.
    if (window.x <= 0.0f || window.y <= 0.0f)
        return false;
    const float rx = canvas->workingResolution.x;
    const float ry = canvas->workingResolution.y;
    const float mx = Input::mousePosition.x / (window.x / rx);
    const float my = (window.y - Input::mousePosition.y) / (window.y / ry);
    const float halfW = static_cast<float>(texture->width) / 2.0f;
    const float halfH = static_cast<float>(texture->height) / 2.0f;
    return position.x - halfW <= mx && mx <= position.x + halfW && position.y - halfH <= my && my <= position.y + halfH;
}

// World positions count from the canvas centre: on a 960x540 canvas, (-100, 50) becomes (380,
// 320). The canvas, owner and transform must all exist.
Vec2D InteractiveWidget::HitPosition(Canvas* canvas) const
{
    const Vec3D& p = GetGameObject()->GetTransform()->GetWorldPosition();
    return Vec2D(canvas->workingResolution.x / 2.0f + p.x, canvas->workingResolution.y / 2.0f + p.y);
}

bool InteractiveWidget::MouseMoved()
{
    return Input::mousePosition.x != CanvasSystem::prevMousePos.x ||
           Input::mousePosition.y != CanvasSystem::prevMousePos.y;
}

bool InteractiveWidget::MousePointed()
{
    // The key test lets a click count even when the mouse has not moved.
    return MouseMoved() || Input::GetKeyDown(KeyCode::Mouse0);
}

void InteractiveWidget::DestroyInteractive()
{
    // Only the widget filling its object's slot in the level detaches the children.
    if (InLevel() && WidgetSlot(*GetGameObject()) == this)
    {
        DetachFromTree(children);
        CanvasSystem::overWidget = nullptr;
    }
    // Neither focus pointer may outlive the widget.
    CanvasSystem::ForgetWidget(this);
}

std::string InteractiveWidget::PathOf(const Texture* texture)
{
    return texture != nullptr ? texture->GetFilePath() : std::string();
}

// Overwrites overWidget, so UnfocusHovered must run first if the previously hovered widget is to
// be told.
void InteractiveWidget::TakeFocus()
{
    CanvasSystem::currWidget = this;
    CanvasSystem::overWidget = this;
}

void InteractiveWidget::UnfocusHovered()
{
    if (CanvasSystem::overWidget != nullptr)
        CanvasSystem::overWidget->unsetCurrWidget();
}

void InteractiveWidget::LeaveHover()
{
    // The check keeps a widget from clearing a hover that another has already taken.
    if (CanvasSystem::overWidget == this)
        CanvasSystem::overWidget = nullptr;
}

void InteractiveWidget::RenderTexture(Canvas* canvas, const Texture* base, const Texture* shown, const Color& color)
{
    // base only decides whether to draw; shown is what appears. The children are rendered either
    // way.
    if (base != nullptr && shown != nullptr && canvas != nullptr)
    {
        const Transform* t = GetGameObject()->GetTransform();
        const Vec3D& p = t->GetWorldPosition();
        DrawFlatQuad(t->getTransformMatrix(), Vec2D(p.x, p.y), *shown, color, false, *canvas, false);
    }
    RenderLayers(children, canvas);
}
