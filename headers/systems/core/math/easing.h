#pragma once

#include "systems/core/reflection/typename.h"

#include <cstdint>

namespace Math::Easing
{
// Numbers the easing curves. No enumerator is registered, so files store a value as its number
// ("24"); the curves themselves live with the gameplay behaviours in the plug-in.
enum FunctionType : std::int32_t
{
};
} // namespace Math::Easing

VESPER_ENUM_NAME(Math::Easing::FunctionType);
