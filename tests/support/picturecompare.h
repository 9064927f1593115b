#pragma once

// Pictures read back from a render target and compared as the golden images are: 8 bits per
// channel, and alike when at most one texel in a thousand is more than 1/255 off and none more
// than 4/255 (a shadow-map comparison that flips at an edge may move a texel by one tap's weight).

#include "systems/graphics/image.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport
{
// Red, green and blue of each texel, 8 bits each, rows top first: the picture as a PNG holds it.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    bool Save(const std::string& path) const { return SaveImagePNG(path, width, height, 3, rgb.data()); }
};

// The first colour attachment of framebuffer as floats (RGBA, bottom row first).
inline std::vector<float> ReadColourTexels(unsigned framebuffer, int width, int height)
{
    std::vector<float> texels(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, texels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return texels;
}

inline Picture Quantised(const std::vector<float>& texels, int width, int height)
{
    Picture picture{width, height, std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
            {
                const float v = texels[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4 + c];
                picture.rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c] =
                    static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            }
    return picture;
}

// How far apart two pictures of one size are: the texels more than 1/255 off in some channel, and
// the largest difference of any channel, in 255ths.
struct PictureDifference
{
    int differing = 0;
    int largest = 0;
    int texels = 0;

    bool Alike() const { return differing <= texels / 1000 && largest <= 4; }
};

inline PictureDifference Compare(const unsigned char* a, const unsigned char* b, int width, int height)
{
    PictureDifference difference;
    difference.texels = width * height;
    for (int texel = 0; texel < difference.texels; ++texel)
    {
        int worst = 0;
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(a[texel * 3 + c]) - int(b[texel * 3 + c])));
        difference.differing += worst > 1 ? 1 : 0;
        difference.largest = std::max(difference.largest, worst);
    }
    return difference;
}

// Expects picture like reference; when it is not, both are left in the temporary folder (as
// name with "taken-" and "reference-" in front) for a look.
inline void ExpectAlike(const Picture& picture, const Picture& reference, const std::string& name)
{
    SCOPED_TRACE(name);
    ASSERT_EQ(picture.width, reference.width);
    ASSERT_EQ(picture.height, reference.height);
    const PictureDifference difference =
        Compare(picture.rgb.data(), reference.rgb.data(), picture.width, picture.height);
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string taken = (folder / ("taken-" + name)).string();
    if (!difference.Alike())
    {
        picture.Save(taken);
        reference.Save((folder / ("reference-" + name)).string());
    }
    EXPECT_LE(difference.differing, difference.texels / 1000) << "texels more than 1/255 off; see " << taken;
    EXPECT_LE(difference.largest, 4) << "the largest difference, in 255ths";
}
} // namespace testsupport
