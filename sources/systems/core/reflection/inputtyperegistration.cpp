#include "systems/core/reflection/inputtyperegistration.h"

#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/input/gamepad.h"
#include "systems/input/input.h"
#include "systems/input/inputprofile.h"

using namespace RegistrationMarks;

void InputTypeRegistration::RegisterDummy(RegistrationRun& run)
{
    RegisterClass<Dummy>(run)
        .Variable(&Dummy::inputMap, "inputMap")
        .Variable(&Dummy::toSet, "toSet");
}

void InputTypeRegistration::RegisterGamepad(RegistrationRun& run)
{
    RegisterClass<Gamepad>(run)
        .StaticData(&Gamepad::buttonNameMap, "buttonNameMap")
        .StaticData(&Gamepad::slotInUse, "slotInUse")
        .Variable(&Gamepad::cID, "cID", Private)
        .Variable(&Gamepad::connected, "connected", Private)
        .Variable(&Gamepad::assigned, "assigned", Private)
        .Variable(&Gamepad::something, "something", Private)
        .Variable(&Gamepad::state, "state", Private)
        .Variable(&Gamepad::profile, "profile", Private)
        .Variable(&Gamepad::inputMap, "inputMap", Private)
        .Variable(&Gamepad::LeftThumbstick, "LeftThumbstick", Private)
        .Variable(&Gamepad::RightThumbstick, "RightThumbstick", Private)
        .Function<&Gamepad::Update>("Update", Private)
        .Function<&Gamepad::UpdateThumbstick>("UpdateThumbstick", Private)
        .Function<&Gamepad::UpdateTrigger>("UpdateTrigger", Private)
        .Function<&Gamepad::isConnected>("isConnected")
        .Function<&Gamepad::ResetGamepad>("ResetGamepad")
        .Function<&Gamepad::PollConnection>("PollConnection")
        .Function<&Gamepad::GetAxis>("GetAxis");
}

void InputTypeRegistration::RegisterGamepadButtonData(RegistrationRun& run)
{
    RegisterClass<Gamepad::ButtonData>(run)
        .Variable(&Gamepad::ButtonData::keystate, "keystate")
        .Variable(&Gamepad::ButtonData::magnitude, "magnitude");
}

void InputTypeRegistration::RegisterInput(RegistrationRun& run)
{
    RegisterClass<Input>(run)
        .Base<PrimoraClass>()
        .StaticData(&Input::instance, "instance")
        .StaticData(&Input::inputMap, "inputMap")
        .StaticData(&Input::controllerMap, "controllerMap")
        .StaticData(&Input::gamepad, "gamepad")
        .StaticData(&Input::anyKey_, "anyKey_")
        .StaticData(&Input::mWheel_, "mWheel_")
        .StaticData(&Input::activePolling, "activePolling")
        .StaticData(&Input::cursorLock, "cursorLock")
        .StaticData(&Input::cursorVisibility, "cursorVisibility")
        .StaticData(&Input::inFocus, "inFocus")
        .StaticData(&Input::toSet, "toSet")
        .StaticData(&Input::deviceList, "deviceList")
        .Variable(&Input::mouseData, "mouseData", Private)
        .StaticData(&Input::lastKey, "lastKey")
        .StaticData(&Input::lastGamepadKey, "lastGamepadKey")
        .StaticData(&Input::lastKeyTime, "lastKeyTime")
        .StaticData(&Input::lastGamepadKeyTime, "lastGamepadKeyTime")
        .StaticData(&Input::mousePosition, "mousePosition")
        .StaticData(&Input::prevMousePosition, "prevMousePosition")
        .StaticData(&Input::rawMousePosition, "rawMousePosition")
        .StaticData(&Input::mouseDelta, "mouseDelta")
        .StaticData(&Input::mouseLockPosition, "mouseLockPosition")
        .StaticData(&Input::playerProfile, "playerProfile")
        .StaticFunction(&Input::initialize, "initialize")
        .StaticFunction(&Input::EarlyUpdate, "EarlyUpdate")
        .StaticFunction(&Input::LateUpdate, "LateUpdate")
        .StaticFunction(&Input::RegisterDevices, "RegisterDevices")
        .StaticFunction(&Input::GetProfile, "GetProfile")
        .StaticFunction(&Input::ReturnProfile, "ReturnProfile")
        .StaticFunction(&Input::KeycodeToString, "KeycodeToString")
        .StaticFunction(&Input::XInputToKeyCode, "XInputToKeyCode")
        .StaticFunction(&Input::UpdateKeyboard, "UpdateKeyboard")
        .StaticFunction(&Input::UpdateMouse, "UpdateMouse")
        .StaticFunction(&Input::SetGamepadPolling, "SetGamepadPolling")
        .StaticFunction(&Input::GetKeyString, "GetKeyString")
        .StaticFunction(&Input::AddObserver, "AddObserver")
        .StaticFunction(&Input::RemoveObserver, "RemoveObserver")
        .StaticFunction(&Input::ReceiveEvent, "ReceiveEvent")
        .StaticFunction(&Input::DispatchEvent, "DispatchEvent")
        .StaticFunction(&Input::getKeyState, "getKeyState")
        .StaticFunction(&Input::setKeyState, "setKeyState")
        .StaticFunction(&Input::getAllKeyStates, "getAllKeyStates")
        .StaticFunction(&Input::setAllKeyStates, "setAllKeyStates")
        .StaticFunction(&Input::onEnabled, "onEnabled")
        .StaticFunction(&Input::onDisabled, "onDisabled")
        .StaticFunction(&Input::GetKey, "GetKey")
        .StaticFunction(&Input::GetKeyDown, "GetKeyDown")
        .StaticFunction(&Input::GetKeyUp, "GetKeyUp")
        .StaticFunction(&Input::SetKeyState, "SetKeyState")
        .StaticFunction(&Input::GetMouseButton, "GetMouseButton")
        .StaticFunction(&Input::GetMouseButtonDown, "GetMouseButtonDown")
        .StaticFunction(&Input::GetMouseButtonUp, "GetMouseButtonUp")
        .StaticFunction(&Input::GetMousePosition, "GetMousePosition")
        .StaticFunction(&Input::GetMouseDelta, "GetMouseDelta")
        .StaticFunction(&Input::CheckConnectedGamepads, "CheckConnectedGamepads")
        .StaticFunction(&Input::toggleCursorLock, "toggleCursorLock")
        .StaticFunction(&Input::setCursorLock, "setCursorLock")
        .StaticFunction(&Input::setCursorVisibility, "setCursorVisibility")
        .StaticFunction(&Input::GetLastKey, "GetLastKey");
}

void InputTypeRegistration::RegisterInputProfile(RegistrationRun& run)
{
    RegisterClass<InputProfile>(run)
        .Base<PrimoraClass>()
        .Variable(&InputProfile::allocated_, "allocated_", Private | NotSaved)
        .Variable(&InputProfile::gamepad, "gamepad", Private | NotSaved)
        .Variable(&InputProfile::keys, "keys", Private | NotSaved)
        .Function<&InputProfile::EarlyUpdate>("EarlyUpdate", Private)
        .Function<&InputProfile::onSerialize>("onSerialize", Virtual)
        .Function<&InputProfile::onUnserialize>("onUnserialize", Virtual)
        .Function<&InputProfile::GetAxis>("GetAxis")
        .Function<&InputProfile::GetKey>("GetKey")
        .Function<&InputProfile::GetKeyDown>("GetKeyDown")
        .Function<&InputProfile::GetKeyUp>("GetKeyUp")
        .Function<&InputProfile::gamepadConnected>("gamepadConnected")
        .Function<&InputProfile::vibrate>("vibrate");
}
