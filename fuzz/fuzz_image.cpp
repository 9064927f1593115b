// libFuzzer target for the image readers: any file must decode or fail cleanly through stb_image
// (as tables, faces and imports read it) and DDS files through SOIL (as textures read them), and what decodes must
// survive the grey expansion and the colour-grading strip read without touching memory it does
// not own.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "systems/graphics/colourgradingstrip.h"
#include "systems/graphics/image.h"

namespace
{
// SOIL reads by path: each input goes through one file of this process, removed at exit.
struct ScratchFile
{
    std::string path = "/tmp/fuzz_image_" + std::to_string(::getpid()) + ".img";
    ~ScratchFile() { std::remove(path.c_str()); }
};

const std::string& ScratchPath()
{
    static const ScratchFile file;
    return file.path;
}

void CheckDecoded(const DecodedImage& image, int forced)
{
    if (!image)
        return;
    if (image.width <= 0 || image.height <= 0 || image.channels < 1 || image.channels > 4)
        std::abort();
    const int channels = forced ? forced : image.channels;
    if (channels < 3)
    {
        ImagePixels expanded = ExpandGreyPixels(image.pixels.get(), image.width, image.height, channels);
        if (!expanded)
            std::abort();
    }
    if (channels == 3)
    {
        const std::vector<unsigned char> texels = ColourGradingTexels(image.pixels.get(), image.width, image.height);
        const bool fits = image.width >= colourGradingStripWidth && image.height >= colourGradingStripHeight;
        if (texels.empty() == fits)
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (int forced : {imageStoredChannels, 3})
    {
        std::FILE* file = ::fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
        if (!file)
            return 0;
        // A short file may declare an image of up to 16384 x 16384 pixels, which decodes soundly
        // but for longer than a fuzz run allows: such sizes are left out.
        int width = 0, height = 0, channels = 0;
        if (ReadImageSize(file, width, height, channels) && static_cast<long long>(width) * height > 1 << 20)
        {
            std::fclose(file);
            return 0;
        }
        const DecodedImage image = DecodeImageFile(file, forced);
        std::fclose(file);
        CheckDecoded(image, forced);
    }

    // SOIL is given the DDS files, the format only it reads. Its older copy of stb_image takes
    // seconds on a small BMP or TGA that declares a huge size (it reads every missing pixel),
    // which is slow but sound; the other formats are fuzzed through our stb_image above.
    if (size < 4 || std::string(reinterpret_cast<const char*>(data), 4) != "DDS ")
        return 0;
    std::FILE* scratch = std::fopen(ScratchPath().c_str(), "wb");
    if (!scratch)
        return 0;
    std::fwrite(data, 1, size, scratch);
    std::fclose(scratch);
    CheckDecoded(LoadImageFile(ScratchPath()), imageStoredChannels);
    return 0;
}
