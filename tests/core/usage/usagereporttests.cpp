/*
 * Checks how memory figures are read and worded: byte counts formatted with a unit, the process
 * status text parsed into bytes, and both composed into the system information text. Most tests
 * feed fixed input and compare exact results. Those that read the running process check only
 * relations between figures and the layout of the text, since the values change from run to run.
 */
#include "systems/core/usage/usagereport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace
{
TEST(FormatByteSizeTest, PicksTheUnitByPowersOf1024)
{
    struct Case
    {
        double bytes;
        const char* text;
    };
    // Each unit starts at 1024 of the one before: 1536 / 1024 gives 1.50 KB. TB is the last unit,
    // so 2^50 stays 1024.00 TB, and a negative size stays in Bytes whatever its magnitude.
    const Case cases[] = {
        {0, "0.00 Bytes"},
        {500, "500.00 Bytes"},
        {1023, "1023.00 Bytes"},
        {1024, "1.00 KB"},
        {1536, "1.50 KB"},
        {1048576, "1.00 MB"},
        {3.25 * 1024 * 1024 * 1024, "3.25 GB"},
        {std::ldexp(1.0, 40), "1.00 TB"},
        {std::ldexp(1.0, 50), "1024.00 TB"},
        {-12, "-12.00 Bytes"},
        {-4096, "-4096.00 Bytes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatByteSize(c.bytes), c.text) << c.bytes;
}

TEST(ProcessStatusTest, ReadsThePrivateSharedAndVirtualFigures)
{
    const char* status = "Name:\tquillmere\n"
                         "VmPeak:\t  300000 kB\n"
                         "VmSize:\t  262144 kB\n"
                         "VmRSS:\t    3072 kB\n"
                         "RssAnon:\t    2048 kB\n"
                         "RssFile:\t     768 kB\n"
                         "RssShmem:\t     256 kB\n"
                         "Threads:\t1\n";
    // Private memory is RssAnon. Shared memory is RssFile plus RssShmem, 768 + 256 = 1024 kB. The
    // figures are turned into bytes, and VmPeak is not mistaken for VmSize.
    const ProcessMemory memory = ParseProcessStatus(status);
    EXPECT_EQ(memory.residentPrivate, 2048u * 1024);
    EXPECT_EQ(memory.residentShared, 1024u * 1024);
    EXPECT_EQ(memory.virtualSize, 262144ull * 1024);
}

TEST(ProcessStatusTest, FallsBackToTheResidentTotalAndZeros)
{
    // Without the split into RssAnon, RssFile and RssShmem, the whole of VmRSS counts as private
    // and nothing as shared.
    const ProcessMemory old = ParseProcessStatus("VmSize:\t 100 kB\nVmRSS:\t 40 kB\n");
    EXPECT_EQ(old.residentPrivate, 40u * 1024);
    EXPECT_EQ(old.residentShared, 0u);
    EXPECT_EQ(old.virtualSize, 100u * 1024);

    // A label has to match in full, so VmSizeX is not VmSize, and a label without a number gives
    // 0.
    const ProcessMemory none = ParseProcessStatus("VmSizeX:\t 100 kB\nVmRSS:\n");
    EXPECT_EQ(none.residentPrivate, 0u);
    EXPECT_EQ(none.virtualSize, 0u);
}

TEST(ProcessStatusTest, ThisProcessHasResidentAndVirtualMemory)
{
    const ProcessMemory memory = ReadProcessMemoryFigures();
    EXPECT_GT(memory.residentPrivate, 0u);
    EXPECT_GT(memory.virtualSize, memory.residentPrivate);
}

TEST(SystemInfoTest, ComposesTheLabelledFigures)
{
    ProcessMemory memory;
    memory.residentPrivate = 1024 * 1024;
    memory.residentShared = 512 * 1024;
    memory.virtualSize = 2ull * 1024 * 1024 * 1024;
    // Video memory comes in KB, so 2048 reads 2.00 MB, while the heap figure is in bytes, so 1536
    // reads 1.50 KB. Physical memory is the sum of 1 MB private and 512 KB shared.
    EXPECT_EQ(ComposeSystemInfoText(8, 2048, memory, 1536),
              "No. Of Cores: 8\n"
              "Remaining GPU Memory: 2.00 MB\n"
              "Physical Memory Used (Private + Shared) : 1.50 MB\n"
              "Virtual Memory Used: 2.00 GB\n"
              "Heap Memory Used: 1.50 KB");
}

TEST(SystemInfoTest, VideoMemoryIsZeroWithoutTheExtension)
{
    EXPECT_EQ(QueryRemainingVideoMemoryKB(false), 0);
    // No GL context here, so GLEW reports the extension missing and the query is not made.
    const std::string text = GetSystemInfoText();
    // Searching backwards from position 0 can match only at the start, so this requires the text
    // to begin with the core count.
    EXPECT_EQ(text.rfind("No. Of Cores: " + std::to_string(std::thread::hardware_concurrency()) + "\n", 0), 0u);
    EXPECT_NE(text.find("\nRemaining GPU Memory: 0.00 Bytes\n"), std::string::npos);
    EXPECT_NE(text.find("\nHeap Memory Used: "), std::string::npos);
}
} // namespace
