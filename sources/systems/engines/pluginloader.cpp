// Loading, reloading and freeing the plug-in Game: the engine object's plug-in members.

#include "systems/core/debug/debug.h"
#include "systems/engines/dlllayout.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/events/announcer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include <dlfcn.h>
#include <unistd.h>

extern "C" __attribute__((visibility("default"))) const DLLLayout vesperEngineDLLLayout = dllLayoutOfThisBuild;

namespace
{
// "./" keeps dlopen from searching the library path: the plug-in only ever comes from the working folder.
const std::string pluginCopyPath = std::string("./") + VesperEngine::pluginCopyFile;
const std::string pluginPath = std::string("./") + VesperEngine::pluginFile;

bool FileExists(const char* path)
{
    return access(path, F_OK) == 0;
}

void LogError(const std::string& message, const char* function)
{
    Debug::Log(Debug::Error, message.c_str(), function, __FILE__, __LINE__);
}

// The loader's failures are printed as the program always printed them, with dlerror's reason below.
void PrintLoadFailure(const char* format, int error)
{
    std::printf(format, error);
    if (const char* reason = dlerror())
        std::printf("%s\n", reason);
    std::fflush(stdout);
}
} // namespace

void VesperEngine::loadDLL(bool force)
{
    if (!force && !FileExists(reloadMarkerFile))
        return;
    if (!FileExists(pluginFile))
        return;
    // A marker that cannot be deleted would ask for a reload every frame; the reload waits for it instead.
    if (!deleteReloadMarker())
        return;

    unloadDLL();

    // Writing over a copy that is still mapped would crash whatever maps it, so it is replaced by a new file.
    unlink(pluginCopyFile);
    std::error_code ignored;
    std::filesystem::copy_file(pluginFile, pluginCopyFile, std::filesystem::copy_options::overwrite_existing, ignored);

    errno = 0;
    gameModule = dlopen(pluginCopyPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!gameModule)
    {
        errno = 0;
        gameModule = dlopen(pluginPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (!gameModule)
    {
        PrintLoadFailure("Can't load lib: %d\n", errno);
        return;
    }
    bindDLL();
}

bool VesperEngine::deleteReloadMarker()
{
    for (int tries = 0; tries < markerDeleteTries; ++tries)
    {
        unlink(reloadMarkerFile);
        if (!FileExists(reloadMarkerFile))
            return true;
    }
    LogError(std::string("Can't delete \"") + reloadMarkerFile + "\"; the plug-in is not reloaded until it is gone",
             "VesperEngine::loadDLL");
    return false;
}

void VesperEngine::bindDLL()
{
    dlerror();
    errno = 0;
    auto* initialize = reinterpret_cast<DLLInitializeFunction*>(dlsym(gameModule, dllInitializeName));
    if (!initialize)
    {
        PrintLoadFailure("Cant load func: %d\n", errno);
        return;
    }

    // No slot may be called, nor a block handed over, unless both sides were built from the same declaration.
    const auto* pluginLayout = static_cast<const DLLLayout*>(dlsym(gameModule, dllPluginLayoutName));
    const std::string mismatch =
        pluginLayout ? DescribeDLLLayoutMismatch(vesperEngineDLLLayout, *pluginLayout) : "the plug-in states no layout";
    if (!mismatch.empty())
    {
        LogError("The plug-in's slot block does not match the program's (" + mismatch + "); it is not bound",
                 "VesperEngine::loadDLL");
        dlclose(gameModule);
        gameModule = nullptr;
        return;
    }

    // Raw storage: the plug-in constructs the name map in it before it copies anything in.
    dllPtrs = static_cast<DLLPtrs*>(std::malloc(sizeof(DLLPtrs)));
    if (!dllPtrs)
    {
        LogError("No memory for the plug-in's slot block", "VesperEngine::loadDLL");
        return;
    }
    try
    {
        initialize(&rttiSystem, dllPtrs, &glFunctions);
    }
    catch (const std::exception& error)
    {
        // What the block holds is unknown then: it is dropped as raw storage, unbound.
        LogError(std::string("The plug-in's initialize failed: ") + error.what(), "VesperEngine::loadDLL");
        std::free(dllPtrs);
        dllPtrs = nullptr;
    }
}

void VesperEngine::unloadDLL()
{
    // A bound plug-in lets go of what its code built while that code is still mapped.
    if (gameModule && dllPtrs)
    {
        if (auto* uninitialize = reinterpret_cast<DLLUninitializeFunction*>(dlsym(gameModule, dllUninitializeName)))
        {
            try
            {
                uninitialize();
            }
            catch (const std::exception& error)
            {
                LogError(std::string("The plug-in's uninitialize failed: ") + error.what(), "VesperEngine::unloadDLL");
            }
        }
    }
    // Callbacks built from the plug-in's code would jump into the freed module at the next dispatch.
    Announcer::DropPluginCallbacks();
    if (gameModule)
        dlclose(gameModule);
    gameModule = nullptr;
    if (dllPtrs)
    {
        dllPtrs->names.~DLLNameMap();
        std::free(dllPtrs);
    }
    dllPtrs = nullptr;
}

void VesperEngine::shutDownDLL()
{
    unloadDLL();
    unlink(pluginCopyFile);
}
