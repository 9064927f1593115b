/*
 * Keeps a list of child widgets and an optional background texture, and draws the background first
 * so the children land on top of it. Waking registers the panel on its game object, joins it to a
 * canvas and loads the background from the saved path.
 */
#include "vesperengines/components/panel.h"

#include "systems/engines/assetengine.h"
#include "systems/graphics/2d/flatquad.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

void Panel::VirtualOnAwake()
{
    ClaimWidgetSlot("Only one panel or widget per gameobject!");
    GameObject* object = GetGameObject();
    if (object == nullptr)
        return;
    PanelSlot(*object) = this;
    if (!InLevel())
        return;
    // An object may be its own parent; such an object has no canvas id to inherit, so it keeps its
    // own.
    GameObject* parent = object->GetParent();
    if (parent != nullptr && parent != object)
        CanvasIdSlot(*object) = CanvasIdSlot(*parent);
    AttachToCanvas();
    setBackground(backgroundPath);
}

void Panel::VirtualOnDestroy()
{
    DetachFromTree(widgets);
}

void Panel::setBackground(const std::string& path)
{
    // An empty path clears the background instead of asking the asset engine for a file.
    background = path.empty() ? nullptr : AssetEngine::Load<Texture>(path);
    backgroundPath = path;
}

void Panel::insertWidget(CanvasWidget* w)
{
    InsertInto(widgets, w);
}

void Panel::removeWidget(CanvasWidget* w)
{
    if (w == nullptr)
        return;
    RemoveFrom(widgets, w);
    // Clears the back link so the removed widget no longer points at this panel.
    w->parentWidget = nullptr;
}

void Panel::update(Canvas* canvas)
{
    UpdateLayers(widgets, canvas);
}

void Panel::render(Canvas* canvas)
{
    if (background != nullptr && canvas != nullptr)
    {
        const Transform* t = GetGameObject()->GetTransform();
        const Vec3D& p = t->GetWorldPosition();
        DrawFlatQuad(t->getTransformMatrix(), Vec2D(p.x, p.y), *background, color, false, *canvas, false);
    }
    RenderLayers(widgets, canvas);
}

void Panel::setColor(float r, float g, float b, float a)
{
    color = Color(r, g, b, a);
}

void Panel::editorVarCallback(const ClassMemberVarData&)
{
    // An edit may have replaced the texture itself, so the path is taken from it again.
    if (background != nullptr)
        backgroundPath = background->GetFilePath();
    ResortInParent();
}
