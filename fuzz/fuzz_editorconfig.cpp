// libFuzzer target for the editor configuration: the bytes are the configuration file the editor
// reads at start. What it took (or the defaults, when it refused the file) is started, written back
// and read again, and then every window is closed, which must leave an empty layout.
#include "fuzzengine.h"

#include "systems/editors/editorsystems/editorwindowsystem.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzengine::Engine();
    std::filesystem::create_directories("data");
    fuzzengine::WriteInput(editorConfigFile, data, size);
    {
        EditorWindowSystem windowSystem;
        if (windowSystem.ReadConfig(editorConfigFile) != EditorWindowSystem::ConfigRead::Read)
            windowSystem = EditorWindowSystem();
        windowSystem.Init();
        if (windowSystem.WriteConfig(editorConfigFile))
        {
            EditorWindowSystem again;
            if (again.ReadConfig(editorConfigFile) != EditorWindowSystem::ConfigRead::Read)
                std::abort();
        }
        for (EditorWindow* window : windowSystem.editorWindowList)
            windowSystem.CloseWindow(window);
        if (windowSystem.windowLayout.GetHead() != nullptr || !windowSystem.freeWindowList.empty())
            std::abort();
    }
    fuzzengine::Reset();
    return 0;
}
