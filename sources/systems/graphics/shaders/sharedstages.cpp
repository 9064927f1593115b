// The four vertex stages that several built-in programs share.

#include "glslchunks.h"
#include "systems/graphics/shadersources.h"

namespace
{
using namespace Glsl;

// Models: ripple, skinning, and the world-space outputs of the geometry pass.
constexpr std::string_view modelMain = R"(
layout(location = 22) uniform mat3 normalMtx;

out vec4 FragPos;
out vec3 outNormal;
out vec2 Coord;
out vec3 texTangent;

void main()
{
    vec3 p = Ripple(position);
    vec4 world;
    vec3 n;
    mat3 tangentMtx;
    if (Anim)
    {
        mat4 boneTransform = BoneTransform();
        world = modelMtx * boneTransform * vec4(p, 1.0);
        n = normalize(normalMtx * (boneTransform * vec4(normal, 0.0)).xyz);
        tangentMtx = normalMtx * mat3(boneTransform);
    }
    else
    {
        world = modelMtx * vec4(p, 1.0);
        n = normalize(normalMtx * normal);
        tangentMtx = normalMtx;
    }
    gl_Position = ViewProj * world;
    FragPos = vec4(world.xyz, 1.0);
    outNormal = n;
    Coord = texCoord;
    texTangent = normalize(tangentMtx * tangent);
}
)";

// Full-screen passes that need the camera: the light, occlusion, composite and baked programs.
constexpr std::string_view screenQuadMain = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 coord;

out vec3 viewPos;
out vec2 outCoord;
out mat4 vpMtx;

void main()
{
    viewPos = camPos;
    outCoord = coord;
    vpMtx = ViewProj;
    gl_Position = vec4(position, 1.0);
}
)";

// Camera-facing particle quads, rotated in the view plane.
constexpr std::string_view particleMain = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec3 offset;
layout(location = 3) in float onOff;
layout(location = 4) in vec4 color;
layout(location = 5) in vec2 size;
layout(location = 6) in float rotation;
layout(location = 7) in vec2 randomIndex;

layout(location = 11) uniform vec3 right;
layout(location = 12) uniform vec3 up;
layout(location = 13) uniform float inID;
layout(location = 14) uniform vec2 texScale;
layout(location = 15) uniform bool hasTextureSlice;

out vec2 TexCoord;
flat out float ID;
out vec4 outColors;

void main()
{
    float a = rotation * 3.14159265 / 180.0;
    vec3 rotatedRight = right * cos(a) - up * sin(a);
    vec3 rotatedUp = right * sin(a) + up * cos(a);
    vec3 world = offset + rotatedRight * (position.x * size.x) + rotatedUp * (position.y * size.y);
    // A hidden particle collapses its quad.
    gl_Position = onOff < 0.5 ? vec4(0.0) : ViewProj * vec4(world, 1.0);
    TexCoord = hasTextureSlice ? texCoord * texScale + texScale * randomIndex : texCoord;
    ID = inID;
    outColors = color;
}
)";

// Post-processing over the screen quad; reads no camera data.
constexpr std::string_view postQuadMain = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aTexCoords;

out vec2 TexCoords;

void main()
{
    TexCoords = aTexCoords;
    gl_Position = vec4(aPos, 1.0);
}
)";
} // namespace

// GLSL wants #version ahead of other code and a name declared before use, so version leads and the
// chunks that give ViewProj, position, Ripple and BoneTransform come before the main text.
// Location 22 is the mat3 normalMtx here but the mat4 LightMatrix in the shadow vertex stage, so a
// value set by location must match the program in use.
const char* const ShaderText::modelVertex =
    Joined<version, cameraBlock, modelAttributes, modelAnimation, modelMain>::value;
// The position goes straight to clip space, so the quad must span -1 to 1 in x and y to fill the
// screen. cameraBlock supplies the camPos and ViewProj that are handed on to the fragment stage.
const char* const ShaderText::screenQuadVertex = Joined<version, cameraBlock, screenQuadMain>::value;
// At rotation 90 the turned right axis becomes -up and the turned up axis becomes right, a
// clockwise quarter turn. With texScale (0.25, 0.5) and randomIndex (2, 1), texCoord (1, 1)
// becomes (0.75, 1.0), the far corner of that slice.
const char* const ShaderText::particleVertex = Joined<version, cameraBlock, particleMain>::value;
// The output is TexCoords here and outCoord in the screen quad; stages link by name, so a fragment
// text written for one does not fit the other.
const char* const ShaderText::postQuadVertex = Joined<version, postQuadMain>::value;
