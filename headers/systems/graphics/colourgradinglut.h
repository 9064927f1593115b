#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/asset.h"

#include <string>
#include <vector>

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

// Builds the 32x32x32 table from the strip image at path into a new 3D texture and returns its
// name; 0, with the image layer's last result telling why, when the image cannot supply it.
// Needs only the OpenGL context, not the renderer.
unsigned int BuildColourGradingTable(const std::string& path);

// A colour-grading table loaded as an asset; the post-processing pass samples it when it is the
// renderer's current table.
class ColourGradingLUT : public Asset
{
public:
    void AfterFilePathChanged() override;
    // Builds the table from the file; false when the image cannot supply one.
    bool OnLoad() override;
    // Deletes the table, after moving the renderer back to its default table when this one is in use.
    void OnUnload() override;

    // OpenGL name of the 3D texture; 0 while none is held.
    unsigned int id = 0;

    VESPER_ALLOCATION_FAMILY(ColourGradingLUT, "class ColourGradingLUT");
};
