// Debug-line shapes and sets, without drawing.

#include "systems/graphics/linedata.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// frameLines is shared by the whole process, so it is emptied on both sides of a test: before,
// against leftovers of other suites, and after, so that none are passed on.
class LineDataTest : public ::testing::Test
{
protected:
    void SetUp() override { LineData::RenderedDataClean(); }
    void TearDown() override { LineData::RenderedDataClean(); }

    // Counts the shared batch; the segments of a LineData object's own set are not included.
    static std::size_t Count() { return frameLines.m_lineSegVec.size(); }
};

TEST_F(LineDataTest, ShapesAddTheirSegmentCounts)
{
    struct Case
    {
        const char* shape;
        void (*draw)();
        std::size_t segments;
    };
    // Static, so that the lambdas below can use it without a capture. A lambda with a capture
    // would not convert to the plain function pointer in Case.
    static const Vec3D o(0.0f, 0.0f, 0.0f);
    // The sphere is three circles of 45 segments, 3 * 45 = 135. The cone is a base circle of 45
    // plus 4 side lines, 49 in total.
    const Case cases[] = {
        {"line", [] { LineData::DrawLine(o, Vec3D(1.0f, 1.0f, 1.0f), Vec4D(1.0f, 0.0f, 0.0f, 0.5f)); }, 1},
        {"sphere", [] { LineData::DrawSphere(o, 2.0f, Vec3D(1.0f, 1.0f, 1.0f)); }, 135},
        {"cone", [] { LineData::DrawCone(o, Vec3D(0.0f, 0.0f, -2.0f), 3.0f, 0.5f); }, 49},
        {"capsule",
         [] {
             LineData::DrawCapsule(o, 6.0f, 1.0f, Vec3D(1.0f, 0.0f, 0.0f), Vec3D(0.0f, 1.0f, 0.0f),
                                   Vec3D(0.0f, 0.0f, 1.0f), Vec3D(1.0f, 1.0f, 1.0f));
         },
         186},
        // Height exactly twice the radius: the rings coincide, nothing is left out.
        {"capsule without straight part",
         [] {
             LineData::DrawCapsule(o, 2.0f, 1.0f, Vec3D(1.0f, 0.0f, 0.0f), Vec3D(0.0f, 1.0f, 0.0f),
                                   Vec3D(0.0f, 0.0f, 1.0f), Vec3D(1.0f, 1.0f, 1.0f));
         },
         186},
        {"capsule shorter than its caps",
         [] {
             // The height includes both caps, so 1.9 is less than the 2.0 that two caps of radius
             // 1 need, and the whole shape is left out.
             LineData::DrawCapsule(o, 1.9f, 1.0f, Vec3D(1.0f, 0.0f, 0.0f), Vec3D(0.0f, 1.0f, 0.0f),
                                   Vec3D(0.0f, 0.0f, 1.0f), Vec3D(1.0f, 1.0f, 1.0f));
         },
         0},
    };
    for (const Case& c : cases)
    {
        // Without this the count would include the shapes of the earlier cases.
        LineData::RenderedDataClean();
        c.draw();
        EXPECT_EQ(Count(), c.segments) << c.shape;
    }
}

TEST_F(LineDataTest, LineDropsAlphaAndSphereCirclesLieOnTheRadius)
{
    // The alpha of 0 has no effect: a segment stores three colour components, the same at both
    // ends.
    LineData::DrawLine(Vec3D(1.0f, 2.0f, 3.0f), Vec3D(4.0f, 5.0f, 6.0f), Vec4D(0.1f, 0.2f, 0.3f, 0.0f));
    const _LineSegment line = frameLines.m_lineSegVec[0];
    EXPECT_EQ(line.start.pnts, Vec3D(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(line.end.pnts, Vec3D(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(line.start.col, Vec3D(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(line.end.col, Vec3D(0.1f, 0.2f, 0.3f));

    LineData::RenderedDataClean();
    const Vec3D centre(5.0f, -1.0f, 2.0f);
    LineData::DrawSphere(centre, 3.0f, Vec3D(0.0f, 1.0f, 0.0f));
    ASSERT_EQ(Count(), 135u);
    for (std::size_t i = 0; i < Count(); ++i)
    {
        const _LineSegment& s = frameLines.m_lineSegVec[i];
        EXPECT_NEAR(vec3Distance(s.start.pnts, centre), 3.0f, 0.02f);
        // Each circle closes: its 45th segment ends where its first began.
        if (i % 45 == 44)
        {
            // At i = 89, for instance, the end of the second circle's last segment is compared
            // with the start of segment 45, its first.
            EXPECT_NEAR(vec3Distance(s.end.pnts, frameLines.m_lineSegVec[i - 44].start.pnts), 0.0f, 1e-4f);
        }
    }
    // The three circles lie in the XY, ZY and ZX planes.
    EXPECT_EQ(frameLines.m_lineSegVec[10].start.pnts.z, centre.z);
    // Indices 10, 55 and 100 are the same step in three successive circles of 45. Equality is
    // exact because the coordinate across the circle's plane is the centre's own.
    EXPECT_EQ(frameLines.m_lineSegVec[55].start.pnts.x, centre.x);
    EXPECT_EQ(frameLines.m_lineSegVec[100].start.pnts.y, centre.y);
}

TEST_F(LineDataTest, CapsuleAndConeGeometry)
{
    const Vec3D centre(0.0f, 10.0f, 0.0f);
    // The axes have lengths 2 and 3 on purpose: the result must be that of unit axes. Half the
    // height less the radius is 6 / 2 - 1 = 2, so the rings lie at y = 10 + 2 and 10 - 2, and the
    // caps reach 13 and 7.
    LineData::DrawCapsule(centre, 6.0f, 1.0f, Vec3D(2.0f, 0.0f, 0.0f), Vec3D(0.0f, 3.0f, 0.0f), Vec3D(0.0f, 0.0f, 1.0f),
                          Vec3D(1.0f, 1.0f, 1.0f));
    // The last four are the side lines from the top ring (y = 12) to the bottom ring (y = 8).
    for (std::size_t i = Count() - 4; i < Count(); ++i)
    {
        EXPECT_NEAR(frameLines.m_lineSegVec[i].start.pnts.y, 12.0f, 1e-2f);
        EXPECT_NEAR(frameLines.m_lineSegVec[i].end.pnts.y, 8.0f, 1e-2f);
    }
    // Every dome point stays within the caps: at most radius beyond the ring centres.
    for (const _LineSegment& s : frameLines.m_lineSegVec)
    {
        EXPECT_LE(s.start.pnts.y, 13.02f);
        EXPECT_GE(s.start.pnts.y, 6.98f);
    }

    LineData::RenderedDataClean();
    // Along x the side axis falls back to +y; the colour is fixed.
    LineData::DrawCone(Vec3D(0.0f, 0.0f, 0.0f), Vec3D(2.0f, 0.0f, 0.0f), 3.0f, 2.0f * std::atan(0.5f));
    ASSERT_EQ(Count(), 49u);
    // The base centre is the apex plus direction times length, (2, 0, 0) * 3, so the direction's
    // own length counts here.
    const Vec3D base(6.0f, 0.0f, 0.0f);
    // The radius comes from the length argument and half the opening angle: 3 * tan(atan(0.5)) =
    // 1.5. The direction's length does not enter into it.
    const float r = 1.5f;
    for (std::size_t i = 0; i < 45; ++i)
        EXPECT_NEAR(vec3Distance(frameLines.m_lineSegVec[i].start.pnts, base), r, 1e-2f);
    // Segments 0 to 44 form the base circle and 45 to 48 the side lines, which run from the circle
    // to the apex.
    const _LineSegment sideLine = frameLines.m_lineSegVec[47];
    EXPECT_NEAR(sideLine.start.pnts.x, 6.0f, 1e-4f);
    EXPECT_NEAR(sideLine.start.pnts.y, r, 1e-2f);
    EXPECT_EQ(sideLine.end.pnts, Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(sideLine.start.col, Vec3D(0.0f, 1.0f, 0.5f));
}

TEST_F(LineDataTest, SegmentSetsAreEditedInPlace)
{
    LineData lines;
    lines.AddLineSegment(Vec3D(0.0f, 0.0f, 0.0f), Vec3D(2.0f, 0.0f, 0.0f));
    lines.AddLineSegment(0.0f, 2.0f, 0.0f, 2.0f, 2.0f, 0.0f);
    lines.AddLineSegment(Vec3D(0.0f, 4.0f, 0.0f), Vec3D(2.0f, 4.0f, 0.0f));
    EXPECT_EQ(lines.GetLineSegment(1).start.col, Vec3D(0.0f, 0.0f, 0.0f));

    // With three segments, index 3 is one past the end. Removing and updating ignore such an
    // index, whereas GetLineSegment throws for it.
    lines.RemoveLineSegment(3);
    EXPECT_EQ(lines.m_lineSegVec.size(), 3u);
    lines.RemoveLineSegment(1);
    ASSERT_EQ(lines.m_lineSegVec.size(), 2u);
    // Removal closes the gap, so the former segment 2 is now segment 1; indices kept from before a
    // removal no longer fit.
    EXPECT_EQ(lines.GetLineSegment(1).start.pnts, Vec3D(0.0f, 4.0f, 0.0f));
    EXPECT_THROW(lines.GetLineSegment(2), std::out_of_range);
    EXPECT_THROW(lines.GetLineSegment(-1), std::out_of_range);

    lines.UpdateLineData(Vec3D(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(lines.GetLineSegment(0).start.pnts, Vec3D(1.0f, 1.0f, 1.0f));
    // The vector is an offset added to both ends: (2, 4, 0) + (1, 1, 1) = (3, 5, 1).
    EXPECT_EQ(lines.GetLineSegment(1).end.pnts, Vec3D(3.0f, 5.0f, 1.0f));
    lines.UpdateLineSegment(Vec3D(0.0f, 0.0f, -1.0f), 1);
    // Index 5 does not exist, so this changes nothing, as the checks on both segments confirm.
    lines.UpdateLineSegment(Vec3D(9.0f, 9.0f, 9.0f), 5);
    EXPECT_EQ(lines.GetLineSegment(1).end.pnts, Vec3D(3.0f, 5.0f, 0.0f));
    EXPECT_EQ(lines.GetLineSegment(0).end.pnts, Vec3D(3.0f, 1.0f, 1.0f));

    // Centring moves the mean of the end points onto the position, keeping the shape.
    lines.UpdateLineDataAbsolute(Vec3D(10.0f, 10.0f, 10.0f));
    Vec3D sum(0.0f, 0.0f, 0.0f);
    for (const _LineSegment& s : lines.m_lineSegVec)
        sum += s.start.pnts + s.end.pnts;
    // Two segments have four end points, hence the division by 4. Their mean was (2, 3, 0.5), so
    // everything moved by (8, 7, 9.5).
    EXPECT_EQ(sum / 4.0f, Vec3D(10.0f, 10.0f, 10.0f));
    EXPECT_EQ(lines.GetLineSegment(1).start.pnts - lines.GetLineSegment(0).start.pnts, Vec3D(0.0f, 4.0f, -1.0f));

    LineData empty;
    // An empty set has no mean; the call must return without dividing by a count of zero.
    empty.UpdateLineDataAbsolute(Vec3D(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(empty.m_lineSegVec.empty());
    // Without GL set-up there is nothing to draw with, and drawing does nothing.
    lines.Render();
}

TEST_F(LineDataTest, TheBatchKeepsItsStorageAfterAClean)
{
    frameLines.m_lineSegVec.reserve(250);
    LineData::DrawSphere(Vec3D(0.0f, 0.0f, 0.0f), 1.0f, Vec3D(1.0f, 1.0f, 1.0f));
    // Kept for comparing addresses after the clean; it is never read through.
    const _LineSegment* storage = frameLines.m_lineSegVec.data();
    LineData::RenderedDataClean();
    EXPECT_EQ(Count(), 0u);
    EXPECT_GE(frameLines.m_lineSegVec.capacity(), 250u);
    // 249 lines fit into the 250 reserved, so no reallocation may happen and the address must stay
    // the same.
    for (int i = 0; i < 249; ++i)
        LineData::DrawLine(Vec3D(0.0f, 0.0f, 0.0f), Vec3D(1.0f, 0.0f, 0.0f), Vec4D(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(frameLines.m_lineSegVec.data(), storage);
}

TEST(LineSegmentLayout, EndsAreTwentyFourByteVertices)
{
    // A segment is two vertices of position and colour, 2 * (12 + 12) bytes without padding. That
    // lets a vector of segments be read as one plain vertex array with a stride of 24.
    EXPECT_EQ(sizeof(_LineSegment), 48u);
    EXPECT_EQ(offsetof(_LineSegment, end), 24u);
    EXPECT_EQ(offsetof(_Point, col), 12u);
    EXPECT_EQ(offsetof(_LineSegment, end) + offsetof(_Point, col), 36u);
}
} // namespace
