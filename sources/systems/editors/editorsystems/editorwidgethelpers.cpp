#include "systems/editors/editorsystems/editorwidgethelpers.h"

#include "vesperengines/primoraclass.h"

namespace IMGUI
{
bool EditThroughSlot(void* address, TypeData* type)
{
    // The slot outlives the call only; a task that runs later finds the value through the registry.
    void* slot = address;
    EditTargets targets(1);
    targets.front().type = type;
    targets.front().value = &slot;
    RegisterTarget(targets.front(), true);
    return EditVariable(targets);
}

bool EditObject(PrimoraClass* object)
{
    if (object == nullptr)
        return false;
    return EditThroughSlot(object, VesperEngine::RTTISys().FindTypeByIndex(typeid(*object)));
}
} // namespace IMGUI
