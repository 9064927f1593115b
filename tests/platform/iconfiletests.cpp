/*
 * Builds icon files byte by byte in memory and checks that they are read as RGBA pictures with the
 * top row first, or refused with a reason. Bitmap and PlainBitmap make single pictures, Icon puts
 * the directory in front of them, and Parse runs the reader and expects success, after which
 * PixelOf picks out pixels to compare. PNG pictures take a detour over disk: SaveImagePNG writes
 * them and FileBytes reads them back, while a ScratchFolder is held. The last test reads a real
 * icon from the source tree.
 */
#include "systems/platform/iconfile.h"

#include "support/scratchfolder.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;
using Rgba = std::array<std::uint8_t, 4>;

// Low byte first, and bits above the sixteenth are dropped. Put32 builds on this by writing the
// low half before the high half, so 0x00010203 is stored as 03 02 01 00.
void Put16(Bytes& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

void Put32(Bytes& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A bitmap picture as an icon stores it: the header (stated height doubled), the palette, the
// colour rows and the mask rows, both bottom first. pixel(x, y) gives a row top first its bytes:
// an index for palette pictures, B G R (A) otherwise; masked(x, y) says a pixel is transparent.
template<typename Pixel, typename Masked>
Bytes Bitmap(int width, int height, int bits, const std::vector<Rgba>& palette, Pixel pixel, Masked masked,
             bool withMask = true)
{
    Bytes out;
    // The header states its own size, 40 bytes, which is what the fields up to the palette add up
    // to. The tests for damaged files patch it by offset: width at 4, bits a pixel at 14,
    // compression at 16.
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    // The stated height counts the colour rows and the mask rows together, so a picture 16 pixels
    // high states 32.
    Put32(out, static_cast<std::uint32_t>(2 * height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits));
    // No compression, the pixel bytes left to the reader, no resolution.
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(palette.size()));
    Put32(out, 0);
    // Palette entries are stored as B G R and an unused zero. The alpha of the given colour is not
    // written, since transparency in a palette picture comes from the mask.
    for (const Rgba& colour : palette)
        out.insert(out.end(), {colour[2], colour[1], colour[0], 0});
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits need 9 bytes and take 12, 9
    // pixels of 1 bit need 2 and take 4.
    const std::size_t colourStride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    for (int y = height - 1; y >= 0; --y)
    {
        Bytes row(colourStride, 0);
        for (int x = 0; x < width; ++x)
        {
            const std::vector<std::uint8_t> value = pixel(x, y);
            // Pixels of 24 and 32 bits are whole bytes. Smaller ones share a byte with the
            // leftmost pixel in the highest bits: at 4 bits, pixel 0 is shifted by 4 and pixel 1
            // by 0. The value is or-ed in to keep its neighbours, so an index must fit in the
            // given number of bits.
            if (bits >= 24)
                std::copy(value.begin(), value.end(), row.begin() + x * (bits / 8));
            else
                row[static_cast<std::size_t>(x * bits / 8)] |=
                    static_cast<std::uint8_t>(value[0] << (8 - bits - x * bits % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    if (!withMask)
        return out;
    // The mask has one bit a pixel and a row length of its own, whatever the depth of the colours.
    // A set bit means transparent, and pixel 8 lands in the top bit of the second byte.
    const std::size_t maskStride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    for (int y = height - 1; y >= 0; --y)
    {
        Bytes row(maskStride, 0);
        for (int x = 0; x < width; ++x)
            if (masked(x, y))
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// A square picture of one colour, none of it masked.
Bytes PlainBitmap(int size, Rgba colour)
{
    return Bitmap(
        size, size, 32, {}, [&](int, int) { return std::vector<std::uint8_t>{colour[2], colour[1], colour[0], colour[3]}; },
        [](int, int) { return false; });
}

// The directory over the pictures; stated gives each entry's stated edge (the picture's own by default).
Bytes Icon(const std::vector<Bytes>& pictures, const std::vector<int>& stated)
{
    Bytes out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(pictures.size()));
    // Picture data starts after the 6 bytes of the file header and 16 for each entry, so at 54
    // with three pictures. Each later offset adds the size of the picture before it.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i)
    {
        // An edge of 256 does not fit in the byte and is written as 0. stated is indexed by
        // picture, so it must be at least as long as pictures.
        const auto edge = static_cast<std::uint8_t>(stated[i] == 256 ? 0 : stated[i]);
        out.insert(out.end(), {edge, edge, 0, 0});
        // Every entry states one plane and 32 bits, even over pictures of 1, 4, 8 or 24 bits, so
        // those tests pass only if the depth is taken from the picture itself.
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, static_cast<std::uint32_t>(pictures[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(pictures[i].size());
    }
    for (const Bytes& picture : pictures)
        out.insert(out.end(), picture.begin(), picture.end());
    return out;
}

// The pixel has to lie inside the image, as nothing is checked here. In a picture 2 pixels wide,
// pixel (1, 1) starts at byte 12.
Rgba PixelOf(const IconImage& image, int x, int y)
{
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A file that cannot be opened gives no bytes rather than an error.
Bytes FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Uses EXPECT_TRUE because the fatal ASSERT macros need a function returning void. After a failure
// the caller still gets an image, which is why some tests assert its size before reading pixels.
IconImage Parse(const Bytes& file, int wanted = 16)
{
    IconImage image;
    std::string error;
    EXPECT_TRUE(ParseIconFile(file.data(), file.size(), wanted, image, error)) << error;
    return image;
}

TEST(IconFileTest, ThirtyTwoBitPicturesKeepTheirColoursAndAlphaWithTheRowsTurnedTopFirst)
{
    // Top row red and half-transparent green, bottom row blue and clear white.
    const Rgba colours[2][2] = {{{255, 0, 0, 255}, {0, 255, 0, 128}}, {{0, 0, 255, 255}, {255, 255, 255, 0}}};
    const Bytes picture = Bitmap(
        2, 2, 32, {},
        [&](int x, int y) {
            const Rgba& c = colours[y][x];
            return std::vector<std::uint8_t>{c[2], c[1], c[0], c[3]};
        },
        [](int, int) { return false; });
    const IconImage image = Parse(Icon({picture}, {2}));
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(PixelOf(image, x, y), colours[y][x]) << x << ", " << y;

    // With no alpha at all the picture is of the older kind whose mask gives the shape.
    const Bytes masked = Bitmap(
        2, 1, 32, {}, [](int, int) { return std::vector<std::uint8_t>{10, 20, 30, 0}; },
        [](int x, int) { return x == 1; });
    const IconImage old = Parse(Icon({masked}, {2}));
    // The bytes 10, 20, 30 are blue, green, red, hence the turned order. The stored alpha is 0 in
    // both pixels, yet the unmasked one must come out opaque.
    EXPECT_EQ(PixelOf(old, 0, 0), (Rgba{30, 20, 10, 255}));
    EXPECT_EQ(PixelOf(old, 1, 0), (Rgba{30, 20, 10, 0}));
}

TEST(IconFileTest, MaskedAndPalettePicturesTakeTheirTransparencyFromTheMask)
{
    // 24 bits: the right column masked.
    const Bytes direct = Bitmap(
        3, 2, 24, {}, [](int x, int y) { return std::vector<std::uint8_t>{0, static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x)}; },
        [](int x, int) { return x == 2; });
    const IconImage colours = Parse(Icon({direct}, {3}));
    // Red holds x and green holds y, so this pixel shows the channel order and the row order at
    // once.
    EXPECT_EQ(PixelOf(colours, 1, 1), (Rgba{1, 1, 0, 255}));
    EXPECT_EQ(PixelOf(colours, 2, 0)[3], 0);

    // 1, 4 and 8 bits: the index of a pixel (x + y) % 2 picks one of two palette colours.
    const std::vector<Rgba> palette = {{200, 100, 50, 0}, {5, 6, 7, 0}};
    // A width of 9 puts the last pixel of the 1 bit rows, and of the mask rows, into a second
    // byte. The palette colours carry alpha 0 on purpose: the pixels must come out opaque all the
    // same.
    for (int bits : {1, 4, 8})
    {
        SCOPED_TRACE(bits);
        const Bytes indexed = Bitmap(
            9, 3, bits, palette,
            [](int x, int y) { return std::vector<std::uint8_t>{static_cast<std::uint8_t>((x + y) % 2)}; },
            [](int x, int y) { return x == 8 && y == 0; });
        const IconImage image = Parse(Icon({indexed}, {9}));
        ASSERT_EQ(image.width, 9);
        ASSERT_EQ(image.height, 3);
        EXPECT_EQ(PixelOf(image, 0, 0), (Rgba{200, 100, 50, 255}));
        EXPECT_EQ(PixelOf(image, 7, 1), (Rgba{200, 100, 50, 255}));
        EXPECT_EQ(PixelOf(image, 3, 1), (Rgba{200, 100, 50, 255}));
        EXPECT_EQ(PixelOf(image, 4, 1), (Rgba{5, 6, 7, 255}));
        EXPECT_EQ(PixelOf(image, 8, 0)[3], 0);
    }
}

TEST(IconFileTest, PngPicturesAreDecoded)
{
    ScratchFolder folder;
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 0, 255, 100, 0, 255, 0, 255, 9, 9, 9, 0};
    ASSERT_TRUE(SaveImagePNG("picture.png", 2, 2, 4, pixels.data()));
    const IconImage image = Parse(Icon({FileBytes("picture.png")}, {2}));
    ASSERT_EQ(image.width, 2);
    // The whole buffer is compared, so partial alpha and the colour below a clear pixel must
    // survive, and the rows must not be turned as those of a bitmap are.
    EXPECT_EQ(image.rgba, pixels);
}

TEST(IconFileTest, ThePictureNearestTheWantedSizeIsTakenAndADamagedOneGivesWayToTheNext)
{
    const Bytes file = Icon({PlainBitmap(32, {1, 0, 0, 255}), PlainBitmap(16, {2, 0, 0, 255}), PlainBitmap(48, {3, 0, 0, 255})},
                            {32, 16, 48});
    // The pictures are stored out of size order, so their position cannot decide. 40 is 8 away
    // from both 32 and 48 and takes 48; 256 lies above all three and also takes 48.
    struct Case
    {
        int wanted;
        int width;
    };
    // Of two as near, the larger.
    for (const Case& c : {Case{16, 16}, Case{20, 16}, Case{40, 48}, Case{33, 32}, Case{256, 48}, Case{1, 16}})
    {
        SCOPED_TRACE(c.wanted);
        EXPECT_EQ(Parse(file, c.wanted).width, c.width);
    }

    Bytes cut = PlainBitmap(16, {2, 0, 0, 255});
    // Byte 14 of the header is the bits a pixel. At 16 the nearest picture is refused, and the 32
    // pixel one has to be used instead.
    cut[14] = 16;
    const IconImage fallback = Parse(Icon({cut, PlainBitmap(32, {1, 0, 0, 255})}, {16, 32}));
    EXPECT_EQ(fallback.width, 32);
}

TEST(IconFileTest, FilesThatHoldNoReadablePictureAreRefusedWithAReason)
{
    ScratchFolder folder;
    const Bytes picture = PlainBitmap(4, {9, 9, 9, 255});
    const Bytes good = Icon({picture}, {4});
    // Changes one byte of a good file, so that a refusal can be put down to that byte.
    const auto with = [&](std::size_t at, std::uint8_t value) {
        Bytes copy = good;
        copy[at] = value;
        return copy;
    };
    const auto cut = [](const Bytes& bytes, std::size_t size) { return Bytes(bytes.begin(), bytes.begin() + size); };
    // Where the bitmap header starts in a file with a single picture: after the file header and
    // one directory entry.
    const std::size_t header = 6 + 16;
    const std::vector<std::uint8_t> pixels(300 * 2 * 4, 255);
    ASSERT_TRUE(SaveImagePNG("wide.png", 300, 2, 4, pixels.data()));
    ASSERT_TRUE(SaveImagePNG("small.png", 2, 2, 4, pixels.data()));
    // Each file holds at most one picture, so there is none to fall back on. The byte at 6 + 15 is
    // the top of the picture's offset and moves it far past the end. The byte at header + 5 is the
    // second of the width, making it 4 + 2 * 256 = 516. Keeping 45 bytes of the PNG leaves its
    // signature and header chunk, 33 bytes together, and stops soon after.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"a cursor file", with(2, 2)},
        {"no pictures", with(4, 0)},
        {"directory cut off", cut(good, 12)},
        {"picture beyond the end", with(6 + 15, 0x10)},
        {"bitmap header cut off", Icon({cut(picture, 20)}, {4})},
        {"compressed", with(header + 16, 1)},
        {"16 bits a pixel", with(header + 14, 16)},
        {"no width", with(header + 4, 0)},
        {"wider than an icon", with(header + 5, 2)},
        {"pixels cut off", Icon({cut(picture, 40 + 20)}, {4})},
        {"a palette index beyond the palette",
         Icon({Bitmap(
                  2, 1, 4, {{1, 2, 3, 0}}, [](int x, int) { return std::vector<std::uint8_t>{static_cast<std::uint8_t>(x * 3)}; },
                  [](int, int) { return false; })},
              {2})},
        {"a PNG picture wider than an icon", Icon({FileBytes("wide.png")}, {0})},
        {"a PNG picture cut off after its header", Icon({cut(FileBytes("small.png"), 45)}, {2})},
    };
    for (const auto& [what, file] : cases)
    {
        SCOPED_TRACE(what);
        IconImage image;
        std::string error;
        EXPECT_FALSE(ParseIconFile(file.data(), file.size(), 16, image, error));
        EXPECT_FALSE(error.empty());
    }
    IconImage image;
    std::string error;
    EXPECT_FALSE(ReadIconFile("missing.ico", 16, image, error));
    // The text is compared exactly, so rewording this message breaks the test.
    EXPECT_EQ(error, "cannot open");
}

// The icon the game ships, as the data tool writes it: the 16 and 32 pixel pictures of a quill on
// a disc, clear in the corners.
TEST(IconFileTest, TheShippedIconHoldsTheQuillAtSixteenAndThirtyTwoPixels)
{
    // The path takes the file name from the engine's own constant, so the test follows the icon
    // the engine names.
    const std::string path = std::string(VESPER_SOURCE_DIR) + "/" + VesperEngine::windowIconFile;
    for (int size : {16, 32})
    {
        SCOPED_TRACE(size);
        IconImage image;
        std::string error;
        ASSERT_TRUE(ReadIconFile(path, size, image, error)) << error;
        ASSERT_EQ(image.width, size);
        ASSERT_EQ(image.height, size);
        EXPECT_EQ(PixelOf(image, 0, 0)[3], 0);
        EXPECT_EQ(PixelOf(image, size - 1, size - 1)[3], 0);
        // For 16 pixels the limits are more than 128 opaque and more than 12 gold pixels, for 32
        // more than 512 and more than 51. Gold is an opaque pixel with strong red, fair green and
        // limited blue.
        int gold = 0, opaque = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                const Rgba p = PixelOf(image, x, y);
                opaque += p[3] == 255 ? 1 : 0;
                gold += p[3] == 255 && p[0] > 200 && p[1] > 120 && p[2] < 140 ? 1 : 0;
            }
        EXPECT_GT(opaque, size * size / 2) << "the disc";
        EXPECT_GT(gold, size * size / 20) << "the quill";
    }
}
} // namespace
