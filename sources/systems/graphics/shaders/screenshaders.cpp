// The screen passes after the geometry pass: ambient occlusion and its blur, the particle
// programs with the fog composite, the bloom blur and the final image.

#include "glslchunks.h"
#include "systems/graphics/shadersources.h"

namespace
{
using namespace Glsl;

// The weights add up to 1, so a grey has its own value as its luminance. The bloom tests compare
// against 1.0 - bloomThreshold: with 0.3, a grey of 0.8 passes and one of 0.6 does not, and
// raising the threshold uniform lets more through.
constexpr std::string_view luminance = R"(
const vec3 luminanceWeights = vec3(0.2126, 0.7152, 0.0722);
)";

// [SECTION] Ambient occlusion

constexpr std::string_view ssaoMain = R"(
in vec3 viewPos;
in vec2 outCoord;
in mat4 vpMtx;

layout(binding = 0) uniform sampler2D gPosition;
layout(binding = 1) uniform sampler2D gNormal;
layout(binding = 2) uniform sampler2D texNoise;

uniform vec3 samples[32];
layout(location = 300) uniform mat4 projection;
layout(location = 310) uniform mat4 camView;
uniform int kernelSize;
uniform float radius;
uniform float bias;
uniform float MaxDistanceCompare;

layout(location = 0) out float FragColor;

void main()
{
    // A texel without a normal (the sky, lines, trails) is never occluded: its frame of samples is
    // not a number, so no sample counts and the result is 1, the value the pass clears its target to.
    vec4 normal = texture(gNormal, outCoord);
    if (normal == vec4(0.0))
        discard;
    vec4 position = texture(gPosition, outCoord);
    vec3 Pv = (camView * position).xyz;
    vec3 Nv = normalize((camView * normal).xyz);
    // The 4x4 noise tiles 480 by 270 times across the screen whatever its size.
    vec3 r = texture(texNoise, outCoord * vec2(480.0, 270.0)).xyz;
    vec3 T = normalize(r - Nv * dot(r, Nv));
    vec3 B = cross(Nv, T);
    mat3 basis = mat3(T, B, Nv);
    // Near the camera the radius shrinks to zero.
    float R = clamp(distance(position.xyz, viewPos) / MaxDistanceCompare, 0.0, 1.0) * radius;

    int count = min(kernelSize, 32);
    float occlusion = 0.0;
    for (int i = 0; i < count; ++i)
    {
        vec3 S = Pv + basis * samples[i] * R;
        vec4 offset = projection * vec4(S, 1.0);
        offset.xyz /= offset.w;
        offset.xyz = offset.xyz * 0.5 + 0.5;
        float sceneZ = (camView * texture(gPosition, offset.xy)).z;
        if (sceneZ >= S.z + bias)
            occlusion += smoothstep(0.0, 1.0, R / abs(Pv.z - sceneZ));
    }
    FragColor = 1.0 - occlusion / float(kernelSize);
}
)";

// Nine equal weights smooth the grain that the tiled noise leaves in the occlusion: six open taps
// and three fully occluded ones give 0.667. At the screen's edge the outer taps fall outside the
// image, so the texture's wrap mode decides what they read.
constexpr std::string_view ssaoBlurMain = R"(
in vec3 viewPos;
in vec2 outCoord;
in mat4 vpMtx;

uniform sampler2D ssaoInput;

layout(location = 0) out float FragColor;

void main()
{
    vec2 texel = 1.0 / vec2(textureSize(ssaoInput, 0));
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(ssaoInput, outCoord + vec2(x, y) * texel).r;
    FragColor = sum / 9.0;
}
)";

// [SECTION] Particles

constexpr std::string_view particleIdMain = R"(
in vec2 TexCoord;
flat in float ID;
in vec4 outColors;

layout(binding = 6) uniform sampler2D uniTexture;

layout(location = 5) out vec4 gObjID;

void main()
{
    if (texture(uniTexture, TexCoord).a < 0.1)
        discard;
    gObjID = vec4(ID, 0.0, 0.0, 0.0);
}
)";

// The depth test is done by hand against the scene's depth, so the fade that follows starts from a
// particle in front of the scene. With clippingBlendThreshold 0.5, a gap of 0.1 leaves a fifth of
// the alpha and a gap above 0.5 all of it, which hides the hard line where a quad cuts a wall. Fog
// is 1 / exp((d * fogDensity)²): a product of 1 keeps 0.37 of the texture's colour, and
// minClampValue sets the least that stays. With depthOrColor off the discards still run, but the
// colour written is zero.
constexpr std::string_view particleColourMain = R"(
in vec2 TexCoord;
flat in float ID;
in vec4 outColors;

layout(binding = 6) uniform sampler2D uniTexture;
layout(binding = 7) uniform sampler2D gBufferDepth;

uniform float bloomThreshold;
uniform float clippingBlendThreshold;
uniform float alphaBump;
uniform bool depthOrColor;
uniform vec3 fogColor;
uniform float fogDensity;
uniform float minClampValue;

layout(location = 0) out vec4 FragColor;
layout(location = 1) out vec4 BrightColor;

void main()
{
    vec4 sampled = texture(uniTexture, vec2(TexCoord.x, 1.0 - TexCoord.y));
    vec2 screen = gl_FragCoord.xy / vec2(textureSize(gBufferDepth, 0));
    float alpha = clamp(sampled.a * outColors.a * alphaBump, 0.0, 1.0);
    if (alpha <= 0.001)
        discard;
    float sceneDepth = texture(gBufferDepth, screen).r;
    if (sceneDepth < gl_FragCoord.z)
        discard;
    // Soft edge where the particle meets the scene behind it.
    float D = LinearDepth(sceneDepth);
    float d = LinearDepth(gl_FragCoord.z);
    alpha *= abs(d - D) > clippingBlendThreshold ? 1.0 : (D - d) / clippingBlendThreshold;
    if (depthOrColor)
    {
        float f = clamp(1.0 / exp((d * fogDensity) * (d * fogDensity)), minClampValue, 1.0);
        vec3 colour = mix(fogColor, sampled.rgb, f) * outColors.rgb;
        FragColor = vec4(colour, alpha);
        BrightColor = dot(colour, luminanceWeights) > 1.0 - bloomThreshold ? vec4(colour, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
    }
    else
    {
        FragColor = vec4(0.0);
        BrightColor = vec4(0.0, 0.0, 0.0, 1.0);
    }
}
)";

// The order is ground fog, then distance fog, then the brightness test, so bloom follows the
// fogged colour. With groundDist 5 and groundFAttenLimit 10, a point at height 0 gets half the
// ground fog, one at 5 or above none, and one at -5 or below all of it. Particles were fogged when
// they were drawn, so they are mixed in after the scene's fog and not fogged again. Equal depths
// count as scene.
constexpr std::string_view particleBlendMain = R"(
in vec3 viewPos;
in vec2 outCoord;
in mat4 vpMtx;

layout(binding = 8) uniform sampler2D particleTex;
layout(binding = 9) uniform sampler2D particleBright;
layout(binding = 10) uniform sampler2D partDepthTex;
layout(binding = 11) uniform sampler2D sceneTex;
layout(binding = 12) uniform sampler2D sceneDepthTex;
layout(binding = 13) uniform sampler2D scenePosTex;

uniform vec3 fogColor;
uniform float fogDensity;
uniform float minClampValue;
uniform float bloomThreshold;
uniform float groundDist;
uniform float groundFAttenLimit;
uniform vec3 groundFogColor;

layout(location = 0) out vec4 FragColor;
layout(location = 1) out vec4 BrightColor;

// What blending c over a cleared target with (source alpha, one minus source alpha) stores, in
// the build that writes the texels whose particle depth was written, unblended and uncleared.
vec4 OverCleared(vec4 c)
{
    return overCleared ? vec4(c.rgb * c.a, c.a * c.a) : c;
}

void main()
{
    float ground = clamp((groundDist - texture(scenePosTex, outCoord).y) / groundFAttenLimit, 0.0, 1.0);
    vec3 scene = mix(texture(sceneTex, outCoord).rgb, groundFogColor, ground);
    float sceneDepth = texture(sceneDepthTex, outCoord).r;
    float D = LinearDepth(sceneDepth);
    float f = clamp(1.0 / exp((D * fogDensity) * (D * fogDensity)), minClampValue, 1.0);
    scene = mix(fogColor, scene, f);
    vec4 sceneBright = dot(scene, luminanceWeights) > 1.0 - bloomThreshold ? vec4(scene, 1.0) : vec4(0.0);
    // Without particles their buffer holds the cleared depth, behind every scene texel.
    if (!withParticles || sceneDepth <= texture(partDepthTex, outCoord).r)
    {
        FragColor = vec4(scene, 1.0);
        BrightColor = OverCleared(sceneBright);
        return;
    }
    vec4 particle = texture(particleTex, outCoord);
    FragColor = vec4(mix(scene, particle.rgb, particle.a), 1.0);
    BrightColor = OverCleared(mix(sceneBright, texture(particleBright, outCoord) * particle.a, particle.a));
}
)";

// [SECTION] Bloom blur and the final image

// Bright texels spread into darker neighbours only, so edges of bright areas stay sharp.
constexpr std::string_view pingPongBlurMain = R"(
in vec2 TexCoords;

uniform sampler2D image;
uniform bool horizont;
uniform float weight[5] = float[](0.2270270270, 0.1945945946, 0.1216216216, 0.0540540541, 0.0162162162);

layout(location = 0) out vec4 FragColor;

void main()
{
    vec4 centre = texture(image, TexCoords);
    if (centre.a < 1.0)
    {
        FragColor = centre;
        return;
    }
    vec2 texel = 1.0 / vec2(textureSize(image, 0));
    vec2 step = horizont ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    vec3 result = centre.rgb * weight[0];
    for (int i = 1; i < 5; ++i)
    {
        vec3 after = texture(image, TexCoords + step * float(i)).rgb;
        vec3 before = texture(image, TexCoords - step * float(i)).rgb;
        result += (after.r >= centre.r ? after : centre.rgb) * weight[i];
        result += (before.r >= centre.r ? before : centre.rgb) * weight[i];
    }
    FragColor = vec4(result, 1.0);
}
)";

// The weights in sigma, one centre, four diagonal and four axis, add up to about 1, so sigma is a
// local average of the blur amounts. With DOFNear 20 and NearBlur 36, a depth of 5 gives 27;
// between near and far it is 0.0001, radius stays 0 and the one tap divided by its own weight
// returns the colour unchanged. The added 0.00001 keeps variance above zero, which the divisions
// need. From a sigma of about 0.62 the radius reaches 4, or 81 taps, each four texels apart.
constexpr std::string_view hdrMain = R"(
in vec2 TexCoords;

layout(binding = 0) uniform sampler2D hdrBuff;
layout(binding = 1) uniform sampler2D bloomBlurPart1;
layout(binding = 2) uniform sampler2D bloomBlurPart2;
layout(binding = 3) uniform sampler2D bloomBlurPart3;
layout(binding = 4) uniform sampler2D bloomBlurPart4;
layout(binding = 5) uniform sampler2D depthBuff;
layout(binding = 6) uniform sampler3D colourLUT;
layout(binding = 7) uniform sampler2D particleDB;

uniform float gammaCorrect;
uniform float exposure;
uniform float bAmt;
uniform float b1;
uniform float b2;
uniform float b3;
uniform float b4;
uniform float time = 0.0;
uniform int DOFEnabled = 1;
uniform float DOFNear = 20.0;
uniform float DOFFar = 10000.0;
uniform float NearBlur = 36.0;
uniform float FarBlur = 36.0;
// What the frame's target held under the image, added as the frame's blend would add it: the frame
// draws the image unblended over an uncleared target with these, and nothing is added by default.
uniform vec4 under = vec4(0.0);

layout(location = 0) out vec4 FragCol;

float BlurAmount(float d)
{
    if (DOFNear > d)
        return (DOFNear - d) / DOFNear * NearBlur;
    if (d > DOFFar)
        return d / 1000.0 * FarBlur;
    return 0.0001;
}

float SceneBlurAt(vec2 uv)
{
    return BlurAmount(LinearDepth(texture(depthBuff, uv).r));
}

void main()
{
    vec3 colour;
    if (depthOfField && DOFEnabled > 0)
    {
        vec2 texel = 1.0 / vec2(textureSize(hdrBuff, 0));
        vec2 away = 4.0 * texel;
        float z = LinearDepth(min(texture(depthBuff, TexCoords).r, texture(particleDB, TexCoords).r));
        float diagonal = SceneBlurAt(TexCoords + vec2(away.x, away.y)) + SceneBlurAt(TexCoords + vec2(-away.x, away.y)) +
                         SceneBlurAt(TexCoords + vec2(away.x, -away.y)) + SceneBlurAt(TexCoords + vec2(-away.x, -away.y));
        float axis = SceneBlurAt(TexCoords + vec2(away.x, 0.0)) + SceneBlurAt(TexCoords + vec2(-away.x, 0.0)) +
                     SceneBlurAt(TexCoords + vec2(0.0, away.y)) + SceneBlurAt(TexCoords + vec2(0.0, -away.y));
        float sigma = 0.00001 + 0.114094 * BlurAmount(z) + 0.109634 * diagonal + 0.111842 * axis;
        float variance = sigma * sigma;
        // The kernel reaches only as far as its weights count: the rings whose weight is below a
        // billionth of the centre's add less than the last bit of the sum, and a surface in focus
        // takes one tap.
        int radius = 0;
        for (int k = 1; k <= 4; ++k)
            radius = exp(-float(k * k) / (2.0 * variance)) >= 1.0e-9 ? k : radius;
        vec3 sum = vec3(0.0);
        float total = 0.0;
        for (int x = -radius; x <= radius; ++x)
            for (int y = -radius; y <= radius; ++y)
            {
                float w = 1.0 / sqrt(2.0 * 3.14159 * variance) * exp(-float(x * x + y * y) / (2.0 * variance));
                sum += w * texture(hdrBuff, TexCoords + vec2(x, y) * away).rgb;
                total += w;
            }
        colour = sum / total;
    }
    else
        colour = texture(hdrBuff, TexCoords).rgb;

    colour += bAmt * (b1 * texture(bloomBlurPart1, TexCoords).rgb + b2 * texture(bloomBlurPart2, TexCoords).rgb +
                      b3 * texture(bloomBlurPart3, TexCoords).rgb + b4 * texture(bloomBlurPart4, TexCoords).rgb);
    vec3 mapped = 1.0 - exp(-colour * exposure);
    mapped = pow(mapped, vec3(1.0 / gammaCorrect));
    FragCol = vec4(texture(colourLUT, mapped).rgb, 1.0) + under;
}
)";
} // namespace

// Samples are compared in view space, where z grows towards the camera, so a sceneZ above the
// sample's z means that the sample lies behind the visible surface. The smoothstep weakens
// occluders far from the point: with R 0.5, a gap of 1 counts half and a gap of 0.5 or less fully.
// At distance 5 with MaxDistanceCompare 20, a radius of 0.8 shrinks to 0.2. kernelSize is also the
// divisor, so it must be from 1 to 32 for the average to be right.
const char* const ShaderText::ssaoFragment = Joined<version, ssaoMain>::value;
const char* const ShaderText::ssaoBlurFragment = Joined<version, ssaoBlurMain>::value;
// Only location 5 is written, the target of the object numbers. Texels with alpha below 0.1 are
// dropped, so the empty corners of a quad leave the number of whatever lies behind them.
const char* const ShaderText::particleIdFragment = Joined<version, particleIdMain>::value;
// linearDepth and luminance have to come before the main, which calls LinearDepth and reads
// luminanceWeights.
const char* const ShaderText::particleColourFragment = Joined<version, linearDepth, luminance, particleColourMain>::value;
// The constant takes part in the depth test of particleBlendMain: when true, the particle depth
// decides for each texel between the scene and the mix.
constexpr std::string_view withParticles = "const bool withParticles = true;\n";
// Here the scene branch is taken for every texel, so the three particle textures do not affect the
// result.
constexpr std::string_view withoutParticles = "const bool withParticles = false;\n";
// OverCleared hands the colour through, and the blend state does the rest.
constexpr std::string_view blended = "const bool overCleared = false;\n";
// The shader does the blend's arithmetic itself: a bright value of 0.8 with alpha 0.5 is written
// as 0.4 with alpha 0.25, which is what blending over zero would have stored. Drawing this build
// with blending on would apply the alpha twice.
constexpr std::string_view unblended = "const bool overCleared = true;\n";
const char* const ShaderText::particleBlendFragment =
    Joined<version, withParticles, blended, linearDepth, luminance, particleBlendMain>::value;
const char* const ShaderText::fogWithoutParticlesFragment =
    Joined<version, withoutParticles, blended, linearDepth, luminance, particleBlendMain>::value;
const char* const ShaderText::particleFogUnblendedFragment =
    Joined<version, withParticles, unblended, linearDepth, luminance, particleBlendMain>::value;
// The program blurs one axis per run, so a full blur takes a run with horizont set and one
// without. The centre weight and twice the other four add up to 1, so an even area keeps its
// brightness. Only red is compared: beside a centre of 0.8, a neighbour of 0.3 is replaced by the
// centre's colour, while one of 2.0 is added as it is. Texels with alpha below 1 are copied
// unblurred.
const char* const ShaderText::pingPongBlurFragment = Joined<version, pingPongBlurMain>::value;
// The final image as built into the program, and a build without the depth of field for the
// frames that have none: a software rasteriser runs both sides of a branch, so the blur left out
// by the uniform would still cost as if it ran.
constexpr std::string_view withDepthOfField = "const bool depthOfField = true;\n";
// With this constant DOFEnabled has no effect, and neither depth texture is needed for the result.
constexpr std::string_view withoutDepthOfField = "const bool depthOfField = false;\n";
// Bloom is added before the tone curve, so both are compressed together. A colour of 1 at exposure
// 1 maps to 0.632, and a gammaCorrect of 2.2 raises that to about 0.81. The curve stays within 0
// to 1 for colours that are not negative, the range the lookup texture is addressed in, and the
// table is read last because it expects gamma-corrected input.
const char* const ShaderText::hdrFragment = Joined<version, withDepthOfField, linearDepth, hdrMain>::value;
const char* const ShaderText::hdrWithoutDepthOfFieldFragment =
    Joined<version, withoutDepthOfField, linearDepth, hdrMain>::value;
