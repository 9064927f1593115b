/*
 * Keeps a list of trails, each a row of ageing points left behind a moving anchor, and draws them
 * as ribbons turned to the camera. UpdateTrail spawns and expires points; RenderTrail then
 * rebuilds the vertices from them and uploads one trail after another into a vertex buffer shared
 * by all renderers. Waking joins the graphics engine's list of trail renderers and destruction
 * leaves it. Trail ids are plain indices into trailObjs. Only the settings are saved, in
 * "TrailObj" elements, not the points.
 */
#include "vesperengines/components/trailrenderer.h"

#include "systems/core/math/mathtext.h"
#include "systems/core/reflection/numbertext.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/gameengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/shader.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/particlesimulation.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <GL/glew.h>

#include <algorithm>

// Shared by every trail renderer, with 0 meaning not created yet. The capacity counts vertex
// pairs, one TrailBuffer each, not bytes.
unsigned TrailRenderer::sharedVAO = 0;
unsigned TrailRenderer::sharedVBO = 0;
unsigned TrailRenderer::sharedCapacity = 0;

namespace
{
// Spawns below one sixtieth of a second also seed an empty trail, so its first moving frame
// already holds a segment.
constexpr float seedInterval = 0.016666668f;
// Squared distance the anchor must move in one frame for a point to spawn.
constexpr float spawnDistanceSquared = 0.5f;

// OpenGL ignores writes to location -1, so a uniform the shader lacks does no harm. Whether the
// lookup has been done is told by found, not by the locations.
struct TrailUniforms
{
    bool found = false;
    int hasTexture = -1;
    int trailColor = -1;
    int trailTexture = -1;
};
// Filled from the shader of the first draw and reused after that, so later draws have to use the
// same program until ReleaseShared clears it.
TrailUniforms uniforms;

bool InRange(int id, std::size_t count)
{
    return id >= 0 && static_cast<std::size_t>(id) < count;
}

float FrameTime()
{
    // Without an engine no time passes, so points do not age.
    return GameEngine::gameEngine != nullptr ? GameEngine::gameEngine->time.deltaTime : 0.0f;
}

bool ReadFlag(const DataObject& element, const char* key)
{
    // An absent or empty flag reads as 0, so elements without it still load.
    const std::string text = element.get(key, "");
    return NumberText::Stoi(text.empty() ? "0" : text) != 0;
}
} // namespace

// [SECTION] Trails by id

void TrailRenderer::SetTrail(const Vec3D& position)
{
    // The new trail's id is the list size before the call.
    Trails trail;
    trail.position = position;
    trailObjs.push_back(std::move(trail));
}

Color TrailRenderer::GetColor(const int& id)
{
    // An unknown id yields transparent black here, while the setters ignore it.
    if (!InRange(id, trailObjs.size()))
        return Color(0.0f, 0.0f, 0.0f, 0.0f);
    return trailObjs[static_cast<std::size_t>(id)].TrailColor;
}

void TrailRenderer::SetColor(const int& id, const Color& colour)
{
    if (InRange(id, trailObjs.size()))
        trailObjs[static_cast<std::size_t>(id)].TrailColor = colour;
}

void TrailRenderer::SetTrailLifeTime(const int& id, const float& lifeTime)
{
    // Points already spawned keep the life they were given, but the ease-out ratio divides by the
    // new value at once.
    if (InRange(id, trailObjs.size()))
        trailObjs[static_cast<std::size_t>(id)].lifeTime = lifeTime;
}

void TrailRenderer::RemoveTrail(const int& id)
{
    // Later trails move down by one: after removing id 1, the former id 2 answers to 1. Ids held
    // elsewhere must be adjusted.
    if (InRange(id, trailObjs.size()))
        trailObjs.erase(trailObjs.begin() + id);
}

// [SECTION] Lifecycle

void TrailRenderer::VirtualOnAwake()
{
    // Archetypes never join the list, which is why VirtualOnDestroy skips them too.
    if (IsObjectAnArchetype())
        return;
    ParticleSimulation::Join(GraphicEngine::GetGraphicEngine()->m_TrailRendererComp, this);
}

void TrailRenderer::VirtualOnDestroy()
{
    if (IsObjectAnArchetype())
        return;
    // Asks only for an existing engine, as there is no list to leave without one.
    if (GraphicEngine* renderer = GraphicEngine::GetExisting())
        ParticleSimulation::Leave(renderer->m_TrailRendererComp, this);
}

// [SECTION] Update

Vec3D TrailRenderer::AnchorOf(const Trails& trail) const
{
    // A world position is used as it is. Otherwise the position is an offset added to the object's
    // world position, without the object's rotation or scale.
    if (trail.InWorldPosition)
        return trail.position;
    const GameObject* owner = GetGameObject();
    const Transform* transform = owner != nullptr ? owner->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetWorldPosition() + trail.position : trail.position;
}

void TrailRenderer::UpdateTrail()
{
    const float dt = FrameTime();
    for (Trails& trail : trailObjs)
    {
        const Vec3D current = AnchorOf(trail);
        // Compares squares to spare a root: the anchor has to move more than about 0.71 units
        // since the last update.
        if (vec3SquareDistance(trail.lastPosition, current) > spawnDistanceSquared)
        {
            if (trail.particles.empty() && trail.spawnDuration < seedInterval)
            {
                trail.particles.push_back({current, trail.lifeTime});
                trail.buffers.push_back(TrailBuffer());
            }
            // One timer serves all trails of this component. It advances only for a trail that
            // moved far enough and did not spawn, and any spawn sets it back to zero.
            if (spawnTimer >= trail.spawnDuration)
            {
                spawnTimer = 0.0f;
                trail.particles.push_back({current, trail.lifeTime});
                trail.buffers.push_back(TrailBuffer());
            }
            else
                spawnTimer += dt;
        }

        removals.clear();
        // Life is tested before it is reduced, so a point outlives the frame in which it runs out:
        // 0.01 left with a step of 0.016 becomes -0.006 now and is removed at the next update.
        for (std::size_t i = trail.particles.size(); i-- > 0;)
        {
            if (trail.particles[i].life <= 0.0f)
                removals.push_back(i);
            trail.particles[i].life -= dt;
        }
        // Collected newest first, so erasing in that order leaves the lower indices valid.
        for (std::size_t index : removals)
        {
            trail.particles.erase(trail.particles.begin() + static_cast<std::ptrdiff_t>(index));
            if (index < trail.buffers.size())
                trail.buffers.erase(trail.buffers.begin() + static_cast<std::ptrdiff_t>(index));
        }
        // Renewed even when nothing spawned, so slow steps do not add up: moving 0.5 units per
        // update never spawns a point.
        trail.lastPosition = current;
    }
}

// [SECTION] Drawing

void TrailRenderer::BuildRibbon(Trails& trail, const Vec3D& eye)
{
    const std::size_t n = trail.particles.size();
    // Keeps one vertex pair per point, so the upload can read as many pairs as there are points.
    trail.buffers.resize(n);
    if (n < 2)
        return;
    for (std::size_t i = 0; i + 1 < n; ++i)
    {
        const TrailParticle& point = trail.particles[i];
        const Vec3D p = point.position;
        const Vec3D q = trail.particles[i + 1].position;
        Vec3D side;
        // The cross product of the view direction and the segment is perpendicular to both, which
        // keeps the ribbon's flat side towards the eye.
        vec3Normalize(side, vec3CrossProduct(eye - p, q - p));
        // The width follows the remaining life: full for a fresh point, half when half its life is
        // gone.
        const float a = trail.EaseOutScale ? point.life / trail.lifeTime : 1.0f;
        TrailBuffer& pair = trail.buffers[i];
        // u rises by 1 per point, so each segment spans one whole texture width.
        const float u = static_cast<float>(i);
        // The two edges have separate widths: a TrailScale of (1, 3) at factor 0.5 reaches 1.5 to
        // one side and 0.5 to the other.
        pair.vertexPnt1 = p + side * (trail.TrailScale.y * a);
        pair.UV1 = Vec2D(u, 1.0f);
        pair.vertexPnt2 = p - side * (trail.TrailScale.x * a);
        pair.UV2 = Vec2D(u, 0.0f);
    }
    // A zero-width closing pair: the ribbon ends at the last point but one.
    trail.buffers[n - 1].vertexPnt1 = trail.buffers[n - 2].vertexPnt1;
    trail.buffers[n - 1].vertexPnt2 = trail.buffers[n - 2].vertexPnt2;
}

void TrailRenderer::EnsureShared(std::size_t pairs)
{
    if (sharedVAO == 0 || sharedVBO == 0)
    {
        glGenVertexArrays(1, &sharedVAO);
        glGenBuffers(1, &sharedVBO);
        sharedCapacity = 0;
    }
    // The buffer only grows, and never starts below initialCapacity.
    const std::size_t wanted = std::max<std::size_t>(pairs, initialCapacity);
    if (sharedCapacity >= wanted)
        return;
    glBindVertexArray(sharedVAO);
    glBindBuffer(GL_ARRAY_BUFFER, sharedVBO);
    // Reallocation drops the old contents, which is fine because each trail uploads its vertices
    // right before its draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(wanted * sizeof(TrailBuffer)), nullptr, GL_DYNAMIC_DRAW);
    // One TrailBuffer holds two vertices, so the stride is half its size. Both halves must keep
    // the same layout, with the position first.
    constexpr GLsizei stride = sizeof(TrailBuffer) / 2;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(TrailBuffer, UV1)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    sharedCapacity = static_cast<unsigned>(wanted);
}

void TrailRenderer::ReleaseShared()
{
    // Deleting needs a live context; without one the names are only forgotten. Zeroing them makes
    // the next draw create everything anew.
    if (HasGLContext())
    {
        if (sharedVBO != 0)
            glDeleteBuffers(1, &sharedVBO);
        if (sharedVAO != 0)
            glDeleteVertexArrays(1, &sharedVAO);
    }
    sharedVAO = 0;
    sharedVBO = 0;
    sharedCapacity = 0;
    uniforms = TrailUniforms();
}

void TrailRenderer::RenderTrail(Shader* shader)
{
    if (shader == nullptr || !HasGLContext())
        return;
    if (!uniforms.found)
    {
        uniforms.hasTexture = shader->GetUniformLoc("hasTexture");
        uniforms.trailColor = shader->GetUniformLoc("trailColor");
        uniforms.trailTexture = shader->GetUniformLoc("trailTexture");
        uniforms.found = true;
    }
    // Types register before the context exists, so the shared objects come with the first draw;
    // a trail longer than the buffer grows it instead of writing past its end.
    std::size_t longest = 0;
    // The trails take turns in the buffer, so the longest counts and not the sum: 10 and 40 points
    // need room for 40 pairs.
    for (const Trails& trail : trailObjs)
        longest = std::max(longest, trail.particles.size());
    EnsureShared(longest);

    const Vec3D eye = ParticleSimulation::CameraPosition();
    for (Trails& trail : trailObjs)
    {
        // One point makes no segment, so such a trail is skipped.
        const std::size_t n = std::min<std::size_t>(trail.particles.size(), sharedCapacity);
        if (n < 2)
            continue;
        BuildRibbon(trail, eye);
        // Additive blending: the ribbon's color is added to what is behind it, so black leaves no
        // mark.
        if (trail.AlphaTrailing)
        {
            glEnable(GL_BLEND);
            glBlendEquation(GL_FUNC_ADD);
            glBlendFunc(GL_ONE, GL_ONE);
        }
        // hasTexture is written in both cases because a uniform keeps its value from the previous
        // trail.
        if (trail.tex != nullptr)
        {
            glUniform1i(uniforms.hasTexture, 1);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, trail.tex->id);
            glUniform1i(uniforms.trailTexture, 0);
        }
        else
            glUniform1i(uniforms.hasTexture, 0);
        // Only red, green and blue reach the shader; the alpha of TrailColor is not sent.
        glUniform3f(uniforms.trailColor, trail.TrailColor.r, trail.TrailColor.g, trail.TrailColor.b);

        glBindVertexArray(sharedVAO);
        glBindBuffer(GL_ARRAY_BUFFER, sharedVBO);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(n * sizeof(TrailBuffer)), trail.buffers.data());
        // Two vertices per point: 5 points make 10 vertices and 8 triangles, the last two without
        // area because of the closing pair.
        glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(2 * n));
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        // Switched off again so that the next trail without the flag is not blended.
        if (trail.AlphaTrailing)
            glDisable(GL_BLEND);
    }
}

void TrailRenderer::DebugDraw()
{
    // Calling this also advances the trails, so each debug draw counts as one update of spawning
    // and ageing.
    UpdateTrail();
    for (const Trails& trail : trailObjs)
    {
        const float radius = std::max(trail.TrailScale.x, trail.TrailScale.y);
        LineData::DrawSphere(AnchorOf(trail), radius, Vec3D(1.0f, 0.3f, 1.0f));
    }
}

// [SECTION] The "TrailObj" elements

void TrailRenderer::onSerialize(DataObject& data)
{
    using NumberText::FormatFixed;
    for (const Trails& trail : trailObjs)
    {
        DataObject& child = data.createChild();
        child.name = "TrailObj";
        // Without a texture the key is left out, which loading reads as no texture.
        if (trail.tex != nullptr)
            child.set("TexPath", trail.tex->GetFilePath());
        child.set("positionX", FormatFixed(trail.position.x));
        child.set("positionY", FormatFixed(trail.position.y));
        child.set("positionZ", FormatFixed(trail.position.z));
        child.set("R", FormatFixed(trail.TrailColor.r));
        child.set("G", FormatFixed(trail.TrailColor.g));
        child.set("B", FormatFixed(trail.TrailColor.b));
        child.set("A", FormatFixed(trail.TrailColor.a));
        child.set("spawnDuration", FormatFixed(trail.spawnDuration));
        child.set("lifeTime", FormatFixed(trail.lifeTime));
        child.set("EaseOutScale", trail.EaseOutScale ? "1" : "0");
        child.set("InWorldPosition", trail.InWorldPosition ? "1" : "0");
        child.set("AlphaTrailing", trail.AlphaTrailing ? "1" : "0");
        child.set("TrailScaleX", FormatFixed(trail.TrailScale.x));
        child.set("TrailScaleY", FormatFixed(trail.TrailScale.y));
    }
}

void TrailRenderer::onUnserialize(const DataObject& data)
{
    for (const DataObject* child : data.getChildren())
    {
        if (child == nullptr || child->name != "TrailObj")
            continue;
        // Filled completely before it joins the list, so a value that throws leaves no half-read
        // trail behind. Existing trails are kept and the new ones are appended.
        Trails trail;
        const std::string path = child->get("TexPath", "");
        if (!path.empty())
            trail.tex = AssetEngine::Load<Texture>(path);
        // A missing or non-numeric value throws the conversion's refusal to the loader; the
        // trails read before it stay.
        trail.position.x = Math::StrictFloat(child->get("positionX", ""));
        trail.position.y = Math::StrictFloat(child->get("positionY", ""));
        trail.position.z = Math::StrictFloat(child->get("positionZ", ""));
        trail.TrailColor.r = Math::StrictFloat(child->get("R", ""));
        trail.TrailColor.g = Math::StrictFloat(child->get("G", ""));
        trail.TrailColor.b = Math::StrictFloat(child->get("B", ""));
        trail.TrailColor.a = Math::StrictFloat(child->get("A", ""));
        trail.spawnDuration = Math::StrictFloat(child->get("spawnDuration", ""));
        trail.lifeTime = Math::StrictFloat(child->get("lifeTime", ""));
        // Unlike the two flags after it, this one has no fallback for an absent value.
        trail.EaseOutScale = NumberText::Stoi(child->get("EaseOutScale", "")) != 0;
        trail.InWorldPosition = ReadFlag(*child, "InWorldPosition");
        trail.AlphaTrailing = ReadFlag(*child, "AlphaTrailing");
        trail.TrailScale.x = Math::StrictFloat(child->get("TrailScaleX", ""));
        trail.TrailScale.y = Math::StrictFloat(child->get("TrailScaleY", ""));
        trailObjs.push_back(std::move(trail));
    }
}
