// libFuzzer target for the window icon reader: any file must give a picture or a refusal, and a
// picture must be of an icon's size with four bytes for each of its pixels.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "systems/platform/iconfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (int wanted : {16, 48, 256})
    {
        IconImage image;
        std::string error;
        if (!ParseIconFile(data, size, wanted, image, error))
        {
            if (error.empty())
                std::abort();
            continue;
        }
        if (image.width < 1 || image.height < 1 || image.width > iconLargestEdge || image.height > iconLargestEdge ||
            image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
            std::abort();
    }
    return 0;
}
