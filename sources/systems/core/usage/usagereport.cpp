#include "systems/core/usage/usagereport.h"

#include "systems/core/memory/heapcounter.h"

#include <GL/glew.h>

#include <cerrno>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace
{
// Writes into a caller's buffer, so that a report allocates only the text it returns.
void FormatByteSizeInto(char* out, std::size_t size, double bytes)
{
    static const char* const units[] = {" Bytes", " KB", " MB", " GB", " TB"};
    int unit = 0;
    while (bytes >= 1024.0 && unit < 4)
    {
        bytes *= 1.0 / 1024.0;
        ++unit;
    }
    std::snprintf(out, size, "%.2f%s", bytes, units[unit]);
}

// The value of a "Name:   1234 kB" line, in bytes; false when the name is absent.
bool StatusFigure(std::string_view status, std::string_view name, std::uint64_t& bytes)
{
    std::size_t at = 0;
    while (at < status.size())
    {
        std::size_t end = status.find('\n', at);
        if (end == std::string_view::npos)
            end = status.size();
        const std::string_view line = status.substr(at, end - at);
        at = end + 1;
        if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':')
            continue;
        std::uint64_t value = 0;
        bool digits = false;
        for (char c : line.substr(name.size() + 1))
        {
            if (c >= '0' && c <= '9')
            {
                value = value * 10 + static_cast<std::uint64_t>(c - '0');
                digits = true;
            }
            else if (digits)
                break;
        }
        if (!digits)
            return false;
        bytes = value * 1024;
        return true;
    }
    return false;
}
} // namespace

std::string FormatByteSize(double bytes)
{
    char text[64];
    FormatByteSizeInto(text, sizeof text, bytes);
    return text;
}

// The text was designed around the Windows process counters; each label here carries the Linux
// figure it names:
//   "Physical Memory Used (Private + Shared)": Windows summed WorkingSetSize and
//     QuotaNonPagedPoolUsage (a kernel pool Linux has no counterpart of). Linux gives the
//     resident set split into private (RssAnon) and shared (RssFile + RssShmem) pages, exactly
//     what the label names; their sum is VmRSS, the counterpart of WorkingSetSize.
//   "Virtual Memory Used": Windows showed QuotaPagedPoolUsage, a kernel pool charge rather than
//     virtual memory; Linux shows VmSize, the process's whole virtual address space.
//   The core count is std::thread::hardware_concurrency on both.
ProcessMemory ParseProcessStatus(std::string_view status)
{
    ProcessMemory memory;
    std::uint64_t file = 0;
    std::uint64_t shmem = 0;
    if (StatusFigure(status, "RssAnon", memory.residentPrivate))
    {
        StatusFigure(status, "RssFile", file);
        StatusFigure(status, "RssShmem", shmem);
        memory.residentShared = file + shmem;
    }
    else
    {
        // Kernels before 4.5 give only the total resident size; it is still private + shared.
        StatusFigure(status, "VmRSS", memory.residentPrivate);
    }
    StatusFigure(status, "VmSize", memory.virtualSize);
    return memory;
}

ProcessMemory ReadProcessMemoryFigures()
{
    char buffer[8192];
    std::size_t filled = 0;
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    while (filled < sizeof buffer)
    {
        const ssize_t got = ::read(fd, buffer + filled, sizeof buffer - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return ParseProcessStatus(std::string_view(buffer, filled));
}

int QueryRemainingVideoMemoryKB(bool extensionAvailable)
{
    GLint kilobytes = 0;
    if (extensionAvailable)
        glGetIntegerv(0x9049, &kilobytes); // GL_GPU_MEMORY_INFO_CURRENT_AVAILABLE_VIDMEM_NVX
    return kilobytes;
}

std::string ComposeSystemInfoText(unsigned cores, int videoMemoryKB, const ProcessMemory& memory,
                                  std::int64_t heapBytes)
{
    char video[64];
    char physical[64];
    char virtualSize[64];
    char heap[64];
    FormatByteSizeInto(video, sizeof video, static_cast<double>(videoMemoryKB) * 1024.0);
    FormatByteSizeInto(physical, sizeof physical,
                       static_cast<double>(memory.residentPrivate) + static_cast<double>(memory.residentShared));
    FormatByteSizeInto(virtualSize, sizeof virtualSize, static_cast<double>(memory.virtualSize));
    FormatByteSizeInto(heap, sizeof heap, static_cast<double>(heapBytes));

    char text[512];
    const int length = std::snprintf(text, sizeof text,
                                     "No. Of Cores: %u\nRemaining GPU Memory: %s\nPhysical Memory Used (Private + "
                                     "Shared) : %s\nVirtual Memory Used: %s\nHeap Memory Used: %s",
                                     cores, video, physical, virtualSize, heap);
    return std::string(text, static_cast<std::size_t>(length));
}

std::string GetSystemInfoText()
{
    return ComposeSystemInfoText(std::thread::hardware_concurrency(),
                                 QueryRemainingVideoMemoryKB(GLEW_NVX_gpu_memory_info),
                                 ReadProcessMemoryFigures(), totalHeapBytes.load(std::memory_order_relaxed));
}
