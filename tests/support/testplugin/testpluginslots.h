#pragma once

#include <cstddef>

// What the test plug-in puts where, shared by the plug-in and the tests that load it.
namespace testplugin
{
inline constexpr std::size_t answerSlot = 0;
inline constexpr std::size_t initializeCallsSlot = 1;
inline constexpr std::size_t linkTableSlot = 568;
inline constexpr const char* answerSlotName = "dll_test";
inline constexpr const char* initializeCallsSlotName = "dll_loop";
inline constexpr const char* linkTableSlotName = "dll_Windzone_WaitForEndOfFrame";
// Logged through the program's Debug::Log once a block is filled.
inline constexpr const char* boundMessage = "Test plug-in bound";
} // namespace testplugin
