#pragma once

// Opening the real platform layer on the test display (Xvfb). The display server is shared with
// the other test programs and, under load, now and then refuses a connection for a moment; a
// test that then skipped would fail the CI run, so the display is asked again for some seconds.

#include <chrono>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

namespace testsupport
{
// make() once it succeeds; null, with the last reason in why, when there is no DISPLAY or it
// kept failing for 20 seconds.
template<typename Make>
auto OpenOnTestDisplay(Make make, std::string& why) -> decltype(make())
{
    if (!std::getenv("DISPLAY"))
    {
        why = "no display";
        return nullptr;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;)
    {
        try
        {
            return make();
        }
        catch (const std::exception& error)
        {
            why = error.what();
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}
} // namespace testsupport
