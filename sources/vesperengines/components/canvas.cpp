/*
 * Acts as the root of a widget tree: it holds widgets by layer, passes update and render down to
 * them, and registers itself with CanvasSystem while in a level. Awake takes the object's widget
 * slot, and destruction undoes both that and the registration.
 */
#include "vesperengines/components/canvas.h"

#include "systems/graphics/2d/canvassystem.h"
#include "vesperengines/components/interactivewidget.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

void Canvas::editorVarCallback(const ClassMemberVarData&)
{
    // An edit resets the local transform to identity.
    if (GameObject* object = GetGameObject())
        if (Transform* t = object->GetTransform())
        {
            t->SetLocalPosition(Vec3D(0.0f, 0.0f, 0.0f));
            t->SetLocalRotation(Vec3D(0.0f, 0.0f, 0.0f));
            t->SetLocalScale(Vec3D(1.0f, 1.0f, 1.0f));
        }
    // Widget sizes divide by the resolution.
    if (workingResolution.x == 0.0f)
        workingResolution.x = 0.001f;
    // Only an exact zero is replaced, so 0 becomes 0.001 while other values stay.
    if (workingResolution.y == 0.0f)
        workingResolution.y = 0.001f;
}

void Canvas::insertWidget(CanvasWidget* w)
{
    InsertInto(widgets, w);
}

void Canvas::removeWidget(CanvasWidget* w)
{
    // The null test must come first, because RemoveFrom reads the widget's layer.
    if (w != nullptr && RemoveFrom(widgets, w))
        w->parentWidget = nullptr;
}

void Canvas::update()
{
    UpdateLayers(widgets, this);
}

void Canvas::render()
{
    RenderLayers(widgets, this);
}

void Canvas::VirtualOnAwake()
{
    if (GameObject* object = GetGameObject())
    {
        WidgetSlot(*object) = this;
        // Outside a level the slot is still taken, but the canvas is not registered.
        if (InLevel())
            CanvasSystem::insertCanvas(this);
    }
}

void Canvas::VirtualOnEnabled()
{
    if (IsGameRunning() && initialWidget != nullptr)
        initialWidget->setCurrWidget(false);
}

void Canvas::VirtualOnDestroy()
{
    if (!InLevel())
        return;
    // InLevel has already proved that the object exists.
    GameObject* object = GetGameObject();
    CanvasSystem::removeCanvas(static_cast<int>(object->getID()));
    for (auto& [layerKey, list] : widgets)
        for (CanvasWidget* w : list)
            if (w != nullptr)
                w->parentWidget = nullptr;
    WidgetSlot(*object) = nullptr;
    CanvasSystem::ForgetWidget(this);
}
