/*
 * Describes the 3x3 matrix through its results: nine floats stored row by row, multiplied with
 * column vectors, and with 2D points taken as (x, y, 1). The builder functions write into a matrix
 * the caller supplies, and some touch only part of it. Transposing and inverting exist as free
 * functions, as in-place members and as members returning a copy, and the tests hold these forms
 * to the same numbers, including when input and output are one object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "systems/core/math/mtx33.h"
#include "systems/core/math/mtx44.h"

namespace
{
void ExpectMatrixNear(const Mtx33& actual, const Mtx33& expected, float tolerance)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

void ExpectMatrixEq(const Mtx33& actual, const Mtx33& expected)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(actual[i], expected[i]) << "element " << i;
}

// Its determinant is 2 * (3 * 4 - 0 * 1) + 1 * (1 * 1 - 3 * 0) = 25, well away from the bound for
// singular matrices.
const Mtx33 Sample(2, 0, 1, 1, 3, 0, 0, 1, 4);
}

TEST(Mtx33, DefaultIsTheIdentityAndConvertsToAndFromMtx44)
{
    static_assert(sizeof(Mtx33) == 36);
    ExpectMatrixEq(Mtx33(), Mtx33(1, 0, 0, 0, 1, 0, 0, 0, 1));
    ExpectMatrixEq(mtx33Identity(), Mtx33());

    const Mtx44 big(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    // Narrowing drops the fourth row and the fourth column, so 4, 8 and 12 to 16 disappear.
    // Widening fills them from the identity.
    ExpectMatrixEq(Mtx33(big), Mtx33(1, 2, 3, 5, 6, 7, 9, 10, 11));
    Mtx33 assigned;
    assigned = big;
    ExpectMatrixEq(assigned, Mtx33(1, 2, 3, 5, 6, 7, 9, 10, 11));
    EXPECT_EQ(Mtx44(Mtx33(1, 2, 3, 4, 5, 6, 7, 8, 9)), Mtx44(1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1));

    const float raw[9] = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    ExpectMatrixEq(Mtx33(raw), Mtx33(9, 8, 7, 6, 5, 4, 3, 2, 1));
    EXPECT_EQ(Mtx33(raw).get()[8], 1.0f);
}

TEST(Mtx33, ProductAppliesTheRightFactorFirst)
{
    const Mtx33 a(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const Mtx33 b(9, 8, 7, 6, 5, 4, 3, 2, 1);
    // The first element is row 0 of a times column 0 of b: 1 * 9 + 2 * 6 + 3 * 3 = 30.
    ExpectMatrixEq(a * b, Mtx33(30, 24, 18, 84, 69, 54, 138, 114, 90));
    Mtx33 c = a;
    c *= b;
    ExpectMatrixEq(c, a * b);

    Mtx33 rotate;
    mtx33RotDeg(rotate, 90.0f);
    Mtx33 move;
    mtx33Translate(move, 5.0f, 0.0f);
    // Rotating first, then moving: (1, 0) turns to (0, 1) and moves to (5, 1).
    const Vec2D p = (move * rotate) * Vec2D(1.0f, 0.0f);
    EXPECT_NEAR(p.x, 5.0f, 1e-6f);
    EXPECT_NEAR(p.y, 1.0f, 1e-6f);
}

TEST(Mtx33, ElementWiseOperations)
{
    const Mtx33 a(1, 2, 3, 4, 5, 6, 7, 8, 9);
    ExpectMatrixEq(a + a, a * 2.0f);
    ExpectMatrixEq(a - a, mtx33Zero());
    Mtx33 c = a;
    c += a;
    c -= a;
    ExpectMatrixEq(c, a);
    Mtx33 z = a;
    z.Zero();
    ExpectMatrixEq(z, mtx33Zero());
    z.Identity();
    ExpectMatrixEq(z, Mtx33());
}

TEST(Mtx33, VectorProducts)
{
    const Mtx33 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    // The 2D form treats the point as (x, y, 1) and ignores row 2.
    EXPECT_EQ(m * Vec2D(1.0f, 1.0f), Vec2D(6.0f, 15.0f));
    EXPECT_EQ(m * Vec3D(1.0f, 0.0f, -1.0f), Vec3D(-2.0f, -2.0f, -2.0f));
}

TEST(Mtx33, BuildersWriteOnlyTheirElements)
{
    // The sevens reveal which elements a builder leaves alone. Translation writes elements 2 and 5
    // and scaling 0 and 4, so a caller must start from a complete matrix; rotation sets all nine.
    const Mtx33 filled(7, 7, 7, 7, 7, 7, 7, 7, 7);
    struct Case
    {
        const char* name;
        void (*build)(Mtx33&);
        Mtx33 expected;
    };
    const Case cases[] = {
        {"translate", [](Mtx33& m) { mtx33Translate(m, 2.0f, 3.0f); }, {7, 7, 2, 7, 7, 3, 7, 7, 7}},
        {"translate vec", [](Mtx33& m) { mtx33Translate(m, Vec2D(2.0f, 3.0f)); }, {7, 7, 2, 7, 7, 3, 7, 7, 7}},
        {"scale", [](Mtx33& m) { mtx33Scale(m, 2.0f, 3.0f); }, {2, 7, 7, 7, 3, 7, 7, 7, 7}},
        {"scale vec", [](Mtx33& m) { mtx33Scale(m, Vec2D(2.0f, 3.0f)); }, {2, 7, 7, 7, 3, 7, 7, 7, 7}},
        {"rotate zero", [](Mtx33& m) { mtx33RotRad(m, 0.0f); }, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mtx33 m = filled;
        c.build(m);
        ExpectMatrixEq(m, c.expected);
    }

    Mtx33 rotation = filled;
    mtx33RotDeg(rotation, 30.0f);
    // The comparison below is exact, so the angle has to be converted with the same float factor
    // as the builder uses.
    const float c30 = std::cos(30.0f * 0.017453292f);
    const float s30 = std::sin(30.0f * 0.017453292f);
    ExpectMatrixEq(rotation, Mtx33(c30, -s30, 0, s30, c30, 0, 0, 0, 1));
}

TEST(Mtx33, TransposeMayAliasItsInput)
{
    Mtx33 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    ExpectMatrixEq(m.transposed(), Mtx33(1, 4, 7, 2, 5, 8, 3, 6, 9));
    // Written straight into the source, element 1 would become 4 before element 3 had read the old
    // 2.
    mtx33Transpose(m, m);
    ExpectMatrixEq(m, Mtx33(1, 4, 7, 2, 5, 8, 3, 6, 9));
    m.Transpose();
    ExpectMatrixEq(m, Mtx33(1, 2, 3, 4, 5, 6, 7, 8, 9));
}

TEST(Mtx33, InverseOfARegularMatrix)
{
    float det = 0.0f;
    Mtx33 inverse;
    mtx33Inverse(inverse, Sample, &det);
    EXPECT_FLOAT_EQ(det, 25.0f);
    ExpectMatrixNear(inverse * Sample, Mtx33(), 1e-6f);
    // A tolerance of zero demands that the copying and in-place forms give exactly the result of
    // the free function.
    ExpectMatrixNear(Sample.inversed(), inverse, 0.0f);

    Mtx33 inPlace = Sample;
    inPlace.Inverse();
    ExpectMatrixNear(inPlace, inverse, 0.0f);
    mtx33Inverse(inPlace, inPlace, nullptr);
    ExpectMatrixNear(inPlace, Sample, 1e-6f);
}

TEST(Mtx33, SingularMatricesLeaveTheOutputUnchanged)
{
    struct Case
    {
        const char* name;
        Mtx33 matrix;
        float det;
    };
    // The test is on the size of the determinant, so the negative value counts as singular too,
    // and 2^-52 itself still belongs to the refused range.
    const Case cases[] = {
        {"rank two", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.0f},
        {"zero", mtx33Zero(), 0.0f},
        {"below 2^-52", {std::ldexp(1.0f, -53), 0, 0, 0, 1, 0, 0, 0, 1}, std::ldexp(1.0f, -53)},
        {"at 2^-52", {-std::ldexp(1.0f, -52), 0, 0, 0, 1, 0, 0, 0, 1}, -std::ldexp(1.0f, -52)},
    };
    const Mtx33 marker(5, 5, 5, 5, 5, 5, 5, 5, 5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mtx33 out = marker;
        // The determinant is reported even when no inverse is written, which is how a caller can
        // notice the refusal.
        float det = 99.0f;
        mtx33Inverse(out, c.matrix, &det);
        EXPECT_EQ(det, c.det);
        ExpectMatrixEq(out, marker);
        // The three forms differ here: the free function leaves its output alone, inversed()
        // returns the identity and Inverse() keeps the matrix as it was.
        ExpectMatrixEq(c.matrix.inversed(), Mtx33());
        Mtx33 inPlace = c.matrix;
        inPlace.Inverse();
        ExpectMatrixEq(inPlace, c.matrix);
    }

    // Just above the bound the matrix is inverted.
    Mtx33 out = marker;
    mtx33Inverse(out, Mtx33(std::ldexp(1.0f, -51), 0, 0, 0, 1, 0, 0, 0, 1), nullptr);
    // Powers of two divide without rounding, so the result can be compared exactly.
    EXPECT_EQ(out[0], std::ldexp(1.0f, 51));
}

TEST(Mtx33, StreamOutputWritesThreeRows)
{
    std::ostringstream out;
    std::ostream& returned = out << Mtx33(1, 2, 3, 4, 5.5f, 6, 7, 8, -9);
    EXPECT_EQ(&returned, &out);
    // Numbers use the stream's own format, 5.5 and not 5.500000, and no newline follows the last
    // row.
    EXPECT_EQ(out.str(), "|1,2,3|\n|4,5.5,6|\n|7,8,-9|");
}
