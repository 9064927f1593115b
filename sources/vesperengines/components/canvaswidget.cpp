/*
 * Keeps the tree of canvas widgets consistent: each parent lists its children by layer, and each
 * child points back through parentWidget. Insert, remove and sort change both sides together,
 * while update and render walk the lists. Attaching ties the tree to the game objects, whose
 * widget slot names the one widget an object may hold. Derived widgets claim that slot first, then
 * attach, and finally detach. The virtual operations are empty here, so a widget overrides just
 * those it supports.
 */
#include "vesperengines/components/canvaswidget.h"

#include "systems/engines/assetengine.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/gameobject.h"

#include <algorithm>
#include <stdexcept>

// [SECTION] Virtual operations that do nothing in the base

void CanvasWidget::virtualSort(CanvasWidget*)
{
}

void CanvasWidget::insertToSystem()
{
}

void CanvasWidget::update(Canvas*)
{
}

void CanvasWidget::render(Canvas*)
{
}

void CanvasWidget::setColor(float, float, float, float)
{
}

void CanvasWidget::setUp(CanvasWidget*)
{
}

void CanvasWidget::setDown(CanvasWidget*)
{
}

void CanvasWidget::setLeft(CanvasWidget*)
{
}

void CanvasWidget::setRight(CanvasWidget*)
{
}

void CanvasWidget::up()
{
}

void CanvasWidget::down()
{
}

void CanvasWidget::left()
{
}

void CanvasWidget::right()
{
}

void CanvasWidget::unsetCurrWidget()
{
}

void CanvasWidget::setCurrWidget(bool)
{
}

void CanvasWidget::activate()
{
}

void CanvasWidget::cancel()
{
}

void CanvasWidget::actionUp()
{
}

void CanvasWidget::actionDown()
{
}

void CanvasWidget::actionLeft()
{
}

void CanvasWidget::actionRight()
{
}

void CanvasWidget::VirtualOnAwake()
{
}

void CanvasWidget::VirtualOnStart()
{
}

void CanvasWidget::VirtualOnDestroy()
{
}

void CanvasWidget::VirtualOnEnabled()
{
}

void CanvasWidget::VirtualOnDisabled()
{
}

// [SECTION] The widget tree

void CanvasWidget::insertWidget(CanvasWidget* w)
{
    InsertInto(children, w);
}

void CanvasWidget::removeWidget(CanvasWidget* w)
{
    // The back pointer is cleared only if the widget was really listed here, so a call on the
    // wrong parent does not cut its link to the right one. The argument must not be null.
    if (RemoveFrom(children, w))
        w->parentWidget = nullptr;
}

Canvas* CanvasWidget::getCanvas()
{
    // Climbs one parent at a time; a widget without a parent yields null, so callers must allow
    // for that.
    return parentWidget != nullptr ? parentWidget->getCanvas() : nullptr;
}

void CanvasWidget::sort(CanvasWidget* w)
{
    SortIn(children, w);
}

void CanvasWidget::InsertInto(WidgetLayers& lists, CanvasWidget* w)
{
    if (w == nullptr)
        return;
    // Leaving the old parent first keeps the widget from being listed, and so updated and drawn,
    // under two parents.
    if (w->parentWidget != nullptr)
        w->parentWidget->removeWidget(w);
    lists[w->layer].push_back(w);
    w->parentWidget = this;
}

bool CanvasWidget::RemoveFrom(WidgetLayers& lists, CanvasWidget* w)
{
    // The widget's own layer first; then every other list, since setLayer may have changed the
    // layer since it was listed and a freed widget must never stay behind.
    auto own = lists.find(w->layer);
    // For example, a widget listed under layer 0 whose layer is now 2 is not found in list 2, so
    // the sweep below finds and erases it in list 0. One call erases one entry.
    if (own != lists.end())
    {
        auto at = std::find(own->second.begin(), own->second.end(), w);
        if (at != own->second.end())
        {
            own->second.erase(at);
            return true;
        }
    }
    for (auto& [layerKey, list] : lists)
    {
        auto at = std::find(list.begin(), list.end(), w);
        if (at != list.end())
        {
            list.erase(at);
            return true;
        }
    }
    return false;
}

void CanvasWidget::SortIn(WidgetLayers& lists, CanvasWidget* w)
{
    if (w == nullptr)
        return;
    // Repeats until no entry is left, so duplicates and entries under an old layer all go before
    // the single new one is added.
    while (RemoveFrom(lists, w))
    {
    }
    lists[w->layer].push_back(w);
    w->parentWidget = this;
    virtualSort(w);
}

void CanvasWidget::UpdateLayers(WidgetLayers& lists, Canvas* canvas)
{
    // A copy: an update may move widgets (a hierarchy change, an event list).
    const WidgetLayers snapshot = lists;
    // The copy holds the same widget pointers, not copies of widgets. A widget added to these
    // lists during the pass is first updated in the next one.
    for (const auto& [layerKey, list] : snapshot)
        for (CanvasWidget* w : list)
            if (w != nullptr && w->IsWidgetRunning())
                w->update(canvas);
}

void CanvasWidget::RenderLayers(WidgetLayers& lists, Canvas* canvas)
{
    // This walks the live lists, so a render must not add or remove widgets in them.
    for (const auto& [layerKey, list] : lists)
        for (CanvasWidget* w : list)
            if (w != nullptr && w->IsWidgetRunning())
                w->render(canvas);
}

void CanvasWidget::initializeTexture(Texture*& texture, const std::string& path)
{
    texture = path.empty() ? nullptr : AssetEngine::Load<Texture>(path);
}

void CanvasWidget::ResortInParent()
{
    if (parentWidget != nullptr)
    {
        if (Canvas* canvas = dynamic_cast<Canvas*>(parentWidget))
            canvas->sort(this);
        else
            parentWidget->sort(this);
    }
    // Recorded even without a parent, so prevLayer matches the layer after every call.
    prevLayer = layer;
}

// [SECTION] Attaching

CanvasWidget*& CanvasWidget::WidgetSlot(GameObject& object)
{
    // Returned by reference so that Canvas can both set and clear the slot through it.
    return object.cWidget;
}

Panel*& CanvasWidget::PanelSlot(GameObject& object)
{
    return object.panel;
}

std::int32_t& CanvasWidget::CanvasIdSlot(GameObject& object)
{
    return object.canvasId;
}

bool CanvasWidget::InLevel() const
{
    return GetGameObject() != nullptr && GetGameObject()->GetCurrentLevel() != nullptr;
}

void CanvasWidget::reparent()
{
    GameObject* object = GetGameObject();
    if (object == nullptr)
        return;
    // The slot's widget leaves its old parent before the new one is looked up, so it stays
    // unlisted if the object has no parent or the parent has no widget.
    CanvasWidget* own = object->cWidget;
    if (own != nullptr && own->parentWidget != nullptr)
        own->parentWidget->removeWidget(own);
    GameObject* parent = object->GetParent();
    if (parent == nullptr || parent == object)
        return;
    CanvasWidget* above = parent->GetComponent<CanvasWidget>();
    if (above == nullptr)
        return;
    parent->cWidget = above;
    if (own != nullptr)
        own->parentWidget = above;
    above->insertWidget(this);
}

void CanvasWidget::ClaimWidgetSlot(const char* refusal)
{
    GameObject* object = GetGameObject();
    if (object == nullptr)
        return;
    // Claiming again by the same widget is harmless, while a second widget throws before the slot
    // is touched, so the first holder keeps it.
    if (object->cWidget != nullptr && object->cWidget != this)
        throw std::runtime_error(refusal);
    object->cWidget = this;
}

void CanvasWidget::AttachToCanvas()
{
    if (!InLevel())
        return;
    GameObject* object = GetGameObject();
    // A negative id means no canvas has been recorded yet, so a new canvas object is made and
    // becomes the parent.
    if (object->canvasId < 0)
    {
        if (GameObject* canvasObject = GameObject::InstantiateEmpty("Canvas"))
        {
            canvasObject->AddComponent<Canvas>();
            object->SetParent(canvasObject);
        }
    }
    else
        reparent();
    GameObject* parent = object->GetParent();
    // The id stored is that of the direct parent object; an object that is its own parent counts
    // as having none.
    if (parent != nullptr && parent != object)
        object->canvasId = static_cast<std::int32_t>(parent->getID());
}

void CanvasWidget::DetachFromTree(WidgetLayers& own)
{
    // A widget refused at its start never held the slot and leaves the holder alone.
    GameObject* object = GetGameObject();
    if (object == nullptr || object->cWidget != this)
        return;
    if (parentWidget != nullptr)
        parentWidget->removeWidget(this);
    object->cWidget = nullptr;
    // Children outlive this widget, so their back pointers are cleared; otherwise getCanvas would
    // climb into a destroyed parent. Those already moved elsewhere are left alone.
    for (auto& [layerKey, list] : own)
        for (CanvasWidget* w : list)
            if (w != nullptr && w->parentWidget == this)
                w->parentWidget = nullptr;
}
