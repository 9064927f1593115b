#pragma once

// The guide swarm's and the butterfly flock's steps that depend on their inputs alone: the
// lantern path, the index rules on it, and the sums of the boids rule, kept apart so the tests
// reach them with chosen values.

#include "systems/core/math/vec3d.h"

#include <vector>

// [SECTION] The lantern path

// A lantern the path may pass: its world position and whether it is left out (inactive, or
// marked to be ignored by the butterflies).
struct PathLantern
{
    Vec3D position;
    bool excluded = false;
};

// The path through the lanterns as seen from player: swing nodes and pull nodes each sorted by
// distance from the player (stably), merged with a swing node first at equal distances, the
// excluded ones dropped, chained greedily from the nearest, and with four or more points
// densified by Catmull-Rom into 4(n - 1) + 1 points, the lanterns at the multiples of 4.
std::vector<Vec3D> BuildLanternPath(const std::vector<PathLantern>& swingNodes, const std::vector<PathLantern>& pullNodes,
                                    const Vec3D& player);

// Reorders points so that each is the nearest of those left to the one before it; the first stays.
void ChainByNearest(std::vector<Vec3D>& points);

// Three Catmull-Rom points between each pair of neighbours; fewer than four points stay as they are.
std::vector<Vec3D> DensifyPath(const std::vector<Vec3D>& points);

// The index in 0 .. n - 2 nearest to point (the lowest on equal distances; 0 for a single point).
// The path must not be empty.
int NearestPathIndex(const std::vector<Vec3D>& path, const Vec3D& point);

// The smallest multiple of 4 not below index: on a densified path, the lantern at or after it.
int RoundUpToLantern(int index);

// [SECTION] The boids rule

// One member of a swarm as its neighbours see it.
struct SwarmMember
{
    Vec3D position;
    Vec3D dir;
};

// The neighbour terms of one member at position: the separation from those within
// separationRadiusSqr, and the cohesion and alignment of those within neighbourRadiusSqr (both
// squared, compared strictly). Members at index self are skipped. Each term is normalised; a term
// without contributions is zero.
struct SwarmTerms
{
    Vec3D separation;
    Vec3D alignment;
    Vec3D cohesion;
};
SwarmTerms NeighbourTerms(const std::vector<SwarmMember>& members, std::size_t self, float separationRadiusSqr,
                          float neighbourRadiusSqr);

// normalised(50 cohesion + 25 alignment + separationWeight separation + 150 toTarget).
Vec3D SteerDirection(const SwarmTerms& terms, const Vec3D& toTarget, float separationWeight);
