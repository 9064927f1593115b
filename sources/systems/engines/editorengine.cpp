#include "systems/engines/editorengine.h"

#include "systems/core/debug/debug.h"

#include <string>

EditorEngine::~EditorEngine()
{
    GetSelection().clear();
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
