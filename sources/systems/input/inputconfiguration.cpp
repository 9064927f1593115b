#include "systems/input/input.h"

#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/vesperengine.h"
#include "systems/input/inputlog.h"

#include <string>

// The engine configuration stores each setting as a child of its root named after the setting;
// the child holds the value as an element of the same name: an array element ("hash_code",
// "type_name", "value", "size") for the key table, an object element for the profile.

namespace
{
using KeyTable = KeyState[KeyTableSize];

const DataObject* FirstChildNamed(const DataObject& parent, const std::string& name)
{
    for (const DataObject* child : parent.getChildren())
        if (child->name == name)
            return child;
    return nullptr;
}

DataObject& NamedChild(DataObject& parent, const std::string& name)
{
    DataObject& child = parent.createChild();
    child.name = name;
    return child;
}

void SetTypeAttributes(DataObject& element, const TypeData& type)
{
    element.set("hash_code", std::to_string(type.hashCode));
    element.set("type_name", type.name);
}

// The element that holds the value of setting, or null when the configuration lacks it.
const DataObject* SettingValue(const DataObject& root, const std::string& setting)
{
    const DataObject* child = FirstChildNamed(root, setting);
    return child ? FirstChildNamed(*child, setting) : nullptr;
}

bool HasTypeName(const DataObject& element, const TypeData& type, const std::string& setting)
{
    const std::string stored = element.get("type_name", "");
    if (stored == type.name)
        return true;
    InputLog("The setting " + setting + " holds \"" + stored + "\" where " + type.name + " belongs; it is not read",
             Debug::Error);
    return false;
}

bool ReadKeyTable(const DataObject& element, const TypeData& type)
{
    if (!HasTypeName(element, type, "inputMap"))
        return false;
    const std::string size = element.get("size", std::to_string(KeyTableSize));
    if (size != std::to_string(KeyTableSize))
    {
        InputLog("The setting inputMap holds " + size + " key states where " + std::to_string(KeyTableSize) +
                     " belong; it is not read",
                 Debug::Error);
        return false;
    }
    KeyTable states;
    for (int i = 0; i < KeyTableSize; ++i)
        states[i] = Input::inputMap[i];
    type.fromString(states, element.get("value", ""), type);
    // A number beyond the four states would leave its key neither up nor down for good.
    for (int i = 0; i < KeyTableSize; ++i)
        Input::inputMap[i] = static_cast<int>(states[i]) <= static_cast<int>(KeyState::Released) ? states[i]
                                                                                                : KeyState::Up;
    return true;
}
} // namespace

void Input::WriteConfiguration(DataObject& root)
{
    RTTISystem& registry = VesperEngine::RTTISys();
    const TypeData& tableType = *registry.GetType<KeyTable>();
    DataObject& table = NamedChild(NamedChild(root, "inputMap"), "inputMap");
    SetTypeAttributes(table, tableType);
    // Every key up: the states of the keys held while saving are no setting, and read back at the
    // next start they would leave keys down that nobody holds.
    KeyTable released;
    for (KeyState& state : released)
        state = KeyState::Up;
    table.set("value", tableType.toString(released, tableType));
    table.set("size", std::to_string(KeyTableSize));

    const TypeData& profileType = *registry.GetType<InputProfile>();
    DataObject& profile = NamedChild(NamedChild(root, "playerProfile"), "playerProfile");
    SetTypeAttributes(profile, profileType);
    playerProfile.onPreserialize(profile);
    playerProfile.onSerialize(profile);
}

bool Input::ReadConfiguration(const DataObject& root)
{
    RTTISystem& registry = VesperEngine::RTTISys();
    bool read = true;
    if (const DataObject* table = SettingValue(root, "inputMap"))
        read = ReadKeyTable(*table, *registry.GetType<KeyTable>()) && read;
    if (const DataObject* profile = SettingValue(root, "playerProfile"))
    {
        if (HasTypeName(*profile, *registry.GetType<InputProfile>(), "playerProfile"))
            playerProfile.onUnserialize(*profile);
        else
            read = false;
    }
    return read;
}
