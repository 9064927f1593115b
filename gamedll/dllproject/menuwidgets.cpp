/*
 * Wraps GameObject::Find so that a missing object or widget never stops a menu: the failed look-up
 * stays null, and the helpers that act on it test for that first.
 */
#include "menuwidgets.h"

#include "systems/core/debug/debug.h"
#include "vesperengines/components/interactivewidget.h"
#include "vesperengines/gameobject.h"

GameObject* FindMenuObject(const std::string& name, const char* component, const char* functionName,
                           const char* sourceFile, unsigned long long line)
{
    GameObject* object = GameObject::Find(name);
    if (object == nullptr)
    {
        const std::string text = std::string(component) + ": the level has no object named \"" + name +
                                 "\"; what needs it is skipped";
        // The function, file and line are the caller's, so the log points at the look-up itself.
        Debug::Log(Debug::Warning, text.c_str(), functionName, sourceFile, line);
    }
    return object;
}

void HighlightWidget(const std::string& name)
{
    GameObject* object = GameObject::Find(name);
    // A missing object and a missing widget both end as null, so one test covers both.
    auto* widget = object != nullptr ? object->GetComponent<InteractiveWidget>() : nullptr;
    if (widget != nullptr)
        widget->setCurrWidget(false);
}

void SetActiveIfThere(GameObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}
