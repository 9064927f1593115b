#pragma once

#include "systems/core/reflection/typename.h"

#include <cstdint>

// How lines of text line up; the canvas text widget and the 3D text share it.
enum class TextAlignment : std::int32_t
{
    LeftAlign = 0,
    CenterAlign = 1,
    RightAlign = 2,
    TopAlign = 3,
    BottomAlign = 4,
};
VESPER_ENUM_NAME(TextAlignment);
