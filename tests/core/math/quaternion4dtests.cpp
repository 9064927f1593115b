/*
 * Checks the quaternion type, stored as x, y, z, w, against the matrix functions and against
 * hand-worked values. Rotations are built from an axis and angle or from yaw, pitch and roll, then
 * combined, turned into matrices or Euler angles, and interpolated. Normalisation uses the fast
 * inverse square root, so a normalised quaternion has a length near 0.9983 instead of 1, and the
 * expected values include that factor. Inputs are in radians, while Euler angles and rotation
 * vectors come back in degrees. The tests share only constants and comparison helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "systems/core/math/mathfunctions.h"
#include "systems/core/math/quaternion4d.h"

namespace
{
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Compares component by component, so q and -q count as different although they describe the same
// rotation.
void ExpectQuatNear(const Quaternion4D& actual, const Quaternion4D& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// EXPECT_FLOAT_EQ allows four units in the last place. That is relative to the value, so
// components near zero must match almost exactly.
void ExpectQuatEq(const Quaternion4D& actual, const Quaternion4D& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
    EXPECT_FLOAT_EQ(actual.w, expected.w);
}

void ExpectMatrixNear(const Mtx33& actual, const Mtx33& expected, float tolerance)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

Quaternion4D AboutAxis(float radians, const Vec3D& axis)
{
    return Quaternion4D(radians, axis);
}

// A quarter turn in radians. Root is the sine and cosine of half that angle, so (0, 0, Root, Root)
// is a quarter turn about Z.
const float Quarter = 1.5707964f;
const float Root = 0.70710677f;
}

TEST(Quaternion4D, HasTheLayoutOfVec4D)
{
    static_assert(sizeof(Quaternion4D) == sizeof(Vec4D));
    static_assert(std::is_trivially_copyable_v<Quaternion4D>);
    // x, y and z are the vector part and come first; w is last.
    const Quaternion4D q(Vec4D(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(Vec4D(q), Vec4D(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(q.GetVector(), Vec3D(1.0f, 2.0f, 3.0f));
}

TEST(Quaternion4D, DefaultIsTheIdentity)
{
    const Quaternion4D identity;
    ExpectQuatEq(identity, Quaternion4D(0, 0, 0, 1));
    EXPECT_EQ(identity.ToMat4(), Mtx44());
    EXPECT_EQ(identity.GetEulerAngles(Vec3D::ZYX), Vec3D(0, 0, 0));
    EXPECT_EQ(identity.GetEulerAngles(Vec3D::XYZ), Vec3D(0, 0, 0));
    // The identity has no axis of its own, so a zero vector is returned and callers can't count on
    // a unit axis. The starting values of 9 show that both outputs are written.
    Vec3D axis(9, 9, 9);
    float angle = 9.0f;
    identity.GetAxisAngle(axis, angle);
    EXPECT_EQ(axis, Vec3D(0, 0, 0));
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(identity.GetRotationVector(), Vec3D(0, 0, 0));
}

TEST(Quaternion4D, AxisAngleConstruction)
{
    // A float can't hold pi exactly, so the cosine of the half angle is a tiny negative number and
    // not 0.
    ExpectQuatEq(AboutAxis(Quarter * 2.0f, Vec3D(0, 0, 1)), Quaternion4D(0, 0, 1, -4.371139e-08f));
    ExpectQuatNear(AboutAxis(Quarter, Vec3D(0, 0, 1)), Quaternion4D(0, 0, Root, Root), 1e-7f);
    // The axis is not normalised first.
    ExpectQuatNear(AboutAxis(Quarter, Vec3D(0, 2, 0)), Quaternion4D(0, 2 * Root, 0, Root), 1e-7f);
    Quaternion4D set;
    // Set takes the axis first, the constructor takes the angle first.
    set.Set(Vec3D(1, 0, 0), Quarter);
    ExpectQuatNear(set, Quaternion4D(Root, 0, 0, Root), 1e-7f);

    Vec3D axis;
    float angle = 0.0f;
    AboutAxis(Quarter, Vec3D(0, 0, 1)).GetAxisAngle(axis, angle);
    EXPECT_NEAR(angle, Quarter, 1e-6f);
    EXPECT_NEAR(axis.z, 1.0f, 0.002f);
    const Vec3D rotation = AboutAxis(Quarter, Vec3D(0, 0, 1)).GetRotationVector();
    // The axis may be off by about 0.002 in length, which at 90 degrees is 0.18 degrees, hence the
    // wide tolerance.
    EXPECT_NEAR(rotation.z, 90.0f, 0.2f);
    // |w| > 1 gives a NaN angle, which the rotation vector reports as 0.
    EXPECT_EQ(Quaternion4D(1, 1, 1, 2).GetRotationVector(), Vec3D(0, 0, 0));
}

TEST(Quaternion4D, ProductRotatesByTheRightFactorFirst)
{
    const Quaternion4D p = AboutAxis(0.7f, Vec3D(0, 0, 1));
    const Quaternion4D q = AboutAxis(-0.4f, Vec3D(1, 0, 0));
    // Multiplying quaternions must match multiplying their matrices in the same order, so q acts
    // on a vector before p does.
    ExpectMatrixNear((p * q).ToMat3(), p.ToMat3() * q.ToMat3(), 1e-6f);
    Quaternion4D r = p;
    const Quaternion4D returned = (r *= q);
    ExpectQuatEq(r, p * q);
    ExpectQuatEq(returned, r);

    // Two quarter turns about Z make a half turn.
    const Quaternion4D quarter(0, 0, Root, Root);
    ExpectQuatNear(quarter * quarter, Quaternion4D(0, 0, 1, 0), 1e-7f);
}

TEST(Quaternion4D, ConjugatesAndNegation)
{
    const Quaternion4D q(1, 2, 3, 4);
    // Inverse only negates x, y and z and does not divide by the length, so it undoes a rotation
    // only for a unit quaternion. For (1, 2, 3, 4) the product with its Inverse would have w = 30.
    ExpectQuatEq(q.Inverse(), Quaternion4D(-1, -2, -3, 4));
    // Negating all four components gives the same rotation again, not the opposite one.
    ExpectQuatEq(q.InverseAll(), Quaternion4D(-1, -2, -3, -4));
    Quaternion4D inPlace = q;
    // Inversed changes the object itself, while Inverse returns a new quaternion.
    inPlace.Inversed();
    ExpectQuatEq(inPlace, q.Inverse());
    ExpectQuatNear(AboutAxis(0.3f, Vec3D(0, 1, 0)) * AboutAxis(0.3f, Vec3D(0, 1, 0)).Inverse(), Quaternion4D(),
                   1e-7f);
}

TEST(Quaternion4D, MatrixOfAnUnnormalisedQuaternionIsScaled)
{
    // Length 2 scales the rotation by 4.
    ExpectMatrixNear(Quaternion4D(0, 0, 0, 2).ToMat3(), Mtx33(4, 0, 0, 0, 4, 0, 0, 0, 4), 0.0f);
    const Mtx44 m = Quaternion4D(0, 0, Root, Root).ToMat4();
    // Row-major, so -1 at element 1 and 1 at element 4 turn +X into +Y.
    EXPECT_NEAR(m[1], -1.0f, 1e-6f);
    EXPECT_NEAR(m[4], 1.0f, 1e-6f);
    // The fourth row and column are those of the identity.
    EXPECT_EQ(m[15], 1.0f);
    EXPECT_EQ(m[3], 0.0f);
    EXPECT_EQ(m[12], 0.0f);
}

// [SECTION] Euler angles

TEST(Quaternion4D, YawPitchRollFollowsTheEngineConvention)
{
    ExpectQuatEq(YPRToQuat(Quarter, 0.0f, 0.0f), Quaternion4D(0, 0, Root, Root));
    // The arguments are yaw, pitch, roll, but the result is ordered x, y, z. The last argument,
    // 0.1 radians of roll, therefore comes back first as 5.73 degrees.
    const Vec3D degrees = YPRToQuat(0.3f, 0.2f, 0.1f).GetEulerAngles(Vec3D::ZYX);
    EXPECT_NEAR(degrees.x, 5.729578f, 1e-4f);
    EXPECT_NEAR(degrees.y, 11.459156f, 1e-4f);
    EXPECT_NEAR(degrees.z, 17.188734f, 1e-4f);

    // The vector form takes (roll, pitch, yaw) as (x, y, z), the same matrix as mtx44RotRad.
    const Vec3D angles(0.4f, -0.9f, 2.1f);
    Mtx44 expected;
    mtx44RotRad(expected, angles.x, angles.y, angles.z);
    ExpectMatrixNear(YPRToQuat(angles).ToMat3(), Mtx33(expected), 1e-6f);
}

TEST(Quaternion4D, EulerAnglesRoundTripPerAxisOrder)
{
    // Each pitch stays inside plus or minus 90 degrees. Beyond that the same rotation has another
    // set of angles, and the round trip would return those instead.
    const Vec3D cases[] = {
        {10, 20, 30}, {-45, 60, 170}, {120, -30, -100}, {0, 89, 0}, {5, -75, 40}, {0, 0, 0}, {179, 1, -179},
    };
    for (const Vec3D& degrees : cases)
    {
        const Vec3D radians = degrees * Math::DEG_TO_RAD;

        // ZYX: the engine's Rz * Ry * Rx, built with YPRToQuat.
        const Vec3D zyx = YPRToQuat(radians).GetEulerAngles(Vec3D::ZYX);
        // XYZ: the angles of Rx * Ry * Rz, built from one quaternion per axis.
        const Quaternion4D xyzQuat = AboutAxis(radians.x, Vec3D(1, 0, 0)) * AboutAxis(radians.y, Vec3D(0, 1, 0)) *
                                     AboutAxis(radians.z, Vec3D(0, 0, 1));
        const Vec3D xyz = xyzQuat.GetEulerAngles(Vec3D::XYZ);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(zyx[i], degrees[i], 0.01f) << "ZYX " << degrees << " component " << i;
            EXPECT_NEAR(xyz[i], degrees[i], 0.01f) << "XYZ " << degrees << " component " << i;
        }
    }
}

TEST(Quaternion4D, EulerAnglesAtTheGimbalPole)
{
    // A sine of the pitch at or past 1 is clamped to a quarter turn instead of giving NaN.
    EXPECT_EQ(Quaternion4D(0, 1, 0, 1).GetEulerAngles(Vec3D::ZYX).y, 90.0f);
    // The clamp keeps the sign, so the opposite pole gives -90.
    EXPECT_EQ(Quaternion4D(0, -1, 0, 1).GetEulerAngles(Vec3D::ZYX).y, -90.0f);
    // A unit quaternion at the pole rounds to just below 1, where the arc sine is steep.
    EXPECT_NEAR(YPRToQuat(0.0f, Quarter, 0.0f).GetEulerAngles(Vec3D::ZYX).y, 90.0f, 0.05f);
    EXPECT_NEAR(YPRToQuat(0.0f, -Quarter, 0.0f).GetEulerAngles(Vec3D::ZYX).y, -90.0f, 0.05f);
    // The XYZ order does not clamp: an unnormalised quaternion past the pole gives NaN.
    EXPECT_TRUE(std::isnan(Quaternion4D(0, 2, 0, 2).GetEulerAngles(Vec3D::XYZ).y));
}

TEST(Quaternion4D, UnknownEulerOrderThrowsAStandardError)
{
    // These values match neither of the two supported orders, and the casts force them through the
    // enum.
    for (int format : {2, -1, 99})
    {
        try
        {
            Quaternion4D().GetEulerAngles(static_cast<Vec3D::Format>(format));
            // Reached only when nothing was thrown. Without it a silent return would pass the
            // test.
            ADD_FAILURE() << "no exception for " << format;
        }
        catch (const std::exception& e)
        {
            EXPECT_STREQ(e.what(), "Please add your case");
        }
    }
    // The handler above accepts anything derived from std::exception, so the concrete type is
    // checked separately.
    EXPECT_THROW(Quaternion4D().GetEulerAngles(static_cast<Vec3D::Format>(2)), std::runtime_error);
}

// [SECTION] Normalisation and interpolation

TEST(Quaternion4D, NormalizeScalesByTheFastInverseSquareRoot)
{
    struct Case
    {
        Quaternion4D in;
        Quaternion4D out;
    };
    // Even a unit quaternion shrinks to 0.9983, and its matrix is then scaled by the square of
    // that, about 0.9966. A zero quaternion becomes the identity.
    const Case cases[] = {
        {{0, 0, 0, 2}, {0, 0, 0, 0.9983072f}},
        {{0, 0, 0, 1}, {0, 0, 0, 0.9983072f}},
        {{0, 0, 0, 0}, {0, 0, 0, 1}},
        // Below the squared-length bound only w is replaced.
        {{1e-4f, 0, 0, 0}, {1e-4f, 0, 0, 1}},
        {{0, 0, 0, -0.5f}, {0, 0, 0, -0.9983072f}},
        // So long that the scale factor falls below the bound: left as it is.
        {{0, 0, 0, 1e10f}, {0, 0, 0, 1e10f}},
    };
    for (const Case& c : cases)
    {
        // Preset to 9 so that a component left unwritten is noticed. In the cases that are not
        // rescaled the input still has to be copied to the output.
        Quaternion4D out(9, 9, 9, 9);
        NormalizeQuat(out, c.in);
        ExpectQuatEq(out, c.out);
        Quaternion4D inPlace = c.in;
        // Source and destination may be the same object.
        NormalizeQuat(inPlace, inPlace);
        ExpectQuatEq(inPlace, c.out);
    }
}

TEST(Quaternion4D, IntegrateTurnsAboutWorldAxes)
{
    Quaternion4D still(0, 0, 0, 2);
    // With no angular velocity the rotation stays, but the quaternion is still normalised, from
    // length 2 to 0.9983.
    still.Integrate(Vec3D(0, 0, 0), 0.016f);
    ExpectQuatEq(still, Quaternion4D(0, 0, 0, 0.9983072f));

    // A small step about Z from the identity: z grows by half the angle.
    Quaternion4D q;
    q.Integrate(Vec3D(0.0f, 0.0f, 2.0f), 0.01f);
    // 2 radians per second for 0.01 seconds is 0.02 radians, and half of that is 0.01. Dividing by
    // w cancels the normalisation factor.
    EXPECT_NEAR(q.z / q.w, 0.01f, 1e-6f);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
}

TEST(Quaternion4D, SphericalInterpolation)
{
    const Vec4D identity(0.0f, 0.0f, 0.0f, 1.0f);
    const Vec4D quarter(0.0f, 0.0f, Root, Root);
    // Halfway to a quarter turn is 45 degrees, so z is sin(22.5 degrees) = 0.38268, times 0.9983 =
    // 0.38204.
    ExpectQuatNear(QuaternionInterpolate(identity, quarter, 0.5), Quaternion4D(0, 0, 0.382036f, 0.922316f), 2e-6f);
    ExpectQuatNear(QuaternionInterpolate(identity, quarter, 0.0), Quaternion4D(0, 0, 0, 0.9983072f), 1e-6f);
    // t is not clamped.
    const Quaternion4D halfTurn = QuaternionInterpolate(identity, quarter, 2.0);
    EXPECT_NEAR(halfTurn.z, 0.9983072f, 1e-5f);
    EXPECT_NEAR(halfTurn.w, 0.0f, 1e-6f);

    // Filled with 7 so that the overload has to write all sixteen elements.
    Mtx44 matrix(7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7);
    QuaternionInterpolate(matrix, identity, quarter, 0.5);
    EXPECT_EQ(matrix, QuaternionInterpolate(identity, quarter, 0.5).ToMat4());
}

TEST(Quaternion4D, InterpolationTakesTheShorterArc)
{
    const Quaternion4D q = YPRToQuat(0.4f, -0.2f, 1.1f);
    // The same rotation with the opposite sign, so the dot product of the two is about -1. Unless
    // one sign is flipped, a linear blend at t = 0.5 would cancel to zero.
    const Quaternion4D minusQ = q.InverseAll();
    Quaternion4D normalised;
    NormalizeQuat(normalised, q);
    for (double t : {0.0, 0.25, 0.5, 0.9, 1.0})
    {
        SCOPED_TRACE(t);
        // The result stays at q even for t = 1, so an interpolation can end on the negated form of
        // its second argument.
        ExpectQuatNear(QuaternionInterpolate(Vec4D(q), Vec4D(minusQ), t), normalised, 1e-6f);
        ExpectQuatNear(QuaternionNlerp(q, minusQ, t), normalised, 1e-6f);
    }
}

TEST(Quaternion4D, NearlyEqualQuaternionsUseLinearWeights)
{
    // Dot product 0.99995: inside the linear bound.
    const float angle = 2.0f * std::acos(0.99995f);
    const Vec4D a(0.0f, 0.0f, 0.0f, 1.0f);
    const Vec4D b(0.0f, std::sin(angle * 0.5f), 0.0f, std::cos(angle * 0.5f));
    // Stops the test if rounding moved the pair, since the linear weights are expected only for
    // nearly equal inputs.
    ASSERT_NEAR(vec4DotProduct(a, b), 0.99995f, 1e-6f);
    for (double t : {0.25, 0.5})
    {
        // The weights are computed in double and then narrowed, because the comparison leaves room
        // for only a few units in the last place.
        const float w0 = static_cast<float>(1.0 - t);
        const float w1 = static_cast<float>(t);
        Quaternion4D expected(w0 * a.x + w1 * b.x, w0 * a.y + w1 * b.y, w0 * a.z + w1 * b.z, w0 * a.w + w1 * b.w);
        NormalizeQuat(expected, expected);
        ExpectQuatEq(QuaternionInterpolate(a, b, t), expected);
    }
}

TEST(Quaternion4D, NormalisedLinearInterpolation)
{
    const Quaternion4D a;
    const Quaternion4D b(0, 0, Root, Root);
    // The plain average of (0, 0, 0, 1) and (0, 0, Root, Root), about 0.354 in z and 0.854 in w
    // before normalisation.
    Quaternion4D expected(0, 0, 0.5f * Root, 0.5f + 0.5f * Root);
    NormalizeQuat(expected, expected);
    ExpectQuatEq(QuaternionNlerp(a, b, 0.5), expected);

    Mtx44 matrix = mtx44Zero();
    QuaternionNlerp(matrix, a, b, 0.5);
    EXPECT_EQ(matrix, expected.ToMat4());
}
