/*
 * Decides whether two layers collide from a triangular table that holds each pair once.
 * Out-of-range layers count as layer 0, and cells absent from the table collide.
 */
#include "systems/physics/collisionlayers.h"

#include <algorithm>

namespace CollisionLayers
{
std::vector<std::vector<bool>> DefaultMatrix(std::int32_t count)
{
    std::vector<std::vector<bool>> matrix;
    for (std::int32_t row = 0; row < count; ++row)
        matrix.emplace_back(static_cast<std::size_t>(count - row), true);
    return matrix;
}

std::map<unsigned int, std::string> DefaultNames()
{
    return {{0u, "Default"}, {1u, "Layer 1"}, {2u, "Layer 2"}, {3u, "Layer 3"}};
}

bool IsOutOfRange(std::int32_t count, std::uint32_t layer)
{
    return count <= 0 || layer >= static_cast<std::uint32_t>(count);
}

bool Collide(const std::vector<std::vector<bool>>& matrix, std::int32_t count, std::uint32_t i, std::uint32_t j)
{
    if (IsOutOfRange(count, i))
        i = 0;
    if (IsOutOfRange(count, j))
        j = 0;
    const std::uint32_t row = std::min(i, j);
    // Columns run backwards from the highest layer: with count 4, layers 1 and 3 read row 1, bit
    // 0, and layer 1 against itself reads bit 2, the row's last.
    const std::int64_t bit = static_cast<std::int64_t>(count) - std::max(i, j) - 1;
    if (row >= matrix.size() || bit < 0 || static_cast<std::size_t>(bit) >= matrix[row].size())
        return true;
    return matrix[row][static_cast<std::size_t>(bit)];
}
} // namespace CollisionLayers
