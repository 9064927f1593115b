#pragma once

#include "systems/core/math/color.h"
#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/typename.h"
#include "systems/graphics/billboardbuffer.h"
#include "systems/graphics/particle.h"
#include "systems/graphics/particlelist.h"
#include "vesperengines/component.h"
#include "vesperengines/components/headerstruct.h"

#include <cstdint>
#include <random>
#include <vector>

// The pool element's name for the functions that take one.
VESPER_CLASS_NAME(Particle);

class Camera;
struct ClassMemberVarData;
class DataObject;
class Shader;
class Texture;

enum PARTICLE_SHAPE : std::int32_t
{
    P_CONE = 0,
    P_SPHERE = 1,
    P_PLANE = 2,
};
VESPER_ENUM_NAME(PARTICLE_SHAPE);

// The world-space frame of an emitter's cone: the centre of its target disc and the disc's axes.
struct ConeShapeProperties
{
    Vec3D discPos{0.0f, 0.0f, 0.0f};
    Vec3D right{0.0f, 0.0f, 0.0f};
    Vec3D up{0.0f, 0.0f, 0.0f};
    Vec3D forward{0.0f, 0.0f, 0.0f};
};
VESPER_STRUCT_NAME(ConeShapeProperties);

// The plane shape of an emitter; its width and height are the emitter's own members.
struct PlaneShapeProperties
{
};
VESPER_STRUCT_NAME(PlaneShapeProperties);

// Gives its object a cloud of camera-facing quads spawned from a cone, a sphere or a plane: a
// fixed pool of particles aged once a frame and drawn with one instanced draw. The plug-in writes
// the public members by their declared layout, so their order and types are fixed.
class ParticleEmitter : public Component
{
public:
    // The largest pool an emitter builds; larger requests are clamped with a logged error.
    static constexpr unsigned maxPoolSize = 100000;

    ParticleEmitter() = default;
    // Copies the settings and the pool; the GL objects and the retire ring stay with the source.
    ParticleEmitter(const ParticleEmitter& other);
    ParticleEmitter& operator=(const ParticleEmitter& other);
    ParticleEmitter(ParticleEmitter&& other) noexcept;
    ParticleEmitter& operator=(ParticleEmitter&& other) noexcept;
    ~ParticleEmitter() override;

    // Rebuilds the pool with count retired particles; count (at most maxPoolSize) becomes
    // MaxParticle, and the instance buffer is rebuilt for it at the next draw.
    void SetMaxParticle(const unsigned int& count);
    // One simulation step of timeScale / 60 seconds.
    void ParticleUpdate();
    // Draws the pool facing camera with the particle program; sorted draws far to near.
    void RenderParticle(const Shader& shader, const Camera* camera, bool sorted);
    void SetTexture(Texture* texture);
    // Scatters the current particles inside a ball of radius around the owner.
    void SetNewSphereRadius(const float& radius);
    // Switches to burst mode for one burst.
    void BurstOnce();
    // Retires every particle at the next update.
    void InstantKillParticles();
    void EnableEmitting(bool on);
    void SetParticleSize(const Vec2D& size);
    void editorVarCallback(const ClassMemberVarData& member) override;

    // The copy that a sorted draw uploads, far to near by cameraDistance (callable without GL).
    static void SortFarToNear(const std::vector<Particle>& pool, std::vector<Particle>& out);
    // The generator every emitter draws from; tests seed it.
    static std::mt19937& Generator();

    Texture* tex = nullptr;
    std::vector<Particle> particles;
    BillboardBuffer billboard;
    bool emitting = true;
    bool burstArmed = true;
    HeaderStruct EmitterShapeProperties;
    PARTICLE_SHAPE ParticleShape = P_SPHERE;
    float ConeShapeRadius = 40.0f;
    float ConeHeight = 3.0f;
    float SphereShapeRadius = 10.0f;
    bool SpawnAlongCircumference = false;
    float PlaneWidth = 10.0f;
    float PlaneHeight = 10.0f;
    HeaderStruct ColorProperties;
    Color particleStartColor[2] = {Color(1.0f, 1.0f, 1.0f, 1.0f), Color(1.0f, 1.0f, 1.0f, 1.0f)};
    Color particleEndColor[2] = {Color(1.0f, 1.0f, 1.0f, 1.0f), Color(1.0f, 1.0f, 1.0f, 1.0f)};
    bool Play = true;
    bool PlayOnAwake = true;
    bool RandomVelocity = false;
    bool EaseIn = true;
    float EaseInTime = 1.0f;
    bool LocalPosition = false;
    Vec2D LifeTimeRange{1.0f, 1.0f};
    float Gravity = 0.0f;
    Vec2D StartSpeed{1.0f, 1.0f};
    Vec2D EndSpeed{1.0f, 1.0f};
    float SpeedOverTime = 1.0f;
    Vec2D StartRotationRange{0.0f, 0.0f};
    Vec2D EndRotationRange{0.0f, 0.0f};
    float RotationOverTime = 1.0f;
    Vec4D StartSize{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4D EndSize{1.0f, 1.0f, 1.0f, 1.0f};
    float SizeOverTime = 1.0f;
    unsigned int MaxParticle = 5;
    unsigned int EmissionRate = 10;
    float EmissionOverTime = 1.0f;
    unsigned int BurstAmount = 0;
    float Burstintervals = 0.0f;
    bool isBurstOnce = false;
    Vec3D VelocityModifier{1.0f, 1.0f, 1.0f};
    float AlphaModifier = 1.0f;
    Mtx44 rotationMatrix;
    ConeShapeProperties coneProperties;
    ParticleList retireQueue;
    unsigned int emitterIndex = 0;
    float emissionTimer = 0.0f;

private:
    void VirtualOnAwake() override;
    void VirtualOnDestroy() override;
    void onSerialize(DataObject& data) override;
    void onUnserialize(const DataObject& data) override;
    void DebugDraw() override;
    void ReUpdateSphere(Particle* particle);
    void ReUpdateCone(Particle* particle, const Vec3D& discPos, const Vec3D& right, const Vec3D& up);
    void UpdateConeProperties(const Mtx44& rotation);
    // One spawn attempt at the head of the retire ring.
    void MasterUpdateRetiredParticle();

    // Everything but the pool, the GL objects and the ring.
    void CopySettings(const ParticleEmitter& other);

    // The pool size the instance buffer was last built for; the next draw rebuilds it when it differs.
    unsigned int billboardCapacity = 0;

    friend struct RenderComponentTypeRegistration;
    friend struct ParticleSimulation;

    // Seeded once at start-up from the system's random device, so runs differ (defined with the
    // other start-up globals).
    static std::mt19937 randomGenerator;

    VESPER_ALLOCATION_FAMILY(ParticleEmitter, "class ParticleEmitter");
};
