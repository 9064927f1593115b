#include "systems/engines/editorengine.h"

#include "systems/core/debug/debug.h"
#include "systems/core/debug/exceptionmessage.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/level.h"

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

EditorEngine::~EditorEngine()
{
    GetSelection().clear();
}

EditorEngine* EditorEngine::GetRunning()
{
    VesperEngine* engine = VesperEngine::engineInstance;
    return engine != nullptr ? engine->editorEngine : nullptr;
}

void EditorEngine::ReadEditorConfig()
{
    std::string problem;
    if (windowSystem.ReadConfig(editorConfigFile, &problem) != EditorWindowSystem::ConfigRead::Unreadable)
        return;
    const std::string reason = std::string(editorConfigFile) + " is not used: " + problem;
    Debug::Log(Debug::Message, reason.c_str(), "EditorEngine::EditorAwake", __FILE__, __LINE__);
    Debug::Log(Debug::Warning, "Editor Config outdated. Default configuration is used.", "EditorEngine::EditorAwake",
               __FILE__, __LINE__);
    windowSystem = EditorWindowSystem();
}

namespace
{
void LogLoadError(const std::string& text)
{
    Debug::Log(Debug::Error, text.c_str(), "EditorEngine::LoadMultiLevel", __FILE__, __LINE__);
}

// One level of a "MultiLevel" tree with its own pointer table; pointers are fixed whatever the
// read met, so no slot keeps a file's key.
bool ReadLevel(Level& level, const DataObject& element)
{
    OldAddressMap oldAddresses;
    LoadedObjectMap loaded;
    PointerSlotList slots;
    Serializer::readPointerTable(element, oldAddresses);
    bool ok = false;
    try
    {
        ok = Serializer::unserializeLevel(&level, element, &loaded, &slots);
    }
    catch (const std::exception& error)
    {
        LogLoadError("A level of the file could not be read: " + ExceptionMessage(error));
    }
    Serializer::fixPointers(std::move(oldAddresses), std::move(loaded), std::move(slots));
    return ok;
}
} // namespace

bool EditorEngine::LoadMultiLevel(std::list<Level*>& levels, std::string path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    DataObject root;
    const bool parsed = !path.empty() && path.back() == 'l' ? root.readAsXml(path) : root.readFromFile(path);
    if (!parsed)
    {
        LogLoadError("\"" + path + "\" could not be read; no level is taken from it");
        return false;
    }
    if (root.name != "MultiLevel")
    {
        Level* level = Serializer::createLevelFromFile(path);
        if (level == nullptr)
            return false;
        levels.push_back(level);
        return true;
    }

    const TypeData* type = VesperEngine::RTTISys().LookupType<Level>();
    if (type == nullptr || type->create == nullptr)
    {
        LogLoadError("class Level cannot be created");
        return false;
    }
    bool result = true;
    for (const DataObject* child : root.children)
    {
        auto* level = static_cast<Level*>(type->create());
        result = ReadLevel(*level, *child) && result;
        levels.push_back(level);
    }
    return result;
}
