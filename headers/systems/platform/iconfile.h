#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The window icon's file: an .ico directory of pictures, each a Windows bitmap without its file
// header (1, 4, 8, 24 or 32 bits a pixel, with the transparency mask after it) or a whole PNG file.

// One picture: rows top first, four bytes a pixel in the order R, G, B, A.
struct IconImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The largest edge an icon picture may have, as the directory can state no more.
inline constexpr int iconLargestEdge = 256;

// Reads the picture whose size is nearest to wanted pixels square (the larger of two as near; the
// next nearest when that one is damaged). False, with the reason in error, when none reads.
bool ParseIconFile(const std::uint8_t* data, std::size_t size, int wanted, IconImage& image, std::string& error);
// The same for the file at path; "cannot open" when it does not open.
bool ReadIconFile(const std::string& path, int wanted, IconImage& image, std::string& error);
