#include "vesperengines/events/event.h"

#include "systems/core/debug/debug.h"

#include <algorithm>

Event MakeLevelEvent(const std::string& message)
{
    Event event(EventType::levelEvent);
    const std::size_t length = std::min(message.size(), sizeof(event.levelEvent.message) - 1);
    std::memcpy(event.levelEvent.message, message.data(), length);
    // The level keeps the whole text; a designer sees here which name was too long for the event.
    if (length < message.size())
    {
        const std::string warning =
            "The level event \"" + message + "\" is cut to its first " + std::to_string(length) + " characters";
        Debug::Log(Debug::Warning, warning.c_str(), "MakeLevelEvent", __FILE__, __LINE__);
    }
    return event;
}
