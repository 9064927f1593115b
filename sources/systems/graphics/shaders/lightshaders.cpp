// The light programs over the G-buffer: directional with cascaded shadows, point with a cube
// shadow, spot with a shadow map, ambient with occlusion, and the baked light map.

#include "glslchunks.h"
#include "systems/graphics/shadersources.h"

namespace
{
using namespace Glsl;

// With cascadeDist 10, 30, 90 and a z of 25, i = 0 fails, i = 1 is taken, and chosen then blocks i
// = 2. A z of 100 fits none and keeps cascade 0, where a projected depth above 1 still ends as
// unshadowed. The tap offset is divided by scale in texel and multiplied by it again at the
// lookup, so taps stay three texels of the layer apart however much of it the cascade fills. For
// cascade 3, reach is 1: 9 of the 25 reads count, and 3 of them behind the map give 3 / 9 of
// shadowStrength.
constexpr std::string_view dirLightMain = R"(
// The cascades are the layers of one array texture on unit 6. A cascade drawn smaller than the
// layers fills the lower-left part of its layer, cascadeScale[i] of each side, and the rest of
// that layer holds the far depth, as the border beyond a map of its own size would.
layout(binding = 6) uniform sampler2DArray gShadowMap;
uniform vec3 LightDir;
uniform mat4 LightMtxArray[5];
uniform bool activeShadow;
uniform int cascadeNum;
uniform float cascadeDist[5];
uniform float bias[5];
uniform float cascadeScale[5];
// Set by the light; the shading does not read it.
uniform float Intensity;
uniform mat4 newVpMtx;

float Shadow(vec3 P)
{
    if (!activeShadow)
        return 0.0;
    // The camera's matrix from the block: the screen quad's vpMtx carries the same value.
    float z = ((inBaking ? newVpMtx : ViewProj) * vec4(P, 1.0)).z;
    // The first cascade whose far distance lies beyond the surface, or cascade 0, by selection.
    int cascade = 0;
    bool chosen = false;
    for (int i = 0; i < 5; ++i)
    {
        bool here = !chosen && i < cascadeNum && z < cascadeDist[i];
        cascade = here ? i : cascade;
        chosen = chosen || here;
    }
    vec4 q = LightMtxArray[cascade] * vec4(P, 1.0);
    vec3 projected = q.xyz / q.w * 0.5 + 0.5;
    if (projected.z > 1.0)
        return 0.0;
    // 5x5 taps for cascades 0 to 2, 3x3 for cascade 3, one for cascade 4 (5x5 while baking); the
    // taps outside a cascade's grid are read and not counted, so every pixel runs the same code.
    int reach = cascade < 3 ? 2 : (cascade == 3 ? 1 : (inBaking ? 2 : 0));
    float scale = cascadeScale[cascade];
    vec2 texel = 1.0 / (vec2(textureSize(gShadowMap, 0).xy) * scale);
    float layer = float(cascade);
    float reference = projected.z - bias[cascade];
    float count = 0.0;
    for (int x = -2; x <= 2; ++x)
        for (int y = -2; y <= 2; ++y)
        {
            float depth = texture(gShadowMap, vec3((projected.xy + vec2(x, y) * 3.0 * texel) * scale, layer)).r;
            bool inGrid = abs(x) <= reach && abs(y) <= reach;
            count += inGrid && reference > depth ? 1.0 : 0.0;
        }
    float taps = float((2 * reach + 1) * (2 * reach + 1));
    return count / taps * shadowStrength;
}

void main()
{
    vec4 albedo = texture(gDiffuse, outCoord);
    SkipUnlit(albedo);
    FragColor = albedo.w < 0.0 ? UnlitColor(albedo) : LightColorAt(ReadSurface(), LightDir, 1.0);
}
)";

// The cube map holds distance divided by farPlane, so a stored 0.2 with farPlane 50 means 10
// units, and a surface at 10.5 with a bias of 0.1 counts as shadowed. The offsets are added to v
// before any normalising and are therefore in world units; r starts at 0.5 at the camera and grows
// with distance, which softens far shadows. Baking takes one lookup and leaves shadowStrength out.
// The light falls off as 1 - d² / lightRadius²: 0.75 at half the radius, and zero from the radius
// on.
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
        count += d - bias > texture(gdepthMap, v + sampleOffsets[i] * r * 3.0).r * farPlane ? 1.0 : 0.0;
    return count / 20.0 * shadowStrength;
}

void main()
{
    vec4 albedo = texture(gDiffuse, outCoord);
    SkipUnlit(albedo);
    vec3 P = texture(gPosition, outCoord).xyz;
    vec3 toLight = LightPos - P;
    float attenuation = max(0.0, 1.0 - dot(toLight, toLight) / (lightRadius * lightRadius));
    FragColor = ColorInReach(albedo, normalize(P - LightPos), attenuation);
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
    float reference = projected.z - Bias;
    float count = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            count += reference > texture(gShadowMap, projected.xy + vec2(x, y) * 3.0 * texel).r ? 1.0 : 0.0;
    return count / 9.0 * shadowStrength;
}

void main()
{
    vec4 albedo = texture(gDiffuse, outCoord);
    SkipUnlit(albedo);
    vec3 P = texture(gPosition, outCoord).xyz;
    float spot = clamp((dot(normalize(P - LightPos), normalize(LightDir)) - outerCutoff) / (cutoff - outerCutoff),
                       0.0, 1.0);
    vec3 toLight = LightPos - P;
    float attenuation = max(0.0, 1.0 - dot(toLight, toLight) / (lightLen * lightLen));
    float g = spot * attenuation;
    FragColor = ColorInReach(albedo, LightDir, g);
}
)";

// On lit surfaces the stored gAmbient term enters only with lightEffect set, so it is counted once
// when several ambient lights are summed. With amb 0.2, albedo 0.5, LightColor 0.4 and occlusion
// 0.5, the light with the effect gives 0.5 * (0.1 + 0.2) = 0.15 and another of the same colour
// 0.1. Unlit surfaces return before the occlusion is read.
constexpr std::string_view ambientMain = R"(
layout(location = 10) uniform bool lightEffect;
layout(binding = 6) uniform sampler2D gSSAO;
uniform vec3 LightColor;
uniform bool useSSAO;

void main()
{
    vec4 albedo = texture(gDiffuse, outCoord);
    // Only the frame's first light gives an unlit surface its colour; the others add nothing there.
    if (albedo.w < 0.0 && !lightEffect)
        discard;
    if (albedo.w < 0.0)
    {
        FragColor = vec4(albedo.rgb, 1.0);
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

// The sky under a light drawn with the light effect: an unlit surface takes its albedo from such a
// light and nothing from the others, so the sky's texels need nothing else from any light program.
constexpr std::string_view skyUnderLightsMain = R"(
void main()
{
    FragColor = vec4(texture(gDiffuse, outCoord).rgb, 1.0);
}
)";
} // namespace

// This is the one light program that joins cameraBlock, because its Shadow reads ViewProj to
// choose the cascade. GLSL needs a name declared before its use, so the main text stays last.
const char* const ShaderText::dirLightFragment =
    Joined<version, cameraBlock, lightInputs, lightShading, dirLightMain>::value;
const char* const ShaderText::pointLightFragment = Joined<version, lightInputs, lightShading, pointLightMain>::value;
const char* const ShaderText::spotLightFragment = Joined<version, lightInputs, lightShading, spotLightMain>::value;
// The ambient, baked and sky programs leave lightShading out: their mains take no light direction
// and look up no shadow.
const char* const ShaderText::ambientFragment = Joined<version, lightInputs, ambientMain>::value;
// The test for w of 4 and up pairs with the 5.0 that defModelMain stores for light-mapped
// surfaces, and the gba factor with the last three components of its gObjID. An amb of 0.1, a
// factor of 0.5 and an albedo of 0.6 give 0.2 + 0.3 = 0.5.
const char* const ShaderText::bakedFragment = Joined<version, lightInputs, bakedMain>::value;
// The result equals the unlit branch of ambientMain, so the two must change together or the sky's
// colour would depend on which program drew it.
const char* const ShaderText::skyUnderLightsFragment = Joined<version, lightInputs, skyUnderLightsMain>::value;
