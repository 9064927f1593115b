// The widgets' textures and the menus' cards.

#include "helpers.h"
#include "writers.h"

#include <cmath>
#include <filesystem>
#include <functional>

namespace makedata
{
namespace
{
// A slider's arrow, size pixels square, pointing left or right: a triangle over the middle half.
std::function<bool(float, float)> ArrowMark(int size, bool pointsRight)
{
    const float s = static_cast<float>(size);
    return [s, pointsRight](float x, float y) {
        const float u = pointsRight ? s - x : x;
        // The tip at a third of the width, the base at two thirds, half the height tall.
        const float tip = s / 3.0f, base = 2.0f * s / 3.0f;
        if (u < tip || u > base)
            return false;
        const float half = (u - tip) / (base - tip) * s / 4.0f;
        return std::fabs(y - s / 2.0f) <= half;
    };
}

// The cards behind the menus' pages, made at the size they are drawn in canvas pixels, so their
// rounded borders stay smooth: the options card, which the curtain shares, and the pause card.
constexpr int optionsCardWidth = 1536, optionsCardHeight = 820;
constexpr int pauseCardWidth = 1000, pauseCardHeight = 720;
} // namespace

// The widget textures: three button states, four checkbox states, the nine slider parts, a panel
// and the two cards.
bool WriteWidgetTextures(const fs::path& dataFolder)
{
    const fs::path ui = dataFolder / "textures" / "ui";
    if (!MakeFolder(ui))
        return false;
    // The widgets' faces stand clearly lighter than the cards behind them.
    const Rgba dark{44, 56, 90, 235}, hover{74, 98, 160, 240}, grey{60, 60, 60, 160}, light{220, 226, 240, 255};
    const Rgba gold{240, 200, 110, 255}, tick{120, 220, 150, 255}, card{16, 20, 32, 180};
    bool written = WriteBox(ui / "button_default.png", 320, 96, dark, light) &&
                   WriteBox(ui / "button_hover.png", 320, 96, hover, gold) &&
                   WriteBox(ui / "button_disabled.png", 320, 96, grey, grey);
    written = written && WriteBox(ui / "checkbox_off.png", 64, 64, dark, light) &&
              WriteBox(ui / "checkbox_off_hover.png", 64, 64, hover, gold) &&
              WriteBox(ui / "checkbox_on.png", 64, 64, tick, light) &&
              WriteBox(ui / "checkbox_on_hover.png", 64, 64, tick, gold);
    written = written && WriteBox(ui / "slider_background.png", 400, 24, dark, light) &&
              WriteBox(ui / "slider_step.png", 8, 32, light, light) &&
              WriteBox(ui / "slider_node.png", 32, 48, light, dark) &&
              WriteBox(ui / "slider_node_hover.png", 32, 48, gold, dark) &&
              WriteBox(ui / "slider_node_active.png", 32, 48, tick, dark) &&
              WriteBox(ui / "slider_left.png", 40, 40, dark, light, -1, 3.0f, ArrowMark(40, false)) &&
              WriteBox(ui / "slider_left_hover.png", 40, 40, hover, gold, -1, 3.0f, ArrowMark(40, false)) &&
              WriteBox(ui / "slider_right.png", 40, 40, dark, light, -1, 3.0f, ArrowMark(40, true)) &&
              WriteBox(ui / "slider_right_hover.png", 40, 40, hover, gold, -1, 3.0f, ArrowMark(40, true));
    return written && WriteBox(ui / "panel.png", 256, 256, card, light) &&
           WriteBox(ui / "options_card.png", optionsCardWidth, optionsCardHeight, card, light, 48, 4.0f) &&
           WriteBox(ui / "pause_card.png", pauseCardWidth, pauseCardHeight, card, light, 48, 4.0f);
}
} // namespace makedata
