// Small functions that exercise the binding from Game's side: a plain slot call, engine members
// reached through the link table, and a subscription by slot name followed by a dispatch.

#include "dllbinding.h"
#include "dllbodies.h"
#include "linkaccess.h"

#include "vesperengines/component.h"
#include "vesperengines/primoraclass.h"

#include <cstdio>
#include <string>

void test(int* value)
{
    ++*value;
}

void loop(Component* component)
{
    std::fputs("//////\n", stdout);
    std::fputs("Call: ", stdout);
    linkaccess::ComponentOnAwake(LinkTable(), component);
    linkaccess::ComponentOnAwake(LinkTable(), component);
    const std::string name = linkaccess::ComponentGetName(LinkTable(), component);
    std::fputs(("name: " + name + "\n").c_str(), stdout);
    linkaccess::InputGetKeyDown(LinkTable(), KeyCode::A);
}

void testEvt(Observer*, Event)
{
    std::fputs(" testEvt called.\n", stdout);
}

bool addObserverFn(Announcer* announcer, PrimoraClass* object)
{
    // A null object gives a null observer; the subscription is made all the same.
    Observer* observer = object;
    return linkaccess::AnnouncerAddObserverDLL(LinkTable(), announcer, EventType::keyEvent, observer, &testEvt);
}

void doDispatch(Announcer* announcer)
{
    Event event(EventType::keyEvent);
    event.keyEvent.code = KeyCode::A;
    event.keyEvent.state = KeyState::Up;
    linkaccess::AnnouncerDispatchEvent(LinkTable(), announcer, event);
}
