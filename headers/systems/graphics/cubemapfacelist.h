#pragma once

#include <istream>
#include <string>
#include <vector>

// Number of faces of a cube map, in the order +X, -X, +Y, -Y, +Z, -Z.
constexpr int cubemapFaceCount = 6;

// The whitespace-separated tokens of a face list, at most the six faces; tokens after the sixth
// are not read.
std::vector<std::string> ReadFaceList(std::istream& in);
