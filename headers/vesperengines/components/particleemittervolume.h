#pragma once

#include "vesperengines/components/particleemitter.h"

// The spawn volume of a ParticleEmitterVolume.
enum PARTICLE_SPAWN_VOLUME : std::int32_t
{
    PS_SPHERE = 0,
    PS_CUBOID = 1,
};
VESPER_ENUM_NAME(PARTICLE_SPAWN_VOLUME);

// Fills a sphere (optionally flattened or stretched vertically) or a turned cuboid around its
// object with particles whose velocities are drawn per axis between two vectors, or along a
// fixed direction. Pool, ring, timer, ageing, drawing and saved form are the emitter's.
class ParticleEmitterVolume : public Component
{
public:
    static constexpr unsigned maxPoolSize = ParticleEmitter::maxPoolSize;

    ParticleEmitterVolume() = default;
    ParticleEmitterVolume(const ParticleEmitterVolume& other);
    ParticleEmitterVolume& operator=(const ParticleEmitterVolume& other);
    ParticleEmitterVolume(ParticleEmitterVolume&& other) noexcept;
    ParticleEmitterVolume& operator=(ParticleEmitterVolume&& other) noexcept;
    ~ParticleEmitterVolume() override;

    // As ParticleEmitter::SetMaxParticle, without a cone.
    void SetMaxParticle(const unsigned int& count);
    void ParticleUpdate();
    void RenderParticle(const Shader& shader, const Camera* camera, bool sorted);
    void SetTexture(Texture* texture);
    void SetNewSphereRadius(const float& radius);
    void BurstOnce();
    void InstantKillParticles();
    void EnableEmitting(bool on);
    void SetParticleSize(const Vec2D& size);
    void editorVarCallback(const ClassMemberVarData& member) override;

    // The generator every volume draws from; tests seed it.
    static std::mt19937& Generator();

    Texture* tex = nullptr;
    std::vector<Particle> particles;
    BillboardBuffer billboard;
    bool emitting = true;
    bool burstArmed = true;
    HeaderStruct EmitterShapeProperties;
    PARTICLE_SPAWN_VOLUME SpawnVolume = PS_CUBOID;
    float SphereRadius = 10.0f;
    // Factor on the vertical component of sphere spawn offsets.
    float SphereHeightModifier = 1.0f;
    bool SpawnAlongCircumference = false;
    float CuboidWidth = 10.0f;
    float CuboidLength = 10.0f;
    float CuboidHeight = 10.0f;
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
    // Stored and saved; nothing reads it.
    float SpeedModifier = 1.0f;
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
    // Spawn velocities point along extDirection, which is used without normalising.
    bool useExtDirection = false;
    Vec3D extDirection{0.0f, 0.0f, 0.0f};
    Vec3D MinVelocity{0.0f, 0.0f, 0.0f};
    Vec3D MaxVelocity{0.0f, 0.0f, 0.0f};
    // Stored and saved; nothing reads it.
    Vec3D VelocityModifier{1.0f, 1.0f, 1.0f};
    float AlphaModifier = 1.0f;
    Mtx44 rotationMatrix;
    ParticleList retireQueue;
    unsigned int emitterIndex = 0;
    float emissionTimer = 0.0f;

private:
    void VirtualOnAwake() override;
    void VirtualOnDestroy() override;
    void onSerialize(DataObject& data) override;
    void onUnserialize(const DataObject& data) override;
    // One update, then the outline of the spawn volume.
    void DebugDraw() override;
    void ReUpdateSphere(Particle* particle);
    // A volume has no cone: does nothing.
    void ReUpdateCone(Particle* particle, const Vec3D& discPos, const Vec3D& right, const Vec3D& up);
    // A volume has no cone: does nothing.
    void UpdateConeProperties(const Mtx44& rotation);
    void MasterUpdateRetiredParticle();

    void CopySettings(const ParticleEmitterVolume& other);

    unsigned int billboardCapacity = 0;

    friend struct RenderComponentTypeRegistration;
    friend struct ParticleSimulation;

    // Seeded once at start-up from the system's random device, so runs differ (defined with the
    // other start-up globals).
    static std::mt19937 randomGenerator;

    VESPER_ALLOCATION_FAMILY(ParticleEmitterVolume, "class ParticleEmitterVolume");
};
