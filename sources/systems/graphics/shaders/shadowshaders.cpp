// The depth passes of the lights: directional and spot shadow maps, and point-light cube maps
// drawn in one pass through a layered geometry stage.

#include "glslchunks.h"
#include "systems/graphics/shadersources.h"

namespace
{
using namespace Glsl;

constexpr std::string_view shadowVertexMain = R"(
layout(location = 22) uniform mat4 LightMatrix;

out vec2 Coord;

void main()
{
    vec3 p = Ripple(position);
    if (Anim)
        gl_Position = LightMatrix * modelMtx * BoneTransform() * vec4(p, 1.0);
    else
        gl_Position = LightMatrix * modelMtx * vec4(p, 1.0);
    Coord = texCoord;
}
)";

// No colour: depth comes from rasterisation.
constexpr std::string_view shadowFragmentMain = R"(
in vec2 Coord;

void main()
{
    ShadowDiscards(Coord);
}
)";

// For the casters that cut nothing: with no fragment work the rasteriser writes depth alone.
constexpr std::string_view shadowDepthMain = R"(
void main()
{
}
)";

// The world position goes on to the geometry stage, which projects it once per cube face.
constexpr std::string_view shadowCubeVertexMain = R"(
out vec2 CoordVS;

void main()
{
    vec3 p = Ripple(position);
    if (Anim)
        gl_Position = modelMtx * BoneTransform() * vec4(p, 1.0);
    else
        gl_Position = modelMtx * vec4(p, 1.0);
    CoordVS = texCoord;
}
)";

constexpr std::string_view shadowCubeGeometryMain = R"(
layout(triangles) in;
layout(triangle_strip, max_vertices = 18) out;

layout(location = 220) uniform mat4 shadowMatrices[6];

in vec2 CoordVS[];
out vec4 FragPos;
out vec2 Coord;

void main()
{
    for (int face = 0; face < 6; ++face)
    {
        for (int i = 0; i < 3; ++i)
        {
            gl_Layer = face;
            FragPos = gl_in[i].gl_Position;
            Coord = CoordVS[i];
            gl_Position = shadowMatrices[face] * FragPos;
            EmitVertex();
        }
        EndPrimitive();
    }
}
)";

// Depth is the distance to the light over the far plane, so the light programs compare distances.
constexpr std::string_view shadowCubeFragmentMain = R"(
in vec4 FragPos;
in vec2 Coord;

uniform vec3 LightPos;
uniform float farPlane;

void main()
{
    ShadowDiscards(Coord);
    gl_FragDepth = length(FragPos.xyz - LightPos) / farPlane;
}
)";
// The same distance for the casters that cut nothing, without the texture reads.
constexpr std::string_view shadowCubeDistanceMain = R"(
in vec4 FragPos;

uniform vec3 LightPos;
uniform float farPlane;

void main()
{
    gl_FragDepth = length(FragPos.xyz - LightPos) / farPlane;
}
)";
} // namespace

const char* const ShaderText::shadowVertex =
    Joined<version, modelAttributes, modelAnimation, shadowVertexMain>::value;
const char* const ShaderText::shadowFragment = Joined<version, shadowDiscards, shadowFragmentMain>::value;
const char* const ShaderText::shadowCubeVertex =
    Joined<version, modelAttributes, modelAnimation, shadowCubeVertexMain>::value;
const char* const ShaderText::shadowCubeGeometry = Joined<version, shadowCubeGeometryMain>::value;
const char* const ShaderText::shadowCubeFragment = Joined<version, shadowDiscards, shadowCubeFragmentMain>::value;
const char* const ShaderText::shadowDepthFragment = Joined<version, shadowDepthMain>::value;
const char* const ShaderText::shadowCubeDistanceFragment = Joined<version, shadowCubeDistanceMain>::value;
