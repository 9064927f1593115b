// The program entry: the platform, the one engine object and its Start. The command line and
// the environment are not read.

#include "systems/engines/vesperengine.h"
#include "systems/platform/platform.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

namespace
{
// A termination request from outside ends the game like closing its window, so the profile is saved.
void RequestQuitOnSignal(int)
{
    VesperEngine::RequestQuit();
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

int main()
{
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
        return VesperEngine::Start(*platform);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "Quillmere stopped: %s\n", error.what());
        return 1;
    }
}
