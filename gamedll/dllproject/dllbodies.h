#pragma once

// The behaviour bodies Game holds, one declaration per slot whose row is marked Body; the table
// source includes dllslotbodies.h after this file, which puts each body into its slot.

#include "systems/engines/dllslottypes.h"

// Self-tests of the binding.
void test(int* value);
void loop(Component* component);
void testEvt(Observer* observer, Event event);
bool addObserverFn(Announcer* announcer, PrimoraClass* object);
void doDispatch(Announcer* announcer);

// Behaviour
void Behaviour_Update(Behaviour* behaviour);
