#pragma once

// What the test plug-in puts where, shared by the plug-in and the tests that load it.
namespace testplugin
{
// Its "dll_test" slot (a void (int*) like Game's) adds the build's answer, 1 or 2, to the integer.
// Its other slots hold the empty function of their own type.

// Exported functions the tests find by name in the loaded module, beside the block.
// int (): how often initialize ran in this module instance.
inline constexpr const char* initializeCallsName = "vesperTestPluginInitializeCalls";
// EngineLinkTable* (): the table address initialize kept.
inline constexpr const char* linkTableName = "vesperTestPluginLinkTable";
// void (GraphicEngine*): writes the fog, ground-fog and exposure values below, as gameplay code does.
inline constexpr const char* rendererSettingsName = "vesperTestPluginWriteRendererSettings";

inline constexpr float writtenExposure = 1.75f;
inline constexpr float writtenFogColor[3] = {0.1f, 0.2f, 0.3f};
inline constexpr float writtenFogDensity = 0.02f;
inline constexpr float writtenMinFogClamp = 0.15f;
inline constexpr float writtenGroundFogAltitude = 25.0f;
inline constexpr float writtenGroundFogScale = 3.0f;
inline constexpr float writtenGroundFogColor[3] = {0.4f, 0.5f, 0.6f};
// The player-calls build: its ThirdPersonController Update slot calls the program's exported
// AvennaAnimController::SetAnimationTrack and PlayerCamera::SetCameraMode on the controller's
// links with the values below, and its slots of those two methods note what reaches them.
// const PlayerCalls* (): what the two slots noted.
inline constexpr const char* playerCallsName = "vesperTestPluginPlayerCalls";
inline constexpr int calledTrack = 4;
inline constexpr bool calledTrackFlag = true;
inline constexpr float calledTrackSpeed = 1.5f;
inline constexpr float calledTrackTransition = 0.25f;
inline constexpr int calledCameraMode = 3;

struct PlayerCalls
{
    int trackCalls = 0;
    const void* trackComponent = nullptr;
    int track = 0;
    bool trackFlag = false;
    float trackSpeed = 0.0f;
    float trackTransition = 0.0f;
    int modeCalls = 0;
    const void* modeComponent = nullptr;
    int mode = 0;
};

// Logged through the program's Debug::Log once a block is filled.
inline constexpr const char* boundMessage = "Test plug-in bound";
} // namespace testplugin
