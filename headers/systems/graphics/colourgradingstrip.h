#pragma once

#include <vector>

// The image strip that holds a colour-grading table, apart from OpenGL so the data tool and the
// fuzz target share it.

// Edge of the colour-grading table: 32 levels of red, green and blue.
constexpr int colourGradingSize = 32;
// The strip that holds a table: 32 slices of 32x32 pixels side by side.
constexpr int colourGradingStripWidth = colourGradingSize * colourGradingSize;
constexpr int colourGradingStripHeight = colourGradingSize;

// The neutral strip, 1024x32 RGB rows top first: pixel (x, y) is red (x mod 32) * 8, green
// y * 8, blue (x div 32) * 8, so a table built from it maps every colour to itself.
std::vector<unsigned char> NeutralColourGradingStrip();

// The RGB bytes of the table, texel (x, y, z) = strip pixel (32z + x, y), z outermost; empty
// when the image is smaller than the strip. Only the top-left strip of a larger image is read.
std::vector<unsigned char> ColourGradingTexels(const unsigned char* rgb, int width, int height);
