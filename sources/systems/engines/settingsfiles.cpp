/*
 * Loads and saves two settings files by way of the reflection-based Serializer, and reports each
 * load as Read, Missing or Damaged. The player profile is all or nothing: one refused file is
 * renamed aside and the caller's values stay. The engine configuration is parsed into one
 * DataObject tree, from which the settings and then the input tables are read separately, so a
 * failure in one does not stop the other. A configuration that cannot be parsed stays where it is.
 */
#include "systems/engines/settingsfiles.h"

#include "systems/core/debug/debug.h"
#include "systems/core/files/filehelpers.h"
#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/typedata.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializer.h"
#include "systems/core/serialization/serializersupport.h"
#include "systems/engines/engineconfig.h"
#include "systems/engines/playerprofile.h"
#include "systems/engines/vesperengine.h"
#include "systems/input/input.h"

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

// The error_code overload keeps a path that cannot be queried from throwing; such a path counts as
// absent, and so does a directory.
bool Exists(const std::string& path)
{
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

// Moving the file away frees its path, so the next save does not overwrite the damaged content. A
// failed rename is only logged, and the caller still reports Damaged.
void KeepDamagedFile(const std::string& path, const char* function)
{
    const std::string kept = DamagedFileName(path);
    std::error_code error;
    fs::rename(path, kept, error);
    if (error)
        LogError("\"" + path + "\" is unreadable and could not be kept aside: " + error.message(), function);
    else
        LogError("\"" + path + "\" is unreadable; it was kept as \"" + kept + "\" and the defaults are used", function);
}

// The lookup gives the TypeData base, so the kind is tested before the static_cast down to
// ClassData. Null stands for both an unregistered type and one that is not a class.
const ClassData* ProfileClass()
{
    const TypeData* type = VesperEngine::RTTISys().LookupType<PlayerProfile>();
    return type && type->kind == Class ? static_cast<const ClassData*>(type) : nullptr;
}
} // namespace

std::string DamagedFileName(const std::string& path)
{
    std::string name = path + ".damaged";
    // With "p.damaged" taken, "p.damaged1" is tried, then "p.damaged2". The search ends at
    // "p.damaged999", which is returned whether or not it is free.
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
        // The fault lies in the registration and not in the file, so the file is left in place
        // instead of being kept aside as damaged.
        LogError("PlayerProfile is not registered; \"" + path + "\" is not read", "LoadPlayerProfile");
        return SettingsReadResult::Missing;
    }
    // Read into a copy, so a file that is refused half-way leaves every value as it was.
    PlayerProfile read = profile;
    if (!Serializer::loadFromFile(&read, *cls, path, false))
    {
        KeepDamagedFile(path, "LoadPlayerProfile");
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
    // The writer only reads the object; its interface is untyped. The file helpers write beside
    // the old file and rename over it, so a failed save leaves the old profile whole.
    return Serializer::saveToFile(const_cast<PlayerProfile*>(&profile), *cls, path, false);
}

// [SECTION] Engine configuration

SettingsReadResult LoadEngineConfig(EngineConfig& config, const std::string& path)
{
    if (!Exists(path))
        return SettingsReadResult::Missing;
    DataObject root;
    DataObject::ReadFailure failure;
    if (!root.readFromFile(path, &failure))
    {
        LogError("\"" + path + "\" could not be parsed" + SerializerSupport::DescribeReadFailure(failure) +
                     "; no setting is read from it",
                 "LoadEngineConfig");
        return SettingsReadResult::Damaged;
    }
    // A setting that is refused is logged by the Serializer and keeps its value; the others are still read.
    try
    {
        Serializer::unserializeObjects(config.settings, root);
    }
    catch (const std::exception& error)
    {
        LogError("\"" + path + "\": " + error.what(), "LoadEngineConfig");
    }
    // Reached even when the settings above threw, since the input tables come from the same parsed
    // root. Without an Input instance there is nothing to fill, and the step is skipped.
    if (Input::instance && !Input::ReadConfiguration(root))
        LogError("\"" + path + "\": the input tables are refused and keep their values", "LoadEngineConfig");
    return SettingsReadResult::Read;
}

bool SaveEngineConfig(const EngineConfig& config, const std::string& path)
{
    DataObject root;
    Serializer::serializeObjects(config.settings, root);
    // Same condition as in the load: the tables join the settings in one root only while an Input
    // instance exists.
    if (Input::instance)
        Input::WriteConfiguration(root);
    std::string text;
    root.writeToXmlString(text);
    return WriteStringToFile(text, path, 1);
}
