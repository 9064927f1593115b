#include "vesperengines/events/observer.h"

void Observer::addAnnouncer(EventType, Announcer*, void (*)(Announcer*, Event))
{
}
