#pragma once

#include "systems/platform/gamepads.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <array>
#include <cstdint>

// What SDL reports of one controller at one moment.
struct ControllerReading
{
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
    std::array<std::int16_t, SDL_CONTROLLER_AXIS_MAX> axes{};
};

// The XInput form of a reading: button bits, triggers as bytes, stick Y pointing up.
XInputGamepad ToXInputGamepad(const ControllerReading& reading);

// SDL rumble ends by itself after a duration; a running motor is sent again before that happens.
constexpr std::uint32_t RumbleDurationMs = 1000;
constexpr std::uint32_t RumbleRefreshMs = 500;
bool RumbleRefreshDue(std::uint16_t left, std::uint16_t right, std::uint64_t lastSentMs, std::uint64_t nowMs);

// SDL game controllers in four slots, filled in the order they are plugged in.
class SdlGamepads final : public Gamepads
{
public:
    SdlGamepads();
    ~SdlGamepads() override;
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    bool GetState(int slot, XInputState& state) override;
    bool SetVibration(int slot, float left, float right) override;

    // Takes SDL's controller added and removed events.
    void HandleDeviceEvent(const SDL_Event& event);
    // Sends running motors again before their rumble runs out.
    void RefreshVibration(std::uint64_t nowMs);

private:
    struct Slot
    {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID instanceId = -1;
        std::uint32_t packetNumber = 0;
        XInputGamepad last;
        std::uint16_t leftMotor = 0;
        std::uint16_t rightMotor = 0;
        std::uint64_t lastRumbleMs = 0;
    };

    void Open(int deviceIndex);
    void Close(SDL_JoystickID instanceId);
    void SendRumble(Slot& slot, std::uint64_t nowMs);

    std::array<Slot, GamepadSlotCount> slots;
};
