#include "vesperengines/events/event.h"

#include <algorithm>

Event MakeLevelEvent(const std::string& message)
{
    Event event(EventType::levelEvent);
    const std::size_t length = std::min(message.size(), sizeof(event.levelEvent.message) - 1);
    std::memcpy(event.levelEvent.message, message.data(), length);
    return event;
}
