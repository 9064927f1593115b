/*
 * Draws the renderer's screen-space programs over a four-texel G-buffer and compares each texel
 * read back with the same formula worked out on the CPU. Cases() builds a list in which each entry
 * pairs a function that sets uniforms and textures with one that computes the expected output. The
 * single test binds the shared G-buffer, makes the program current, runs the entry's set-up, draws
 * a full-screen quad and compares. The constant texel tables feed both sides, so a changed input
 * moves the drawn and the expected value together.
 */
#include "drawsupport.h"
#include "rendererfixture.h"

#include "systems/graphics/colorbuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
using namespace renderertest;

// [SECTION] The formulas on the CPU

struct V3
{
    // The zero defaults are relied on: LightAt leaves its specular term and the final-image case
    // its bloom sum without an initialiser, and both count as black until something is added.
    float x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, V3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
V3 operator*(float s, V3 a) { return a * s; }
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(V3 a) { return std::sqrt(Dot(a, a)); }
// The vector must not be zero, since the division would turn the components into NaN. The light
// positions used below never coincide with a texel they are normalised against.
V3 Normalize(V3 a) { return a * (1.0f / Length(a)); }
V3 Rgb(const Texel& t) { return {t[0], t[1], t[2]}; }
Texel Rgba(V3 v, float a) { return {v.x, v.y, v.z, a}; }
Texel Add(Texel a, Texel b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]}; }
float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
V3 Mix(V3 a, V3 b, float t) { return a * (1.0f - t) + b * t; }
// Turns a depth-buffer value into a view distance for a near plane of 0.1 and a far plane of 1000.
// Depth 0 gives 200 / 2000 = 0.1, depth 1 gives 200 / 0.2 = 1000, and depth 0.99 only about 9.9.
float LinearDepth(float d) { return 2.0f * 0.1f * 1000.0f / (1000.1f - (2.0f * d - 1.0f) * 999.9f); }
const V3 luminance = {0.2126f, 0.7152f, 0.0722f};

// Four G-buffer texels: lit with specular, unlit, light-mapped, lit facing away.
constexpr int pixels = 4;
const std::vector<Texel> gPosition = {{1, 2, 3, 1}, {0, 0, 0, 1}, {-1, 0.5f, 2, 1}, {0.2f, 0.1f, 0.4f, 1}};
const std::vector<Texel> gNormal = {{0, 0, 1, 0}, {0, 1, 0, 0}, {0.6f, 0, 0.8f, 0}, {0, 0, -1, 0}};
// The fourth channel picks the path: below 0 the texel is unlit and shows its albedo, and from 4
// upwards the baked case also reads its light map. Texel 1 with -1 and texel 2 with 5 cover these
// two.
const std::vector<Texel> gDiffuse = {{0.5f, 0.4f, 0.3f, 1}, {0.6f, 0.7f, 0.8f, -1}, {0.3f, 0.6f, 0.2f, 5}, {0.9f, 0.1f, 0.4f, 1}};
// The fourth channel is the shininess. Only a value above 1 switches the specular term on, so
// texel 2 with exactly 1 stays without a highlight although its colour is not black.
const std::vector<Texel> gSpecular = {{0.2f, 0.3f, 0.4f, 8}, {0, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.1f, 0.1f, 0.1f, 3}};
const std::vector<Texel> gAmbient = {{0.05f, 0.1f, 0.15f, -1}, {0.2f, 0.2f, 0.2f, 1}, {0.02f, 0.04f, 0.06f, -1}, {0.3f, 0.2f, 0.1f, -1}};
// The last three channels hold the light map colour that the baked case multiplies by the albedo.
// The first one does not enter any expected value here.
const std::vector<Texel> gObjAndLM = {{7, 0.3f, 0.2f, 0.1f}, {0, 1, 1, 1}, {9, 0.8f, 0.5f, 0.25f}, {3, 0, 0, 0}};
// Only the red channel counts. One value per texel, used by the ambient case with occlusion.
const std::vector<Texel> occlusion = {{0.5f, 0, 0, 1}, {0.25f, 0, 0, 1}, {0.75f, 0, 0, 1}, {1, 0, 0, 1}};
const V3 cameraPosition = {0, 0, 10};

// The settings of one light draw, mirrored on the CPU.
struct LightSettings
{
    // Set for the first light drawn. That light also lays down the ambient colour and the unlit
    // texels, which later lights must not add again because the results are summed.
    bool lightEffect = true;
    bool inBaking = false;
    V3 color = {1.0f, 0.9f, 0.8f};
    V3 shadowColor = {0.1f, 0.05f, 0.0f};
    float shadowStrength = 0.8f;
};

// The common terms: L travel direction, g attenuation, sh shadow.
Texel LightAt(int i, const LightSettings& light, V3 L, float g, float sh)
{
    const V3 albedo = Rgb(gDiffuse[i]);
    const V3 amb = Rgb(gAmbient[i]);
    // Unlit texels are decided before anything else, so they ignore attenuation, shadow and even
    // baking. The first light writes the albedo and later ones add nothing, which leaves the
    // colour in the sum exactly once.
    if (gDiffuse[i][3] < 0.0f)
        return light.lightEffect ? Rgba(albedo, 1.0f) : Texel{0, 0, 0, 0};
    const V3 P = Rgb(gPosition[i]);
    const V3 N = Rgb(gNormal[i]);
    // L points away from the light, hence the sign change. For the directional light (0, -0.6,
    // -0.8), texel 0 with normal (0, 0, 1) gets 0.8, while texel 3 facing the other way gets -0.8
    // and is cut to 0.
    const float k = std::max(Dot(L * -1.0f, N), 0.0f);
    // Baking keeps only the incoming light, without albedo, specular or ambient, and writes alpha
    // 0. Texel 0 under the unshadowed directional light gives 0.8 * (1, 0.9, 0.8) = (0.8, 0.72,
    // 0.64).
    if (light.inBaking)
        return Rgba((1.0f - sh) * g * k * light.color + sh * light.shadowColor, 0.0f);
    const V3 diffuse = k * albedo * light.color;
    V3 specular;
    if (gSpecular[i][3] > 1.0f)
    {
        const V3 V = Normalize(cameraPosition - P);
        // Half vector between the directions to the camera and to the light; subtracting L is the
        // same as adding the direction to the light.
        const V3 H = Normalize(V - L);
        // The stored shininess is multiplied by 4 before use, so texel 0 with 8 is raised to the
        // power 32.
        specular = std::pow(std::max(Dot(N, H), 0.0f), 4.0f * gSpecular[i][3]) * Rgb(gSpecular[i]) * light.color;
    }
    // For a later light the ambient colour sits inside the bracket and fades with attenuation and
    // shadow. For the first light it is left out here and added unscaled in the return below.
    const V3 contribution =
        (1.0f - sh) * g * (diffuse + specular + (light.lightEffect ? V3{} : amb)) + sh * light.shadowColor;
    // Alpha counts as well as colour: the first light yields 1 for the ambient part plus 1 for its
    // contribution, so 2 is expected, and a later light yields 1.
    return Add(light.lightEffect ? Rgba(amb, 1.0f) : Texel{0, 0, 0, 0}, Rgba(contribution, 1.0f));
}

// [SECTION] The cases

struct ScreenCase
{
    // Shown in the failure trace, so each case needs a text that tells it apart.
    const char* what;
    SHADER_TYPE type;
    // Sets the uniforms and binds what the program reads besides the G-buffer.
    std::function<void(GLuint program, std::vector<std::unique_ptr<FloatTexture>>& keep)> setUp;
    // Computes output 0 for one texel. It must use the same values that setUp sent to the program,
    // which is why the cases capture both from the same local variables.
    std::function<Texel(int pixel)> expected;
    // Output 1 (the bright part) where the program writes one.
    std::function<Texel(int pixel)> expectedBright;
    // Drawn with the final image's build without depth of field instead of the type's program.
    bool withoutDepthOfField = false;
};

GLint Loc(GLuint program, const char* name)
{
    // A name the program does not have, or that was optimised away, gives -1. glUniform calls
    // ignore that location without raising an error, so a misspelt name shows up only as a wrong
    // texel.
    return glGetUniformLocation(program, name);
}

void SetLight(GLuint program, const LightSettings& light)
{
    // Location 10 is addressed by number instead of by name, so it has to match the layout of the
    // light and ambient programs. The program must already be current, because glUniform acts on
    // the current one.
    glUniform1i(10, light.lightEffect ? 1 : 0);
    glUniform1i(Loc(program, "inBaking"), light.inBaking ? 1 : 0);
    glUniform3f(Loc(program, "LightColor"), light.color.x, light.color.y, light.color.z);
    glUniform3f(Loc(program, "shadowColor"), light.shadowColor.x, light.shadowColor.y, light.shadowColor.z);
    glUniform1f(Loc(program, "shadowStrength"), light.shadowStrength);
    // Shadows are off by default, which is why most light cases pass 0 as the shadow to LightAt. A
    // case that wants them has to set this uniform after calling SetLight.
    glUniform1i(Loc(program, "activeShadow"), 0);
}

std::vector<ScreenCase> Cases()
{
    std::vector<ScreenCase> cases;
    const V3 dirLight = Normalize({0.0f, -0.6f, -0.8f});
    // The same light is drawn as first and as later light, so both ways of handling ambient and
    // unlit texels are compared.
    for (bool effect : {true, false})
    {
        LightSettings light;
        light.lightEffect = effect;
        cases.push_back({effect ? "directional, first light" : "directional, later light", SDR_DIRLIGHT_MODEL,
                         [light, dirLight](GLuint program, auto&) {
                             SetLight(program, light);
                             glUniform3f(Loc(program, "LightDir"), dirLight.x, dirLight.y, dirLight.z);
                         },
                         [light, dirLight](int i) { return LightAt(i, light, dirLight, 1.0f, 0.0f); },
                         nullptr});
    }
    {
        LightSettings light;
        // lightEffect keeps its default of true, so the unlit texel 1 is still expected to show
        // its albedo here.
        light.inBaking = true;
        cases.push_back({"directional while baking", SDR_DIRLIGHT_MODEL,
                         [light, dirLight](GLuint program, auto&) {
                             SetLight(program, light);
                             glUniform3f(Loc(program, "LightDir"), dirLight.x, dirLight.y, dirLight.z);
                         },
                         [light, dirLight](int i) { return LightAt(i, light, dirLight, 1.0f, 0.0f); }, nullptr});
    }
    {
        LightSettings light;
        light.lightEffect = false;
        const V3 position = {1.0f, 2.0f, 5.0f};
        const float radius = 4.0f;
        cases.push_back({"point light attenuated", SDR_POINTLIGHT_MODEL,
                         [light, position, radius](GLuint program, auto&) {
                             SetLight(program, light);
                             glUniform3f(Loc(program, "LightPos"), position.x, position.y, position.z);
                             glUniform1f(Loc(program, "lightRadius"), radius);
                             glUniform1f(Loc(program, "farPlane"), 100.0f);
                         },
                         [light, position, radius](int i) {
                             const V3 P = Rgb(gPosition[i]);
                             const V3 toLight = position - P;
                             // Falls off with the squared distance and reaches 0 at the radius.
                             // Texel 0 lies 2 away, giving 1 - 4 / 16 = 0.75. Texel 3 has a
                             // squared distance of 25.41, beyond 16, and gets 0, yet LightAt still
                             // expects alpha 1 for it.
                             const float g = std::max(0.0f, 1.0f - Dot(toLight, toLight) / (radius * radius));
                             return LightAt(i, light, Normalize(P - position), g, 0.0f);
                         },
                         nullptr});
    }
    {
        // Reaching none of the texels, under black shadows and after the first light: it adds
        // no colour anywhere, nor the 1 of alpha that counts the lights drawn.
        LightSettings light;
        light.lightEffect = false;
        // Black shadows make the expectation differ from LightAt, which would still give alpha 1
        // for lit texels at zero attenuation.
        light.shadowColor = {0.0f, 0.0f, 0.0f};
        cases.push_back({"point light out of reach", SDR_POINTLIGHT_MODEL,
                         [light](GLuint program, auto&) {
                             SetLight(program, light);
                             glUniform3f(Loc(program, "LightPos"), 50.0f, 50.0f, 50.0f);
                             glUniform1f(Loc(program, "lightRadius"), 4.0f);
                             glUniform1f(Loc(program, "farPlane"), 100.0f);
                         },
                         [](int) { return Texel{0, 0, 0, 0}; }, nullptr});
    }
    {
        LightSettings light;
        const V3 position = {0.2f, 0.1f, 3.0f};
        const V3 axis = {0.0f, 0.0f, -1.0f};
        // The cutoffs are cosines, so the inner cone of 0.2 radians has the larger number, about
        // 0.98 against 0.62 for the outer one.
        const float cutoff = std::cos(0.2f), outer = std::cos(0.9f), length = 10.0f;
        cases.push_back({"spot light, shadowed where its map reaches", SDR_SPOTLIGHT_MODEL,
                         [=](GLuint program, std::vector<std::unique_ptr<FloatTexture>>& keep) {
                             SetLight(program, light);
                             // Has to follow SetLight, which has just turned shadows off.
                             glUniform1i(Loc(program, "activeShadow"), 1);
                             glUniform3f(Loc(program, "LightPos"), position.x, position.y, position.z);
                             glUniform3f(Loc(program, "LightDir"), axis.x, axis.y, axis.z);
                             glUniform1f(Loc(program, "cutoff"), cutoff);
                             glUniform1f(Loc(program, "outerCutoff"), outer);
                             glUniform1f(Loc(program, "lightLen"), length);
                             glUniform1f(Loc(program, "Bias"), 0.01f);
                             // With an identity light matrix the world position is used directly
                             // as light clip space, which lets the expected value find the shadow
                             // depth from P.z alone.
                             const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
                             glUniformMatrix4fv(Loc(program, "LightMatrix"), 1, GL_FALSE, identity);
                             for (const char* n : {"LightMatrix", "LightDir", "LightPos", "cutoff", "outerCutoff", "lightLen", "Bias", "activeShadow", "shadowStrength"})
                                 std::printf("LOC %s %d\n", n, Loc(program, n));
                             GLint cur = 0; glGetIntegerv(GL_CURRENT_PROGRAM, &cur); std::printf("CUR %d %u\n", cur, program);
                             // Depth 0 everywhere: every tap inside the map counts.
                             keep.push_back(std::make_unique<FloatTexture>(1, 1, std::vector<Texel>{{0, 0, 0, 1}}));
                             keep.back()->Bind(6);
                         },
                         [=](int i) {
                             const V3 P = Rgb(gPosition[i]);
                             // Fades from 0 at the outer cone to 1 at the inner one. Texel 3 lies
                             // exactly on the axis and gets 1. Texel 0 lies sideways from the
                             // light, its cosine is 0, and the clamp takes it to 0.
                             const float spot = Clamp((Dot(Normalize(P - position), Normalize(axis)) - outer) / (cutoff - outer), 0.0f, 1.0f);
                             const V3 toLight = position - P;
                             const float g = spot * std::max(0.0f, 1.0f - Dot(toLight, toLight) / (length * length));
                             // Light space is world space here: beyond depth 1 nothing is shadowed.
                             const float z = P.z * 0.5f + 0.5f;
                             // Texel 3 has z = 0.4 * 0.5 + 0.5 = 0.7 and is shadowed at 0.8. It
                             // faces away from the light, so only 0.8 * shadowColor joins its
                             // ambient colour: (0.38, 0.24, 0.1). Texels 0 and 2 map to 2 and 1.5
                             // and stay unshadowed.
                             const float sh = z > 1.0f ? 0.0f : light.shadowStrength;
                             return LightAt(i, light, axis, g, sh);
                         },
                         nullptr});
    }
    for (bool ssao : {false, true})
    {
        // The two switches are varied together, so two runs cover both values of each: a first
        // pass without occlusion and a later pass with it.
        const bool effect = !ssao;
        const V3 color = {0.4f, 0.5f, 0.6f};
        cases.push_back({ssao ? "ambient with occlusion" : "ambient without occlusion", SDR_AMBIENT_MODEL,
                         [=](GLuint program, std::vector<std::unique_ptr<FloatTexture>>& keep) {
                             glUniform1i(10, effect ? 1 : 0);
                             glUniform1i(Loc(program, "useSSAO"), ssao ? 1 : 0);
                             glUniform3f(Loc(program, "LightColor"), color.x, color.y, color.z);
                             keep.push_back(std::make_unique<FloatTexture>(pixels, 1, occlusion));
                             keep.back()->Bind(6);
                         },
                         [=](int i) {
                             const V3 albedo = Rgb(gDiffuse[i]);
                             if (gDiffuse[i][3] < 0.0f)
                                 return effect ? Rgba(albedo, 1.0f) : Texel{0, 0, 0, 0};
                             const float o = ssao ? occlusion[i][0] : 1.0f;
                             // Here the stored ambient colour is multiplied by the albedo, while
                             // LightAt adds it as it is.
                             Texel sum = Add(effect ? Rgba(Rgb(gAmbient[i]) * albedo, 1.0f) : Texel{0, 0, 0, 0},
                                             Rgba(albedo * color, 1.0f));
                             // Occlusion scales alpha too. Texel 0 with occlusion 0.5 gives 0.5 *
                             // (0.2, 0.2, 0.18) = (0.1, 0.1, 0.09) with alpha 0.5.
                             return Texel{o * sum[0], o * sum[1], o * sum[2], o * sum[3]};
                         },
                         nullptr});
    }
    cases.push_back({"baked light map", SDR_BAKED_MODEL, [](GLuint, auto&) {},
                     [](int i) {
                         const float w = gDiffuse[i][3];
                         // Texels 1 and 2 pass this test. Texel 2 gives 2 * (0.02, 0.04, 0.06) +
                         // (0.8, 0.5, 0.25) * (0.3, 0.6, 0.2) = (0.28, 0.38, 0.17). Texels 0 and
                         // 3, both with 1, must come out black with alpha 1.
                         if (w < 0.0f || w >= 4.0f)
                             return Rgba(2.0f * Rgb(gAmbient[i]) + V3{gObjAndLM[i][1], gObjAndLM[i][2], gObjAndLM[i][3]} * Rgb(gDiffuse[i]), 1.0f);
                         return Texel{0, 0, 0, 1};
                     },
                     nullptr});
    {
        // At the camera the sampling radius is zero: no occlusion at all.
        cases.push_back({"occlusion at the camera", SDR_SSAOMAKE,
                         [](GLuint program, std::vector<std::unique_ptr<FloatTexture>>& keep) {
                             // Replaces the shared positions on unit 0 by the camera position in
                             // every texel. The set-up runs after the G-buffer is bound, so this
                             // binding is the one in effect for the draw.
                             keep.push_back(std::make_unique<FloatTexture>(
                                 pixels, 1, std::vector<Texel>(pixels, Texel{cameraPosition.x, cameraPosition.y, cameraPosition.z, 1})));
                             keep.back()->Bind(0);
                             const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
                             glUniformMatrix4fv(300, 1, GL_FALSE, identity);
                             glUniformMatrix4fv(310, 1, GL_FALSE, identity);
                             glUniform1i(Loc(program, "kernelSize"), 16);
                             glUniform1f(Loc(program, "radius"), 256.0f);
                             glUniform1f(Loc(program, "bias"), 1.0f);
                             glUniform1f(Loc(program, "MaxDistanceCompare"), 7000.0f);
                             // Flattened to three floats per sample because glUniform3fv reads 16
                             // * 3 consecutive values below. The kernel must therefore hold at
                             // least 16 entries.
                             std::vector<float> samples;
                             for (const Vec3D& s : ssaoKernel)
                                 samples.insert(samples.end(), {s.x, s.y, s.z});
                             glUniform3fv(Loc(program, "samples"), 16, samples.data());
                             // The noise takes the place of the diffuse texture on unit 2 for this
                             // case. Unit 0 is made active again afterwards so that later texture
                             // calls do not land on unit 2.
                             glActiveTexture(GL_TEXTURE2);
                             glBindTexture(GL_TEXTURE_2D, ssaoNoiseTexture);
                             glActiveTexture(GL_TEXTURE0);
                         },
                         [](int) { return Texel{1, 0, 0, 1}; }, nullptr});
    }
    {
        const float values[pixels] = {0.1f, 0.9f, 0.3f, 0.6f};
        cases.push_back({"occlusion blur", SDR_SSAOBLUR,
                         [values](GLuint program, std::vector<std::unique_ptr<FloatTexture>>& keep) {
                             std::vector<Texel> texels;
                             for (float v : values)
                                 texels.push_back({v, 0, 0, 1});
                             keep.push_back(std::make_unique<FloatTexture>(pixels, 1, texels));
                             keep.back()->Bind(0);
                             glUniform1i(Loc(program, "ssaoInput"), 0);
                         },
                         [values](int i) {
                             // One row: the vertical neighbours clamp onto it.
                             float sum = 0.0f;
                             // The 3 by 3 box collapses to three columns counted three times each.
                             // Texel 0 clamps its left neighbour onto itself: 3 * (0.1 + 0.1 +
                             // 0.9) / 9 = 0.367.
                             for (int x = -1; x <= 1; ++x)
                                 sum += 3.0f * values[std::clamp(i + x, 0, pixels - 1)];
                             return Texel{sum / 9.0f, 0, 0, 1};
                         },
                         nullptr});
    }
    {
        const std::vector<Texel> image = {{5, 5, 5, 0.5f}, {0.2f, 0.1f, 0.3f, 1}, {0.8f, 0.4f, 0.2f, 1}, {0.4f, 0.9f, 0.6f, 1}};
        cases.push_back({"bloom blur, horizontal", SDR_PINGPONGBLUR,
                         [image](GLuint program, std::vector<std::unique_ptr<FloatTexture>>& keep) {
                             keep.push_back(std::make_unique<FloatTexture>(pixels, 1, image));
                             keep.back()->Bind(0);
                             glUniform1i(Loc(program, "image"), 0);
                             glUniform1i(Loc(program, "horizont"), 1);
                         },
                         [image](int i) {
                             // The centre weight plus twice the other four add up to 1, so an
                             // evenly coloured area keeps its brightness.
                             const float weight[5] = {0.2270270270f, 0.1945945946f, 0.1216216216f, 0.0540540541f, 0.0162162162f};
                             const Texel& centre = image[i];
                             // A centre with alpha below 1 is passed through untouched, alpha
                             // included. Texel 0 with 0.5 covers this, while its neighbours still
                             // read its colour.
                             if (centre[3] < 1.0f)
                                 return centre;
                             V3 result = Rgb(centre) * weight[0];
                             for (int k = 1; k < 5; ++k)
                                 for (int side : {-1, 1})
                                 {
                                     // A neighbour counts only if its red is at least that of the
                                     // centre; otherwise the centre stands in for it. For texel 2
                                     // only texel 0 qualifies, reached at distance 2 and, through
                                     // the clamp, at 3 and 4: red is 0.1919 * 5 + 0.8081 * 0.8 =
                                     // 1.606.
                                     const Texel& other = image[std::clamp(i + side * k, 0, pixels - 1)];
                                     result = result + (other[0] >= centre[0] ? Rgb(other) : Rgb(centre)) * weight[k];
                                 }
                             return Rgba(result, 1.0f);
                         },
                         nullptr});
    }
    {
        // Texel 0: the scene in front of the particles; the others: particles in front.
        const std::vector<Texel> scene = {{0.9f, 0.8f, 0.7f, 1}, {0.2f, 0.3f, 0.4f, 1}, {2.0f, 1.5f, 1.0f, 1}, {0.1f, 0.1f, 0.1f, 1}};
        const std::vector<Texel> sceneDepth = {{0.3f, 0, 0, 1}, {0.9f, 0, 0, 1}, {0.99f, 0, 0, 1}, {0.95f, 0, 0, 1}};
        const std::vector<Texel> particleDepth = {{0.6f, 0, 0, 1}, {0.5f, 0, 0, 1}, {0.4f, 0, 0, 1}, {0.2f, 0, 0, 1}};
        const std::vector<Texel> particle = {{1, 0, 0, 0.5f}, {0, 1, 0, 0.25f}, {0, 0, 1, 1}, {1, 1, 0, 0}};
        const std::vector<Texel> particleBright = {{0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, {0.2f, 0.4f, 0.6f, 1}, {0, 0, 0, 1}};
        const std::vector<Texel> scenePosition = {{0, -2, 0, 1}, {0, 0.5f, 0, 1}, {0, 3, 0, 1}, {0, 1, 0, 1}};
        struct Fog
        {
            V3 color = {0.37f, 0.45f, 0.61f};
            float density = 0.0075f, minClamp = 0.1f, bloomThreshold = 0.4f, groundDist = 1.0f, groundLimit = 2.0f;
            V3 groundColor = {1.0f, 0.9f, 0.8f};
        } fog;
        cases.push_back(
            {"fog and particle composite", SDR_PARTICLEBLENDSDR,
             [=](GLuint program, std::vector<std::unique_ptr<FloatTexture>>& keep) {
                 // The order is the binding order: entry 0 goes to unit 8 and entry 5 to unit 13,
                 // so moving an entry feeds the program the wrong texture.
                 const std::vector<Texel>* inputs[6] = {&particle, &particleBright, &particleDepth, &scene, &sceneDepth, &scenePosition};
                 for (int unit = 0; unit < 6; ++unit)
                 {
                     keep.push_back(std::make_unique<FloatTexture>(pixels, 1, *inputs[unit]));
                     keep.back()->Bind(8 + unit);
                 }
                 glUniform3f(Loc(program, "fogColor"), fog.color.x, fog.color.y, fog.color.z);
                 glUniform1f(Loc(program, "fogDensity"), fog.density);
                 glUniform1f(Loc(program, "minClampValue"), fog.minClamp);
                 glUniform1f(Loc(program, "bloomThreshold"), fog.bloomThreshold);
                 glUniform1f(Loc(program, "groundDist"), fog.groundDist);
                 glUniform1f(Loc(program, "groundFAttenLimit"), fog.groundLimit);
                 glUniform3f(Loc(program, "groundFogColor"), fog.groundColor.x, fog.groundColor.y, fog.groundColor.z);
             },
             [=](int i) {
                 // Ground fog grows downwards from groundDist. Heights -2, 0.5, 3 and 1 give 1,
                 // 0.25, 0 and 0, so both clamped ends and a value between them occur.
                 const float g = Clamp((fog.groundDist - scenePosition[i][1]) / fog.groundLimit, 0.0f, 1.0f);
                 V3 s = Mix(Rgb(scene[i]), fog.groundColor, g);
                 const float D = LinearDepth(sceneDepth[i][0]);
                 // This is the share of the scene that survives the distance fog. The lower clamp
                 // keeps at least a tenth of it visible however far away it is.
                 const float f = Clamp(1.0f / std::exp((D * fog.density) * (D * fog.density)), fog.minClamp, 1.0f);
                 s = Mix(fog.color, s, f);
                 // Where the scene is nearer or equally near, the particle is hidden. Texel 0 with
                 // 0.3 against 0.6 takes this exit.
                 if (sceneDepth[i][0] <= particleDepth[i][0])
                     return Rgba(s, 1.0f);
                 return Rgba(Mix(s, Rgb(particle[i]), particle[i][3]), 1.0f);
             },
             [=](int i) {
                 const float g = Clamp((fog.groundDist - scenePosition[i][1]) / fog.groundLimit, 0.0f, 1.0f);
                 V3 s = Mix(Rgb(scene[i]), fog.groundColor, g);
                 const float D = LinearDepth(sceneDepth[i][0]);
                 const float f = Clamp(1.0f / std::exp((D * fog.density) * (D * fog.density)), fog.minClamp, 1.0f);
                 s = Mix(fog.color, s, f);
                 // The fogged colour is tested, not the original one, and it passes above a
                 // luminance of 0.6. The ground fog lifts texel 0 to about 0.91, so it counts as
                 // bright; texel 1 reaches about 0.44 and gives zeros.
                 const Texel bright = Dot(s, luminance) > 1.0f - fog.bloomThreshold ? Rgba(s, 1.0f) : Texel{0, 0, 0, 0};
                 if (sceneDepth[i][0] <= particleDepth[i][0])
                     return bright;
                 const float a = particle[i][3];
                 Texel out;
                 // Alpha enters squared for the particle's bright part, and the fourth channel is
                 // blended the same way. Texel 1 with alpha 0.25 and no bright scene gives 0.25 *
                 // 0.25 = 0.0625 in all four channels.
                 for (int c = 0; c < 4; ++c)
                     out[c] = bright[c] * (1.0f - a) + particleBright[i][c] * a * a;
                 return out;
             }});
    }
    {
        const std::vector<Texel> hdr = {{0.2f, 0.4f, 0.6f, 1}, {1.5f, 0.1f, 0.05f, 1}, {0.05f, 0.05f, 0.05f, 1}, {0.7f, 0.7f, 0.2f, 1}};
        const std::vector<Texel> bloom = {{0.1f, 0, 0, 1}, {0, 0.2f, 0, 1}, {0, 0, 0.3f, 1}, {0.05f, 0.05f, 0.05f, 1}};
        const float gamma = 2.2f, exposure = 1.3f, bAmt = 0.5f, b[4] = {0.1f, 0.4f, 0.4f, 0.25f};
        cases.push_back({"final image, depth of field off, identity grading", SDR_HDR,
                         [=](GLuint program, std::vector<std::unique_ptr<FloatTexture>>& keep) {
                             keep.push_back(std::make_unique<FloatTexture>(pixels, 1, hdr));
                             keep.back()->Bind(0);
                             // Each level is scaled by its own number, so swapped levels or
                             // weights change the sum. Unit 6 is left alone by this set-up, since
                             // the test has bound the grading table there.
                             for (int level = 1; level <= 4; ++level)
                             {
                                 std::vector<Texel> scaled;
                                 for (const Texel& t : bloom)
                                     scaled.push_back({t[0] * level, t[1] * level, t[2] * level, 1});
                                 keep.push_back(std::make_unique<FloatTexture>(pixels, 1, scaled));
                                 keep.back()->Bind(level);
                             }
                             keep.push_back(std::make_unique<FloatTexture>(pixels, 1, std::vector<Texel>(pixels, Texel{0.5f, 0, 0, 1})));
                             keep.back()->Bind(5);
                             keep.push_back(std::make_unique<FloatTexture>(pixels, 1, std::vector<Texel>(pixels, Texel{0.5f, 0, 0, 1})));
                             keep.back()->Bind(7);
                             glUniform1f(Loc(program, "gammaCorrect"), gamma);
                             glUniform1f(Loc(program, "exposure"), exposure);
                             glUniform1f(Loc(program, "bAmt"), bAmt);
                             glUniform1f(Loc(program, "b1"), b[0]);
                             glUniform1f(Loc(program, "b2"), b[1]);
                             glUniform1f(Loc(program, "b3"), b[2]);
                             glUniform1f(Loc(program, "b4"), b[3]);
                             glUniform1i(Loc(program, "DOFEnabled"), 0);
                         },
                         [=](int i) {
                             V3 colour = Rgb(hdr[i]);
                             V3 bloomSum;
                             for (int level = 1; level <= 4; ++level)
                                 bloomSum = bloomSum + b[level - 1] * (Rgb(bloom[i]) * static_cast<float>(level));
                             colour = colour + bAmt * bloomSum;
                             // Exposure curve first, gamma second. For red in texel 0 the bloom
                             // adds 0.5 * 0.1 * (0.1 + 0.8 + 1.2 + 1) = 0.155, giving 0.355, and
                             // the mapping turns that into about 0.636.
                             const auto map = [&](float c) { return std::pow(1.0f - std::exp(-c * exposure), 1.0f / gamma); };
                             return Texel{map(colour.x), map(colour.y), map(colour.z), 1.0f};
                         },
                         nullptr});
        // The build the frame draws when it has no depth of field gives the same.
        ScreenCase without = cases.back();
        without.what = "final image built without depth of field, identity grading";
        without.withoutDepthOfField = true;
        cases.push_back(without);
    }
    return cases;
}

// A 32-texel identity table: texel i holds its own centre, so linear sampling returns the coordinate.
GLuint IdentityGradingTable()
{
    constexpr int n = 32;
    std::vector<float> texels;
    // Red varies fastest and blue slowest, because glTexImage3D reads x first, then rows, then
    // layers.
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r)
                texels.insert(texels.end(), {(r + 0.5f) / n, (g + 0.5f) / n, (b + 0.5f) / n, 1.0f});
    GLuint table = 0;
    glGenTextures(1, &table);
    glBindTexture(GL_TEXTURE_3D, table);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA32F, n, n, n, 0, GL_RGBA, GL_FLOAT, texels.data());
    // The default minifying filter needs mipmaps, and with a single level the texture would be
    // incomplete. Linear filtering is also what returns values between two entries unchanged.
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without clamping, coordinates near 0 or 1 would blend with the opposite end. With it,
    // anything outside 0.5 / 32 to 31.5 / 32 returns the end value.
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_3D, 0);
    // The caller owns the texture and has to delete it.
    return table;
}

class ScreenPassTest : public RendererTest
{
};

TEST_F(ScreenPassTest, EveryScreenProgramMatchesItsFormulaTexelByTexel)
{
    StdoutCapture output;
    GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
    output.Take();
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Carries the same camera position that LightAt uses for the specular direction; the two must
    // agree.
    CameraBlock camera(identity, {cameraPosition.x, cameraPosition.y, cameraPosition.z, 0});
    const FloatTexture position(pixels, 1, gPosition), normal(pixels, 1, gNormal), diffuse(pixels, 1, gDiffuse),
        specular(pixels, 1, gSpecular), ambient(pixels, 1, gAmbient), objAndLM(pixels, 1, gObjAndLM);
    const GLuint table = IdentityGradingTable();
    // Two colour outputs: the second is read only for cases that expect a bright part.
    FloatTarget target(pixels, 1, 2);

    for (const ScreenCase& c : Cases())
    {
        SCOPED_TRACE(c.what);
        // Bound anew for each case, because some set-ups put their own textures on these units.
        position.Bind(0);
        normal.Bind(1);
        diffuse.Bind(2);
        specular.Bind(3);
        ambient.Bind(4);
        objAndLM.Bind(5);
        glActiveTexture(GL_TEXTURE6);
        glBindTexture(GL_TEXTURE_3D, table);
        glActiveTexture(GL_TEXTURE0);
        const Shader& program = c.withoutDepthOfField ? hdrWithoutDepthOfField : renderer->m_shaderMap.at(c.type);
        // Stops the test here, since the uniform lookups that follow need a real program.
        ASSERT_NE(program.GetProgram(), 0u);
        // Must come before setUp, whose glUniform calls write to the current program.
        program.ExecuteShader();
        // Owns the textures a set-up creates. It lives until the end of the iteration, so they are
        // still there when the quad is drawn.
        std::vector<std::unique_ptr<FloatTexture>> keep;
        c.setUp(program.GetProgram(), keep);
        // The light programs are added into a cleared target, as the frame adds them: a texel a
        // light adds nothing to may be left unwritten.
        const bool added = c.type == SDR_DIRLIGHT_MODEL || c.type == SDR_POINTLIGHT_MODEL ||
                           c.type == SDR_SPOTLIGHT_MODEL || c.type == SDR_AMBIENT_MODEL;
        // Adding onto zeros leaves the program's output as it is. The other programs draw over -3,
        // a value that none of the expectations contain, so a texel left unwritten fails the
        // comparison.
        if (added)
        {
            target.Begin({0, 0, 0, 0});
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
        }
        else
            target.Begin({-3, -3, -3, -3});
        renderer->_renderQuadScreen();
        // Switched off for every case, so that blending does not carry over into the next one.
        glDisable(GL_BLEND);
        for (int i = 0; i < pixels; ++i)
        {
            SCOPED_TRACE(testing::Message() << "texel " << i);
            const Texel actual = target.Read(0, i, 0);
            std::printf("DBG %s %d: %g %g %g %g\n", c.what, i, actual[0], actual[1], actual[2], actual[3]);
            const Texel expected = c.expected(i);
            // Single-channel outputs leave the other channels undefined.
            const int channels = (c.type == SDR_SSAOMAKE || c.type == SDR_SSAOBLUR) ? 1 : 4;
            // The tolerance has a fixed and a relative part: an expected 0 allows 0.0002 and an
            // expected 2 allows 0.0006.
            for (int ch = 0; ch < channels; ++ch)
                EXPECT_NEAR(actual[ch], expected[ch], 2e-4f + 2e-4f * std::fabs(expected[ch])) << "channel " << ch;
            // Cases that pass nullptr hold an empty function, which tests as false and skips the
            // second output.
            if (c.expectedBright)
            {
                const Texel bright = target.Read(1, i, 0);
                const Texel expectedBright = c.expectedBright(i);
                for (int ch = 0; ch < 4; ++ch)
                    EXPECT_NEAR(bright[ch], expectedBright[ch], 2e-4f + 2e-4f * std::fabs(expectedBright[ch]))
                        << "bright channel " << ch;
            }
        }
    }
    glDeleteTextures(1, &table);
    // One check after all the cases, so an error reported here does not tell which case raised it.
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}
} // namespace
