#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/graphics/colourgradingstrip.h"
#include "vesperengines/asset.h"

#include <string>

// Builds the 32x32x32 table from the strip image at path into a new 3D texture and returns its
// name; 0, with the image layer's last result telling why, when the image cannot supply it.
// Needs only the OpenGL context, not the renderer.
unsigned int BuildColourGradingTable(const std::string& path);
// The table that maps every colour to itself, built in code from the neutral strip; 0 without an
// OpenGL context.
unsigned int BuildNeutralColourGradingTable();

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
