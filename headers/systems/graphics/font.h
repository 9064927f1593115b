#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/asset.h"

#include <string>

// A font file in the asset registry; the canvas system rasterises its glyphs and keeps them
// under the file's path, where the text renderers find them. The asset holds no glyphs.
class Font : public Asset
{
public:
    void AfterFilePathChanged() override;
    // Hands the file to the canvas system; always true: a file the canvas cannot read is
    // reported there, and the font still counts as loaded.
    bool OnLoad() override;
    // The glyphs stay in the canvas system's library.
    void OnUnload() override;

    // The key of the glyphs in the canvas system's library: the file path at the last load.
    std::string fontName;

    VESPER_ALLOCATION_FAMILY(Font, "class Font");
};
