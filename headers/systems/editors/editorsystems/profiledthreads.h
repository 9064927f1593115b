#pragma once

#include "systems/core/profiling/threadtables.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The profiled threads as the profiler and the function viewer offer them.
namespace IMGUI
{
// An entry of threadStacks: one profiled thread.
using ThreadEntry = std::pair<const std::uint32_t, std::vector<StackEntry>>;

// The id in decimal, and " (Main)" for the thread that draws.
std::string ThreadLabel(std::uint32_t id);
// The drop-down labelled label over every profiled thread; true when the user chose one, which
// is then selected.
bool ThreadCombo(const char* label, const std::string& preview, ThreadEntry*& selected);
} // namespace IMGUI
