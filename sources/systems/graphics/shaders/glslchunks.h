#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Pieces of GLSL text that several built-in stages share, joined into their sources at compile
// time, so each formula is written once.
namespace Glsl
{
// The parts joined into one null-terminated text, made while compiling.
template<const std::string_view&... Parts>
struct Joined
{
    static constexpr auto Make()
    {
        std::array<char, (Parts.size() + ... + 1)> text{};
        std::size_t at = 0;
        ((Append(text, at, Parts)), ...);
        return text;
    }
    template<std::size_t N>
    static constexpr void Append(std::array<char, N>& text, std::size_t& at, std::string_view part)
    {
        for (char c : part)
            text[at++] = c;
    }
    static constexpr auto text = Make();
    static constexpr const char* value = text.data();
};

inline constexpr std::string_view version = "#version 430 core\n";

// The camera block every stage that needs the camera declares; the renderer binds it to point 0.
inline constexpr std::string_view cameraBlock = R"(
layout(std140) uniform camViewProj
{
    mat4 ViewProj;
    vec3 camPos;
};
)";

// The vertex layout of every model buffer.
inline constexpr std::string_view modelAttributes = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;
layout(location = 3) in ivec4 BoneId;
layout(location = 4) in vec4 Weights;
layout(location = 5) in vec3 tangent;
)";

// The uniforms the mesh and shadow code set by location (22 differs per stage and is declared
// by each), the ripple and the bone transform.
inline constexpr std::string_view modelAnimation = R"(
const int MAX_BONE = 150;
layout(location = 20) uniform bool Anim;
layout(location = 21) uniform mat4 modelMtx;
layout(location = 23) uniform mat4 boneLessNode;
layout(location = 24) uniform bool useBonelessNode;
layout(location = 25) uniform vec3 rootPosition;
layout(location = 26) uniform vec2 rippleDensity;
layout(location = 27) uniform vec2 rippleSpeed;
layout(location = 28) uniform vec2 rippleAmplitude;
layout(location = 29) uniform float time;
layout(location = 30) uniform mat4 bone[MAX_BONE];

vec3 Ripple(vec3 p)
{
    float height = p.y - rootPosition.y;
    p.z += height * rippleAmplitude.x * sin(rippleDensity.x * p.y + rippleSpeed.x * time) +
           height * rippleAmplitude.y * sin(rippleDensity.y * p.x + rippleSpeed.y * time);
    return p;
}

// Bone ids outside the table are clamped, so a bad vertex never reads past the uniform array.
mat4 BoneTransform()
{
    if (useBonelessNode)
        return boneLessNode;
    mat4 transform = bone[clamp(BoneId[0], 0, MAX_BONE - 1)] * Weights[0];
    transform += bone[clamp(BoneId[1], 0, MAX_BONE - 1)] * Weights[1];
    transform += bone[clamp(BoneId[2], 0, MAX_BONE - 1)] * Weights[2];
    transform += bone[clamp(BoneId[3], 0, MAX_BONE - 1)] * Weights[3];
    return transform;
}
)";

// The discards of both shadow fragment stages.
inline constexpr std::string_view shadowDiscards = R"(
layout(location = 7) uniform bool hasAlpha;
layout(location = 8) uniform bool hasDissolve;
layout(location = 9) uniform float dissVal;
layout(location = 10) uniform vec2 tiling;
layout(binding = 5) uniform sampler2D texture_Alpha;
layout(binding = 6) uniform sampler2D texture_Dissolve;

void ShadowDiscards(vec2 coord)
{
    vec2 tiled = coord * tiling;
    if (hasAlpha && texture(texture_Alpha, tiled).r <= 0.5)
        discard;
    if (hasDissolve && texture(texture_Dissolve, tiled).r < dissVal)
        discard;
}
)";

// Depth-buffer values to distances with the fixed planes 0.1 and 1000.
inline constexpr std::string_view linearDepth = R"(
const float zNear = 0.1;
const float zFar = 1000.0;
float LinearDepth(float depth)
{
    return 2.0 * zNear * zFar / (zFar + zNear - (2.0 * depth - 1.0) * (zFar - zNear));
}
)";

// The G-buffer as the light programs read it, with the inputs of the screen-quad stage.
inline constexpr std::string_view lightInputs = R"(
layout(binding = 0) uniform sampler2D gPosition;
layout(binding = 1) uniform sampler2D gNormal;
layout(binding = 2) uniform sampler2D gDiffuse;
layout(binding = 3) uniform sampler2D gSpecular;
layout(binding = 4) uniform sampler2D gAmbient;
layout(binding = 5) uniform sampler2D gObjAndLM;

in vec3 viewPos;
in vec2 outCoord;
in mat4 vpMtx;

layout(location = 0) out vec4 FragColor;
)";

// The terms shared by the directional, point and spot lights: L is the light's travel direction
// at the surface, g its attenuation. Each light program defines Shadow, the shadow value at a
// point, which is looked up only where it can change the colour.
inline constexpr std::string_view lightShading = R"(
layout(location = 10) uniform bool lightEffect;
uniform float shadowStrength = 1.0;
uniform vec3 shadowColor = vec3(0.0, 0.0, 0.0);
uniform vec3 LightColor;
uniform bool inBaking;

struct Surface
{
    vec3 P;
    vec3 N;
    vec4 albedo;
    vec3 amb;
    vec4 specular;
};

Surface ReadSurface()
{
    Surface s;
    s.P = texture(gPosition, outCoord).xyz;
    s.N = texture(gNormal, outCoord).rgb;
    s.albedo = texture(gDiffuse, outCoord);
    s.amb = texture(gAmbient, outCoord).rgb;
    s.specular = texture(gSpecular, outCoord);
    return s;
}

// Unlit surfaces (sky, lines, trails) take their albedo from the first light drawn with the
// light effect and nothing from the others.
vec4 UnlitColor(vec4 albedo)
{
    return lightEffect ? vec4(albedo.rgb, 1.0) : vec4(0.0);
}

// The colour of a surface the light does not reach (no attenuation left) under a black shadow
// colour: what LightColorAt gives there, without reading the rest of the surface.
vec4 UnreachedColor()
{
    if (inBaking)
        return vec4(0.0);
    vec4 base = lightEffect ? vec4(texture(gAmbient, outCoord).rgb, 1.0) : vec4(0.0);
    return base + vec4(0.0, 0.0, 0.0, 1.0);
}

// Whether a surface at attenuation g lies beyond the light's reach with shadows that add nothing.
bool Unreached(float g)
{
    return g == 0.0 && shadowColor == vec3(0.0);
}

// The lights are added into their target, so a texel a light adds nothing to is discarded, which
// spares the rest of the program: an unlit surface under any light but the frame's first.
void SkipUnlit(vec4 albedo)
{
    if (albedo.w < 0.0 && !lightEffect)
        discard;
}

// A surface out of the light's reach under a light other than the first: the light adds no
// colour there (while baking, nothing at all; otherwise 1 to the alpha, which counts the lights
// drawn and no pass reads).
void SkipUnreached(float g)
{
    if (Unreached(g) && !lightEffect)
        discard;
}

float Shadow(vec3 P);

vec4 LightColorAt(Surface s, vec3 L, float g)
{
    float k = max(dot(-L, s.N), 0.0);
    vec3 diffuse = k * s.albedo.rgb * LightColor;
    vec3 specular = vec3(0.0);
    if (!inBaking && s.specular.a > 1.0)
    {
        vec3 V = normalize(viewPos - s.P);
        vec3 H = normalize(V - L);
        specular = pow(max(dot(s.N, H), 0.0), 4.0 * s.specular.a) * s.specular.rgb * LightColor;
    }
    vec3 ambient = lightEffect ? vec3(0.0) : s.amb;
    // The shadow only scales what arrives and adds its colour: with nothing arriving and a black
    // shadow colour it changes nothing, and is not looked up.
    vec3 arriving = inBaking ? k * LightColor : diffuse + specular + ambient;
    bool matters = (g != 0.0 && arriving != vec3(0.0)) || shadowColor != vec3(0.0);
    float sh = matters ? Shadow(s.P) : 0.0;
    if (inBaking)
        return vec4((1.0 - sh) * g * k * LightColor + sh * shadowColor, 0.0);
    vec3 contribution = (1.0 - sh) * g * (diffuse + specular + ambient) + sh * shadowColor;
    return (lightEffect ? vec4(s.amb, 1.0) : vec4(0.0)) + vec4(contribution, 1.0);
}

// The colour a point or spot light gives a surface at attenuation g: nothing read or computed
// beyond the albedo where the light does not reach.
vec4 ColorInReach(vec4 albedo, vec3 L, float g)
{
    SkipUnreached(g);
    if (albedo.w < 0.0)
        return UnlitColor(albedo);
    if (Unreached(g))
        return UnreachedColor();
    return LightColorAt(ReadSurface(), L, g);
}
)";
} // namespace Glsl
