#include "systems/graphics/image.h"

#include <SOIL/SOIL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// stb_image is built here, with internal linkage: libSOIL carries an older stb_image of its own
// and calls it through the PLT, so global stb symbols anywhere in the program (which exports
// its symbols) would take those calls and SOIL would stop reading DDS files.
#define STB_IMAGE_STATIC
// The largest edge OpenGL takes here; a file declaring more is refused before any decoding.
#define STBI_MAX_DIMENSIONS 16384
// The game ships and reads no PNM file, and stb's PNM header reader overflows an int on a long
// run of digits: that reader is left out, so such a file is refused as of an unknown type.
#define STBI_NO_PNM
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

// The decoders hand back a buffer for an image that declares no pixels (a BMP of width 0):
// nothing downstream can use it, so it counts as a failed decode.
void RefuseEmpty(DecodedImage& image)
{
    if (image.pixels && (image.width <= 0 || image.height <= 0 || image.channels < 1 || image.channels > 4))
    {
        image.pixels.reset();
        SetImageLastResult("Image has no pixels");
    }
}

std::uint32_t ReadLittle32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// SOIL's DDS reader trusts the header: a size whose byte count overflows, or data shorter than
// the header promises, makes it allocate or read wildly. Such files are refused before SOIL sees
// them; false only for a DDS file that cannot hold what its header declares.
bool DdsHeaderIsSound(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return true;
    unsigned char header[128] = {};
    const std::size_t read = std::fread(header, 1, sizeof(header), file);
    std::fseek(file, 0, SEEK_END);
    const long fileSize = std::ftell(file);
    std::fclose(file);
    if (read < 4 || std::memcmp(header, "DDS ", 4) != 0)
        return true;
    if (read < sizeof(header) || ReadLittle32(header + 4) != 124)
        return false;
    constexpr std::uint32_t largestEdge = 16384;
    const std::uint32_t height = ReadLittle32(header + 12);
    const std::uint32_t width = ReadLittle32(header + 16);
    const std::uint32_t depth = ReadLittle32(header + 24);
    const std::uint32_t mipmaps = ReadLittle32(header + 28);
    if (width == 0 || height == 0 || width > largestEdge || height > largestEdge || depth > largestEdge ||
        mipmaps > 32)
        return false;
    const std::uint32_t formatFlags = ReadLittle32(header + 80);
    const bool compressed = (formatFlags & 0x4u) != 0;
    std::uint64_t firstLevel = 0;
    if (compressed)
    {
        const bool dxt1 = std::memcmp(header + 84, "DXT1", 4) == 0;
        firstLevel = static_cast<std::uint64_t>((width + 3) / 4) * ((height + 3) / 4) * (dxt1 ? 8u : 16u);
    }
    else
    {
        const std::uint32_t bits = ReadLittle32(header + 88);
        if (bits == 0 || bits > 32 || bits % 8 != 0)
            return false;
        firstLevel = static_cast<std::uint64_t>(width) * height * (bits / 8);
    }
    return fileSize >= 0 && static_cast<std::uint64_t>(fileSize) >= sizeof(header) + firstLevel;
}
// The bytes of an open file from its position to its end, the position kept.
std::vector<unsigned char> ReadRest(std::FILE* file)
{
    std::vector<unsigned char> bytes;
    const long start = std::ftell(file);
    if (start < 0)
        return bytes;
    unsigned char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fseek(file, start, SEEK_SET);
    return bytes;
}

std::uint32_t ReadBig32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

// The PNG readers grow their buffer to the length a chunk declares before reading it, so a small
// file claiming a 1 GiB chunk costs gigabytes. True unless the bytes are a PNG whose chunks
// declare more than they hold.
bool PngChunksFit(const std::vector<unsigned char>& bytes)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), signature, 8) != 0)
        return true;
    std::size_t at = 8;
    while (bytes.size() - at >= 8)
    {
        const std::uint64_t length = ReadBig32(bytes.data() + at);
        const bool end = std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0;
        at += 8;
        // The chunk's data and its check sum.
        if (length + 4 > bytes.size() - at)
            return false;
        if (end)
            break;
        at += static_cast<std::size_t>(length + 4);
    }
    return true;
}

// The JPEG readers build each Huffman table into arrays of 256 codes without checking that the
// table's sixteen counts add up to no more: a larger table writes past them. Every segment that
// either reader could take for a table (a 0xFF 0xC4 marker anywhere, as both skip what lies
// between markers) is read as they read it, bytes past the end counting as zero. True unless
// the bytes are a JPEG holding such a table. Both readers must then be given exactly these
// bytes: stb_image reading through a FILE rewinds its format checks only within its first
// buffer, so behind a long run of fill bytes it reads other bytes than the file's.
bool JpegTablesFit(const std::vector<unsigned char>& bytes)
{
    if (bytes.empty() || bytes[0] != 0xFF)
        return true;
    const auto at = [&](std::size_t k) -> unsigned { return k < bytes.size() ? bytes[k] : 0u; };
    for (std::size_t marker = 0; marker + 1 < bytes.size(); ++marker)
    {
        if (bytes[marker] != 0xFF || bytes[marker + 1] != 0xC4)
            continue;
        long left = static_cast<long>(at(marker + 2) << 8 | at(marker + 3)) - 2;
        std::size_t k = marker + 4;
        while (left > 0 && k < bytes.size())
        {
            const unsigned kind = at(k++);
            if ((kind >> 4) > 1 || (kind & 15) > 3)
                break;
            long codes = 0;
            for (int i = 0; i < 16; ++i)
                codes += at(k++);
            if (codes > 256)
                return false;
            k += static_cast<std::size_t>(codes);
            left -= 17 + codes;
        }
    }
    return true;
}

// stb_image's JPEG reader decodes a scan with whatever Huffman tables it names, also those no
// table segment defined, whose arrays were never written: it then indexes them with garbage.
// The segments are walked as the reader walks them (fill bytes before a marker, segments by
// their length, a scan's coded data to the next marker), noting the tables defined so far; false
// when a scan the reader would decode names a table not yet defined. Where the reader would stop
// at a malformed segment, so does the walk.
bool JpegScansUseDefinedTables(const std::vector<unsigned char>& bytes)
{
    constexpr unsigned noMarker = 0x100;
    std::size_t k = 0;
    const auto next = [&]() -> unsigned { return k < bytes.size() ? bytes[k++] : (++k, 0u); };
    const auto length = [&]() -> unsigned {
        const unsigned high = next();
        return high << 8 | next();
    };
    const auto marker = [&]() -> unsigned {
        unsigned x = next();
        if (x != 0xFF)
            return noMarker;
        while (x == 0xFF)
            x = next();
        return x;
    };
    bool defined[2][4] = {};
    // A table, quantisation, restart, application or comment segment, as the reader takes it;
    // false where the reader refuses the marker.
    const auto segment = [&](unsigned m) -> bool {
        if (m == 0xC4)
        {
            long left = static_cast<long>(length()) - 2;
            while (left > 0)
            {
                const unsigned kind = next();
                if ((kind >> 4) > 1 || (kind & 15) > 3)
                    return false;
                long codes = 0;
                for (int i = 0; i < 16; ++i)
                    codes += next();
                defined[kind >> 4][kind & 15] = true;
                k += static_cast<std::size_t>(codes);
                left -= 17 + codes;
            }
            return left == 0;
        }
        if (m == 0xDB || m == 0xDD || (m >= 0xE0 && m <= 0xEF) || m == 0xFE)
        {
            const unsigned size = length();
            if (size < 2)
                return false;
            k += size - 2;
            return true;
        }
        return false;
    };

    if (marker() != 0xD8)
        return true;
    unsigned m = marker();
    while (m != 0xC0 && m != 0xC1 && m != 0xC2)
    {
        if (!segment(m))
            return true;
        m = marker();
        while (m == noMarker)
        {
            if (k >= bytes.size())
                return true;
            m = marker();
        }
    }
    const bool progressive = m == 0xC2;
    const unsigned frameSize = length();
    if (frameSize < 2)
        return true;
    k += frameSize - 2;
    m = marker();
    while (m != 0xD9 && k <= bytes.size())
    {
        if (m == 0xDA)
        {
            const unsigned size = length();
            const unsigned count = next();
            if (count < 1 || count > 4 || size != 6 + 2 * count)
                return true;
            unsigned selectors[4] = {};
            for (unsigned i = 0; i < count; ++i)
            {
                next();
                selectors[i] = next();
            }
            const unsigned spectralStart = next();
            next();
            next();
            for (unsigned i = 0; i < count; ++i)
            {
                const unsigned dc = selectors[i] >> 4, ac = selectors[i] & 15;
                if (dc > 3 || ac > 3)
                    return true;
                if ((spectralStart == 0 && !defined[0][dc]) || ((!progressive || spectralStart > 0) && !defined[1][ac]))
                    return false;
            }
            // The coded data runs to the first marker other than a restart.
            while (k + 1 < bytes.size() && !(bytes[k] == 0xFF && bytes[k + 1] != 0x00 && (bytes[k + 1] < 0xD0 || bytes[k + 1] > 0xD7)))
                ++k;
            if (k + 1 >= bytes.size())
                return true;
        }
        else if (m == 0xDC)
            k += 4;
        else if (!segment(m))
            return true;
        m = marker();
    }
    return true;
}

// Why a reader must not be given these bytes, or null when they may be read.
const char* UnsafeForReaders(const std::vector<unsigned char>& bytes)
{
    if (!PngChunksFit(bytes))
        return "PNG file does not hold the chunks it declares";
    if (!JpegTablesFit(bytes))
        return "JPEG file declares a Huffman table of more than 256 codes";
    if (!JpegScansUseDefinedTables(bytes))
        return "JPEG file decodes with a Huffman table it does not define";
    // stb_image takes its length as an int.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return "Image file is too large";
    return nullptr;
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
    if (!DdsHeaderIsSound(path))
    {
        SetImageLastResult("DDS file does not hold the image its header declares");
        return image;
    }
    if (std::FILE* file = std::fopen(path.c_str(), "rb"))
    {
        const char* unsafe = UnsafeForReaders(ReadRest(file));
        std::fclose(file);
        if (unsafe)
        {
            SetImageLastResult(unsafe);
            return image;
        }
    }
    image.pixels.reset(SOIL_load_image(path.c_str(), &image.width, &image.height, &image.channels, forceChannels));
    if (!image.pixels)
        SetImageLastResult(SOIL_last_result());
    RefuseEmpty(image);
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
    const std::vector<unsigned char> bytes = ReadRest(file);
    if (const char* unsafe = UnsafeForReaders(bytes))
    {
        SetImageLastResult(unsafe);
        return image;
    }
    std::fseek(file, 0, SEEK_END);
    image.pixels.reset(stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &image.width, &image.height,
                                             &image.channels, forceChannels));
    if (!image.pixels)
    {
        const char* reason = stbi_failure_reason();
        SetImageLastResult(reason ? reason : "Unknown image error");
    }
    RefuseEmpty(image);
    return image;
}

bool ReadImageSize(std::FILE* file, int& width, int& height, int& channels)
{
    // The size is read from the header, where a table may already stand.
    const std::vector<unsigned char> bytes = ReadRest(file);
    return !UnsafeForReaders(bytes) &&
           stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) != 0;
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
    // SOIL's DDS writer writes to the file it opened without checking that it opened.
    if (std::FILE* probe = std::fopen(path.c_str(), "wb"))
        std::fclose(probe);
    else
    {
        SetImageLastResult("Unable to open file for writing");
        return false;
    }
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
