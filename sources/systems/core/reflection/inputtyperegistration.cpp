#include "systems/core/reflection/inputtyperegistration.h"

#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/input/gamepad.h"
#include "systems/input/input.h"
#include "systems/input/inputprofile.h"

namespace
{
constexpr int Private = AccessPrivate;
} // namespace

// Everything else of Input is static and reaches the plug-in through the link table only.
void InputTypeRegistration::Register(RTTISystem& registry)
{
    RegisterClass<Gamepad>(registry)
        .Variable(&Gamepad::cID, "cID", {Private})
        .Variable(&Gamepad::connected, "connected", {Private})
        .Variable(&Gamepad::assigned, "assigned", {Private})
        .Variable(&Gamepad::something, "something", {Private})
        .Variable(&Gamepad::state, "state", {Private})
        .Variable(&Gamepad::profile, "profile", {Private})
        .Variable(&Gamepad::inputMap, "inputMap", {Private})
        .Variable(&Gamepad::LeftThumbstick, "LeftThumbstick", {Private})
        .Variable(&Gamepad::RightThumbstick, "RightThumbstick", {Private})
        .Function<&Gamepad::Update>("Update", Private)
        .Function<&Gamepad::UpdateThumbstick>("UpdateThumbstick", Private)
        .Function<&Gamepad::UpdateTrigger>("UpdateTrigger", Private)
        .Function<&Gamepad::isConnected>("isConnected")
        .Function<&Gamepad::ResetGamepad>("ResetGamepad")
        .Function<&Gamepad::PollConnection>("PollConnection")
        .Function<&Gamepad::GetAxis>("GetAxis");
    RegisterClass<Gamepad::ButtonData>(registry)
        .Variable(&Gamepad::ButtonData::keystate, "keystate")
        .Variable(&Gamepad::ButtonData::magnitude, "magnitude");

    // Measured on the engine's own Input: making another would take over Input::instance and
    // clear the key table.
    auto input = RegisterClass<Input>(registry);
    input.Base<PrimoraClass>();
    if (Input::instance)
        input.MeasuredOn(*Input::instance);
    input.Variable(&Input::mouseData, "mouseData", {Private});

    RegisterClass<InputProfile>(registry)
        .Base<PrimoraClass>()
        .Variable(&InputProfile::allocated_, "allocated_", {Private, true, false})
        .Variable(&InputProfile::gamepad, "gamepad", {Private, true, false})
        .Variable(&InputProfile::keys, "keys", {Private, true, false})
        .Function<&InputProfile::EarlyUpdate>("EarlyUpdate", Private)
        .Function<&InputProfile::onSerialize>("onSerialize", AccessPublic, true)
        .Function<&InputProfile::onUnserialize>("onUnserialize", AccessPublic, true)
        .Function<&InputProfile::GetAxis>("GetAxis")
        .Function<&InputProfile::GetKey>("GetKey")
        .Function<&InputProfile::GetKeyDown>("GetKeyDown")
        .Function<&InputProfile::GetKeyUp>("GetKeyUp")
        .Function<&InputProfile::gamepadConnected>("gamepadConnected")
        .Function<&InputProfile::vibrate>("vibrate");
}
