#pragma once

#include "systems/core/math/color.h"
#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/typename.h"
#include "vesperengines/component.h"

#include <cstddef>
#include <vector>

class DataObject;
class Shader;
class Texture;

// One point of a trail: where it was dropped and the seconds it has left.
struct TrailParticle
{
    Vec3D position{0.0f, 0.0f, 0.0f};
    float life = 0.0f;
};
VESPER_STRUCT_NAME(TrailParticle);

// The two ribbon vertices of one point, laid out as the trail program reads them (20 bytes a vertex).
struct TrailBuffer
{
    Vec3D vertexPnt1{0.0f, 0.0f, 0.0f};
    Vec2D UV1{0.0f, 0.0f};
    Vec3D vertexPnt2{0.0f, 0.0f, 0.0f};
    Vec2D UV2{0.0f, 0.0f};
};
VESPER_STRUCT_NAME(TrailBuffer);
static_assert(sizeof(TrailBuffer) == 40 && offsetof(TrailBuffer, UV1) == 12 && offsetof(TrailBuffer, vertexPnt2) == 20 &&
              offsetof(TrailBuffer, UV2) == 32);

// One ribbon: its anchor, look and timing, and the points it has dropped (oldest first).
struct Trails
{
    // An offset from the owner's world position, or a world position when InWorldPosition.
    Vec3D position{0.0f, 0.0f, 0.0f};
    // Not owned (an asset); stored as "TexPath".
    Texture* tex = nullptr;
    // Alpha is stored but not drawn.
    Color TrailColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Least seconds between two spawns.
    float spawnDuration = 0.5f;
    // Seconds a point lives.
    float lifeTime = 1.0f;
    // The ribbon narrows with each point's remaining life.
    bool EaseOutScale = false;
    bool InWorldPosition = false;
    // Drawn with additive blending.
    bool AlphaTrailing = false;
    // Half-widths: y on one side of the points, x on the other.
    Vec2D TrailScale{10.0f, 10.0f};
    // The anchor's world position at the previous update.
    Vec3D lastPosition{0.0f, 0.0f, 0.0f};
    std::vector<TrailParticle> particles;
    // One vertex pair per point, same index as particles.
    std::vector<TrailBuffer> buffers;
};
VESPER_STRUCT_NAME(Trails);

// Ribbons behind moving points of its object: each trail drops a point when its anchor moved
// far enough and the spawn interval passed, ages its points and is drawn as a camera-facing
// triangle strip through them. A trail's id is its index in trailObjs.
class TrailRenderer : public Component
{
public:
    // The vertex pairs the shared buffer holds before a longer trail grows it.
    static constexpr unsigned initialCapacity = 90;

    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer&) = default;
    TrailRenderer& operator=(const TrailRenderer&) = default;
    ~TrailRenderer() override = default;

    // Appends a trail anchored at position with the defaults; its id is the previous count.
    void SetTrail(const Vec3D& position);
    // (0, 0, 0, 0) for an id out of range.
    Color GetColor(const int& id);
    // Ids out of range change nothing.
    void SetColor(const int& id, const Color& colour);
    // Applies to points spawned afterwards; ids out of range change nothing.
    void SetTrailLifeTime(const int& id, const float& lifeTime);
    // The trails after it move down one id; ids out of range change nothing.
    void RemoveTrail(const int& id);
    // Spawns, ages and removes the points of every trail by the unscaled frame time.
    void UpdateTrail();
    // Draws every trail of two or more points with the trail program, facing the active camera.
    void RenderTrail(Shader* shader);
    // Updates the trails once more, then marks each anchor with a wire sphere.
    void DebugDraw() override;
    void onSerialize(DataObject& data) override;
    void onUnserialize(const DataObject& data) override;

    // Fills trail.buffers for a ribbon seen from eye; the last pair repeats the one before it.
    static void BuildRibbon(Trails& trail, const Vec3D& eye);
    // The vertex pairs the shared buffer holds now (0 before the first draw).
    static unsigned SharedCapacity() { return sharedCapacity; }
    // Forgets the shared GL objects and uniform locations; called before the context goes.
    static void ReleaseShared();

    // Seconds since the last spawn, shared by all trails of this renderer.
    float spawnTimer = 0.0f;
    std::vector<Trails> trailObjs;

private:
    friend struct RenderComponentTypeRegistration;

    void VirtualOnAwake() override;
    void VirtualOnDestroy() override;
    // The world position trail's anchor stands at now.
    Vec3D AnchorOf(const Trails& trail) const;
    // Makes the shared vertex array and buffer, or grows the buffer to hold pairs vertex pairs.
    static void EnsureShared(std::size_t pairs);

    static unsigned sharedVAO;
    static unsigned sharedVBO;
    static unsigned sharedCapacity;
    // The indices of the particles UpdateTrail removes, reused by every update (a start-up global).
    static std::vector<std::size_t> removals;

    VESPER_ALLOCATION_FAMILY(TrailRenderer, "class TrailRenderer");
};
