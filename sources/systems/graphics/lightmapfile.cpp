/*
 * Reads and writes a level's light-map list, builds the paths of its files, and converts baked
 * light between floats and bytes. The list is a little-endian 32-bit record count followed by
 * fixed-size records, and ParseLightMapList and EncodeLightMapList must agree on the field order.
 * LightMapToBytes squeezes each colour channel into a byte by a per-channel factor, and
 * LightMapToFloats needs that same factor to restore the brightness. BlurLightMap works on the
 * float form, before the conversion to bytes.
 */
#include "systems/graphics/lightmapfile.h"

#include <cmath>
#include <cstring>

namespace
{
std::uint32_t ReadU32(const unsigned char* bytes)
{
    // Assembling by shifts gives the same result on any host byte order: bytes 1, 2, 0, 0 read as
    // 1 + 2 * 256 = 513. The casts come first because shifting a promoted int by 24 could reach
    // its sign bit.
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::int32_t ReadI32(const unsigned char* bytes)
{
    return static_cast<std::int32_t>(ReadU32(bytes));
}

float ReadF32(const unsigned char* bytes)
{
    const std::uint32_t bits = ReadU32(bytes);
    float value = 0.0f;
    // Copying the bits avoids the undefined behaviour of reading an integer through a float
    // pointer.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

void WriteU32(std::string& out, std::uint32_t value)
{
    // The lowest byte goes out first, mirroring ReadU32.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

void WriteF32(std::string& out, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    WriteU32(out, bits);
}
} // namespace

std::string LightMapFolder(const std::string& level)
{
    return "data/bakedmap/" + level;
}

std::string LightMapListPath(const std::string& level)
{
    // The level name appears twice: "cave" gives data/bakedmap/cave/cave.lm, and its image 3 is
    // data/bakedmap/cave/3.lmdata.
    return LightMapFolder(level) + "/" + level + ".lm";
}

std::string LightMapImagePath(const std::string& level, std::int32_t index)
{
    return LightMapFolder(level) + "/" + std::to_string(index) + ".lmdata";
}

bool IsLightMapLevelName(const std::string& level)
{
    return level.find_first_of("/\\") == std::string::npos && level != "." && level != "..";
}

bool IsLightMapSize(std::int32_t width, std::int32_t height)
{
    return width > 0 && height > 0 && width <= lightMapLargestEdge && height <= lightMapLargestEdge;
}

// Returns true with every record filled in, or false with records empty and error set. On success
// error is left as it was.
bool ParseLightMapList(const unsigned char* bytes, std::size_t size, std::vector<LightMapRecord>& records,
                       std::string& error)
{
    records.clear();
    // This test also keeps the subtraction below from wrapping around.
    if (size < lightMapCountSize)
    {
        error = "light-map list shorter than its count";
        return false;
    }
    const std::uint64_t count = ReadU32(bytes);
    // The count is 64-bit, so a huge value from the file cannot overflow the product. Requiring an
    // exact match means the loop never reads past the buffer, and trailing bytes are rejected too.
    if (static_cast<std::uint64_t>(size - lightMapCountSize) != count * lightMapRecordSize)
    {
        error = "light-map list of " + std::to_string(count) + " records is " + std::to_string(size) + " bytes long";
        return false;
    }
    for (std::uint64_t k = 0; k < count; ++k)
    {
        const unsigned char* record = bytes + lightMapCountSize + k * lightMapRecordSize;
        LightMapRecord entry;
        // Field offsets within a record: index at 0, three factors at 4, 8 and 12, width at 16 and
        // height at 20.
        entry.index = ReadI32(record);
        for (int c = 0; c < 3; ++c)
            entry.scale[c] = ReadF32(record + 4 + 4 * c);
        entry.width = ReadI32(record + 16);
        entry.height = ReadI32(record + 20);
        if (!IsLightMapSize(entry.width, entry.height))
        {
            error = "light map " + std::to_string(entry.index) + " has the size " + std::to_string(entry.width) +
                    " x " + std::to_string(entry.height);
            // Records parsed so far are dropped, so a caller never sees a partial list.
            records.clear();
            return false;
        }
        for (float factor : entry.scale)
            if (!std::isfinite(factor))
            {
                error = "light map " + std::to_string(entry.index) + " has a factor that is not a number";
                records.clear();
                return false;
            }
        records.push_back(entry);
    }
    return true;
}

std::string EncodeLightMapList(const std::vector<LightMapRecord>& records)
{
    std::string out;
    WriteU32(out, static_cast<std::uint32_t>(records.size()));
    for (const LightMapRecord& record : records)
    {
        WriteU32(out, static_cast<std::uint32_t>(record.index));
        for (float factor : record.scale)
            WriteF32(out, factor);
        WriteU32(out, static_cast<std::uint32_t>(record.width));
        WriteU32(out, static_cast<std::uint32_t>(record.height));
    }
    return out;
}

// Both buffers hold four floats per texel. They must not overlap, because later texels still read
// neighbours that would already have been overwritten.
void BlurLightMap(float* out, const float* in, int width, int height)
{
    // A Gaussian of sigma 10 over the 3x3 window: almost a box filter.
    float weights[9];
    float sum = 0.0f;
    const float norm = std::sqrt(200.0f * 3.1415927f);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
        {
            const float i = static_cast<float>(r - 1), j = static_cast<float>(c - 1);
            weights[r * 3 + c] = std::exp(-(i * i + j * j) / 200.0f) / norm;
            sum += weights[r * 3 + c];
        }
    // Dividing by the sum makes the weights add up to 1, so overall brightness is kept; norm
    // cancels out here. The centre ends near 0.1119 and a corner near 0.1107.
    for (float& weight : weights)
        weight /= sum;
    const long long count = static_cast<long long>(width) * height;
    for (long long t = 0; t < count; ++t)
    {
        float rgb[3] = {0.0f, 0.0f, 0.0f};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
            {
                // Neighbours are taken in the flat array: a row's edge reaches the adjacent row's far end.
                long long n = t - width - 1 + static_cast<long long>(r) * width + c;
                if (n < 0 || n >= count)
                    n = t;
                for (int k = 0; k < 3; ++k)
                    rgb[k] += weights[r * 3 + c] * in[n * 4 + k];
            }
        out[t * 4 + 0] = rgb[0];
        out[t * 4 + 1] = rgb[1];
        out[t * 4 + 2] = rgb[2];
        out[t * 4 + 3] = 0.0f;
    }
}

void LightMapToBytes(const float* rgba, int width, int height, float scale[3], unsigned char* rgb)
{
    const long long count = static_cast<long long>(width) * height;
    // Starting at 1 rules out a division by zero and leaves maps with no value above 1 unscaled.
    scale[0] = scale[1] = scale[2] = 1.0f;
    for (long long t = 0; t < count; ++t)
        for (int k = 0; k < 3; ++k)
            if (rgba[t * 4 + k] > scale[k])
                scale[k] = rgba[t * 4 + k];
    for (long long t = 0; t < count; ++t)
        for (int k = 0; k < 3; ++k)
        {
            // Light is never negative; a negative or undefined sum must still not wrap around a byte.
            const float value = std::round(rgba[t * 4 + k] / scale[k] * 255.0f);
            rgb[t * 3 + k] = static_cast<unsigned char>(value > 0.0f ? value : 0.0f);
        }
}

void LightMapToFloats(const unsigned char* rgb, int width, int height, const float scale[3], float* out)
{
    const long long count = static_cast<long long>(width) * height;
    for (long long t = 0; t < count; ++t)
        for (int k = 0; k < 3; ++k)
            out[t * 3 + k] = static_cast<float>(rgb[t * 3 + k]) / 255.0f * scale[k];
}
