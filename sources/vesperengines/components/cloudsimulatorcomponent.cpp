/*
 * Scatters camera-facing billboards through randomly placed boxes and draws them as one instanced
 * cloud. SetUpVolume turns the ranges into clusters and one flat particle list,
 * RandomlyGenerateNumberBuffer gives each particle an atlas tile, and Render sorts that list by
 * distance and uploads it on each draw. The instance buffer is made in Render and dropped when the
 * list is rebuilt. The atlas size must pass through CorrectAtlas before tiles are picked. Random
 * numbers come from one generator shared by all clouds, so the order of the draws affects the
 * result.
 */
#include "vesperengines/components/cloudsimulatorcomponent.h"

#include "systems/core/debug/debug.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/shader.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/particlesimulation.h"
#include "vesperengines/gameobject.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <string>

using Sim = ParticleSimulation;

namespace
{
float Between(float a, float b)
{
    return Sim::Uniform(CloudSimulatorComponent::Generator(), a, b);
}

// The transpose of the upper-left 3x3 block: the inverse of a rotation.
Mtx44 Transposed(const Mtx44& m)
{
    Mtx44 out;
    // Swaps row and column: out[1] is read from m[4], and out[4] from m[1]. Elements outside the
    // 3x3 block keep the values a new Mtx44 starts with.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            out[4 * row + column] = m[4 * column + row];
    return out;
}

// The uniform locations of the program last drawn with, looked up once per program.
struct CloudUniforms
{
    GLuint program = 0;
    GLint texture = -1;
    GLint alpha = -1;
};
// Shared by all clouds. Program 0 marks it as unfilled, and Render returns early on program 0, so
// the first real draw does the lookup. Two clouds drawn with different programs in turn refill it
// each time.
CloudUniforms cachedUniforms;
} // namespace

// [SECTION] Copy and lifetime

CloudSimulatorComponent::CloudSimulatorComponent(const CloudSimulatorComponent& other)
    : Component(other), LocalSpace(other.LocalSpace), variationList(other.variationList), particles(other.particles),
      clusters(other.clusters), setUpRotation(other.setUpRotation), texScaleX(other.texScaleX),
      texScaleY(other.texScaleY), VolumeRange(other.VolumeRange), MinimumVolumeRange(other.MinimumVolumeRange),
      ScaleRange(other.ScaleRange), MinColorRange(other.MinColorRange), MaxColorRange(other.MaxColorRange),
      MaxClusters(other.MaxClusters), MaxParticlePerCluster(other.MaxParticlePerCluster),
      AlphaModifier(other.AlphaModifier), Width(other.Width), Height(other.Height)
{
}

// Leaves billboards out of the copy: the destructor releases the GL objects, so each component
// must hold names of its own.
CloudSimulatorComponent& CloudSimulatorComponent::operator=(const CloudSimulatorComponent& other)
{
    if (this == &other)
        return *this;
    Component::operator=(other);
    LocalSpace = other.LocalSpace;
    variationList = other.variationList;
    particles = other.particles;
    clusters = other.clusters;
    setUpRotation = other.setUpRotation;
    texScaleX = other.texScaleX;
    texScaleY = other.texScaleY;
    VolumeRange = other.VolumeRange;
    MinimumVolumeRange = other.MinimumVolumeRange;
    ScaleRange = other.ScaleRange;
    MinColorRange = other.MinColorRange;
    MaxColorRange = other.MaxColorRange;
    MaxClusters = other.MaxClusters;
    MaxParticlePerCluster = other.MaxParticlePerCluster;
    AlphaModifier = other.AlphaModifier;
    Width = other.Width;
    Height = other.Height;
    // The kept instance buffer no longer matches the copied billboards: the next draw rebuilds it.
    billboardCapacity = static_cast<std::size_t>(-1);
    return *this;
}

CloudSimulatorComponent::~CloudSimulatorComponent()
{
    ReleaseGL();
}

void CloudSimulatorComponent::ReleaseGL()
{
    // The helper wants an unsigned second argument, while the capacity here is a std::size_t, so a
    // throwaway takes its place. The capacity of 0 then differs from any non-empty list and makes
    // the next draw build a buffer.
    unsigned ignored = 0;
    Sim::ReleaseGL(billboards, ignored);
    billboardCapacity = 0;
}

std::mt19937& CloudSimulatorComponent::Generator()
{
    return randomGenerator;
}

// [SECTION] Lifecycle

void CloudSimulatorComponent::VirtualOnAwake()
{
    // An archetype is not drawn itself, so it neither joins the renderer's list nor builds
    // billboards.
    if (GetGameObject() == nullptr || IsObjectAnArchetype())
        return;
    Sim::Join(GraphicEngine::GetGraphicEngine()->m_particleCloud, this);
    // A saved Width or Height of 0 would make the tile draw wrap round.
    CorrectAtlas();
    // Comes after CorrectAtlas because the build picks tiles up to Width - 1 and Height - 1.
    SetUpVolume(MaxClusters);
}

void CloudSimulatorComponent::VirtualOnDestroy()
{
    // The renderer may already be gone at this point, hence GetExisting and the null test instead
    // of the GetGraphicEngine used on awake.
    if (GraphicEngine* renderer = GraphicEngine::GetExisting())
        Sim::Leave(renderer->m_particleCloud, this);
    ReleaseGL();
}

// [SECTION] Building

Color CloudSimulatorComponent::DrawColour()
{
    Color colour;
    // Each channel is drawn separately, and its two ends are ordered first, so a minimum above its
    // maximum still gives a valid range: 0.8 and 0.2 draw between 0.2 and 0.8.
    colour.r = Between(std::min(MinColorRange.r, MaxColorRange.r), std::max(MinColorRange.r, MaxColorRange.r));
    colour.g = Between(std::min(MinColorRange.g, MaxColorRange.g), std::max(MinColorRange.g, MaxColorRange.g));
    colour.b = Between(std::min(MinColorRange.b, MaxColorRange.b), std::max(MinColorRange.b, MaxColorRange.b));
    colour.a = Between(std::min(MinColorRange.a, MaxColorRange.a), std::max(MinColorRange.a, MaxColorRange.a));
    return colour;
}

void CloudSimulatorComponent::SetUpVolume(unsigned int count)
{
    // The per-cluster bound is one more than the most a cluster gets, so the cloud holds fewer
    // than count * bound billboards; both are clamped so the cloud stays within maxBillboards.
    std::uint64_t clusterCount = count;
    // Both factors are widened to 64 bits so that the product of two 32-bit settings can't
    // overflow before it is compared.
    std::uint64_t perCluster = MaxParticlePerCluster;
    if (clusterCount * perCluster > maxBillboards)
    {
        clusterCount = std::min<std::uint64_t>(clusterCount, maxBillboards);
        // The cluster count is kept where possible and the bound per cluster shrinks. With a limit
        // of 1000, 50 clusters of 100 make 5000, so the bound becomes 1000 / 50 = 20. The inner
        // max avoids a division by zero, the outer one keeps at least one.
        perCluster = std::max<std::uint64_t>(1, maxBillboards / std::max<std::uint64_t>(clusterCount, 1));
        MaxParticlePerCluster = static_cast<unsigned>(perCluster);
        // The setting is lowered only when the call asked for that same number; another count
        // leaves it as configured.
        if (count == MaxClusters)
            MaxClusters = static_cast<unsigned>(clusterCount);
        const std::string message = "A cloud of " + std::to_string(count) + " clusters is clamped to " +
                                    std::to_string(clusterCount) + " clusters of at most " +
                                    std::to_string(perCluster) + " billboards";
        Debug::Log(Debug::Error, message.c_str(), "CloudSimulatorComponent::SetUpVolume", __FILE__, __LINE__);
    }

    // Drawn once, so the whole cloud has one colour.
    const Color colour = DrawColour();
    const GameObject* owner = GetGameObject();
    const Vec3D origin = LocalSpace ? Sim::OwnerPosition(owner) : Vec3D(0.0f, 0.0f, 0.0f);
    const Mtx44 rotation = Sim::RotationOf(owner);
    // Remembered so that DebugDraw can work out how far the owner has turned since the build.
    setUpRotation = rotation;
    clusters.resize(static_cast<std::size_t>(clusterCount));
    particles.clear();

    for (CloudLayer& cluster : clusters)
    {
        // Drawn into named locals because C++ leaves the evaluation order of arguments open; this
        // way each axis gets a fixed place in the random sequence. The same holds for the draws
        // below.
        const float px = Between(-VolumeRange.x, VolumeRange.x);
        const float py = Between(-VolumeRange.y, VolumeRange.y);
        const float pz = Between(-VolumeRange.z, VolumeRange.z);
        // Kept relative to the origin, which DebugDraw adds again, whereas the particle positions
        // below already include it.
        cluster.position = Sim::Apply(rotation, Vec3D(px, py, pz), 0.0f);
        const float vx = Between(MinimumVolumeRange.x, VolumeRange.x);
        const float vy = Between(MinimumVolumeRange.y, VolumeRange.y);
        const float vz = Between(MinimumVolumeRange.z, VolumeRange.z);
        cluster.volume = Vec3D(vx, vy, vz);

        // The box spanned by the two turned opposite corners only.
        const Vec3D centre = origin + cluster.position;
        const Vec3D half = Sim::Apply(rotation, cluster.volume * 0.5f, 0.0f);
        const Vec3D a = centre - half;
        const Vec3D b = centre + half;
        // Turning can flip the sign of a component, so the corners are sorted per axis. A half
        // extent of (2, 1, 0) turned 90 degrees about z becomes (-1, 2, 0), and the box runs from
        // -1 to 1 in x and from -2 to 2 in y around the centre.
        const Vec3D low(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
        const Vec3D high(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));

        const double u = static_cast<double>(Between(0.0f, 1.0f));
        // The cast drops the fraction. With a bound of 5, u = 0 gives 1 billboard, u = 0.5 gives 1
        // + 2 = 3, and u = 0.99 gives 4.96, so 4.
        const auto billboardCount =
            static_cast<std::uint64_t>(1.0 + u * (static_cast<double>(perCluster) - 1.0));
        for (std::uint64_t i = 0; i < billboardCount; ++i)
        {
            CloudParticle particle;
            const float x = Between(low.x, high.x);
            const float y = Between(low.y, high.y);
            const float z = Between(low.z, high.z);
            particle.position = Vec3D(x, y, z);
            // ScaleRange packs two ranges: x to y for the width, z to w for the height.
            const float width = Between(ScaleRange.x, ScaleRange.y);
            const float height = Between(ScaleRange.z, ScaleRange.w);
            particle.size = Vec2D(width, height);
            particle.rotation = 0.0f;
            particle.onOff = 1.0f;
            particle.color = colour;
            // A placeholder: RandomlyGenerateNumberBuffer overwrites it once the list is complete.
            particle.randomIndex = Vec2D(1.0f, 1.0f);
            particles.push_back(particle);
        }
    }
    RandomlyGenerateNumberBuffer();
    // The instance buffer follows at the next draw.
    ReleaseGL();
}

void CloudSimulatorComponent::RandomlyGenerateNumberBuffer()
{
    const double rows = static_cast<double>(static_cast<std::uint32_t>(Height - 1u));
    const double columns = static_cast<double>(static_cast<std::uint32_t>(Width - 1u));
    for (CloudParticle& particle : particles)
    {
        const double row = std::round(static_cast<double>(Between(0.0f, 1.0f)) * rows);
        // Rounds to a tile index from 0 to Width - 1. With a Width of 4, u = 0.4 gives 1.2 and so
        // column 1, and u = 0.9 gives 2.7 and so column 3.
        const double column = std::round(static_cast<double>(Between(0.0f, 1.0f)) * columns);
        // The column goes in x and the row in y, matching texScaleX and texScaleY.
        particle.randomIndex = Vec2D(static_cast<float>(column), static_cast<float>(row));
    }
}

// Recolours the existing billboards without moving them. No buffer has to be dropped, since Render
// uploads the list again on each draw.
void CloudSimulatorComponent::UpdateColor()
{
    const Color colour = DrawColour();
    for (CloudParticle& particle : particles)
        particle.color = colour;
}

void CloudSimulatorComponent::Update()
{
}

void CloudSimulatorComponent::CorrectAtlas()
{
    Width = std::max(Width, 1u);
    Height = std::max(Height, 1u);
    // The share of the atlas that one tile covers: a Width of 4 gives 0.25.
    texScaleX = 1.0f / static_cast<float>(Width);
    texScaleY = 1.0f / static_cast<float>(Height);
}

// [SECTION] Drawing

void CloudSimulatorComponent::SortFarToNear(std::vector<CloudParticle>& list, const Vec3D& eye)
{
    // Squared distances sort in the same order as distances and save the square root. The
    // comparison has to stay strict, as std::sort requires; far billboards come first so that
    // nearer ones blend over them.
    auto squared = [&eye](const CloudParticle& p) {
        const Vec3D d = p.position - eye;
        return d.x * d.x + d.y * d.y + d.z * d.z;
    };
    std::sort(list.begin(), list.end(),
              [&squared](const CloudParticle& a, const CloudParticle& b) { return squared(a) > squared(b); });
}

// The shader's program must already be in use: glUniform calls write to the current program, and
// none is bound here.
void CloudSimulatorComponent::Render(const Shader& shader, const Camera* camera)
{
    const GameObject* owner = GetGameObject();
    if (owner == nullptr || !IsEnabled() || !Sim::ActiveInHierarchy(owner) || particles.empty())
        return;
    // GLEW's function pointers are null until it has been initialised, so this also covers a run
    // without a GL context.
    if (glGetUniformLocation == nullptr || shader.GetProgram() == 0)
        return;
    const GLuint program = shader.GetProgram();
    if (cachedUniforms.program != program)
        cachedUniforms = {program, glGetUniformLocation(program, "uniTexture"), glGetUniformLocation(program, "alphaBump")};

    const unsigned textureName = variationList != nullptr ? variationList->id : 0;
    if (textureName != 0)
    {
        glEnable(GL_FRAMEBUFFER_SRGB);
        // The unit is selected before the bind, because glBindTexture acts on the active unit; the
        // sampler is given the same number, 6.
        glActiveTexture(GL_TEXTURE6);
        glUniform1i(cachedUniforms.texture, 6);
        glBindTexture(GL_TEXTURE_2D, textureName);
    }
    // Without a camera the billboards lie in the world's x-y plane and distances are measured from
    // the world origin.
    const Vec4D right = camera != nullptr ? camera->GetRight() : Vec4D(1.0f, 0.0f, 0.0f, 0.0f);
    const Vec4D up = camera != nullptr ? camera->GetUp() : Vec4D(0.0f, 1.0f, 0.0f, 0.0f);
    // 11, 12, 14 and 15 are fixed uniform locations, so the shader has to declare its uniforms at
    // these numbers.
    glUniform3f(11, right.x, right.y, right.z);
    glUniform3f(12, up.x, up.y, up.z);
    glUniform1f(cachedUniforms.alpha, AlphaModifier);
    glUniform2f(14, texScaleX, texScaleY);
    glUniform1i(15, 1);

    const Vec3D eye = camera != nullptr ? Sim::OwnerPosition(camera->GetGameObject()) : Vec3D(0.0f, 0.0f, 0.0f);
    SortFarToNear(particles, eye);

    // glBufferSubData can't enlarge a buffer, so a changed particle count needs a new one. An
    // equal count reuses it, and the upload below replaces the contents.
    if (!billboards.initialised || billboardCapacity != particles.size())
    {
        ReleaseGL();
        const unsigned count = static_cast<unsigned>(particles.size());
        billboards.SetupCloud(count);
        billboardCapacity = particles.size();
    }
    // Tested again because the setup above may not have succeeded.
    if (billboards.initialised)
    {
        glBindBuffer(GL_ARRAY_BUFFER, billboards.instanceVbo);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(particles.size() * sizeof(CloudParticle)),
                        particles.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindVertexArray(billboards.vao);
        // Six vertices make the two triangles of one billboard, repeated once per particle.
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(particles.size()));
        glBindVertexArray(0);
    }
    Sim::ResetState();
}

void CloudSimulatorComponent::DebugDraw()
{
    const GameObject* owner = GetGameObject();
    const Vec3D origin = LocalSpace ? Sim::OwnerPosition(owner) : Vec3D(0.0f, 0.0f, 0.0f);
    const Mtx44 now = Sim::RotationOf(owner);
    // Cluster positions were already turned at build time, so just the rotation since then is
    // applied. Built at 30 degrees about an axis and now at 50, the boxes turn by a further 20.
    const Mtx44 turn = now * Transposed(setUpRotation);
    const Vec3D axes[3] = {Sim::Apply(now, Vec3D(1.0f, 0.0f, 0.0f), 0.0f), Sim::Apply(now, Vec3D(0.0f, 1.0f, 0.0f), 0.0f),
                           Sim::Apply(now, Vec3D(0.0f, 0.0f, 1.0f), 0.0f)};
    const Vec4D front(0.3f, 0.15f, 0.7f, 1.0f);
    const Vec4D rest(0.3f, 0.15f, 1.7f, 1.0f);
    for (const CloudLayer& cluster : clusters)
    {
        const Vec3D centre = origin + Sim::Apply(turn, cluster.position, 0.0f);
        const Vec3D x = axes[0] * (cluster.volume.x / 2.0f);
        const Vec3D y = axes[1] * (cluster.volume.y / 2.0f);
        const Vec3D z = axes[2] * (cluster.volume.z / 2.0f);
        // The face on the positive side of the first axis, walked round, then the opposite face.
        const Vec3D plus[4] = {centre + x - y - z, centre + x + y - z, centre + x + y + z, centre + x - y + z};
        const Vec3D minus[4] = {plus[0] - x * 2.0f, plus[1] - x * 2.0f, plus[2] - x * 2.0f, plus[3] - x * 2.0f};
        for (int i = 0; i < 4; ++i)
            LineData::DrawLine(plus[i], plus[(i + 1) % 4], front);
        for (int i = 0; i < 4; ++i)
            LineData::DrawLine(minus[i], minus[(i + 1) % 4], rest);
        for (int i = 0; i < 4; ++i)
            LineData::DrawLine(plus[i], minus[i], rest);
    }
}

// [SECTION] Editing and saving

void CloudSimulatorComponent::editorVarCallback(const ClassMemberVarData& member)
{
    const std::string& name = member.name;
    if (name == "VolumeRange")
    {
        // The build draws from -VolumeRange to VolumeRange, so a negative entry would swap the
        // ends of that range.
        VolumeRange = Vec3D(std::fabs(VolumeRange.x), std::fabs(VolumeRange.y), std::fabs(VolumeRange.z));
        MinimumVolumeRange = Vec3D(std::fabs(MinimumVolumeRange.x), std::fabs(MinimumVolumeRange.y),
                                   std::fabs(MinimumVolumeRange.z));
        SetUpVolume(MaxClusters);
    }
    else if (name == "MaxClusters")
        SetUpVolume(MaxClusters);
    else if (name == "ScaleRange")
    {
        // Raises an upper end that lies below its lower end: a width range of 3 to 2 becomes 3 to
        // 3.
        ScaleRange.y = std::max(ScaleRange.x, ScaleRange.y);
        ScaleRange.w = std::max(ScaleRange.z, ScaleRange.w);
        SetUpVolume(MaxClusters);
    }
    else if (name == "Width" || name == "Height")
    {
        // Only the tile choice depends on the atlas size, so the billboards keep their places. The
        // correction comes first so that a size of 0 isn't used.
        CorrectAtlas();
        RandomlyGenerateNumberBuffer();
    }
    else if (name == "MinColorRange" || name == "MaxColorRange")
        UpdateColor();
}

void CloudSimulatorComponent::onSerialize(DataObject& data)
{
    DataObject& texture = data.createChild();
    // The child is written even without a texture and then simply lacks TexPath.
    texture.name = "Texture";
    if (variationList != nullptr)
        texture.set("TexPath", variationList->GetFilePath());
}

void CloudSimulatorComponent::onUnserialize(const DataObject& data)
{
    // Without a Texture child variationList keeps its value; with several, the last one wins.
    for (const DataObject* child : data.getChildren())
        if (child->name == "Texture")
            variationList = AssetEngine::Load<Texture>(child->get("TexPath", ""));
}
