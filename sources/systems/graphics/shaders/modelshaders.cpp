// The geometry-pass programs: models, previews, debug lines, the sky box, trails, instanced
// models with wind, and the texture-space pass of light-map baking.

#include "glslchunks.h"
#include "systems/graphics/shadersources.h"

namespace
{
using namespace Glsl;

// The w of gDiffuse tells the later passes how to treat a texel: below zero it is unlit, and from
// 4 up bakedMain takes it as light-mapped. The line, sky and trail programs declare only the
// targets they write, at these same locations, so renumbering one here means renumbering it there
// too.
constexpr std::string_view gBufferOutputs = R"(
layout(location = 0) out vec4 gPosition;
layout(location = 1) out vec4 gNormal;
layout(location = 2) out vec4 gDiffuse;
layout(location = 3) out vec4 gSpecular;
layout(location = 4) out vec4 gAmbient;
layout(location = 5) out vec4 gObjID;
)";

// The normal-map sample taken into world space through (tangent, bitangent, normal).
constexpr std::string_view mappedNormal = R"(
vec3 MappedNormal(vec3 N, vec3 tangentDir, vec3 sampled)
{
    vec3 bitangent = normalize(cross(N, tangentDir));
    return normalize(mat3(tangentDir, bitangent, N) * (sampled * 2.0 - 1.0));
}
)";

// [SECTION] Models into the G-buffer

constexpr std::string_view defModelMain = R"(
in vec4 FragPos;
in vec3 outNormal;
in vec2 Coord;
in vec3 texTangent;

uniform sampler2D texture_diffuse0;
uniform sampler2D texture_diffuse1;
uniform sampler2D texture_Normal;
uniform sampler2D texture_Specular;
uniform sampler2D texture_Alpha;
uniform sampler2D texture_Emissive;
uniform sampler2D texture_Dissolve;
uniform sampler2D texture_Lightmap;

uniform vec3 diffuse;
uniform vec3 ambient;
uniform float shininess;
uniform float emissive;
uniform float normBlend;
uniform float dissolve;
uniform vec3 dissolveEdgeColor;
uniform int dissolveEdgeCount;
uniform float blend1;
uniform float blend2;
uniform float objID;
uniform vec4 colorModulation;
uniform vec2 tiling;
uniform float LogTransConstant;
uniform float shadowConstant;
// Has diffuse, specular, emissive, normal map, alpha mask, dissolve, light map.
uniform bool textureChecks[7];

// Whether the material has texture i: never in the build for meshes without any, which leaves out
// every texture read (llvmpipe runs both sides of a branch, whatever the flags say).
bool Has(int i)
{
    return textured && textureChecks[i];
}

void main()
{
    vec2 tiled = Coord * tiling;
    gPosition = FragPos;

    vec4 t1 = mix(vec4(0.0), texture(texture_diffuse0, tiled), blend1);
    vec4 t2 = texture(texture_diffuse1, tiled);

    if (Has(4) && texture(texture_Alpha, tiled).r <= 0.5)
        discard;

    vec4 albedo = vec4(diffuse, 1.0);
    if (Has(0))
    {
        vec4 a = t1.a < 0.1 ? t2 : t1 * t1.a;
        vec4 b = t2.a < 0.1 ? t1 : t2 * t2.a;
        albedo = vec4(mix(a, b, blend2).rgb, 1.0);
    }
    gDiffuse = albedo * colorModulation;

    gSpecular = Has(1) ? vec4(texture(texture_Specular, tiled).rgb, shininess) : vec4(0.0, 0.0, 0.0, 1.0);

    vec4 emission = Has(2) ? texture(texture_Emissive, tiled) * emissive : vec4(0.0, 0.0, 0.0, 1.0);
    gAmbient = vec4(emission.rgb + ambient, -1.0);

    vec3 factor = vec3(0.0);
    if (Has(6))
    {
        factor = exp(texture(texture_Lightmap, Coord).rgb * LogTransConstant) - shadowConstant;
        gDiffuse.w = 5.0;
    }

    if (Has(5))
    {
        if (texture(texture_Dissolve, tiled).r < dissolve)
            discard;
        vec2 texel = 1.0 / vec2(textureSize(texture_Dissolve, 0));
        const vec2 directions[8] = vec2[](vec2(1.0, 0.0), vec2(-1.0, 0.0), vec2(0.0, 1.0), vec2(0.0, -1.0),
                                          vec2(1.0, 1.0), vec2(-1.0, 1.0), vec2(1.0, -1.0), vec2(-1.0, -1.0));
        int edge = 0;
        for (int i = 0; i < dissolveEdgeCount; ++i)
            for (int d = 0; d < 8; ++d)
                if (texture(texture_Dissolve, tiled + directions[d] * float(i) * texel).r <= dissolve)
                    ++edge;
        if (edge != 0)
            gAmbient = vec4(dissolveEdgeColor, -1.0);
    }

    gObjID = vec4(objID, factor);

    vec3 N = normalize(outNormal);
    if (Has(3))
        gNormal = vec4(mix(N, MappedNormal(N, texTangent, texture(texture_Normal, tiled).rgb), normBlend), 0.0);
    else
        gNormal = vec4(N, 0.0);
}
)";

// Previews: one colour, lit from a fixed direction.
constexpr std::string_view modelNoLightMain = R"(
in vec4 FragPos;
in vec3 outNormal;
in vec2 Coord;
in vec3 texTangent;

uniform bool NoTexture;
uniform sampler2D texture_diffuse0;

layout(location = 0) out vec4 FragColor;

void main()
{
    vec3 colour = NoTexture ? vec3(0.7) : texture(texture_diffuse0, Coord).rgb;
    FragColor = vec4(max(dot(normalize(vec3(1.0)), outNormal), 0.0) * colour * 1.2, 1.0);
}
)";

// [SECTION] Debug lines, sky box and trails: unlit surfaces

constexpr std::string_view linesVertexMain = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 inColor;

out vec3 lineColor;

void main()
{
    lineColor = inColor;
    gl_Position = ViewProj * vec4(position, 1.0);
}
)";

// The w of -1.0 marks the line as unlit, so the lights do not shade it. The last three components
// of gObjID are the light-map factor, and at 1.0 they let bakedMain keep the line's colour: it
// adds twice the 0.2 ambient, so a red line comes out as (1.4, 0.4, 0.4) there. The object number
// stays 0. No normal is written, which ssaoMain relies on to skip lines.
constexpr std::string_view linesFragmentMain = R"(
in vec3 lineColor;

layout(location = 2) out vec4 gDiffuse;
layout(location = 4) out vec4 gAmbient;
layout(location = 5) out vec4 gObjID;

void main()
{
    gDiffuse = vec4(lineColor, -1.0);
    gAmbient = vec4(0.2, 0.2, 0.2, 1.0);
    gObjID = vec4(0.0, 1.0, 1.0, 1.0);
}
)";

// The sky lies on the far plane (w in place of z).
constexpr std::string_view cubemapVertexMain = R"(
layout(location = 0) in vec3 aPos;

uniform mat4 pers;

out vec3 direction;

void main()
{
    direction = aPos;
    gl_Position = (pers * vec4(aPos, 1.0)).xyww;
}
)";

// Any negative w counts as unlit, so -0.9 is treated like the -1.0 of lines in the tests of the
// light mains. With zero ambient and a factor of 1.0, bakedMain returns the sky's colour
// unchanged. The direction needs no normalising, since a cube map lookup depends only on where the
// vector points.
constexpr std::string_view cubemapFragmentMain = R"(
in vec3 direction;

uniform samplerCube skybox;

layout(location = 2) out vec4 gDiffuse;
layout(location = 4) out vec4 gAmbient;
layout(location = 5) out vec4 gObjID;

void main()
{
    gDiffuse = vec4(texture(skybox, direction).rgb, -0.9);
    gAmbient = vec4(0.0);
    gObjID = vec4(0.0, 1.0, 1.0, 1.0);
}
)";

// There is no model matrix here: the positions must already be in world space when they are put
// into the vertex buffer.
constexpr std::string_view trailsVertexMain = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 coord;

out vec4 FragPos;
out vec2 trailCoord;

void main()
{
    FragPos = ViewProj * vec4(position, 1.0);
    trailCoord = coord;
    gl_Position = FragPos;
}
)";

// The w of gDiffuse is taken by the unlit mark, so the texture's alpha cannot travel in it and is
// multiplied into the colour instead. A texel of 0.8 with alpha 0.5 under a trailColor of 0.5 is
// stored as 0.2, and a fully transparent texel as black.
constexpr std::string_view trailsFragmentMain = R"(
in vec4 FragPos;
in vec2 trailCoord;

uniform sampler2D trailTexture;
uniform vec3 trailColor;
uniform bool hasTexture;

layout(location = 0) out vec4 gPosition;
layout(location = 2) out vec4 gDiffuse;
layout(location = 4) out vec4 gAmbient;

void main()
{
    gPosition = FragPos;
    if (hasTexture)
    {
        vec4 sampled = texture(trailTexture, trailCoord);
        gDiffuse = vec4(sampled.rgb * trailColor * sampled.a, -1.0);
    }
    else
        gDiffuse = vec4(trailColor, -1.0);
    gAmbient = vec4(0.0);
}
)";

// [SECTION] Instanced models swaying in the wind

constexpr std::string_view instancedVertexMain = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;
layout(location = 3) in vec4 modelMtx1;
layout(location = 4) in vec4 modelMtx2;
layout(location = 5) in vec4 modelMtx3;
layout(location = 6) in vec4 modelMtx4;
layout(location = 7) in vec4 color;
layout(location = 8) in vec4 emissiveColor;

uniform float windIntensity;
uniform float time;
uniform float minY;
uniform float windFreq;
uniform float collidingDistance;
uniform vec3 collidingBody;
uniform float pushbackDist;
uniform int uniformSwaying;
uniform int hasCollidingBody;
uniform vec3 upVector;

out vec4 FragPos;
out vec3 outNormal;
out vec2 Coord;
out vec3 camPosition;
out vec4 outColor;
out vec4 outEmissiveColor;
out float distanceFromBody;

// 2D simplex noise, mod-289 permutation form.
vec3 mod289(vec3 x) { return x - floor(x * (1.0 / 289.0)) * 289.0; }
vec2 mod289(vec2 x) { return x - floor(x * (1.0 / 289.0)) * 289.0; }
vec3 permute(vec3 x) { return mod289(((x * 34.0) + 1.0) * x); }

float snoise(vec2 v)
{
    const vec4 C = vec4(0.211324865405187,   // (3 - sqrt(3)) / 6
                        0.366025403784439,   // (sqrt(3) - 1) / 2
                        -0.577350269189626,  // -1 + 2 * C.x
                        0.024390243902439);  // 1 / 41
    vec2 i = floor(v + dot(v, C.yy));
    vec2 x0 = v - i + dot(i, C.xx);
    vec2 i1 = (x0.x > x0.y) ? vec2(1.0, 0.0) : vec2(0.0, 1.0);
    vec4 x12 = x0.xyxy + C.xxzz;
    x12.xy -= i1;
    i = mod289(i);
    vec3 p = permute(permute(i.y + vec3(0.0, i1.y, 1.0)) + i.x + vec3(0.0, i1.x, 1.0));
    vec3 m = max(0.5 - vec3(dot(x0, x0), dot(x12.xy, x12.xy), dot(x12.zw, x12.zw)), 0.0);
    m = m * m;
    m = m * m;
    // 41 gradients over a diamond.
    vec3 x = 2.0 * fract(p * C.www) - 1.0;
    vec3 h = abs(x) - 0.5;
    vec3 ox = floor(x + 0.5);
    vec3 a0 = x - ox;
    m *= 1.79284291400159 - 0.85373472095314 * (a0 * a0 + h * h);
    vec3 g;
    g.x = a0.x * x0.x + h.x * x0.y;
    g.yz = a0.yz * x12.xz + h.yz * x12.yw;
    return 130.0 * dot(m, g);
}

void main()
{
    // The rows arrive per instance; GLSL builds matrices from columns.
    mat4 M = transpose(mat4(modelMtx1, modelMtx2, modelMtx3, modelMtx4));
    vec4 v = M * vec4(position, 1.0);
    vec3 W = M[3].xyz;
    mat4 normalMatrix = transpose(inverse(M));

    vec3 c = W - collidingBody;
    float L = length(c);
    float push = max(collidingDistance - L, 0.0);
    if (hasCollidingBody <= 0)
        push = 0.0;
    // An instance on the body itself (or at the origin with no body) has no direction to be
    // pushed in; dividing would make it NaN and it would vanish.
    c = L > 0.0 ? c / L : vec3(0.0);
    float pushShare = collidingDistance > 0.0 ? push / collidingDistance : 0.0;

    float h = max(dot(position, upVector) - minY, 0.0);
    if (uniformSwaying > 0)
        h = 1.0;

    float n = snoise(W.xz);
    v.x += windIntensity * h * sin(time * windFreq * n);
    v.z += windIntensity * h * sin(time * 0.5 * windFreq * n);
    v.xyz += c * pushbackDist * pushShare * h;

    gl_Position = ViewProj * v;
    FragPos = v;
    outNormal = normalize((normalMatrix * vec4(normal, 0.0)).xyz);
    Coord = texCoord;
    camPosition = camPos;
    outColor = color;
    outEmissiveColor = emissiveColor;
    distanceFromBody = L;
}
)";

// distanceFromBody is measured from the instance's origin in the vertex program, so one instance
// has one value over all its fragments and dissolves as a whole. With minDissolveDistance 10 and
// maxDissolveDistance 30, an instance at 15 loses the texels whose dissolve value is below 0.25,
// at 25 those below 0.75, and past 30 everything; nearer than 10 it is complete. The range test
// comes first, so the division is reached only inside the range. The alpha cut is stricter than
// for other models, 0.75 against 0.5.
constexpr std::string_view instancedFragmentMain = R"(
in vec4 FragPos;
in vec3 outNormal;
in vec2 Coord;
in vec3 camPosition;
in vec4 outColor;
in vec4 outEmissiveColor;
in float distanceFromBody;

uniform int hasTexture;
uniform int hasAlpha;
uniform int hasEmissive;
uniform int hasDissolve;
uniform int hasCollidingBody;
uniform float maxDissolveDistance;
uniform float minDissolveDistance;
uniform float objID;
uniform sampler2D texture_diffuse0;
uniform sampler2D texture_alpha;
uniform sampler2D texture_emissive;
uniform sampler2D texture_dissolve;

void main()
{
    if (hasAlpha > 0 && texture(texture_alpha, Coord).r <= 0.75)
        discard;
    if (hasDissolve > 0 && hasCollidingBody > 0)
    {
        if (distanceFromBody > maxDissolveDistance)
            discard;
        if (distanceFromBody >= minDissolveDistance &&
            texture(texture_dissolve, Coord).r <
                (distanceFromBody - minDissolveDistance) / (maxDissolveDistance - minDissolveDistance))
            discard;
    }
    gPosition = FragPos;
    gNormal = vec4(outNormal, 0.0);
    gDiffuse = hasTexture >= 1 ? outColor * vec4(texture(texture_diffuse0, Coord).rgb, 5.0) : vec4(outColor.rgb, 5.0);
    gSpecular = vec4(0.0);
    gAmbient = hasEmissive >= 1 ? texture(texture_emissive, Coord) * outEmissiveColor : outEmissiveColor;
    gObjID = vec4(objID, 0.0, 0.0, 0.0);
}
)";

// [SECTION] Texture-space pass of light-map baking

constexpr std::string_view uvGenVertexMain = R"(
layout(location = 21) uniform mat4 modelMtx;
layout(location = 22) uniform mat3 normalMtx;

out vec4 FragPos;
out vec3 outNormal;
out vec3 texTangent;
out vec2 uv;

void main()
{
    // The mesh is rasterised over its own texture space.
    gl_Position = vec4(texCoord * 2.0 - 1.0, 1.0, 1.0);
    FragPos = modelMtx * vec4(position, 1.0);
    outNormal = normalize(normalMtx * normal);
    texTangent = normalize(normalMtx * tangent);
    uv = texCoord;
}
)";

// Each covered texel of the target receives the position and normal of the surface point mapped to
// it. The remaining outputs are written as zero so that nothing stale or undefined lands in them.
// tiled serves only the material's own maps; where a texel lies in the target is settled by the
// plain coordinate in the vertex program. Texels cut by the alpha mask are discarded and keep what
// the target was cleared to.
constexpr std::string_view uvGenFragmentMain = R"(
in vec4 FragPos;
in vec3 outNormal;
in vec3 texTangent;
in vec2 uv;

// Has normal map, has alpha mask.
uniform bool textureChecks[2];
uniform vec2 tiling;
uniform float normBlend;
uniform sampler2D texture_Normal;
uniform sampler2D texture_Alpha;

void main()
{
    vec2 tiled = uv * tiling;
    if (textureChecks[1] && texture(texture_Alpha, tiled).r <= 0.5)
        discard;
    gPosition = FragPos;
    if (textureChecks[0])
    {
        vec3 N = normalize(outNormal);
        gNormal = vec4(mix(outNormal, MappedNormal(N, texTangent, texture(texture_Normal, tiled).rgb), normBlend), 0.0);
    }
    else
        gNormal = vec4(normalize(outNormal), 1.0);
    gDiffuse = vec4(0.0);
    gSpecular = vec4(0.0);
    gAmbient = vec4(0.0);
    gObjID = vec4(0.0);
}
)";
} // namespace

// In this build the flags in textureChecks decide. When both diffuse textures are opaque,
// defModelMain mixes them by blend2: 0.25 gives three quarters of the first and one quarter of the
// second. With blend1 at 0 the first sample is all zero, its alpha falls below 0.1, and the second
// texture stands in for it, so blend2 then makes no difference to an opaque texture.
constexpr std::string_view textured = "const bool textured = true;\n";
// With a constant false, Has(i) is false for every i and the compiler can drop the reads behind
// it. What remains is the diffuse colour times colorModulation, a black specular, ambient without
// emission, a zero light-map factor and the interpolated normal.
constexpr std::string_view untextured = "const bool textured = false;\n";
// The light map is read with Coord, not tiled, since it covers the mesh once however the material
// repeats. It is stored as a logarithm: a sample of 0 decodes to 1 - shadowConstant. Setting
// gDiffuse.w to 5.0 has to follow the albedo write, which would overwrite it. The dissolve edge
// looks dissolveEdgeCount - 1 texels out in eight directions: at dissolve 0.5, a texel of 0.6 with
// a neighbour of 0.45 two texels away glows with a count of 3 but not with 2. The edge colour
// replaces ambient and emission together.
const char* const ShaderText::defModelFragment =
    Joined<version, textured, gBufferOutputs, mappedNormal, defModelMain>::value;
// The same main text serves both builds, so a change to defModelMain reaches textured and
// untextured meshes alike. The constant has to stand before it, because Has reads it.
const char* const ShaderText::untexturedModelFragment =
    Joined<version, untextured, gBufferOutputs, mappedNormal, defModelMain>::value;
// It writes one colour at location 0, not the G-buffer, and has no ambient part, so faces turned
// away from (1, 1, 1) are black. Without a texture, a normal straight up gives 0.577 * 0.7 * 1.2,
// about 0.48, and one facing the light 0.84.
const char* const ShaderText::modelNoLightFragment = Joined<version, modelNoLightMain>::value;
// cameraBlock supplies ViewProj, the only transform applied, so line vertices have to be given in
// world space.
const char* const ShaderText::linesVertex = Joined<version, cameraBlock, linesVertexMain>::value;
// gBufferOutputs is left out here and for the sky and trails, because their mains declare outputs
// of the same names and a second declaration would not compile.
const char* const ShaderText::linesFragment = Joined<version, linesFragmentMain>::value;
// Putting w in place of z makes the depth exactly 1.0 after the division. Over a depth buffer
// cleared to 1.0 the sky therefore passes a less-or-equal test but fails a strict less. No camera
// block is joined: pers alone places the box, and it must carry no translation if the sky is to
// stay centred on the viewer.
const char* const ShaderText::cubemapVertex = Joined<version, cubemapVertexMain>::value;
const char* const ShaderText::cubemapFragment = Joined<version, cubemapFragmentMain>::value;
const char* const ShaderText::trailsVertex = Joined<version, cameraBlock, trailsVertexMain>::value;
const char* const ShaderText::trailsFragment = Joined<version, trailsFragmentMain>::value;
// Sway grows with height along upVector: a vertex at 2.0 with minY 0.5 has h = 1.5 and, at
// windIntensity 0.1, moves at most 0.15 on x, while the base stays planted. uniformSwaying sets h
// to 1, so the base moves too. The noise is taken at the instance's origin, which keeps all its
// vertices in step and puts neighbours out of step. For the push, a body 1 unit away with
// collidingDistance 4 gives a share of 0.75, and a pushbackDist of 2 then moves the vertex 1.5 * h
// away from the body.
const char* const ShaderText::instancedVertex = Joined<version, cameraBlock, instancedVertexMain>::value;
const char* const ShaderText::instancedFragment = Joined<version, gBufferOutputs, instancedFragmentMain>::value;
// modelAttributes comes first because the main reads position, normal, tangent and texCoord from
// it. A texCoord of (0.25, 0.5) becomes (-0.5, 0.0) in clip space, which is texel (256, 512) of a
// 1024 target. All fragments share the depth 1.0, so the depth test cannot sort triangles whose
// texture coordinates overlap.
const char* const ShaderText::uvGenVertex = Joined<version, modelAttributes, uvGenVertexMain>::value;
// mappedNormal must precede the main that calls it. A flat map texel of (0.5, 0.5, 1.0) unpacks to
// (0, 0, 1) and gives N back, so normBlend changes nothing there.
const char* const ShaderText::uvGenFragment = Joined<version, gBufferOutputs, mappedNormal, uvGenFragmentMain>::value;
