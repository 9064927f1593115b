#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The plain-text usage reports of the editor's profiler, composed fresh on every call.

// A byte count with two decimals and a unit from Bytes to TB ("1536" gives "1.50 KB").
std::string FormatByteSize(double bytes);

// Cores, remaining video memory, process memory and the global heap counter.
std::string GetSystemInfoText();

// What the renderer and the running game hold: the renderer's registries (0 until it exists), the
// deferred tasks, the live game objects and the live components per class.
std::string GetGameInfoText();

// The process's memory in bytes, as Linux counts it.
struct ProcessMemory
{
    // Resident pages only this process uses (RssAnon).
    std::uint64_t residentPrivate = 0;
    // Resident pages shared with files or other processes (RssFile + RssShmem).
    std::uint64_t residentShared = 0;
    // Size of the whole virtual address space (VmSize).
    std::uint64_t virtualSize = 0;
};

// The figures of a /proc/<pid>/status text; missing figures stay 0.
ProcessMemory ParseProcessStatus(std::string_view status);
// The figures of this process, or zeros when /proc is not readable.
ProcessMemory ReadProcessMemoryFigures();

// Remaining video memory in kilobytes through the NVX memory-info query, 0 when the driver
// lacks that extension (Mesa does); the extension must be checked before the query is made.
int QueryRemainingVideoMemoryKB(bool extensionAvailable);

// The system text from its figures.
std::string ComposeSystemInfoText(unsigned cores, int videoMemoryKB, const ProcessMemory& memory,
                                  std::int64_t heapBytes);
