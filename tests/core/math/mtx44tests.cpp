/*
 * Checks the row-major 4x4 matrix and its free functions, from construction and products through
 * inversion to splitting a transform back into position, scale and Euler angles. Tests that need a
 * full transform get it from Transform, and results are compared through operator== where the
 * arithmetic is exact or through ExpectMatrixNear where rounding or an estimate is involved.
 * Matrices act on column vectors, so translation sits in elements 3, 7 and 11 and the right factor
 * of a product acts first. The tests share the small helpers and the NaN constant but no mutable
 * state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "systems/core/math/mtx44.h"

namespace
{
const float NaN = std::numeric_limits<float>::quiet_NaN();

// The inverse goes through the processor's reciprocal estimate, whose bits differ between
// processors: results are compared relative to their size.
void ExpectMatrixNear(const Mtx44& actual, const Mtx44& expected, float relative)
{
    // The allowed error never drops below the plain value of relative: with 1e-5, an expected 100
    // may be off by 1e-3, while an expected 0 or 0.5 may be off by 1e-5. Passing 0 demands equal
    // values, and a NaN in either matrix fails.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], relative * std::max(1.0f, std::fabs(expected[i])))
            << "element " << i;
}

Mtx44 Diagonal(float a, float b, float c, float d)
{
    return Mtx44(a, 0, 0, 0, 0, b, 0, 0, 0, 0, c, 0, 0, 0, 0, d);
}

Mtx44 Transform(const Vec3D& degrees, const Vec3D& scale, const Vec3D& position)
{
    // The default constructor gives the identity, and the scale and translate builders depend on
    // that because they write only their own three elements.
    Mtx44 rotation;
    mtx44RotDeg(rotation, degrees.x, degrees.y, degrees.z);
    Mtx44 scaling;
    mtx44Scale(scaling, scale);
    Mtx44 result = rotation * scaling;
    // Written after the product, so the position is neither rotated nor scaled. Both factors have
    // an empty fourth column, so nothing is lost when elements 3, 7 and 11 are overwritten. A
    // point is scaled first, then rotated, then moved.
    mtx44Translate(result, position);
    return result;
}
}

// [SECTION] Construction, products and comparison

TEST(Mtx44, DefaultIsTheIdentity)
{
    // Sixteen floats of four bytes, with no room for padding or a virtual table pointer.
    static_assert(sizeof(Mtx44) == 64);
    EXPECT_EQ(Mtx44(), Diagonal(1, 1, 1, 1));
    EXPECT_EQ(mtx44Identity(), Mtx44());
    EXPECT_EQ(mtx44Zero(), Diagonal(0, 0, 0, 0));
    const float raw[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const Mtx44 m(raw);
    EXPECT_EQ(m, Mtx44(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16));
    EXPECT_EQ(m.get()[15], 16.0f);
    Mtx44 assigned;
    assigned = raw;
    EXPECT_EQ(assigned, m);
}

TEST(Mtx44, ComparisonIsExact)
{
    Mtx44 a;
    EXPECT_TRUE(a == Mtx44());
    // Negative zero equals zero, so comparison goes by float value and not by bit pattern.
    a[7] = -0.0f;
    EXPECT_TRUE(a == Mtx44());
    // Even a difference of 1e-30 counts, which shows that no tolerance is applied.
    a[7] = 1e-30f;
    EXPECT_TRUE(a != Mtx44());
    a[7] = NaN;
    EXPECT_FALSE(a == a);
    EXPECT_TRUE(a != a);
}

TEST(Mtx44, ProductAppliesTheRightFactorFirst)
{
    const Mtx44 a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    const Mtx44 b(16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    // The first element is row 0 of a times column 0 of b: 1*16 + 2*12 + 3*8 + 4*4 = 80. These
    // small integers are exact in a float, so exact comparison is fine.
    EXPECT_EQ(a * b, Mtx44(80, 70, 60, 50, 240, 214, 188, 162, 400, 358, 316, 274, 560, 502, 444, 386));
    Mtx44 c = a;
    c *= b;
    EXPECT_EQ(c, a * b);
    EXPECT_EQ(a + a, a * 2.0f);
    EXPECT_EQ(a - a, mtx44Zero());

    Mtx44 move;
    mtx44Translate(move, 10.0f, 0.0f, 0.0f);
    Mtx44 scale;
    mtx44Scale(scale, 2.0f, 2.0f, 2.0f);
    // Scaling first takes x from 1 to 2, then the move gives 12. In the other order the move gives
    // 11 and the scale doubles it to 22.
    EXPECT_EQ((move * scale) * Vec3D(1.0f, 1.0f, 1.0f), Vec3D(12.0f, 2.0f, 2.0f));
    EXPECT_EQ((scale * move) * Vec3D(1.0f, 1.0f, 1.0f), Vec3D(22.0f, 2.0f, 2.0f));
}

TEST(Mtx44, PointProductIgnoresRowThree)
{
    Mtx44 m;
    mtx44Translate(m, 1.0f, 2.0f, 3.0f);
    const Vec3D expected(2.0f, 3.0f, 4.0f);
    EXPECT_EQ(m * Vec3D(1.0f, 1.0f, 1.0f), expected);
    // Elements 12 and 15 belong to the bottom row. The Vec3D product neither reads them nor
    // divides by w, while the Vec4D product returns w = 5*1 + 2*1 = 7 for a point and 5 for a
    // direction.
    m[15] = 2.0f;
    m[12] = 5.0f;
    EXPECT_EQ(m * Vec3D(1.0f, 1.0f, 1.0f), expected);
    EXPECT_EQ(m * Vec4D(1.0f, 1.0f, 1.0f, 1.0f), Vec4D(2.0f, 3.0f, 4.0f, 7.0f));
    EXPECT_EQ(m * Vec4D(1.0f, 1.0f, 1.0f, 0.0f), Vec4D(1.0f, 1.0f, 1.0f, 5.0f));
}

// [SECTION] Builders

TEST(Mtx44, SingleAxisBuildersWriteOnlyTheirElements)
{
    struct Case
    {
        const char* name;
        void (*build)(Mtx44&);
        // Indices the builder may write. Builders that write three elements pad the list with -1,
        // which no loop index matches.
        int written[4];
    };
    const Case cases[] = {
        {"translate", [](Mtx44& m) { mtx44Translate(m, 1.0f, 2.0f, 3.0f); }, {3, 7, 11, -1}},
        {"translate vec", [](Mtx44& m) { mtx44Translate(m, Vec3D(1.0f, 2.0f, 3.0f)); }, {3, 7, 11, -1}},
        {"scale", [](Mtx44& m) { mtx44Scale(m, 1.0f, 2.0f, 3.0f); }, {0, 5, 10, -1}},
        {"scale vec", [](Mtx44& m) { mtx44Scale(m, Vec3D(1.0f, 2.0f, 3.0f)); }, {0, 5, 10, -1}},
        {"rot x", [](Mtx44& m) { mtx44RotXRad(m, 0.5f); }, {5, 6, 9, 10}},
        {"rot x deg", [](Mtx44& m) { mtx44RotXDeg(m, 30.0f); }, {5, 6, 9, 10}},
        {"rot y", [](Mtx44& m) { mtx44RotYRad(m, 0.5f); }, {0, 2, 8, 10}},
        {"rot y deg", [](Mtx44& m) { mtx44RotYDeg(m, 30.0f); }, {0, 2, 8, 10}},
        {"rot z", [](Mtx44& m) { mtx44RotZRad(m, 0.5f); }, {0, 1, 4, 5}},
        {"rot z deg", [](Mtx44& m) { mtx44RotZDeg(m, 30.0f); }, {0, 1, 4, 5}},
    };
    for (const Case& c : cases)
    {
        // Starting from zero instead of the identity exposes a builder that also resets the
        // diagonal to 1.
        Mtx44 m = mtx44Zero();
        c.build(m);
        for (int i = 0; i < 16; ++i)
        {
            const bool written = std::find(std::begin(c.written), std::end(c.written), i) != std::end(c.written);
            // Only the elements outside the list are checked here; the values a builder writes are
            // checked below for the X rotation alone.
            if (!written)
            {
                EXPECT_EQ(m[i], 0.0f) << c.name << " element " << i;
            }
        }
    }

    Mtx44 x = mtx44Zero();
    mtx44RotXRad(x, 0.5f);
    // The minus sign is on element 6, so a positive angle turns +Y towards +Z.
    EXPECT_EQ(x, Mtx44(0, 0, 0, 0, 0, std::cos(0.5f), -std::sin(0.5f), 0, 0, std::sin(0.5f), std::cos(0.5f), 0,
                       0, 0, 0, 0));
}

TEST(Mtx44, EulerRotationIsZThenYThenXApplied)
{
    const Vec3D cases[] = {{30, 45, 60}, {-30, 0, 0}, {10, 90, 20}, {0, 0, 0}, {170, -80, 5}};
    for (const Vec3D& angles : cases)
    {
        Mtx44 rx, ry, rz;
        mtx44RotXDeg(rx, angles.x);
        mtx44RotYDeg(ry, angles.y);
        mtx44RotZDeg(rz, angles.z);
        // The combined builder must set element 15 to 1 itself, since the expected product has it
        // there. Starting from the identity would hide a missing write.
        Mtx44 combined = mtx44Zero();
        mtx44RotDeg(combined, angles.x, angles.y, angles.z);
        ExpectMatrixNear(combined, rz * ry * rx, 1e-6f);
    }
}

// [SECTION] Inversion

TEST(Mtx44, InverseUndoesATransform)
{
    // The cases cover a rotation with unequal scales, scales four orders of magnitude apart, a
    // mirroring with a negative determinant, and a matrix whose bottom row is not 0 0 0 1, which a
    // shortcut for affine matrices would get wrong.
    const Mtx44 transforms[] = {
        Transform({30, 45, 60}, {1, 2, 3}, {4, -5, 6}),
        Transform({0, 0, 0}, {0.01f, 100.0f, 1.0f}, {0, 0, 0}),
        Transform({-120, 10, 300}, {-1, 1, 1}, {1, 2, 3}),
        Mtx44(2, 1, 0, 0, 1, 3, 1, 0, 0, 1, 4, 1, 1, 0, 0, 2),
    };
    for (const Mtx44& m : transforms)
    {
        ExpectMatrixNear(m.inversed() * m, Mtx44(), 1e-5f);
        Mtx44 inPlace = m;
        // Output and input are the same object, so the inverse must not read elements it has
        // already overwritten. The determinant pointer may be null.
        mtx44Inverse(inPlace, inPlace, nullptr);
        ExpectMatrixNear(inPlace, m.inversed(), 0.0f);
        Mtx44 member = m;
        member.Inverse();
        ExpectMatrixNear(member, m.inversed(), 0.0f);
    }
}

TEST(Mtx44, InverseReportsTheDeterminantWithinTheEstimate)
{
    struct Case
    {
        Mtx44 matrix;
        float det;
    };
    const Case cases[] = {
        {Diagonal(2, 3, 4, 5), 120.0f},
        {Diagonal(-1, 1, 1, 1), -1.0f},
        {Mtx44(2, 1, 0, 0, 1, 3, 1, 0, 0, 1, 4, 1, 1, 0, 0, 2), 35.0f},
    };
    for (const Case& c : cases)
    {
        // Preset to 0, which lies outside the tolerance of each case, so a determinant that is
        // never written fails the test.
        float det = 0.0f;
        Mtx44 out;
        mtx44Inverse(out, c.matrix, &det);
        EXPECT_NEAR(det, c.det, std::fabs(c.det) * 4e-4f);
    }
}

TEST(Mtx44, SingularMatrixGivesNaN)
{
    // Row 1 is twice row 0, so the determinant is zero.
    const Mtx44 singular(1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1);
    float det = 0.0f;
    Mtx44 out;
    mtx44Inverse(out, singular, &det);
    EXPECT_TRUE(std::isnan(det));
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(std::isnan(out[i])) << i;
    // inversed() passes the NaN on to its caller, whereas the member Inverse() falls back to the
    // identity, as the next test shows.
    EXPECT_TRUE(std::isnan(singular.inversed()[0]));
}

TEST(Mtx44, InverseInPlaceKeepsTheIdentityForSingularMatricesOnly)
{
    struct Case
    {
        const char* name;
        Mtx44 matrix;
        // True where Inverse() must fall back to the identity. A negative determinant, such as -8
        // for the mirroring in all three axes, is still invertible and must not take that path.
        bool singular;
    };
    const Case cases[] = {
        {"zero", mtx44Zero(), true},
        {"rank three", Mtx44(1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1), true},
        {"NaN element", Diagonal(NaN, 1, 1, 1), true},
        {"mirror in x", Diagonal(-1, 1, 1, 1), false},
        {"mirror in all three", Diagonal(-2, -2, -2, 1), false},
        {"mirrored transform", Transform({20, 40, 60}, {1, -3, 1}, {7, 8, 9}), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mtx44 m = c.matrix;
        m.Inverse();
        if (c.singular)
            EXPECT_EQ(m, Mtx44());
        else
            ExpectMatrixNear(m * c.matrix, Mtx44(), 1e-5f);
    }

    // A mirroring is its own inverse.
    ExpectMatrixNear(Diagonal(-1, 1, 1, 1).inversed(), Diagonal(-1, 1, 1, 1), 1e-6f);
}

// [SECTION] Taking transforms apart

TEST(Mtx44, TransformationsOfTheIdentity)
{
    // The outputs that should become zero start at 9, so one that is left unwritten shows up.
    Vec3D rotation(9, 9, 9), scale, position(9, 9, 9);
    mtxToTransformations(Mtx44(), &rotation, &scale, &position, nullptr);
    EXPECT_EQ(position, Vec3D(0, 0, 0));
    EXPECT_EQ(rotation, Vec3D(0, 0, 0));
    // A column of length 1 is measured with the fast inverse square root, so a scale of exactly 1
    // reads back about 0.17 percent too large.
    EXPECT_FLOAT_EQ(scale.x, 1.0016958f);
    EXPECT_FLOAT_EQ(scale.y, 1.0016958f);
    EXPECT_FLOAT_EQ(scale.z, 1.0016958f);
}

TEST(Mtx44, TransformationsRecoverEulerAngles)
{
    struct Case
    {
        Vec3D built;
        Vec3D recovered;
    };
    // Angles come back in the range from 0 up to 360, so -30 is reported as 330. At 90 degrees
    // about Y only the difference of X and Z matters: 10 - 20 = -10, reported as 350 with Z at 0.
    // A Z of -0.05 comes back as 0 and not as 359.95.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 0, 0}, {330, 0, 0}},
        // At 90 degrees about Y the whole turn goes into X.
        {{10, 90, 20}, {350, 90, 0}},
        {{0, 0, -90}, {0, 0, 270}},
        {{0, -45, 0}, {0, 315, 0}},
        {{0.0f, 0.0f, -0.05f}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        Mtx44 m;
        mtx44RotDeg(m, c.built.x, c.built.y, c.built.z);
        Vec3D rotation;
        mtxToTransformations(m, &rotation, nullptr, nullptr, nullptr);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(rotation[i], c.recovered[i], 2e-3f) << c.built << " component " << i;
    }
}

TEST(Mtx44, TransformationsSeparatePositionScaleAndRotation)
{
    const Mtx44 m = Transform({30, 45, 60}, {2, 3, 4}, {-1, 5, 7});
    Vec3D rotation, scale, position;
    mtxToTransformations(m, &rotation, &scale, &position, nullptr);
    EXPECT_EQ(position, Vec3D(-1, 5, 7));
    // Each scale tolerance is 0.2 percent of the scale that was built in.
    EXPECT_NEAR(scale.x, 2.0f * 1.0016958f, 0.004f);
    EXPECT_NEAR(scale.y, 3.0f * 1.0016958f, 0.006f);
    EXPECT_NEAR(scale.z, 4.0f * 1.0016958f, 0.008f);
    // Unequal scales carry unequal fast-length errors into the angles.
    EXPECT_NEAR(rotation.x, 30.0f, 0.1f);
    EXPECT_NEAR(rotation.y, 45.0f, 0.1f);
    EXPECT_NEAR(rotation.z, 60.0f, 0.1f);

    // Every output is optional.
    Vec3D onlyScale;
    mtxToTransformations(m, nullptr, &onlyScale, nullptr, nullptr);
    // Leaving out the other outputs must not change the one that is asked for.
    EXPECT_EQ(onlyScale, scale);
    mtxToTransformations(m, nullptr, nullptr, nullptr, nullptr);
}

TEST(Mtx44, TransformationsStayCloseToThePreviousRotation)
{
    Mtx44 m;
    mtx44RotDeg(m, 10, 30, 20);
    // The same rotation as (190, 150, 200); a previous rotation near that keeps it from flipping.
    Vec3D rotation(185, 150, 195);
    // The same vector is both the previous rotation and the output, so the old angles have to be
    // used before they are overwritten.
    mtxToTransformations(m, &rotation, nullptr, nullptr, &rotation);
    EXPECT_NEAR(rotation.x, 190.0f, 2e-3f);
    EXPECT_NEAR(rotation.y, 150.0f, 2e-3f);
    EXPECT_NEAR(rotation.z, 200.0f, 2e-3f);

    // With a previous rotation of zero the triple (10, 30, 20) is the closer one, so nothing
    // flips.
    Vec3D fresh(0, 0, 0);
    mtxToTransformations(m, &fresh, nullptr, nullptr, &fresh);
    EXPECT_NEAR(fresh.x, 10.0f, 2e-3f);
}

TEST(Mtx44, CorrectAngleDomains)
{
    struct Case
    {
        Vec3D in;
        Vec3D out;
    };
    // Negative angles gain 360. X and Z then snap to 0 from 359.9 upwards, while 359.89 stays. Y
    // never snaps: -0.05 becomes 359.95 on Y but 0 on Z.
    const Case cases[] = {
        {{-90.0f, -0.05f, -0.05f}, {270.0f, 359.95f, 0.0f}},
        {{10, 20, 30}, {10, 20, 30}},
        {{359.9f, 359.9f, 359.95f}, {0.0f, 359.9f, 0.0f}},
        {{359.89f, 0.0f, 359.89f}, {359.89f, 0.0f, 359.89f}},
        {{-360, -180, -1}, {0, 180, 359}},
    };
    for (const Case& c : cases)
    {
        Vec3D angles = c.in;
        correctAngleDomains(angles);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(angles[i], c.out[i]) << c.in << " component " << i;
    }
}

TEST(Mtx44, OrientRotationToOldRotation)
{
    struct Case
    {
        Vec3D in;
        Vec3D old;
        Vec3D out;
    };
    // The flip turns X and Z by 180 and mirrors Y, which describes the same rotation: (190, 30,
    // 200) becomes (10, 150, 20). It happens only when X and Z are both at least 135 degrees from
    // the old angles, so 134.9 on X blocks it. The result may be negative, as -45 shows, and a NaN
    // leaves the angles unchanged.
    const Case cases[] = {
        {{190, 30, 200}, {0, 0, 0}, {10, 150, 20}},
        {{190, 30, 100}, {0, 0, 0}, {190, 30, 100}},
        {{10, 200, 20}, {190, 0, 200}, {190, 340, 200}},
        {{135, 0, 225}, {0, 0, 0}, {-45, 180, 45}},
        {{134.9f, 0.0f, 200.0f}, {0, 0, 0}, {134.9f, 0.0f, 200.0f}},
        {{NaN, 0.0f, 200.0f}, {0, 0, 0}, {NaN, 0.0f, 200.0f}},
    };
    for (const Case& c : cases)
    {
        Vec3D angles = c.in;
        orientRotationToOldRotation(angles, c.old);
        for (int i = 0; i < 3; ++i)
        {
            if (std::isnan(c.out[i]))
                EXPECT_TRUE(std::isnan(angles[i]));
            else
                EXPECT_FLOAT_EQ(angles[i], c.out[i]) << c.in << " component " << i;
        }
    }
}

TEST(Mtx44, LookAtPointsLocalMinusZAtTheTarget)
{
    // None of the targets lies straight along the up vector, where forward x up would be zero and
    // give no level axis.
    const Vec3D targets[] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {3, 2, -1}, {-2, -5, 4}};
    for (const Vec3D& to : targets)
    {
        const Vec3D angles = LookAt(Vec3D(), to, Vec3D(0, 1, 0));
        Mtx44 rotation;
        mtx44RotDeg(rotation, angles.x, angles.y, angles.z);
        const Vec3D forward = rotation * Vec3D(0, 0, -1);
        // Uses the true square root, so the reference direction does not carry the fast length's
        // error.
        const Vec3D direction = to / std::sqrt(vec3SquareLength(to));
        // Within the error the fast normalisation leaves in the angles.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(forward[i], direction[i], 2e-3f) << to << " component " << i;
        // Local +X stays level: it is along forward x up.
        EXPECT_NEAR((rotation * Vec3D(1, 0, 0)).y, 0.0f, 1e-4f) << to;
    }
}

TEST(Mtx44, StreamOutputWritesFourRows)
{
    std::ostringstream out;
    std::ostream& returned = out << Mtx44(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16.5f);
    EXPECT_EQ(&returned, &out);
    // Values are separated by one space, and no newline follows the last row.
    EXPECT_EQ(out.str(), "1 2 3 4\n5 6 7 8\n9 10 11 12\n13 14 15 16.5");
}
