#include "vesperengines/primoraclass.h"

#include "systems/engines/vesperengine.h"

void PrimoraClass::onPreserialize(DataObject&)
{
}

void PrimoraClass::onSerialize(DataObject&)
{
}

void PrimoraClass::onUnserialize(const DataObject&)
{
}

void PrimoraClass::editorVarCallback(const ClassMemberVarData&)
{
}

void PrimoraClass::editorNeighbourVarCallback(const ClassMemberVarData&, PrimoraClass&)
{
}

std::string RuntimeTypeName(const PrimoraClass& object)
{
    if (VesperEngine::engineInstance != nullptr)
    {
        if (const TypeData* type = VesperEngine::RTTISys().FindTypeByIndex(object.getTypeIndex()))
            return type->name;
    }
    return TypeNameOf<PrimoraClass>();
}
