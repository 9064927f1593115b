#include "renderer/imagetestsupport.h"

#include "systems/graphics/image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace
{
using namespace imagetest;

// Solid 4x4 blocks of colours whose channels are 0 or 255 survive DXT compression unchanged.
std::vector<unsigned char> BlockPixels(int size, int channels)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size * size * channels));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const int block = (y / 4) * (size / 4) + x / 4;
            for (int k = 0; k < channels; ++k)
                pixels[static_cast<std::size_t>((y * size + x) * channels + k)] = ((block >> k) & 1) ? 255 : 0;
        }
    return pixels;
}

// SOIL's DDS reader and writer and stb_image's PNG reader live in one program: SOIL keeps its
// own stb_image, which ours must not displace.
TEST(ImageLayerTest, DdsFilesRoundTripThroughSoilBesideStbPngDecodes)
{
    ScratchFolder folder;
    for (int channels : {3, 4})
    {
        SCOPED_TRACE(channels);
        const std::vector<unsigned char> pixels = BlockPixels(16, channels);
        const std::string path = "round" + std::to_string(channels) + ".dds";
        ASSERT_TRUE(SaveImageDDS(path, 16, 16, channels, pixels.data()));
        DecodedImage image = LoadImageFile(path);
        ASSERT_TRUE(image) << ImageLastResult();
        EXPECT_EQ(image.width, 16);
        EXPECT_EQ(image.height, 16);
        EXPECT_EQ(image.channels, channels);
        EXPECT_EQ(std::vector<unsigned char>(image.pixels.get(), image.pixels.get() + pixels.size()), pixels);
    }

    const std::vector<unsigned char> rgb = PatternPixels(5, 3, 3);
    ASSERT_TRUE(SaveImagePNG("odd.png", 5, 3, 3, rgb.data()));
    DecodedImage png = DecodeImagePath("odd.png");
    ASSERT_TRUE(png) << ImageLastResult();
    EXPECT_EQ(png.channels, 3);
    EXPECT_EQ(std::vector<unsigned char>(png.pixels.get(), png.pixels.get() + rgb.size()), rgb);
    // SOIL reads the same PNG by path.
    DecodedImage soil = LoadImageFile("odd.png");
    ASSERT_TRUE(soil) << ImageLastResult();
    EXPECT_EQ(std::vector<unsigned char>(soil.pixels.get(), soil.pixels.get() + rgb.size()), rgb);
}

TEST(ImageLayerTest, ForcedChannelCountsKeepTheStoredCount)
{
    ScratchFolder folder;
    const std::vector<unsigned char> rgba = PatternPixels(4, 4, 4);
    ASSERT_TRUE(SaveImagePNG("rgba.png", 4, 4, 4, rgba.data()));
    std::FILE* file = std::fopen("rgba.png", "rb");
    ASSERT_NE(file, nullptr);
    DecodedImage image = DecodeImageFile(file, 3);
    std::fclose(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image.channels, 4);
    // Alpha dropped by the decoder: pixel 1 is bytes 4..6 of the source.
    EXPECT_EQ(image.pixels.get()[3], rgba[4]);
    EXPECT_EQ(image.pixels.get()[5], rgba[6]);
}

TEST(ImageLayerTest, FailuresLeaveTheirReasonAsTheLastResult)
{
    ScratchFolder folder;
    ScratchFolder::Write("notimage.png", "this is text, not an image");

    EXPECT_FALSE(DecodeImagePath("missing.png"));
    EXPECT_EQ(ImageLastResult(), "Unable to open file");

    EXPECT_FALSE(DecodeImagePath("notimage.png"));
    EXPECT_EQ(ImageLastResult(), "unknown image type");

    // SOIL's own text is copied, not kept as a pointer into SOIL.
    EXPECT_FALSE(LoadImageFile("missing.png"));
    const std::string soilMissing = ImageLastResult();
    EXPECT_FALSE(soilMissing.empty());
    EXPECT_FALSE(LoadImageFile("notimage.png"));
    EXPECT_FALSE(ImageLastResult().empty());

    // A folder that does not exist: SOIL's DDS writer would write through a null file.
    const unsigned char pixel[3] = {1, 2, 3};
    EXPECT_FALSE(SaveImageDDS("nofolder/one.dds", 1, 1, 3, pixel));
    EXPECT_EQ(ImageLastResult(), "Unable to open file for writing");

    SetImageLastResult("SpriteRenderer loaded");
    EXPECT_EQ(ImageLastResult(), "SpriteRenderer loaded");
}

TEST(ImageLayerTest, GreyPixelsExpandToRgbAndGreyAlphaToRgba)
{
    const unsigned char grey[] = {10, 20, 30};
    ImagePixels rgb = ExpandGreyPixels(grey, 3, 1, 1);
    EXPECT_EQ(std::vector<unsigned char>(rgb.get(), rgb.get() + 9),
              (std::vector<unsigned char>{10, 10, 10, 20, 20, 20, 30, 30, 30}));

    const unsigned char greyAlpha[] = {10, 1, 20, 2};
    ImagePixels rgba = ExpandGreyPixels(greyAlpha, 1, 2, 2);
    EXPECT_EQ(std::vector<unsigned char>(rgba.get(), rgba.get() + 8),
              (std::vector<unsigned char>{10, 10, 10, 1, 20, 20, 20, 2}));
}
} // namespace

namespace
{
using namespace imagetest;

void PatchLittle32(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes[offset + static_cast<std::size_t>(k)] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// SOIL's DDS reader used to allocate from an overflowing size or read past the data; such files,
// and images that declare no pixels, are now refused before anything is read.
TEST(ImageLayerTest, MalformedDdsFilesAndEmptyImagesAreRefused)
{
    ScratchFolder folder;
    const std::vector<unsigned char> pixels = PatternPixels(8, 8, 4);
    ASSERT_TRUE(SaveImageDDS("good.dds", 8, 8, 4, pixels.data()));
    const std::string good = ReadBytes("good.dds");
    ASSERT_TRUE(LoadImageFile("good.dds"));

    std::string huge = good;
    PatchLittle32(huge, 16, 0x7FFFFFFF);
    std::string shortData = good.substr(0, good.size() - 1);
    std::string badHeader = good;
    PatchLittle32(badHeader, 4, 100);
    std::string noWidth = good;
    PatchLittle32(noWidth, 16, 0);
    for (const auto& [name, bytes] : {std::pair{"huge.dds", huge}, std::pair{"short.dds", shortData},
                                      std::pair{"header.dds", badHeader}, std::pair{"nowidth.dds", noWidth}})
    {
        SCOPED_TRACE(name);
        ScratchFolder::Write(name, bytes);
        EXPECT_FALSE(LoadImageFile(name));
        EXPECT_EQ(ImageLastResult(), "DDS file does not hold the image its header declares");
    }

    // A BMP of width 0 that the decoder would accept.
    std::ifstream seed(std::string(VESPER_TEST_DATA_DIR) + "/fuzz/image/zerowidth.bmp", std::ios::binary);
    ASSERT_TRUE(seed);
    ScratchFolder::Write("zero.bmp", std::string(std::istreambuf_iterator<char>(seed), std::istreambuf_iterator<char>()));
    EXPECT_FALSE(DecodeImagePath("zero.bmp"));
    EXPECT_EQ(ImageLastResult(), "Image has no pixels");
}
// The JPEG readers write a Huffman table's codes into arrays of 256 unchecked: a file declaring a
// larger table (a fuzzer found one behind fill bytes before its start marker) is refused before
// any reader sees it, by path, by stream and for its size.
TEST(ImageLayerTest, JpegFilesWithAHuffmanTableOfMoreThan256CodesAreRefused)
{
    ScratchFolder folder;
    std::ifstream seed(std::string(VESPER_TEST_DATA_DIR) + "/renderer/jpeg-huffman-table-over-256", std::ios::binary);
    ASSERT_TRUE(seed);
    ScratchFolder::Write("found.jpg", std::string(std::istreambuf_iterator<char>(seed), std::istreambuf_iterator<char>()));
    // Start, then one table whose sixteen counts hold 16 x 255 codes, cut short.
    std::string made = "\xFF\xD8\xFF\xC4\x10\x13";
    made += '\x00';
    made += std::string(16, '\xFF');
    ScratchFolder::Write("made.jpg", made);
    for (const char* name : {"found.jpg", "made.jpg"})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DecodeImagePath(name));
        EXPECT_EQ(ImageLastResult(), "JPEG file declares a Huffman table of more than 256 codes");
        EXPECT_FALSE(LoadImageFile(name));
        EXPECT_EQ(ImageLastResult(), "JPEG file declares a Huffman table of more than 256 codes");
        std::FILE* file = std::fopen(name, "rb");
        ASSERT_NE(file, nullptr);
        int width = 0, height = 0, channels = 0;
        EXPECT_FALSE(ReadImageSize(file, width, height, channels));
        std::fclose(file);
    }
}
// stb_image decodes a scan with the Huffman tables it names, also one no table segment defined,
// whose arrays hold whatever memory held: such a file (the fuzzer's, a scan naming an AC table
// never defined) is refused by path, by stream and for its size, while the same picture with
// its tables whole reads.
TEST(ImageLayerTest, JpegScansNamingAHuffmanTableNeverDefinedAreRefused)
{
    ScratchFolder folder;
    std::ifstream seed(std::string(VESPER_TEST_DATA_DIR) + "/renderer/jpeg-scan-with-undefined-table", std::ios::binary);
    ASSERT_TRUE(seed);
    ScratchFolder::Write("undefined.jpg", std::string(std::istreambuf_iterator<char>(seed), std::istreambuf_iterator<char>()));
    EXPECT_FALSE(DecodeImagePath("undefined.jpg"));
    EXPECT_EQ(ImageLastResult(), "JPEG file decodes with a Huffman table it does not define");
    EXPECT_FALSE(LoadImageFile("undefined.jpg"));
    EXPECT_EQ(ImageLastResult(), "JPEG file decodes with a Huffman table it does not define");
    std::FILE* file = std::fopen("undefined.jpg", "rb");
    ASSERT_NE(file, nullptr);
    int width = 0, height = 0, channels = 0;
    EXPECT_FALSE(ReadImageSize(file, width, height, channels));
    std::fclose(file);

    std::ifstream whole(std::string(VESPER_TEST_DATA_DIR) + "/renderer/gradient.jpg", std::ios::binary);
    ASSERT_TRUE(whole);
    ScratchFolder::Write("whole.jpg", std::string(std::istreambuf_iterator<char>(whole), std::istreambuf_iterator<char>()));
    EXPECT_TRUE(DecodeImagePath("whole.jpg")) << ImageLastResult();
    EXPECT_TRUE(LoadImageFile("whole.jpg")) << ImageLastResult();
}
// A JPEG may stand behind any run of 0xFF fill bytes. Read through a FILE, stb_image rewinds its
// format checks only within its first buffer and then reads bytes that are not the file's (which
// let a table of more than 256 codes past the check above): by path, by stream and for its size,
// such a file reads as the same picture without them.
TEST(ImageLayerTest, JpegBehindALongRunOfFillBytesReadsAsWithout)
{
    ScratchFolder folder;
    std::ifstream plain(std::string(VESPER_TEST_DATA_DIR) + "/renderer/gradient.jpg", std::ios::binary);
    ASSERT_TRUE(plain);
    const std::string bytes{std::istreambuf_iterator<char>(plain), std::istreambuf_iterator<char>()};
    ScratchFolder::Write("plain.jpg", bytes);
    ScratchFolder::Write("filled.jpg", std::string(300, '\xFF') + bytes);
    const DecodedImage expected = DecodeImagePath("plain.jpg", 3);
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected.width, 16);
    ASSERT_EQ(expected.height, 8);
    const DecodedImage filled = DecodeImagePath("filled.jpg", 3);
    ASSERT_TRUE(filled) << ImageLastResult();
    ASSERT_EQ(filled.width, 16);
    ASSERT_EQ(filled.height, 8);
    EXPECT_EQ(std::memcmp(filled.pixels.get(), expected.pixels.get(), 16 * 8 * 3), 0);
    std::FILE* file = std::fopen("filled.jpg", "rb");
    ASSERT_NE(file, nullptr);
    int width = 0, height = 0, channels = 0;
    EXPECT_TRUE(ReadImageSize(file, width, height, channels));
    EXPECT_EQ(std::ftell(file), 0);
    std::fclose(file);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 8);
    EXPECT_EQ(channels, 3);
}
// The PNG readers grow their buffer to the length a chunk declares: a small file claiming a huge
// chunk is refused before either reader sees it, while a whole PNG still reads.
TEST(ImageLayerTest, PngFilesWhoseChunksOutrunTheFileAreRefused)
{
    ScratchFolder folder;
    const std::vector<unsigned char> pixels = PatternPixels(4, 4, 3);
    ASSERT_TRUE(SaveImagePNG("good.png", 4, 4, 3, pixels.data()));
    EXPECT_TRUE(DecodeImagePath("good.png"));
    EXPECT_TRUE(LoadImageFile("good.png"));

    std::string claimed = ReadBytes("good.png");
    // The first chunk after the signature (the header) now claims 1 GiB.
    claimed[8] = 0x40;
    ScratchFolder::Write("claimed.png", claimed);
    std::ifstream seed(std::string(VESPER_TEST_DATA_DIR) + "/fuzz/image/png-chunk-longer-than-file", std::ios::binary);
    ASSERT_TRUE(seed);
    ScratchFolder::Write("found.png", std::string(std::istreambuf_iterator<char>(seed), std::istreambuf_iterator<char>()));
    for (const char* name : {"claimed.png", "found.png"})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DecodeImagePath(name));
        EXPECT_EQ(ImageLastResult(), "PNG file does not hold the chunks it declares");
        EXPECT_FALSE(LoadImageFile(name));
        EXPECT_EQ(ImageLastResult(), "PNG file does not hold the chunks it declares");
    }
}
// The game reads no PNM file, and stb's PNM header reader overflowed an int on a long run of
// digits: a PNM file, whole or not, is refused as of an unknown type by both readers.
TEST(ImageLayerTest, PnmFilesAreRefusedBeforeTheirHeaderIsRead)
{
    ScratchFolder folder;
    std::ifstream seed(std::string(VESPER_TEST_DATA_DIR) + "/fuzz/image/pnm-long-header-number", std::ios::binary);
    ASSERT_TRUE(seed);
    ScratchFolder::Write("digits.ppm", std::string(std::istreambuf_iterator<char>(seed), std::istreambuf_iterator<char>()));
    ScratchFolder::Write("whole.ppm", std::string("P6\n1 1\n255\n\xff\x00\x00", 14));
    for (const char* name : {"digits.ppm", "whole.ppm"})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DecodeImagePath(name));
        EXPECT_EQ(ImageLastResult(), "unknown image type");
        std::FILE* file = std::fopen(name, "rb");
        ASSERT_NE(file, nullptr);
        int width = 0, height = 0, channels = 0;
        EXPECT_FALSE(ReadImageSize(file, width, height, channels));
        std::fclose(file);
        EXPECT_FALSE(LoadImageFile(name));
    }
}
} // namespace
