#pragma once

#include <cstddef>

// What the test plug-in puts where, shared by the plug-in and the tests that load it.
namespace testplugin
{
inline constexpr std::size_t answerSlot = 0;
inline constexpr std::size_t initializeCallsSlot = 1;
// void (GraphicEngine*): writes the fog, ground-fog and exposure values below, as gameplay code does.
inline constexpr std::size_t rendererSettingsSlot = 2;
inline constexpr std::size_t linkTableSlot = 568;
inline constexpr const char* answerSlotName = "dll_test";
inline constexpr const char* initializeCallsSlotName = "dll_loop";
inline constexpr const char* linkTableSlotName = "dll_Windzone_WaitForEndOfFrame";
inline constexpr float writtenExposure = 1.75f;
inline constexpr float writtenFogColor[3] = {0.1f, 0.2f, 0.3f};
inline constexpr float writtenFogDensity = 0.02f;
inline constexpr float writtenMinFogClamp = 0.15f;
inline constexpr float writtenGroundFogAltitude = 25.0f;
inline constexpr float writtenGroundFogScale = 3.0f;
inline constexpr float writtenGroundFogColor[3] = {0.4f, 0.5f, 0.6f};
// Logged through the program's Debug::Log once a block is filled.
inline constexpr const char* boundMessage = "Test plug-in bound";
} // namespace testplugin
