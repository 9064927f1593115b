#include "systems/core/math/color.h"

#include "systems/core/math/mathtext.h"

namespace
{
// The one byte-to-channel conversion, so a byte gives bit-identical channels wherever it comes from.
float ByteToChannel(unsigned int byte)
{
    return static_cast<float>(byte) / 255.0f;
}

unsigned int PackedByte(unsigned int packed, int channel)
{
    return (packed >> (8 * channel)) & 0xFFu;
}
}

Color::Color() : v{1.0f, 1.0f, 1.0f, 1.0f} {}

Color::Color(float r_, float g_, float b_, float a_) : v{r_, g_, b_, a_} {}

Color::Color(unsigned char r_, unsigned char g_, unsigned char b_, unsigned char a_)
    : v{ByteToChannel(r_), ByteToChannel(g_), ByteToChannel(b_), ByteToChannel(a_)}
{
}

Color::Color(unsigned int packed)
{
    *this = packed;
}

Color::Color(const Vec3D& other) : v{other.x, other.y, other.z, 1.0f} {}

Color::Color(const Vec4D& other) : v{other.x, other.y, other.z, other.w} {}

Color::Color(const std::string& text)
{
    Math::LenientFloats(text, v, 4);
}

Color& Color::operator=(unsigned int packed)
{
    for (int channel = 0; channel < 4; ++channel)
        v[channel] = ByteToChannel(PackedByte(packed, channel));
    return *this;
}

Color::operator Vec4D() const
{
    return Vec4D(r, g, b, a);
}

Color::operator std::string() const
{
    return Math::FloatsToText(v, 4);
}

bool Color::operator==(const Color& other) const
{
    return r == other.r && g == other.g && b == other.b && a == other.a;
}

bool Color::operator!=(const Color& other) const
{
    return !(*this == other);
}

bool Color::operator==(unsigned int packed) const
{
    for (int channel = 0; channel < 4; ++channel)
        if (!(v[channel] == ByteToChannel(PackedByte(packed, channel))))
            return false;
    return true;
}

bool Color::operator!=(unsigned int packed) const
{
    return !(*this == packed);
}
