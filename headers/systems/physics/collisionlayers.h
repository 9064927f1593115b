#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The collision layer tables both physics worlds keep, each its own: row r of the triangular
// matrix holds count - r bits, a set bit letting the two layers collide.
namespace CollisionLayers
{
// Four layers, every pair colliding.
std::vector<std::vector<bool>> DefaultMatrix(std::int32_t count);
std::map<unsigned int, std::string> DefaultNames();
// A layer at or above count, which tests as layer 0.
bool IsOutOfRange(std::int32_t count, std::uint32_t layer);
// The bit of row min(i, j) at index count - max(i, j) - 1; a table edited out of shape leaves
// the pair colliding, as the tables start.
bool Collide(const std::vector<std::vector<bool>>& matrix, std::int32_t count, std::uint32_t i, std::uint32_t j);
} // namespace CollisionLayers
