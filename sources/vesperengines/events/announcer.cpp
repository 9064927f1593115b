/*
 * Delivers events to observers that subscribed by event type, through stored callbacks or through
 * plug-in slots remembered by name. Both tables map a type to observers and each observer to a
 * list of subscriptions. An announcer enters a process-wide registry when it gains a subscription
 * and leaves it on destruction; the registry-wide operations find it there. Removal empties the
 * lists but keeps the map entries, so a dispatch under way can go on when a callback unsubscribes.
 */
#include "vesperengines/events/announcer.h"

#include "systems/engines/dllslots.h"
#include "vesperengines/events/observer.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <vector>

namespace
{
// The announcers that hold or held a subscription. Observers consult it to leave only announcers
// that still live. It is built in static storage and never destroyed, so announcers that die
// during exit can still leave it, and it takes no heap until an announcer joins.
struct AnnouncerRegistry
{
    // Guards the member set only, not the subscription tables of the announcers in it.
    std::mutex lock;
    std::set<Announcer*> members;
};

AnnouncerRegistry& Registry()
{
    alignas(AnnouncerRegistry) static unsigned char storage[sizeof(AnnouncerRegistry)];
    static AnnouncerRegistry* registry = ::new (storage) AnnouncerRegistry();
    return *registry;
}

std::vector<Announcer*> RegistrySnapshot()
{
    // Returns a copy, so the lock is free again while the caller works. No announcer may die until
    // the caller is done with the pointers.
    AnnouncerRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    return std::vector<Announcer*>(registry.members.begin(), registry.members.end());
}

// Marks a callback made of plug-in code, so that it can be found again without knowing its type.
struct PluginCallback
{
    Announcer::Callback inner;
    void operator()(Observer* observer, Event event) const { inner(observer, event); }
};

template<typename Element>
bool ListStillHolds(const std::list<Element>& list, typename std::list<Element>::const_iterator position)
{
    // Compares positions, not values, so equal subscriptions are not confused. The end position
    // counts as held.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it == position)
            return true;
    return position == list.end();
}

Event FreshCopy(const Event& event)
{
    // Each receiver gets its own bytes, so changes it makes to the event do not reach the next
    // one.
    Event copy;
    std::memcpy(static_cast<void*>(&copy), static_cast<const void*>(&event), sizeof(Event));
    return copy;
}

// Visits the subscriptions of one type in ascending observer address and list order, taking the
// next element before each call. A list that a call emptied (or emptied and filled again) ends
// that observer's calls; observers added meanwhile are found from the current map.
template<typename Element, typename Call>
void VisitSubscriptions(const std::map<Observer*, std::list<Element>>& byObserver, Call call)
{
    auto current = byObserver.begin();
    while (current != byObserver.end())
    {
        Observer* observer = current->first;
        const std::list<Element>& elements = current->second;
        for (auto it = elements.begin(); it != elements.end();)
        {
            // Fetched first because the call may erase the current element. With subscriptions A
            // and B, one appended by A still runs in this dispatch, but one appended by B does
            // not, as the end was already taken.
            const auto following = std::next(it);
            call(observer, *it);
            if (elements.empty() || !ListStillHolds(elements, following))
                break;
            it = following;
        }
        // An observer added during the calls is reached now only if its address is higher; a lower
        // one waits for the next event.
        current = byObserver.upper_bound(observer);
    }
}
} // namespace

// [SECTION] Life

Announcer::Announcer(const Announcer& other) : observers(other.observers), dllObservers(other.dllObservers)
{
    // The observers' own lists do not learn of the copy, so it has to be in the registry for
    // RemoveObserverEverywhere to reach it.
    if (!observers.empty() || !dllObservers.empty())
        Enlist();
}

Announcer::Announcer(Announcer&& other) : observers(std::move(other.observers)), dllObservers(std::move(other.dllObservers))
{
    if (!observers.empty() || !dllObservers.empty())
        Enlist();
}

Announcer& Announcer::operator=(const Announcer& other)
{
    if (this != &other)
    {
        observers = other.observers;
        dllObservers = other.dllObservers;
        // Enlisting twice changes nothing, since the registry is a set. An announcer left empty by
        // the assignment stays in it.
        if (!observers.empty() || !dllObservers.empty())
            Enlist();
    }
    return *this;
}

Announcer& Announcer::operator=(Announcer&& other)
{
    if (this != &other)
    {
        observers = std::move(other.observers);
        dllObservers = std::move(other.dllObservers);
        if (!observers.empty() || !dllObservers.empty())
            Enlist();
    }
    return *this;
}

Announcer::~Announcer()
{
    AnnouncerRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    // Erasing an announcer that never enlisted does nothing.
    registry.members.erase(this);
}

void Announcer::Enlist()
{
    AnnouncerRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    registry.members.insert(this);
}

// [SECTION] Subscribing

void Announcer::addObserver(EventType type, Observer* observer, const Callback& callback)
{
    // Subscribing the same callback twice makes it run twice per event.
    observers[type][observer].push_back(callback);
    Enlist();
    // One entry is added per subscription, repeats included. A null observer is accepted and
    // merely gets no entry.
    if (observer != nullptr)
        observer->listOfAnnouncer.push_back(this);
}

void Announcer::addPluginObserver(EventType type, Observer* observer, const Callback& callback)
{
    // The wrapper's type is the mark DropPluginCallbacks looks for; a callback stored without it
    // would stay.
    addObserver(type, observer, Callback(PluginCallback{callback}));
}

bool Announcer::addObserverDLL(EventType type, Observer* observer, PluginFunction function)
{
    const DLLNameMap* slots = CurrentDLLNameMap();
    if (slots == nullptr || function == nullptr)
        return false;
    for (const auto& [name, slot] : *slots)
    {
        // The function is matched by address but stored by slot name, so dispatch can look up
        // whatever address the slot holds then. If two slots share a function, the first name in
        // map order is taken.
        if (slot != nullptr && LoadDLLSlot(slot) == reinterpret_cast<DLLSlot>(function))
        {
            dllObservers[type][observer].push_back(name);
            Enlist();
            return true;
        }
    }
    return false;
}

bool Announcer::removeObserver(EventType type, Observer* observer)
{
    const auto ordinary = observers.find(type);
    const auto plugin = dllObservers.find(type);
    if (ordinary == observers.end() && plugin == dllObservers.end())
        return false;
    // An entry counts even when its list is already empty, so removing the same observer again
    // still returns true.
    const bool inOrdinary = ordinary != observers.end() && ordinary->second.count(observer) != 0;
    const bool inPlugin = plugin != dllObservers.end() && plugin->second.count(observer) != 0;
    if (!inOrdinary && !inPlugin)
        return false;
    // Cleared, not erased: a dispatch in progress may hold a reference to this list. Indexing also
    // creates the entry in whichever table lacked it.
    observers[type][observer].clear();
    dllObservers[type][observer].clear();
    return true;
}

bool Announcer::removeObserver(Observer* observer)
{
    for (auto& [type, byObserver] : observers)
    {
        const auto found = byObserver.find(observer);
        if (found != byObserver.end())
            found->second.clear();
    }
    for (auto& [type, byObserver] : dllObservers)
    {
        const auto found = byObserver.find(observer);
        if (found != byObserver.end())
            found->second.clear();
    }
    // The result is true even if the observer was not found.
    return true;
}

void Announcer::removeObserverUponDeath(Observer* observer, Event)
{
    removeObserver(observer);
}

// [SECTION] Dispatching

void Announcer::dispatchEvent(const Event& event) const
{
    const auto ordinary = observers.find(event.type);
    if (ordinary != observers.end())
    {
        VisitSubscriptions(ordinary->second, [&event](Observer* observer, const Callback& stored) {
            // A copy, so that a callback that removes its own subscription does not destroy the
            // function object that is running.
            const Callback callback = stored;
            callback(observer, FreshCopy(event));
        });
    }

    // Plug-in subscriptions run after the ordinary ones and are looked up only now, so those added
    // by a callback above are included.
    const auto plugin = dllObservers.find(event.type);
    if (plugin != dllObservers.end())
    {
        VisitSubscriptions(plugin->second, [&event](Observer* observer, const std::string& slotName) {
            // The map is fetched for every call, as a previous one may have changed it. An unknown
            // name throws and ends the dispatch, while a known slot without a function is skipped.
            const DLLNameMap* slots = CurrentDLLNameMap();
            const auto slot = slots != nullptr ? slots->find(slotName) : DLLNameMap::const_iterator();
            if (slots == nullptr || slot == slots->end())
                throw std::out_of_range("invalid map<K, T> key");
            const DLLSlot function = slot->second != nullptr ? LoadDLLSlot(slot->second) : nullptr;
            if (function == nullptr)
                return;
            reinterpret_cast<PluginFunction>(function)(observer, FreshCopy(event));
        });
    }
}

// [SECTION] Registry-wide operations

void Announcer::DropPluginCallbacks()
{
    for (Announcer* announcer : RegistrySnapshot())
    {
        // Goes by the wrapper type, so ordinary callbacks stay, and so do slot names, which hold
        // no plug-in code. Destroying a callback can run plug-in code, so the plug-in must still
        // be loaded.
        for (auto& [type, byObserver] : announcer->observers)
            for (auto& [observer, callbacks] : byObserver)
                callbacks.remove_if([](const Callback& callback) { return callback.target<PluginCallback>() != nullptr; });
    }
}

void Announcer::RemoveObserverEverywhere(Observer* observer)
{
    for (Announcer* announcer : RegistrySnapshot())
        announcer->removeObserver(observer);
}

void GlobalAnnouncer::announce(const Event& event) const
{
    dispatchEvent(event);
}
