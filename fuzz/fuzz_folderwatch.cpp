// libFuzzer target for the folder watch's record walk: arbitrary bytes as inotify records, cut
// into two reads so moves wait across them, never read past the buffer and only ever name
// entries of the watched folders.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "systems/platform/folderwatch.h"

namespace
{
void Check(const std::vector<FolderWatch::Change>& changes)
{
    for (const FolderWatch::Change& change : changes)
    {
        if (change.path.compare(0, 5, "data/") != 0)
            std::abort();
        if (change.action == FolderWatch::Action::Lost)
            continue;
        const std::string name = change.path.substr(change.path.rfind('/') + 1);
        if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos)
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    FolderWatch watch;
    // Never opened: the walk keeps its tables, and no watch is added or removed in the kernel.
    watch.TrackFolder(1, "data");
    watch.TrackFolder(2, "data/in");
    watch.TrackFolder(3, "data/in/deep");
    const std::size_t cut = data[0] % size;
    Check(watch.Walk(data + 1, cut));
    Check(watch.Walk(data + 1 + cut, size - 1 - cut));
    Check(watch.Walk(nullptr, 0));
    return 0;
}
