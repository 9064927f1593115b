#pragma once

#include "systems/editors/editorsystems/editorpropertyeditors.h"
#include "systems/engines/vesperengine.h"

#include <typeindex>
#include <typeinfo>

class PrimoraClass;

// Editors of a whole value for the windows: one target through a slot, handed to EditVariable.
namespace IMGUI
{
// Edits the value at address as type (null when its type is not registered); true when a value
// changed.
bool EditThroughSlot(void* address, TypeData* type);

// The reflected members of object's dynamic class; null does nothing.
bool EditObject(PrimoraClass* object);

// The editor of T's registered type over the value at address.
template<typename T>
bool EditValue(T* address)
{
    return EditThroughSlot(static_cast<void*>(address), VesperEngine::RTTISys().FindTypeByIndex(typeid(T)));
}
} // namespace IMGUI
