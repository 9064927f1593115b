#pragma once

#include "systems/core/reflection/typename.h"
#include "vesperengines/events/event.h"

#include <functional>
#include <list>
#include <map>
#include <string>

class Observer;

// As the stored tables spell the callback type of the subscription map.
template<>
struct TypeName<std::function<void(Observer*, Event)>>
{
    static std::string Get() { return "class std::function<void __cdecl(class Observer * __ptr64,union Event)>"; }
};

// The sending side of the event system: per event type and observer, the callbacks and the
// plug-in slot names it calls when an event is dispatched.
class Announcer
{
public:
    using Callback = std::function<void(Observer*, Event)>;
    using PluginFunction = void (*)(Observer*, Event);

    Announcer() = default;
    Announcer(const Announcer& other);
    Announcer(Announcer&& other);
    Announcer& operator=(const Announcer& other);
    Announcer& operator=(Announcer&& other);
    virtual ~Announcer();

    void addObserver(EventType type, Observer* observer, const Callback& callback);
    // As addObserver, for a callback made of plug-in code: such callbacks are dropped by
    // DropPluginCallbacks before the plug-in is freed. The link table gives this to the plug-in.
    void addPluginObserver(EventType type, Observer* observer, const Callback& callback);
    // Subscribes the plug-in function by the name of the first slot (in name order) that holds
    // it; false, storing nothing, when no slot does.
    bool addObserverDLL(EventType type, Observer* observer, PluginFunction function);

    // Empties the observer's subscriptions of one type; false when it had none.
    bool removeObserver(EventType type, Observer* observer);
    // Empties the observer's subscriptions of every type; always true.
    bool removeObserver(Observer* observer);

    // Calls every subscription of the event's type, each with its own copy of the event.
    void dispatchEvent(const Event& event) const;

    // Removes the callbacks made with addPluginObserver from every live announcer; the plug-in
    // loader calls it before it frees the old module, whose code they hold. The plug-in makes
    // them again when its objects start, or subscribes by slot name to outlive a reload.
    static void DropPluginCallbacks();
    // Empties the subscriptions of observer in every live announcer that has any.
    static void RemoveObserverEverywhere(Observer* observer);

    VESPER_TYPE_NAME_IN_CLASS(Announcer, "class Announcer");

protected:
    // Same as removeObserver(observer); the event is not read. Shaped as a callback.
    void removeObserverUponDeath(Observer* observer, Event event);

    std::map<EventType, std::map<Observer*, std::list<Callback>>> observers;
    std::map<EventType, std::map<Observer*, std::list<std::string>>> dllObservers;

private:
    friend struct SceneTypeRegistration;

    // Enters this announcer in the registry of announcers that hold subscriptions.
    void Enlist();
};

// An announcer that can be created by name; announce dispatches.
class GlobalAnnouncer : public Announcer
{
public:
    void announce(const Event& event) const;

    VESPER_TYPE_NAME_IN_CLASS(GlobalAnnouncer, "class GlobalAnnouncer");
};
