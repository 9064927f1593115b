// The lantern path and the boids sums shared by the guide swarm and the butterfly flock.

#include "guidesteps.h"

#include "systems/core/math/mathfunctions.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// The squared distance orders points just as the distance does, without a square root.
float SquaredDistance(const Vec3D& a, const Vec3D& b)
{
    return (a - b).sqrMagnitude();
}

struct Keyed
{
    float key;
    // Points into the vector given to SortedByDistance, which must stay alive and unchanged while
    // the keys are used.
    const PathLantern* lantern;
};

std::vector<Keyed> SortedByDistance(const std::vector<PathLantern>& lanterns, const Vec3D& player)
{
    std::vector<Keyed> keyed;
    keyed.reserve(lanterns.size());
    for (const PathLantern& lantern : lanterns)
        keyed.push_back({SquaredDistance(lantern.position, player), &lantern});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    return keyed;
}
} // namespace

// [SECTION] The lantern path

std::vector<Vec3D> BuildLanternPath(const std::vector<PathLantern>& swingNodes, const std::vector<PathLantern>& pullNodes,
                                    const Vec3D& player)
{
    // Both lists are sorted by the same key because std::merge below needs its two ranges in the
    // order its comparison defines.
    const std::vector<Keyed> swings = SortedByDistance(swingNodes, player);
    const std::vector<Keyed> pulls = SortedByDistance(pullNodes, player);
    std::vector<Keyed> merged;
    merged.reserve(swings.size() + pulls.size());
    // std::merge takes from the first range at equal keys: the swing node comes first.
    std::merge(swings.begin(), swings.end(), pulls.begin(), pulls.end(), std::back_inserter(merged),
               [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<Vec3D> points;
    for (const Keyed& entry : merged)
        if (!entry.lantern->excluded)
            points.push_back(entry.lantern->position);
    // The first point is the lantern nearest the player among those kept, and chaining leaves it
    // in place, so the path starts there.
    ChainByNearest(points);
    return DensifyPath(points);
}

// A selection by swapping, in place: x positions 0, 10, -12, 15 become 0, 10, 15, -12, since 15 is
// nearer to 10 than -12 is. The strict comparison keeps the earlier point on a tie. Lists of no or
// one point pass through untouched.
void ChainByNearest(std::vector<Vec3D>& points)
{
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        std::size_t nearest = i;
        float best = SquaredDistance(points[i], points[i - 1]);
        for (std::size_t j = i + 1; j < points.size(); ++j)
        {
            const float d = SquaredDistance(points[j], points[i - 1]);
            if (d < best)
            {
                best = d;
                nearest = j;
            }
        }
        std::swap(points[i], points[nearest]);
    }
}

std::vector<Vec3D> DensifyPath(const std::vector<Vec3D>& points)
{
    const std::size_t n = points.size();
    if (n < 4)
        return points;
    std::vector<Vec3D> dense;
    // Four lanterns give 13 points, with the lanterns at 0, 4, 8 and 12.
    dense.reserve(4 * (n - 1) + 1);
    dense.push_back(points[0]);
    for (std::size_t k = 0; k + 1 < n; ++k)
    {
        // Point 0 was pushed before the loop; pushing it again would shift the lanterns off the
        // multiples of 4.
        if (k >= 1)
            dense.push_back(points[k]);
        // The curve needs a point beyond each end of the segment; at the ends of the path the end
        // point itself is used twice.
        const Vec3D& p0 = points[k == 0 ? 0 : k - 1];
        const Vec3D& p3 = points[std::min(k + 2, n - 1)];
        for (float t : {0.25f, 0.5f, 0.75f})
            dense.push_back(Math::CatmullRom(p0, points[k], points[k + 1], p3, t));
    }
    // The loop pushes the start of each segment, so the last lantern is still to be added.
    dense.push_back(points[n - 1]);
    return dense;
}

int NearestPathIndex(const std::vector<Vec3D>& path, const Vec3D& point)
{
    // The last point is never a candidate, so the swarm always has a point ahead to aim for.
    const std::size_t candidates = path.size() > 1 ? path.size() - 1 : 1;
    int nearest = 0;
    float best = SquaredDistance(path[0], point);
    for (std::size_t i = 1; i < candidates; ++i)
    {
        const float d = SquaredDistance(path[i], point);
        if (d < best)
        {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

int RoundUpToLantern(int index)
{
    // 5 gives 8 and 8 stays 8. The result can lie past the end of a path that was not densified,
    // so callers limit it to the last index.
    return 4 * static_cast<int>(std::ceil(static_cast<float>(index) / 4.0f));
}

// [SECTION] The boids rule

SwarmTerms NeighbourTerms(const std::vector<SwarmMember>& members, std::size_t self, float separationRadiusSqr,
                          float neighbourRadiusSqr)
{
    const Vec3D& q = members[self].position;
    Vec3D separation;
    Vec3D alignment;
    Vec3D cohesion;
    int count = 0;
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        if (i == self)
            continue;
        const Vec3D away = q - members[i].position;
        const float d = away.sqrMagnitude();
        // The two radii are tested independently: a member can add to the separation, to the
        // neighbour sums, to both or to neither.
        if (d < separationRadiusSqr)
            separation += away;
        if (d < neighbourRadiusSqr)
        {
            alignment += members[i].dir;
            cohesion += members[i].position;
            ++count;
        }
    }
    SwarmTerms terms;
    // Without neighbours the mean would divide by zero; both terms then keep their initial value.
    if (count > 0)
    {
        // From the member toward the mean position of its neighbours: with q at x = 10 and
        // neighbours at 20 and 40, the mean is 30 and the term points along +x.
        terms.cohesion = (cohesion / static_cast<float>(count) - q).normalized();
        terms.alignment = alignment.normalized();
    }
    terms.separation = separation.normalized();
    return terms;
}

Vec3D SteerDirection(const SwarmTerms& terms, const Vec3D& toTarget, float separationWeight)
{
    // The weights set which urge wins: at a separationWeight of 195 keeping apart outweighs the
    // target's 150, at 100 the target leads.
    return (50.0f * terms.cohesion + 25.0f * terms.alignment + separationWeight * terms.separation + 150.0f * toTarget)
        .normalized();
}
