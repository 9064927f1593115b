#pragma once

#include "systems/core/math/color.h"
#include "systems/core/math/mtx33.h"
#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"
#include "systems/core/reflection/typecallbacks.h"
#include "systems/core/reflection/typename.h"

#include <string>

// The math value types are basic types: their values cross the reflection as their own text
// forms, and create gives what their default constructors give (zero vectors, identity matrices,
// opaque white).
template<typename T>
struct MathValueText
{
    static constexpr bool defined = true;
    static std::string ToString(const T& value) { return static_cast<std::string>(value); }
    static void FromString(T& value, const std::string& text) { value = T(text); }
    static T Initial() { return T(); }
};

template<>
struct BasicValueText<Vec2D> : MathValueText<Vec2D>
{
};
template<>
struct BasicValueText<Vec3D> : MathValueText<Vec3D>
{
};
template<>
struct BasicValueText<Vec4D> : MathValueText<Vec4D>
{
};
template<>
struct BasicValueText<Color> : MathValueText<Color>
{
};
template<>
struct BasicValueText<Mtx33> : MathValueText<Mtx33>
{
};
template<>
struct BasicValueText<Mtx44> : MathValueText<Mtx44>
{
};

VESPER_UNION_NAME(Vec2D);
VESPER_UNION_NAME(Vec3D);
VESPER_UNION_NAME(Vec4D);
VESPER_UNION_NAME(Color);
VESPER_UNION_NAME(Mtx33);
VESPER_UNION_NAME(Mtx44);
