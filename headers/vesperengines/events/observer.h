#pragma once

#include "systems/core/reflection/typename.h"
#include "vesperengines/events/event.h"

#include <vector>

class Announcer;

// The receiving side of the event system: remembers the announcers it subscribed to.
class Observer
{
public:
    Observer() = default;
    Observer(const Observer&) = default;
    Observer(Observer&&) = default;
    Observer& operator=(const Observer&) = default;
    Observer& operator=(Observer&&) = default;
    virtual ~Observer() = default;

    // Kept for the plug-in's link table; it does nothing.
    void addAnnouncer(EventType type, Announcer* announcer, void (*function)(Announcer*, Event));

    const std::vector<Announcer*>& GetAnnouncers() const { return listOfAnnouncer; }

    VESPER_TYPE_NAME_IN_CLASS(Observer, "class Observer");

private:
    friend class Announcer;
    friend struct SceneTypeRegistration;

    // One entry per addObserver call, duplicates included; an entry may outlive its announcer.
    std::vector<Announcer*> listOfAnnouncer;
};
