// The lantern path the guide swarm flies, the index rules on it and the boids sums, with chosen
// points.

#include "dialoguesteps.h"
#include "guidesteps.h"

#include "systems/core/math/mathfunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace
{
// Normalised vectors pass through the fast inverse square root: compared within 0.2 %.
void ExpectNearVector(const Vec3D& actual, const Vec3D& expected, float tolerance = 2e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

// Lanterns on the x axis in the order given, none of them excluded. Callers pass them unsorted on
// purpose, so that the ordering is tested too.
std::vector<PathLantern> At(std::initializer_list<float> xs)
{
    std::vector<PathLantern> lanterns;
    for (float x : xs)
        lanterns.push_back({Vec3D(x, 0.0f, 0.0f), false});
    return lanterns;
}

// [SECTION] The path

TEST(LanternPathTest, FewerThanFourLanternsStayAsTheyAreAndFourOrMoreAreDensified)
{
    const Vec3D player(0.0f, 0.0f, 0.0f);
    struct Case
    {
        std::vector<PathLantern> swings;
        std::size_t points;
    };
    // From four lanterns on, n of them give 4 * (n - 1) + 1 points: 13 for four and 17 for five.
    const Case cases[] = {
        {{}, 0}, {At({100}), 1}, {At({200, 100}), 2}, {At({300, 100, 200}), 3}, {At({400, 100, 300, 200}), 13},
        {At({500, 100, 400, 200, 300}), 17},
    };
    for (const Case& c : cases)
    {
        const std::vector<Vec3D> path = BuildLanternPath(c.swings, {}, player);
        ASSERT_EQ(path.size(), c.points) << c.swings.size() << " lanterns";
        // The lanterns in order of the walk from the player, at the multiples of 4 once densified.
        const std::size_t stride = c.points >= 13 ? 4 : 1;
        // The lanterns are spaced 100 apart, so the one at place i in the walk has to be at x 100
        // * (i + 1), whatever the order of the input.
        for (std::size_t i = 0; i * stride < path.size(); ++i)
            ExpectNearVector(path[i * stride], Vec3D(100.0f * static_cast<float>(i + 1), 0.0f, 0.0f));
    }
}

TEST(LanternPathTest, TheDensifiedPointsAreTheCatmullRomPointsWithTheEndsRepeated)
{
    const std::vector<Vec3D> p{Vec3D(0, 0, 0), Vec3D(100, 50, 0), Vec3D(200, 0, 30), Vec3D(300, 80, 0)};
    const std::vector<Vec3D> dense = DensifyPath(p);
    ASSERT_EQ(dense.size(), 13u);
    // Point 4 * s + k lies in segment s at k / 4. Point 1 is in the first segment at 0.25, and
    // since nothing comes before the first lantern, that lantern stands in as its own neighbour.
    ExpectNearVector(dense[1], Math::CatmullRom(p[0], p[0], p[1], p[2], 0.25f));
    ExpectNearVector(dense[6], Math::CatmullRom(p[0], p[1], p[2], p[3], 0.5f));
    // Point 11 is 4 * 2 + 3, the last segment at 0.75, where the last lantern is repeated in the
    // same way.
    ExpectNearVector(dense[11], Math::CatmullRom(p[1], p[2], p[3], p[3], 0.75f));
    for (std::size_t k = 0; k < p.size(); ++k)
        ExpectNearVector(dense[4 * k], p[k]);
}

TEST(LanternPathTest, ASwingNodeComesBeforeAPullNodeAtTheSameDistanceAndExcludedOnesAreLeftOut)
{
    const Vec3D player(0.0f, 0.0f, 0.0f);
    // Swing at +x and pull at -x, both 100 from the player: the chain starts at the swing node.
    std::vector<Vec3D> path = BuildLanternPath(At({100}), At({-100}), player);
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[0], Vec3D(100.0f, 0.0f, 0.0f));
    EXPECT_EQ(path[1], Vec3D(-100.0f, 0.0f, 0.0f));

    std::vector<PathLantern> swings = At({100, 200});
    // If it were still in the path, this swing node would win the tie at distance 100 again. A
    // path that begins with the pull node shows that it has gone.
    swings[0].excluded = true;
    path = BuildLanternPath(swings, At({-100}), player);
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[0], Vec3D(-100.0f, 0.0f, 0.0f));
    EXPECT_EQ(path[1], Vec3D(200.0f, 0.0f, 0.0f));
}

TEST(LanternPathTest, TheChainFollowsTheNearestNextLanternNotTheDistanceFromThePlayer)
{
    // Sorted from the player: a (100), c (150), b (200). From a the nearest is b, then c.
    std::vector<Vec3D> points{Vec3D(100, 0, 0), Vec3D(0, 150, 0), Vec3D(100, 100, 0)};
    // Works in place and keeps the first point as the start. From a, b is 100 away and c about
    // 180, so the last two change places.
    ChainByNearest(points);
    EXPECT_EQ(points[0], Vec3D(100, 0, 0));
    EXPECT_EQ(points[1], Vec3D(100, 100, 0));
    EXPECT_EQ(points[2], Vec3D(0, 150, 0));
}

TEST(LanternPathTest, TheNearestIndexNeverTakesTheLastPointAndRoundsUpToALantern)
{
    const std::vector<Vec3D> path{Vec3D(0, 0, 0), Vec3D(100, 0, 0), Vec3D(200, 0, 0), Vec3D(300, 0, 0)};
    struct Case
    {
        float x;
        int nearest;
    };
    // At x 150 points 1 and 2 are equally near and the lower index wins. At 1000 the last point,
    // 3, would be nearest, but the answer stops at 2.
    for (const Case& c : {Case{-50, 0}, Case{90, 1}, Case{150, 1}, Case{160, 2}, Case{1000, 2}})
        EXPECT_EQ(NearestPathIndex(path, Vec3D(c.x, 0.0f, 0.0f)), c.nearest) << c.x;
    // In a path of one point the first is also the last, and the answer is still 0.
    EXPECT_EQ(NearestPathIndex({Vec3D(5, 5, 5)}, Vec3D(1000, 0, 0)), 0);
    // Multiples of 4 are lanterns and stay as they are; anything between goes up to the next one,
    // so 5 becomes 8.
    const int rounded[][2] = {{0, 0}, {1, 4}, {3, 4}, {4, 4}, {5, 8}, {12, 12}};
    for (const auto& r : rounded)
        EXPECT_EQ(RoundUpToLantern(r[0]), r[1]) << r[0];
}

// [SECTION] The boids rule

TEST(SwarmTermsTest, OneStepMatchesTheHandComputedSums)
{
    // Member 0 at the origin; 1 is 50 away (separation and neighbour), 2 is 150 away (neighbour
    // only at radius 200), 3 is 300 away (neither).
    const std::vector<SwarmMember> members{
        {Vec3D(0, 0, 0), Vec3D(1, 0, 0)},
        {Vec3D(50, 0, 0), Vec3D(0, 1, 0)},
        {Vec3D(0, 150, 0), Vec3D(0, 0, 2)},
        {Vec3D(0, 0, 300), Vec3D(5, 5, 5)},
    };
    // The radii are passed squared: 10000 is 100 for separation and 40000 is 200 for neighbours.
    // They are compared with squared distances.
    const SwarmTerms terms = NeighbourTerms(members, 0, 10000.0f, 40000.0f);
    // Only member 1 is within 100. It lies at +x, so the push away from it points to -x.
    ExpectNearVector(terms.separation, Vec3D(-1, 0, 0));
    // (0, 1, 0) + (0, 0, 2) normalised.
    ExpectNearVector(terms.alignment, Vec3D(0.0f, 1.0f / std::sqrt(5.0f), 2.0f / std::sqrt(5.0f)));
    // Mean of (50, 0, 0) and (0, 150, 0) is (25, 75, 0).
    ExpectNearVector(terms.cohesion, Vec3D(25, 75, 0).normalized());

    const Vec3D toTarget(0, 0, -1);
    // The last argument is the weight of the separation. The other weights are fixed: 50 for
    // cohesion, 25 for alignment and 150 for the target.
    const Vec3D steer = SteerDirection(terms, toTarget, 100.0f);
    const Vec3D sum = 50.0f * terms.cohesion + 25.0f * terms.alignment + 100.0f * Vec3D(-1, 0, 0) + 150.0f * toTarget;
    ExpectNearVector(steer, sum / std::sqrt(sum.sqrMagnitude()));
}

TEST(SwarmTermsTest, ALoneMemberSteersByTheTargetAlone)
{
    const std::vector<SwarmMember> members{{Vec3D(0, 0, 0), Vec3D(1, 0, 0)}, {Vec3D(5000, 0, 0), Vec3D(0, 1, 0)}};
    const SwarmTerms terms = NeighbourTerms(members, 0, 10000.0f, 40000.0f);
    // With nobody in range the sums are empty and have to stay zero vectors; there is no count to
    // divide by and no length to normalise.
    EXPECT_EQ(terms.separation, Vec3D());
    EXPECT_EQ(terms.alignment, Vec3D());
    EXPECT_EQ(terms.cohesion, Vec3D());
    // The separation weight of 200 has no effect here because it multiplies a zero vector.
    ExpectNearVector(SteerDirection(terms, Vec3D(0, 1, 0), 200.0f), Vec3D(0, 1, 0));
}

// [SECTION] The dialogue's ratios

TEST(DialogueRatioTest, ALineFadesInShowsAndFadesOutAndZeroLengthsNeverDivide)
{
    struct Case
    {
        float t, fadeIn, duration, fadeOut;
        std::optional<float> dissolve;
    };
    // A dissolve of 1 is hidden and 0 is fully shown. The first line lasts 0.5 + 3 + 0.5 = 4 s, so
    // 3.75 is halfway through the fade out. Past the end there is no value at all.
    const Case cases[] = {
        {0.0f, 0.5f, 3.0f, 0.5f, 1.0f},   {0.25f, 0.5f, 3.0f, 0.5f, 0.5f}, {0.5f, 0.5f, 3.0f, 0.5f, 0.0f},
        {2.0f, 0.5f, 3.0f, 0.5f, 0.0f},   {3.75f, 0.5f, 3.0f, 0.5f, 0.5f}, {4.0f, 0.5f, 3.0f, 0.5f, 1.0f},
        {4.01f, 0.5f, 3.0f, 0.5f, std::nullopt},
        // A line without fades shows at once and goes at once.
        {0.0f, 0.0f, 1.0f, 0.0f, 0.0f},   {1.0f, 0.0f, 1.0f, 0.0f, 0.0f},  {1.01f, 0.0f, 1.0f, 0.0f, std::nullopt},
    };
    for (const Case& c : cases)
    {
        const std::optional<float> got = LineDissolve(c.t, c.fadeIn, c.duration, c.fadeOut);
        // Has to stop the test on a mismatch, since the comparison below reads both optionals.
        ASSERT_EQ(got.has_value(), c.dissolve.has_value()) << c.t;
        if (got)
            EXPECT_NEAR(*got, *c.dissolve, 1e-5f) << c.t;
    }
    // A length of zero counts as finished from time 0 on, but a negative time is still 0.
    EXPECT_EQ(ClampedProgress(0.0f, 0.0f), 1.0f);
    EXPECT_EQ(ClampedProgress(-1.0f, 0.0f), 0.0f);
    EXPECT_EQ(ClampedProgress(3.0f, 2.0f), 1.0f);
    EXPECT_EQ(ClampedProgress(1.0f, 4.0f), 0.25f);
}
} // namespace
