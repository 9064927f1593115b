#pragma once

#include <string>

#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"

// RGBA float channels, normally in [0, 1] but never clamped; the layout of Vec4D.
union Color
{
    struct
    {
        float r, g, b, a;
    };
    float v[4];

    // Opaque white.
    Color();
    Color(float r, float g, float b, float a);
    // Each byte divided by 255.
    Color(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    // Unpacks 0xAABBGGRR, each byte divided by 255.
    Color(unsigned int packed);
    // Opaque.
    Color(const Vec3D& other);
    Color(const Vec4D& other);
    // Four comma-separated numbers, read leniently; missing ones are 0 (alpha included).
    Color(const std::string& text);

    Color& operator=(unsigned int packed);

    operator Vec4D() const;
    // The channels as "%f" joined by ", ".
    operator std::string() const;

    // Exact comparison of the four channels.
    bool operator==(const Color& other) const;
    bool operator!=(const Color& other) const;
    // Equal only when every channel holds exactly its byte of packed divided by 255.
    bool operator==(unsigned int packed) const;
    bool operator!=(unsigned int packed) const;
};
