/*
 * Compares the math constants, the two projection builders and the Catmull-Rom curve with values
 * worked out by hand. The projections are checked element by element, and the orthogonal one also
 * by mapping corner points; the curve is checked at its ends, by its weights and on a straight
 * line.
 */
#include <gtest/gtest.h>

#include "systems/core/math/mathfunctions.h"

namespace
{
// Elements that are not listed must be zero, so a stray write anywhere in the matrix fails as
// well.
void ExpectOnly(const Mtx44& m, std::initializer_list<std::pair<int, float>> expected)
{
    for (int i = 0; i < 16; ++i)
    {
        float value = 0.0f;
        for (const auto& [index, v] : expected)
            if (index == i)
                value = v;
        EXPECT_FLOAT_EQ(m[i], value) << "element " << i;
    }
}
}

TEST(MathConstants, HaveTheirSinglePrecisionBits)
{
    EXPECT_EQ(Math::DEG_TO_RAD, 0.017453292f);
    // This is 180 divided by the single-precision PI. Rounding the exact quotient would give the
    // next float up, about 57.29578, and fail.
    EXPECT_EQ(Math::RAD_TO_DEG, 57.2957763671875f);
    EXPECT_EQ(Math::PI, 3.14159274f);
    EXPECT_EQ(Math::HALF_PI, 1.5707964f);
}

TEST(Projections, OrthogonalElements)
{
    // left -1, right 3, bottom -2, top 2, near 1, far 5.
    ExpectOnly(Math::Orthogonal(-1, 3, -2, 2, 1, 5),
               {{0, 0.5f}, {5, 0.5f}, {10, -0.25f}, {3, -0.5f}, {7, 0.0f}, {11, -0.25f}, {15, 1.0f}});
}

TEST(Projections, OrthogonalMapsTheBoxToTheUnitRange)
{
    // The view looks along negative z: the near plane at z = -0.1 maps to depth 0 and the far
    // plane at z = -100 to depth 1, while x and y range from -1 to 1.
    const Mtx44 m = Math::Orthogonal(-1, 1, -1, 1, 0.1f, 100);
    EXPECT_NEAR((m * Vec3D(0.0f, 0.0f, -0.1f)).z, 0.0f, 1e-7f);
    EXPECT_NEAR((m * Vec3D(0, 0, -100)).z, 1.0f, 1e-6f);

    const Mtx44 screen = Math::Orthogonal(0, 800, 0, 600, 0, 1);
    EXPECT_EQ(screen * Vec3D(0, 0, 0), Vec3D(-1, -1, 0));
    EXPECT_EQ(screen * Vec3D(800, 600, -1), Vec3D(1, 1, 1));
    EXPECT_EQ(screen * Vec3D(400, 300, 0), Vec3D(0, 0, 0));
}

TEST(Projections, PerspectiveElements)
{
    struct Case
    {
        float fovY, aspect, near, far, scale;
        float m0, m5, m10, m14;
    };
    // t = tan(fovY / 2); m0 = 2 scale / (t aspect), m5 = 2 scale / t, m10 = far / (near - far),
    // m14 = -2 near far / (far - near).
    const Case cases[] = {
        {Math::HALF_PI, 2.0f, 1.0f, 3.0f, 1.0f, 1.0f, 2.0f, -1.5f, -3.0f},
        {Math::HALF_PI, 1.0f, 0.1f, 100.0f, 0.5f, 1.0f, 1.0f, -1.001001f, -0.2002002f},
        {2.0f * 0.4636476f, 1.5f, 2.0f, 10.0f, 1.0f, 2.6666667f, 4.0f, -1.25f, -5.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fovY);
        ExpectOnly(Math::Perspective(c.fovY, c.aspect, c.near, c.far, c.scale),
                   {{0, c.m0}, {5, c.m5}, {10, c.m10}, {11, -1.0f}, {14, c.m14}});
    }
}

TEST(CatmullRom, PassesThroughTheInnerPoints)
{
    const Vec3D p0(0, 0, 0), p1(1, 2, 3), p2(4, 4, 4), p3(10, 0, -10);
    EXPECT_EQ(Math::CatmullRom(p0, p1, p2, p3, 0.0f), p1);
    EXPECT_EQ(Math::CatmullRom(p0, p1, p2, p3, 1.0f), p2);

    // At the middle the four points weigh -0.0625, 0.5625, 0.5625, -0.0625.
    const Vec3D unit(1, 0, 0);
    EXPECT_FLOAT_EQ(Math::CatmullRom(unit, Vec3D(), Vec3D(), Vec3D(), 0.5f).x, -0.0625f);
    EXPECT_FLOAT_EQ(Math::CatmullRom(Vec3D(), unit, Vec3D(), Vec3D(), 0.5f).x, 0.5625f);
    EXPECT_FLOAT_EQ(Math::CatmullRom(Vec3D(), Vec3D(), unit, Vec3D(), 0.5f).x, 0.5625f);
    EXPECT_FLOAT_EQ(Math::CatmullRom(Vec3D(), Vec3D(), Vec3D(), unit, 0.5f).x, -0.0625f);

    // Evenly spaced points on a line give the linear interpolation, even past the ends.
    const Vec3D step(1, 1, 1);
    // The curve runs from x = 1 at t = 0 to x = 2 at t = 1, hence 1 + t; t = 1.5 gives 2.5.
    for (float t : {0.25f, 0.5f, 1.5f})
        EXPECT_NEAR(Math::CatmullRom(step * 0.0f, step, step * 2.0f, step * 3.0f, t).x, 1.0f + t, 1e-6f) << t;
}
