#include "systems/graphics/image.h"

#include <SOIL/SOIL.h>

#include <cstdlib>
#include <cstring>

// stb_image is built here, with internal linkage: libSOIL carries an older stb_image of its own
// and calls it through the PLT, so global stb symbols anywhere in the program (which exports
// its symbols) would take those calls and SOIL would stop reading DDS files.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace
{
std::string& LastResult()
{
    static std::string text;
    return text;
}

bool ValidChannelRequest(int channels)
{
    return channels >= 0 && channels <= 4;
}
} // namespace

void ImageFree::operator()(unsigned char* pixels) const
{
    // SOIL and stb_image both allocate with malloc.
    std::free(pixels);
}

DecodedImage LoadImageFile(const std::string& path, int forceChannels)
{
    DecodedImage image;
    if (!ValidChannelRequest(forceChannels))
    {
        SetImageLastResult("Invalid channel count requested");
        return image;
    }
    image.pixels.reset(SOIL_load_image(path.c_str(), &image.width, &image.height, &image.channels, forceChannels));
    if (!image.pixels)
        SetImageLastResult(SOIL_last_result());
    return image;
}

DecodedImage DecodeImageFile(std::FILE* file, int forceChannels)
{
    DecodedImage image;
    if (!ValidChannelRequest(forceChannels))
    {
        SetImageLastResult("Invalid channel count requested");
        return image;
    }
    image.pixels.reset(stbi_load_from_file(file, &image.width, &image.height, &image.channels, forceChannels));
    if (!image.pixels)
    {
        const char* reason = stbi_failure_reason();
        SetImageLastResult(reason ? reason : "Unknown image error");
    }
    return image;
}

DecodedImage DecodeImagePath(const std::string& path, int forceChannels)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
    {
        SetImageLastResult("Unable to open file");
        return {};
    }
    DecodedImage image = DecodeImageFile(file, forceChannels);
    std::fclose(file);
    return image;
}

bool SaveImageDDS(const std::string& path, int width, int height, int channels, const unsigned char* pixels)
{
    const bool saved = SOIL_save_image(path.c_str(), SOIL_SAVE_TYPE_DDS, width, height, channels, pixels) != 0;
    SetImageLastResult(SOIL_last_result());
    return saved;
}

bool SaveImageBMP(const std::string& path, int width, int height, int channels, const unsigned char* pixels)
{
    const bool saved = SOIL_save_image(path.c_str(), SOIL_SAVE_TYPE_BMP, width, height, channels, pixels) != 0;
    SetImageLastResult(SOIL_last_result());
    return saved;
}

bool SaveImagePNG(const std::string& path, int width, int height, int channels, const unsigned char* pixels)
{
    const bool saved = stbi_write_png(path.c_str(), width, height, channels, pixels, width * channels) != 0;
    SetImageLastResult(saved ? "Image saved" : "Unable to write PNG file");
    return saved;
}

const std::string& ImageLastResult()
{
    return LastResult();
}

void SetImageLastResult(std::string text)
{
    LastResult() = std::move(text);
}

ImagePixels ExpandGreyPixels(const unsigned char* pixels, int width, int height, int channels)
{
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const int outChannels = channels == 1 ? 3 : channels == 2 ? 4 : channels;
    ImagePixels out(static_cast<unsigned char*>(std::malloc(count * static_cast<std::size_t>(outChannels))));
    if (!out)
        return out;
    if (outChannels == channels)
    {
        std::memcpy(out.get(), pixels, count * static_cast<std::size_t>(channels));
        return out;
    }
    unsigned char* to = out.get();
    for (std::size_t pixel = 0; pixel < count; ++pixel)
    {
        const unsigned char* from = pixels + pixel * static_cast<std::size_t>(channels);
        to[0] = to[1] = to[2] = from[0];
        if (channels == 2)
            to[3] = from[1];
        to += outChannels;
    }
    return out;
}
