// The program entry: the platform, the one engine object and its Start. The one argument read
// is "--editor", which starts the level editor in place of the game; the environment is not read.

#include "systems/engines/vesperengine.h"
#include "systems/platform/modaldialogloop.h"
#include "systems/platform/platform.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>

namespace
{
// A termination request from outside ends the game like closing its window, so the profile is saved.
void RequestQuitOnSignal(int)
{
    VesperEngine::RequestQuit();
    // A question on the screen would hold the quit until it is answered.
    RequestModalDialogQuit();
}

void HandleTerminationSignals()
{
    struct sigaction action = {};
    action.sa_handler = RequestQuitOnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}
} // namespace

int main(int argc, char** argv)
{
    VesperEngine::RunMode mode = VesperEngine::RunMode::Game;
    if (argc > 2 || (argc == 2 && std::string_view(argv[1]) != "--editor"))
    {
        std::fprintf(stderr, "Quillmere: unknown argument \"%s\"; the only one is --editor\n", 
                     std::string_view(argv[1]) != "--editor" ? argv[1] : argv[2]);
        return 2;
    }
    if (argc == 2)
        mode = VesperEngine::RunMode::Editor;
    HandleTerminationSignals();
    std::unique_ptr<Platform> platform;
    try
    {
        platform = CreatePlatform(PlatformKind::Sdl);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "Quillmere cannot start: %s\n", error.what());
        return 1;
    }
    try
    {
        VesperEngine engine;
        return VesperEngine::Start(*platform, mode);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "Quillmere stopped: %s\n", error.what());
        return 1;
    }
}
