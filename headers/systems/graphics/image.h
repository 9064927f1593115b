#pragma once

#include <cstdio>
#include <memory>
#include <string>

// The renderer's one road to image files: decoding through SOIL (by path) or stb_image (from an
// open file), saving through SOIL (DDS, BMP) and stb_image_write (PNG), and the text that tells
// why the last operation failed. Main thread only.

// Decoded pixels, rows top first, `channels` bytes per pixel; freed with the decoders' own free.
struct ImageFree
{
    void operator()(unsigned char* pixels) const;
};
using ImagePixels = std::unique_ptr<unsigned char, ImageFree>;

struct DecodedImage
{
    ImagePixels pixels;
    int width = 0;
    int height = 0;
    // Channels as stored in the file, also when the pixels were forced to another count.
    int channels = 0;

    explicit operator bool() const { return pixels != nullptr; }
};

// Channel count 0 keeps the count stored in the file; 1 to 4 forces that many.
constexpr int imageStoredChannels = 0;

// SOIL by path; on failure the last result is SOIL's text.
DecodedImage LoadImageFile(const std::string& path, int forceChannels = imageStoredChannels);
// stb_image from an open file, read from its position to its end (left open, its position at
// its end); on failure the last result is stb_image's reason.
DecodedImage DecodeImageFile(std::FILE* file, int forceChannels = imageStoredChannels);
// The size and stored channels an open file declares (stb_image's formats), its position kept;
// false when stb_image does not know the file.
bool ReadImageSize(std::FILE* file, int& width, int& height, int& channels);
// Opens path for binary reading and decodes it with stb_image; "Unable to open file" when the
// file does not open.
DecodedImage DecodeImagePath(const std::string& path, int forceChannels = imageStoredChannels);

// SOIL's DDS and BMP writers and stb_image_write's PNG writer; false when nothing was written.
bool SaveImageDDS(const std::string& path, int width, int height, int channels, const unsigned char* pixels);
bool SaveImageBMP(const std::string& path, int width, int height, int channels, const unsigned char* pixels);
bool SaveImagePNG(const std::string& path, int width, int height, int channels, const unsigned char* pixels);

// Why the last image operation failed, or what the last success set ("SpriteRenderer loaded").
const std::string& ImageLastResult();
void SetImageLastResult(std::string text);

// A copy of 1- or 2-channel pixels as RGB or RGBA (grey repeated, alpha kept); other counts are
// copied as they are. Uploads read 3 or 4 bytes a pixel, so grey images go up in this form.
ImagePixels ExpandGreyPixels(const unsigned char* pixels, int width, int height, int channels);
