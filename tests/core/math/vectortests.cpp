/*
 * Checks the two-, three- and four-component float vectors: memory layout, conversions, operators,
 * and the free functions for products, planes and view angles. The operator tests are typed tests
 * that run once per vector type, with Make cutting one four-value list down to the size of the
 * type. Lengths and normalisation use the fast inverse square root, so expected values carry its
 * error of up to about 0.18 percent, while dot products and squared lengths are compared with
 * their exact values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include <imgui.h>

#include "systems/core/math/mathfunctions.h"
#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"

namespace
{
const float NaN = std::numeric_limits<float>::quiet_NaN();

template <typename T>
constexpr int Size()
{
    // Works because the vectors hold nothing but floats, which the layout test asserts.
    return sizeof(T) / sizeof(float);
}

// The leading components of a four-value list, so one case serves all three types.
template <typename T>
T Make(std::initializer_list<float> values)
{
    T result;
    int i = 0;
    for (float value : values)
    {
        // Stops before writing past the last component, so {1, 2, 3, 4} gives a Vec2D of (1, 2).
        if (i == Size<T>())
            break;
        result[i++] = value;
    }
    return result;
}
}

// [SECTION] Layout and the fast length

TEST(VectorLayout, ArePlainFloatUnions)
{
    // Exactly two, three and four floats, so arrays of these vectors are tightly packed.
    static_assert(sizeof(Vec2D) == 8 && sizeof(Vec3D) == 12 && sizeof(Vec4D) == 16);
    static_assert(std::is_trivially_copyable_v<Vec2D> && std::is_trivially_copyable_v<Vec3D> &&
                  std::is_trivially_copyable_v<Vec4D>);
    static_assert(sizeof(Vec3D::Direction) == 4 && sizeof(Vec3D::Format) == 4);
    Vec3D v(1.0f, 2.0f, 3.0f);
    // The named components and the array share the same storage.
    EXPECT_EQ(&v.x, &v.v[0]);
    EXPECT_EQ(v.v[2], 3.0f);
}

TEST(FastLength, CarriesTheApproximationError)
{
    struct Case
    {
        float sumOfSquares;
        float length;
    };
    // A sum of 25 gives 5.0078 instead of 5. A sum of 0 gives a tiny positive length, so a zero
    // vector can't be found by comparing its fast length with 0.
    const Case cases[] = {
        {1.0f, 1.0016958f},
        {25.0f, 5.0077682f},
        {0.0f, 5.0459804e-20f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(1.0f / fastInvSqrt(c.sumOfSquares), c.length) << c.sumOfSquares;

    EXPECT_FLOAT_EQ(vec2Length(Vec2D(1.0f, 0.0f)), 1.0016958f);
    EXPECT_FLOAT_EQ(vec2Length(Vec2D(3.0f, 4.0f)), 5.0077682f);
    EXPECT_FLOAT_EQ(vec3Length(Vec3D()), 5.0459804e-20f);
    EXPECT_FLOAT_EQ(Vec4D(0.0f, 3.0f, 0.0f, 4.0f).magnitude(), 5.0077682f);
    // The difference is (0, 3, 4), so this is the fast length of 25 again.
    EXPECT_FLOAT_EQ(vec3Distance(Vec3D(1.0f, 1.0f, 1.0f), Vec3D(1.0f, 4.0f, 5.0f)), 5.0077682f);
    // 1 + 4 + 9 + 16 = 30. The squared distance takes no root and so has no approximation error.
    EXPECT_FLOAT_EQ(vec4SquareDistance(Vec4D(1, 1, 1, 1), Vec4D(2, 3, 4, 5)), 30.0f);
}

TEST(FastLength, ErrorStaysWithinTheBoundOverManyMagnitudes)
{
    // Multiplying by 3.7 varies both exponent and mantissa, which matters because the error of the
    // estimate depends on both. About a hundred values are tried.
    for (float s = 1e-30f; s < 1e30f; s *= 3.7f)
    {
        const float exact = 1.0f / std::sqrt(s);
        EXPECT_NEAR(fastInvSqrt(s) / exact, 1.0f, 0.0018f) << s;
    }
}

// [SECTION] Construction

TEST(VectorConstruction, DirectionConstructorsPlaceTheValueOnOneAxis)
{
    EXPECT_EQ(Vec2D(5.0f, Vec2D::X), Vec2D(5.0f, 0.0f));
    EXPECT_EQ(Vec2D(5.0f, Vec2D::Y), Vec2D(0.0f, 5.0f));
    // A direction outside the enum leaves all components at zero.
    EXPECT_EQ(Vec2D(5.0f, static_cast<Vec2D::Direction>(2)), Vec2D());
    EXPECT_EQ(Vec3D(5.0f, Vec3D::Z), Vec3D(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(Vec3D(5.0f, static_cast<Vec3D::Direction>(3)), Vec3D());
    EXPECT_EQ(Vec4D(5.0f, Vec4D::W), Vec4D(0.0f, 0.0f, 0.0f, 5.0f));
    EXPECT_EQ(Vec4D(5.0f, Vec4D::X), Vec4D(5.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vec4D(5.0f, Vec4D::Z), Vec4D(0.0f, 0.0f, 5.0f, 0.0f));
    EXPECT_EQ(Vec4D(5.0f, static_cast<Vec4D::Direction>(-1)), Vec4D());
}

TEST(VectorConstruction, ConversionsCopyTheLeadingFloats)
{
    const Vec4D four(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(Vec2D(four), Vec2D(1.0f, 2.0f));
    EXPECT_EQ(Vec3D(four), Vec3D(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Vec2D(Vec3D(7, 8, 9)), Vec2D(7, 8));
    EXPECT_EQ(Vec3D(Vec2D(1, 2), 3.0f), Vec3D(1, 2, 3));
    // Only x and y are taken from the vector; its z of 9 is replaced by the separate argument.
    EXPECT_EQ(Vec3D(Vec3D(1, 2, 9), 3.0f), Vec3D(1, 2, 3));
    EXPECT_EQ(Vec3D(Vec3D(1, 8, 9), 2.0f, 3.0f), Vec3D(1, 2, 3));
    EXPECT_EQ(Vec4D(Vec3D(1, 2, 3), 4.0f), four);
    EXPECT_EQ(Vec4D(Vec2D(1, 2), 3.0f, 4.0f), four);
    // w = 1 marks a point, which a matrix translation moves, and w = 0 a direction, which it does
    // not.
    EXPECT_EQ(PntNotation(Vec3D(1, 2, 3)), Vec4D(1, 2, 3, 1));
    EXPECT_EQ(VecNotation(Vec3D(1, 2, 3)), Vec4D(1, 2, 3, 0));

    Vec3D assigned;
    assigned = four;
    EXPECT_EQ(assigned, Vec3D(1, 2, 3));
    // Each type reads as many floats as it has components. The pointer carries no length, so the
    // caller must supply at least that many.
    const float raw[] = {5.0f, 6.0f, 7.0f, 8.0f};
    Vec2D fromRaw2;
    fromRaw2 = raw;
    Vec3D fromRaw3;
    fromRaw3 = raw;
    Vec4D fromRaw4;
    fromRaw4 = raw;
    EXPECT_EQ(fromRaw2, Vec2D(5, 6));
    EXPECT_EQ(fromRaw3, Vec3D(5, 6, 7));
    EXPECT_EQ(fromRaw4, Vec4D(5, 6, 7, 8));
}

TEST(VectorConstruction, ConvertsToTheInterfaceLibrariesTypes)
{
    // Copy initialisation, so the conversion has to work implicitly, without a cast.
    const ImVec2 im = Vec2D(1.5f, -2.0f);
    EXPECT_EQ(im.x, 1.5f);
    EXPECT_EQ(im.y, -2.0f);
    EXPECT_EQ(Vec2D(ImVec2(3.0f, 4.0f)), Vec2D(3.0f, 4.0f));

    const FMOD_VECTOR sound = Vec3D(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(sound.x, 1.0f);
    EXPECT_EQ(sound.y, 2.0f);
    EXPECT_EQ(sound.z, 3.0f);
}

// [SECTION] Operators shared by the three types

template <typename T>
class VectorOperators : public ::testing::Test
{
};
using VectorTypes = ::testing::Types<Vec2D, Vec3D, Vec4D>;
TYPED_TEST_SUITE(VectorOperators, VectorTypes);

TYPED_TEST(VectorOperators, IncrementAndDecrement)
{
    using T = TypeParam;
    T v = Make<T>({1, 2, 3, 4});
    EXPECT_EQ(++v, Make<T>({2, 3, 4, 5}));
    // The postfix form returns the value from before the step, the prefix form the one after it.
    const T before = v++;
    EXPECT_EQ(before, Make<T>({2, 3, 4, 5}));
    EXPECT_EQ(v, Make<T>({3, 4, 5, 6}));
    EXPECT_EQ(v--, Make<T>({3, 4, 5, 6}));
    EXPECT_EQ(--v, Make<T>({1, 2, 3, 4}));
}

TYPED_TEST(VectorOperators, ArithmeticIsComponentWise)
{
    using T = TypeParam;
    const T a = Make<T>({1, 2, 3, 4});
    const T b = Make<T>({4, 8, -2, 0.5f});
    EXPECT_EQ(a + b, Make<T>({5, 10, 1, 4.5f}));
    EXPECT_EQ(a - b, Make<T>({-3, -6, 5, 3.5f}));
    EXPECT_EQ(a * b, Make<T>({4, 16, -6, 2}));
    EXPECT_EQ(b / a, Make<T>({4, 4, -2.0f / 3.0f, 0.125f}));
    EXPECT_EQ(a * 2.0f, Make<T>({2, 4, 6, 8}));
    EXPECT_EQ(2.0f * a, Make<T>({2, 4, 6, 8}));
    // A division per component, not a multiplication by the reciprocal.
    EXPECT_EQ(a / 3.0f, Make<T>({1.0f / 3.0f, 2.0f / 3.0f, 1.0f, 4.0f / 3.0f}));
    // The remainder takes the sign of the left operand, as std::fmod does: -7 % 2 is -1, not 1.
    EXPECT_EQ(Make<T>({-7, 7, 7.5f, -0.5f}) % 2.0f, Make<T>({-1, 1, 1.5f, -0.5f}));
    EXPECT_EQ(+a, a);

    T c = a;
    // The values are small enough that adding and removing a leaves no rounding error, so c must
    // equal b exactly.
    c += b;
    c -= a;
    EXPECT_EQ(c, b);
    c *= a;
    c /= a;
    EXPECT_EQ(c, b);
    c *= 4.0f;
    c /= 4.0f;
    EXPECT_EQ(c, b);
}

TYPED_TEST(VectorOperators, ComparisonIsExact)
{
    using T = TypeParam;
    const T zero;
    EXPECT_TRUE(Make<T>({-0.0f, 0.0f, -0.0f, 0.0f}) == zero);
    const T withNaN = Make<T>({1, NaN, 0, 0});
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);
    // 2.0000002f is the next float above 2, so the smallest possible difference already counts.
    EXPECT_TRUE(Make<T>({1, 2, 0, 0}) != Make<T>({1, 2.0000002f, 0, 0}));
    EXPECT_FALSE(Make<T>({1, 2, 3, 4}) != Make<T>({1, 2, 3, 4}));
}

TYPED_TEST(VectorOperators, UnaryMinusFlipsTheSignBit)
{
    using T = TypeParam;
    const T negated = -Make<T>({0, 1, -2, 0});
    // Subtracting from zero would give +0 here; only flipping the sign gives -0.
    EXPECT_TRUE(std::signbit(negated[0]));
    EXPECT_EQ(negated[1], -1.0f);
    // Vec2D has no third component, so the check is compiled only for the larger types.
    if constexpr (Size<T>() > 2)
    {
        EXPECT_EQ(negated[2], 2.0f);
    }
}

TYPED_TEST(VectorOperators, DivisionByZeroFollowsIeee)
{
    using T = TypeParam;
    // Nothing guards the divisor: 1/0 is infinity, -1/0 is minus infinity and 0/0 is NaN.
    const T q = Make<T>({1, -1, 0, 1}) / 0.0f;
    EXPECT_EQ(q[0], std::numeric_limits<float>::infinity());
    EXPECT_EQ(q[1], -std::numeric_limits<float>::infinity());
    if constexpr (Size<T>() > 2)
    {
        EXPECT_TRUE(std::isnan(q[2]));
    }
    EXPECT_TRUE(std::isnan((Make<T>({1, 1, 1, 1}) % 0.0f)[0]));
}

TYPED_TEST(VectorOperators, NormalizationDividesByTheFastLength)
{
    using T = TypeParam;
    const T zero;
    // The inverse length of a zero vector is large but finite, so the result is zero and not NaN.
    EXPECT_EQ(zero.normalized(), zero);
    const T negativeZero = -zero;
    // The sign of a negative zero survives, so the zero case must not return a freshly built zero
    // vector.
    EXPECT_TRUE(std::signbit(negativeZero.normalized()[0]));

    T v = Make<T>({2, 0, 0, 0});
    EXPECT_FLOAT_EQ(v.normalized()[0], 0.9983071f);
    EXPECT_EQ(v.normalized()[1], 0.0f);
    v.Normalize();
    EXPECT_FLOAT_EQ(v[0], 0.9983071f);
    // All components are divided by the same length, so one NaN spreads to the others.
    EXPECT_TRUE(std::isnan(Make<T>({NaN, 1, 0, 0}).normalized()[1]));
    EXPECT_FLOAT_EQ(Make<T>({3, 4, 0, 0}).sqrMagnitude(), 25.0f);
}

TYPED_TEST(VectorOperators, StreamOutputReturnsTheStream)
{
    using T = TypeParam;
    std::ostringstream out;
    std::ostream& returned = out << Make<T>({1, 2.5f, 3, -4});
    EXPECT_EQ(&returned, &out);
    // Indexed by the number of components, so the first two entries only fill places. Vec3D alone
    // prints a space after each comma.
    const char* expected[] = {"", "", "(1,2.5)", "(1, 2.5, 3)", "(1,2.5,3,-4)"};
    EXPECT_EQ(out.str(), expected[Size<T>()]);
}

// [SECTION] Free functions

TEST(VectorFunctions, DotCrossAndManhattan)
{
    EXPECT_EQ(vec2DotProduct(Vec2D(1, 2), Vec2D(3, 4)), 11.0f);
    EXPECT_EQ(vec3DotProduct(Vec3D(1, 2, 3), Vec3D(4, 5, 6)), 32.0f);
    EXPECT_EQ(vec4DotProduct(Vec4D(1, 2, 3, 4), Vec4D(5, 6, 7, 8)), 70.0f);
    // The two-dimensional cross product is a single number, positive when the second vector lies
    // counterclockwise from the first.
    EXPECT_EQ(vec2CrossProduct(Vec2D(1, 0), Vec2D(0, 1)), 1.0f);
    EXPECT_EQ(vec2CrossProduct(Vec2D(0, 1), Vec2D(1, 0)), -1.0f);
    EXPECT_EQ(vec3CrossProduct(Vec3D(1, 0, 0), Vec3D(0, 1, 0)), Vec3D(0, 0, 1));
    EXPECT_EQ(vec3CrossProduct(Vec3D(1, 2, 3), Vec3D(4, 5, 6)), Vec3D(-3, 6, -3));
    // The w values 7 and 9 play no part, and the result has w = 0.
    EXPECT_EQ(vec4CrossProduct(Vec4D(1, 0, 0, 7), Vec4D(0, 1, 0, 9)), Vec4D(0, 0, 1, 0));
    EXPECT_EQ(Vec3D(-1, 2, -3).manhattanDistance(), 6.0f);
    EXPECT_EQ(Vec4D(-1, 2, -3, -4).manhattanDistance(), 10.0f);
}

TEST(VectorFunctions, ConstructPlane)
{
    struct Case
    {
        const char* name;
        Vec3D p0, p1, p2;
        // The normal is in x, y and z, the offset in w. Swapping two points reverses the normal,
        // and points that span no area give an all-zero plane.
        Vec4D plane;
    };
    const Case cases[] = {
        {"xy plane", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.0f, 0.0f, 0.9983071f, 0.0f}},
        {"reversed winding", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0.0f, 0.0f, -0.9983071f, 0.0f}},
        {"collinear", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {}},
        {"p2 on p0", {1, 2, 3}, {4, 5, 6}, {1, 2, 3}, {}},
        {"p1 on p0", {1, 2, 3}, {1, 2, 3}, {4, 5, 7}, {}},
    };
    for (const Case& c : cases)
    {
        const Vec4D plane = constructPlane(c.p0, c.p1, c.p2);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(plane[i], c.plane[i]) << c.name << " component " << i;
    }

    // The offset is plus the dot product with p0, so points satisfy n.X = w.
    const Vec4D raised = constructPlane(Vec3D(0, 0, 5), Vec3D(1, 0, 5), Vec3D(0, 1, 5));
    // The normal is 0.9983 long, and the offset shrinks with it: 0.9983 * 5 on both sides, so the
    // plane equation still holds at z = 5.
    EXPECT_FLOAT_EQ(raised.w, 5.0f * 0.9983071f);
}

TEST(VectorFunctions, LookAtDownNegativeZIsNoRotation)
{
    EXPECT_EQ(LookAt(Vec3D(), Vec3D(0, 0, -1), Vec3D(0, 1, 0)), Vec3D(0, 0, 0));
    // Only the direction counts: from (3, 4, 5) to (3, 4, -10) is (0, 0, -15), which gives the
    // same angles as a step of length 1.
    EXPECT_EQ(LookAt(Vec3D(3, 4, 5), Vec3D(3, 4, -10), Vec3D(0, 1, 0)), Vec3D(0, 0, 0));
}
