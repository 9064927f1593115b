/*
 * Decodes the picture of an icon file that best suits a wanted width into RGBA pixels.
 * ReadIconFile loads the file and passes its bytes to ParseIconFile, which ranks the directory
 * entries and tries them in turn until ReadPng or ReadBitmap accepts one. A failure travels as
 * false with a reason in the error string, and the caller's image is assigned only once a picture
 * has decoded completely.
 */
#include "systems/platform/iconfile.h"

#include "systems/graphics/image.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace
{
constexpr std::size_t directorySize = 6;
constexpr std::size_t entrySize = 16;
constexpr std::size_t bitmapHeaderSize = 40;
// No icon file comes near this; a larger one is not read into memory at all.
constexpr std::uintmax_t largestFile = 16u << 20;
constexpr std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Joining single bytes makes the result independent of the host's byte order and of the pointer's
// alignment: the bytes 0x34 0x12 give 0x1234.
std::uint32_t Little16(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8;
}

std::uint32_t Little32(const std::uint8_t* at)
{
    return Little16(at) | Little16(at + 2) << 16;
}

// One directory entry: the size it states (0 meaning 256) and where its picture lies.
struct Entry
{
    int width = 0;
    int bits = 0;
    std::uint32_t bytes = 0;
    std::uint32_t offset = 0;
};

// Returns false in every case, so a caller can store the reason and fail in one statement.
bool Refuse(std::string& error, const char* reason)
{
    error = reason;
    return false;
}

bool ReadPng(const std::uint8_t* data, std::size_t size, IconImage& image, std::string& error)
{
    // fmemopen takes a non-const pointer, hence the cast; the mode "rb" only reads the buffer.
    std::FILE* file = ::fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!file)
        return Refuse(error, "the PNG picture cannot be opened");
    int width = 0, height = 0, channels = 0;
    // The size is checked before decoding, so a short file cannot make the decoder allocate much.
    if (!ReadImageSize(file, width, height, channels) || width < 1 || height < 1 || width > iconLargestEdge ||
        height > iconLargestEdge)
    {
        std::fclose(file);
        return Refuse(error, "the PNG picture is unreadable or larger than an icon");
    }
    const DecodedImage decoded = DecodeImageFile(file, 4);
    std::fclose(file);
    // The decoded size must equal the one checked above, because the copy below takes width *
    // height * 4 bytes.
    if (!decoded || decoded.width != width || decoded.height != height)
        return Refuse(error, "the PNG picture is damaged");
    image.width = width;
    image.height = height;
    const std::uint8_t* pixels = decoded.pixels.get();
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    return true;
}

// A bitmap without its file header: rows bottom first, the colour rows (its stated height counts
// them and the mask's rows), then the one-bit mask, where a set bit is a transparent pixel.
bool ReadBitmap(const std::uint8_t* data, std::size_t size, IconImage& image, std::string& error)
{
    if (size < bitmapHeaderSize)
        return Refuse(error, "the bitmap header is cut off");
    const std::uint32_t headerSize = Little32(data);
    const auto width = static_cast<std::int32_t>(Little32(data + 4));
    const auto doubledHeight = static_cast<std::int32_t>(Little32(data + 8));
    const std::uint32_t planes = Little16(data + 12);
    const int bits = static_cast<int>(Little16(data + 14));
    const std::uint32_t compression = Little32(data + 16);
    const std::uint32_t coloursUsed = Little32(data + 32);
    if (headerSize < bitmapHeaderSize || headerSize > size)
        return Refuse(error, "the bitmap header has a wrong size");
    // A negative height, which marks a bitmap stored top row first, fails the test against 2, so
    // the loops below can count on bottom-up rows.
    if (width < 1 || width > iconLargestEdge || doubledHeight < 2 || doubledHeight > 2 * iconLargestEdge)
        return Refuse(error, "the bitmap's size is not an icon's");
    if (planes != 1 || compression != 0)
        return Refuse(error, "the bitmap is compressed or has several planes");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return Refuse(error, "the bitmap has an unknown number of bits a pixel");
    const int height = doubledHeight / 2;

    // A stated colour count of 0 means the full palette: 4 bits a pixel with coloursUsed 0 give 16
    // entries. Above 8 bits the pixels hold their colours themselves and the count is 0.
    const std::size_t paletteLimit = bits <= 8 ? std::size_t{1} << bits : 0;
    const std::size_t paletteCount = bits <= 8 && coloursUsed != 0 ? coloursUsed : paletteLimit;
    if (paletteCount > paletteLimit)
        return Refuse(error, "the bitmap's palette is larger than its bits allow");
    // Rows are padded to whole 32-bit units. At 20 pixels and 4 bits, a row has 80 bits and (80 +
    // 31) / 32 * 4 gives 12 bytes; its mask row takes 4.
    const std::size_t colourStride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    const std::size_t maskStride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    const std::size_t paletteAt = headerSize;
    const std::size_t colourAt = paletteAt + paletteCount * 4;
    const std::size_t maskAt = colourAt + colourStride * height;
    // This one test covers the palette and all colour rows, so the pixel loop reads them without
    // checking the size again.
    if (maskAt > size)
        return Refuse(error, "the bitmap's pixels are cut off");
    // Some writers leave the mask out of pictures with an alpha channel: without one all is opaque.
    const bool hasMask = maskAt + maskStride * height <= size;
    // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5. The row is
    // counted as in the file, from the bottom.
    const auto masked = [&](int x, int row) {
        return hasMask && ((data[maskAt + maskStride * row + x / 8] >> (7 - x % 8)) & 1) != 0;
    };

    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    bool anyAlpha = false;
    for (int row = 0; row < height; ++row)
    {
        const std::uint8_t* line = data + colourAt + colourStride * row;
        // Turns the picture upright: with a height of 32, file row 0 is written to output row 31.
        std::uint8_t* out = image.rgba.data() + static_cast<std::size_t>(height - 1 - row) * width * 4;
        for (int x = 0; x < width; ++x, out += 4)
        {
            const std::uint8_t* bgr = nullptr;
            if (bits >= 24)
                bgr = line + static_cast<std::size_t>(x) * (bits / 8);
            else
            {
                const int perByte = 8 / bits;
                // The leftmost pixel sits in the high bits. With 4 bits, x = 4 reads byte 2
                // shifted by 4 and x = 5 reads the same byte unshifted.
                const unsigned index = (line[x / perByte] >> ((perByte - 1 - x % perByte) * bits)) & ((1u << bits) - 1);
                // A palette may be shorter than the bits allow: with coloursUsed at 10, a 4-bit
                // index of 12 would read pixel data as a colour.
                if (index >= paletteCount)
                    return Refuse(error, "a pixel names a colour beyond the palette");
                bgr = data + paletteAt + index * 4;
            }
            out[0] = bgr[2];
            out[1] = bgr[1];
            out[2] = bgr[0];
            out[3] = bits == 32 ? bgr[3] : (masked(x, row) ? 0 : 255);
            anyAlpha = anyAlpha || (bits == 32 && bgr[3] != 0);
        }
    }
    // A 32-bit picture whose alpha is all zero is of the older kind that takes its shape from the mask.
    if (bits == 32 && !anyAlpha)
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x)
                image.rgba[(static_cast<std::size_t>(height - 1 - row) * width + x) * 4 + 3] = masked(x, row) ? 0 : 255;
    return true;
}
} // namespace

bool ParseIconFile(const std::uint8_t* data, std::size_t size, int wanted, IconImage& image, std::string& error)
{
    // The size is tested first, so the header fields are read only when they are present. Type 1
    // is an icon; cursor files use 2.
    if (size < directorySize || Little16(data) != 0 || Little16(data + 2) != 1)
        return Refuse(error, "not an icon file");
    const std::size_t count = Little16(data + 4);
    if (count == 0)
        return Refuse(error, "the icon file holds no picture");
    // The count comes from 16 bits, so this sum stays near one megabyte and cannot overflow.
    if (directorySize + count * entrySize > size)
        return Refuse(error, "the icon directory is cut off");

    std::vector<Entry> entries;
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::uint8_t* at = data + directorySize + i * entrySize;
        Entry entry;
        entry.width = at[0] == 0 ? 256 : at[0];
        entry.bits = static_cast<int>(Little16(at + 6));
        entry.bytes = Little32(at + 8);
        entry.offset = Little32(at + 12);
        entries.push_back(entry);
    }
    // Nearest to the size wanted first; of two as near, the larger, then the one with more colours.
    std::stable_sort(entries.begin(), entries.end(), [wanted](const Entry& a, const Entry& b) {
        // With 48 wanted and widths of 32, 64 and 48, the order becomes 48, 64, 32: the last two
        // are both 16 away, so the larger goes first. Entries equal in everything keep their file
        // order.
        const int nearA = std::abs(a.width - wanted), nearB = std::abs(b.width - wanted);
        if (nearA != nearB)
            return nearA < nearB;
        if (a.width != b.width)
            return a.width > b.width;
        return a.bits > b.bits;
    });

    error.clear();
    for (const Entry& entry : entries)
    {
        // Testing the offset first keeps the subtraction from wrapping; adding offset and bytes
        // instead could overflow 32 bits.
        if (entry.bytes == 0 || entry.offset > size || entry.bytes > size - entry.offset)
        {
            error = "a picture lies outside the file";
            continue;
        }
        const std::uint8_t* picture = data + entry.offset;
        const bool png = entry.bytes >= sizeof(pngSignature) && std::memcmp(picture, pngSignature, sizeof(pngSignature)) == 0;
        // Each attempt gets a fresh image, since ReadBitmap can fail after it has already filled
        // some rows.
        IconImage read;
        std::string reason;
        if (png ? ReadPng(picture, entry.bytes, read, reason) : ReadBitmap(picture, entry.bytes, read, reason))
        {
            image = std::move(read);
            return true;
        }
        // A refused entry does not end the search. If all fail, the caller sees the reason of the
        // last one tried; the return value, not this text, tells success.
        error = reason;
    }
    return false;
}

bool ReadIconFile(const std::string& path, int wanted, IconImage& image, std::string& error)
{
    // Opening at the end lets tellg report the length; the seek to 0 below is then needed before
    // reading.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return Refuse(error, "cannot open");
    const std::streamoff length = in.tellg();
    // tellg gives -1 on failure, which has to be caught before the cast to unsigned.
    if (length < 0 || static_cast<std::uintmax_t>(length) > largestFile)
        return Refuse(error, "larger than an icon file");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), length))
        return Refuse(error, "cannot be read");
    return ParseIconFile(bytes.data(), bytes.size(), wanted, image, error);
}
