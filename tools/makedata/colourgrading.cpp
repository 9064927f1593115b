// The colour-grading tables: the neutral default and the pause menu's grey.

#include "helpers.h"
#include "writers.h"

#include "systems/graphics/colourgradingstrip.h"

#include <filesystem>
#include <vector>

namespace makedata
{
// The default colour-grading table: the neutral strip, which leaves every colour as it is.
bool WriteDefaultColourGrading(const fs::path& dataFolder)
{
    const std::vector<unsigned char> strip = NeutralColourGradingStrip();
    return SaveImagePNG((dataFolder / "lut_default").string(), colourGradingStripWidth, colourGradingStripHeight, 3,
                        strip.data());
}

// The table the pause menu grades the paused scene with: every colour becomes its own luma
// (Rec. 601 weights), dimmed by a fifth, so the scene stands back behind the pause page and none of
// a bright level's white clips; in the strip format of the default table.
bool WriteGreyColourGrading(const fs::path& dataFolder)
{
    std::vector<unsigned char> strip = NeutralColourGradingStrip();
    for (std::size_t pixel = 0; pixel + 2 < strip.size(); pixel += 3)
    {
        const int luma = (4 * (299 * strip[pixel] + 587 * strip[pixel + 1] + 114 * strip[pixel + 2]) + 2500) / 5000;
        strip[pixel] = strip[pixel + 1] = strip[pixel + 2] = static_cast<unsigned char>(luma);
    }
    return SaveImagePNG((dataFolder / "lut_grey").string(), colourGradingStripWidth, colourGradingStripHeight, 3,
                        strip.data());
}
} // namespace makedata
