#include "systems/engines/settingsfiles.h"

#include "systems/core/debug/debug.h"
#include "systems/core/files/filehelpers.h"
#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/reflection/typedata.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/engineconfig.h"
#include "systems/engines/playerprofile.h"
#include "systems/engines/vesperengine.h"

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
void LogError(const std::string& message, const char* function)
{
    Debug::Log(Debug::Error, message.c_str(), function, __FILE__, __LINE__);
}

std::string ExceptionText(const std::exception& error)
{
    const std::string text = error.what();
    return text.empty() ? "Unknown exception" : text;
}

bool Exists(const std::string& path)
{
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

// The whole text goes to a sibling file first, so an interrupted write never leaves half a file.
bool ReplaceFile(const std::string& text, const std::string& path)
{
    const std::string temporary = path + ".tmp";
    if (!WriteStringToFile(text, temporary, 1))
        return false;
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error)
    {
        LogError("Cannot replace \"" + path + "\": " + error.message(), "ReplaceFile");
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

void KeepDamagedFile(const std::string& path, const std::string& problem, const char* function)
{
    const std::string kept = DamagedFileName(path);
    std::error_code error;
    fs::rename(path, kept, error);
    if (error)
        LogError("\"" + path + "\" is unreadable (" + problem + ") and could not be kept aside: " + error.message(),
                 function);
    else
        LogError("\"" + path + "\" is unreadable (" + problem + "); it was kept as \"" + kept + "\"", function);
}

// [SECTION] Value forms
// [serializer] These four give the Serializer's object element and named-setting element for
// classes of basic members and for basic and string settings; Serializer::serializeClass,
// unserializeClass, serializeValue and unserializeValue take their place once it is built.

bool IsAttributeValue(const TypeData& type)
{
    return type.kind == Basic || type.kind == Enum;
}

void WriteObjectElement(const void* object, const ClassData& cls, DataObject& element)
{
    element.set("hash_code", std::to_string(cls.hashCode));
    element.set("type_name", cls.name);
    for (const ClassMemberVarData* member : cls.GetAllVariables())
    {
        if (member->serialize && IsAttributeValue(*member->type))
            element.set(member->name, member->type->ToString(static_cast<const char*>(object) + member->offset));
    }
}

// Refuses an element of another class; a value that cannot be read throws.
bool ReadObjectElement(void* object, const ClassData& cls, const DataObject& element)
{
    if (element.get("type_name", "") != cls.name)
        return false;
    for (const ClassMemberVarData* member : cls.GetAllVariables())
        if (member->serialize && IsAttributeValue(*member->type) && element.exists(member->name))
            member->type->fromString(static_cast<char*>(object) + member->offset, element.get(member->name, ""),
                                     *member->type);
    return true;
}

void WriteSettingElement(const NamedSetting& setting, DataObject& element)
{
    if (IsAttributeValue(*setting.type))
    {
        element.set(setting.name, setting.type->ToString(setting.address));
        return;
    }
    DataObject& value = element.createChild();
    value.name = setting.name;
    value.set("hash_code", std::to_string(setting.type->hashCode));
    value.set("type_name", setting.type->name);
    const std::string text = setting.type->ToString(setting.address);
    value.set("value", text);
    value.set("size", std::to_string(text.size()));
}

void ReadSettingElement(const NamedSetting& setting, const DataObject& element)
{
    if (IsAttributeValue(*setting.type))
    {
        if (element.exists(setting.name))
            setting.type->fromString(setting.address, element.get(setting.name, ""), *setting.type);
        return;
    }
    for (const DataObject* value : element.getChildren())
        if (value->name == setting.name)
        {
            if (value->exists("value"))
                setting.type->fromString(setting.address, value->get("value", ""), *setting.type);
            return;
        }
}

const ClassData* ProfileClass()
{
    const TypeData* type = VesperEngine::RTTISys().LookupType<PlayerProfile>();
    return type && type->kind == Class ? static_cast<const ClassData*>(type) : nullptr;
}
} // namespace

std::string DamagedFileName(const std::string& path)
{
    std::string name = path + ".damaged";
    for (int number = 1; Exists(name) && number < 1000; ++number)
        name = path + ".damaged" + std::to_string(number);
    return name;
}

// [SECTION] Player profile

SettingsReadResult LoadPlayerProfile(PlayerProfile& profile, const std::string& path)
{
    if (!Exists(path))
        return SettingsReadResult::Missing;
    const ClassData* cls = ProfileClass();
    if (!cls)
    {
        LogError("PlayerProfile is not registered; \"" + path + "\" is not read", "LoadPlayerProfile");
        return SettingsReadResult::Missing;
    }
    // Read into a copy, so a file that fails half-way leaves every value as it was.
    PlayerProfile read = profile;
    std::string problem;
    try
    {
        DataObject root;
        if (!root.readFromFile(path))
            problem = "not a data file";
        else if (!ReadObjectElement(&read, *cls, root))
            problem = "not a player profile";
    }
    catch (const std::exception& error)
    {
        problem = ExceptionText(error);
    }
    if (!problem.empty())
    {
        KeepDamagedFile(path, problem, "LoadPlayerProfile");
        return SettingsReadResult::Damaged;
    }
    profile = read;
    return SettingsReadResult::Read;
}

bool SavePlayerProfile(const PlayerProfile& profile, const std::string& path)
{
    const ClassData* cls = ProfileClass();
    if (!cls)
        return false;
    DataObject root;
    WriteObjectElement(&profile, *cls, root);
    std::string text;
    root.writeToXmlString(text);
    return ReplaceFile(text, path);
}

// [SECTION] Engine configuration

SettingsReadResult LoadEngineConfig(EngineConfig& config, const std::string& path)
{
    if (!Exists(path))
        return SettingsReadResult::Missing;
    DataObject root;
    // Parse errors are reported by the reader; whatever it built is still read.
    root.readFromFile(path);
    for (const NamedSetting& setting : config.settings)
    {
        if (!setting.type)
            continue;
        const DataObject* element = nullptr;
        for (const DataObject* child : root.getChildren())
            if (child->name == setting.name)
            {
                element = child;
                break;
            }
        if (!element)
            continue;
        // The text readers assign only a value they could read whole, so a failure leaves the setting as it was.
        try
        {
            ReadSettingElement(setting, *element);
        }
        catch (const std::exception& error)
        {
            LogError("\"" + path + "\": the setting \"" + setting.name + "\" is unreadable (" + ExceptionText(error) +
                         "); it keeps its value",
                     "LoadEngineConfig");
        }
    }
    return SettingsReadResult::Read;
}

bool SaveEngineConfig(const EngineConfig& config, const std::string& path)
{
    DataObject root;
    for (const NamedSetting& setting : config.settings)
    {
        if (!setting.type)
            continue;
        DataObject& element = root.createChild();
        element.name = setting.name;
        WriteSettingElement(setting, element);
    }
    std::string text;
    root.writeToXmlString(text);
    return ReplaceFile(text, path);
}
