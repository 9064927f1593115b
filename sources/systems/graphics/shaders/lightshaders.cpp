// The light programs over the G-buffer: directional with cascaded shadows, point with a cube
// shadow, spot with a shadow map, ambient with occlusion, and the baked light map.

#include "glslchunks.h"
#include "systems/graphics/shadersources.h"

namespace
{
using namespace Glsl;

constexpr std::string_view dirLightMain = R"(
// Units 6 to 10, one per cascade.
layout(binding = 6) uniform sampler2D gShadowMap[5];
uniform vec3 LightDir;
uniform mat4 LightMtxArray[5];
uniform bool activeShadow;
uniform int cascadeNum;
uniform float cascadeDist[5];
uniform float bias[5];
// Set by the light; the shading does not read it.
uniform float Intensity;
uniform mat4 newVpMtx;

// GLSL forbids indexing a sampler array with a per-pixel value: each cascade has its branch.
float ShadowDepth(int cascade, vec2 uv)
{
    if (cascade == 0)
        return texture(gShadowMap[0], uv).r;
    if (cascade == 1)
        return texture(gShadowMap[1], uv).r;
    if (cascade == 2)
        return texture(gShadowMap[2], uv).r;
    if (cascade == 3)
        return texture(gShadowMap[3], uv).r;
    return texture(gShadowMap[4], uv).r;
}

vec2 ShadowTexel(int cascade)
{
    if (cascade == 0)
        return 1.0 / vec2(textureSize(gShadowMap[0], 0));
    if (cascade == 1)
        return 1.0 / vec2(textureSize(gShadowMap[1], 0));
    if (cascade == 2)
        return 1.0 / vec2(textureSize(gShadowMap[2], 0));
    if (cascade == 3)
        return 1.0 / vec2(textureSize(gShadowMap[3], 0));
    return 1.0 / vec2(textureSize(gShadowMap[4], 0));
}

float Shadow(vec3 P)
{
    if (!activeShadow)
        return 0.0;
    float z = ((inBaking ? newVpMtx : vpMtx) * vec4(P, 1.0)).z;
    int cascade = 0;
    for (int i = 0; i < cascadeNum && i < 5; ++i)
        if (z < cascadeDist[i])
        {
            cascade = i;
            break;
        }
    vec4 q = LightMtxArray[cascade] * vec4(P, 1.0);
    vec3 projected = q.xyz / q.w * 0.5 + 0.5;
    if (projected.z > 1.0)
        return 0.0;
    int reach = cascade < 3 ? 2 : (cascade == 3 ? 1 : (inBaking ? 2 : 0));
    vec2 texel = ShadowTexel(cascade);
    float count = 0.0;
    for (int x = -reach; x <= reach; ++x)
        for (int y = -reach; y <= reach; ++y)
            if (projected.z - bias[cascade] > ShadowDepth(cascade, projected.xy + vec2(x, y) * 3.0 * texel))
                count += 1.0;
    float taps = float((2 * reach + 1) * (2 * reach + 1));
    return count / taps * shadowStrength;
}

void main()
{
    Surface s = ReadSurface();
    if (s.albedo.w < 0.0)
    {
        FragColor = UnlitColor(s);
        return;
    }
    FragColor = LightColorAt(s, LightDir, 1.0, Shadow(s.P));
}
)";

constexpr std::string_view pointLightMain = R"(
layout(binding = 6) uniform samplerCube gdepthMap;
uniform vec3 LightPos;
uniform float farPlane;
uniform bool activeShadow;
uniform float lightRadius;
uniform float bias;

const vec3 sampleOffsets[20] = vec3[](
    vec3(1, 1, 1), vec3(1, -1, 1), vec3(-1, -1, 1), vec3(-1, 1, 1),
    vec3(1, 1, -1), vec3(1, -1, -1), vec3(-1, -1, -1), vec3(-1, 1, -1),
    vec3(1, 1, 0), vec3(1, -1, 0), vec3(-1, -1, 0), vec3(-1, 1, 0),
    vec3(1, 0, 1), vec3(-1, 0, 1), vec3(1, 0, -1), vec3(-1, 0, -1),
    vec3(0, 1, 1), vec3(0, -1, 1), vec3(0, -1, -1), vec3(0, 1, -1));

float Shadow(vec3 P)
{
    if (!activeShadow)
        return 0.0;
    vec3 v = P - LightPos;
    float d = length(v);
    if (inBaking)
        return d - bias > texture(gdepthMap, v).r * farPlane ? 1.0 : 0.0;
    float r = (1.0 + length(viewPos - P) / farPlane) * 0.5;
    float count = 0.0;
    for (int i = 0; i < 20; ++i)
        if (d - bias > texture(gdepthMap, v + sampleOffsets[i] * r * 3.0).r * farPlane)
            count += 1.0;
    return count / 20.0 * shadowStrength;
}

void main()
{
    Surface s = ReadSurface();
    if (s.albedo.w < 0.0)
    {
        FragColor = UnlitColor(s);
        return;
    }
    vec3 toLight = LightPos - s.P;
    float attenuation = max(0.0, 1.0 - dot(toLight, toLight) / (lightRadius * lightRadius));
    FragColor = LightColorAt(s, normalize(s.P - LightPos), attenuation, Shadow(s.P));
}
)";

constexpr std::string_view spotLightMain = R"(
layout(binding = 6) uniform sampler2D gShadowMap;
uniform mat4 LightMatrix;
uniform vec3 LightDir;
uniform vec3 LightPos;
// Cosines of the inner and outer cone angles.
uniform float cutoff;
uniform float outerCutoff;
uniform bool activeShadow;
uniform float lightLen;
// Set by the light; the shading does not read it.
uniform float Intensity;
uniform float Bias;

float Shadow(vec3 P)
{
    if (!activeShadow)
        return 0.0;
    vec4 q = LightMatrix * vec4(P, 1.0);
    vec3 projected = q.xyz / q.w * 0.5 + 0.5;
    if (projected.z > 1.0)
        return 0.0;
    vec2 texel = 1.0 / vec2(textureSize(gShadowMap, 0));
    float count = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            if (projected.z - Bias > texture(gShadowMap, projected.xy + vec2(x, y) * 3.0 * texel).r)
                count += 1.0;
    return count / 9.0 * shadowStrength;
}

void main()
{
    Surface s = ReadSurface();
    if (s.albedo.w < 0.0)
    {
        FragColor = UnlitColor(s);
        return;
    }
    float spot = clamp((dot(normalize(s.P - LightPos), normalize(LightDir)) - outerCutoff) / (cutoff - outerCutoff),
                       0.0, 1.0);
    vec3 toLight = LightPos - s.P;
    float attenuation = max(0.0, 1.0 - dot(toLight, toLight) / (lightLen * lightLen));
    FragColor = LightColorAt(s, LightDir, spot * attenuation, Shadow(s.P));
}
)";

constexpr std::string_view ambientMain = R"(
layout(location = 10) uniform bool lightEffect;
layout(binding = 6) uniform sampler2D gSSAO;
uniform vec3 LightColor;
uniform bool useSSAO;

void main()
{
    vec4 albedo = texture(gDiffuse, outCoord);
    if (albedo.w < 0.0)
    {
        FragColor = lightEffect ? vec4(albedo.rgb, 1.0) : vec4(0.0);
        return;
    }
    vec3 amb = texture(gAmbient, outCoord).rgb;
    float occlusion = useSSAO ? texture(gSSAO, outCoord).r : 1.0;
    FragColor = occlusion * ((lightEffect ? vec4(amb * albedo.rgb, 1.0) : vec4(0.0)) + vec4(albedo.rgb * LightColor, 1.0));
}
)";

// Light-mapped and unlit surfaces from the factor the geometry pass stored; the rest stays black.
constexpr std::string_view bakedMain = R"(
layout(binding = 6) uniform sampler2D gSSAO;

void main()
{
    vec4 albedo = texture(gDiffuse, outCoord);
    vec3 amb = texture(gAmbient, outCoord).rgb;
    vec3 factor = texture(gObjAndLM, outCoord).gba;
    if (albedo.w < 0.0 || albedo.w >= 4.0)
        FragColor = vec4(2.0 * amb + factor * albedo.rgb, 1.0);
    else
        FragColor = vec4(0.0, 0.0, 0.0, 1.0);
}
)";
} // namespace

const char* const ShaderText::dirLightFragment = Joined<version, lightInputs, lightShading, dirLightMain>::value;
const char* const ShaderText::pointLightFragment = Joined<version, lightInputs, lightShading, pointLightMain>::value;
const char* const ShaderText::spotLightFragment = Joined<version, lightInputs, lightShading, spotLightMain>::value;
const char* const ShaderText::ambientFragment = Joined<version, lightInputs, ambientMain>::value;
const char* const ShaderText::bakedFragment = Joined<version, lightInputs, bakedMain>::value;
