/*
 * Spawns and moves particles that leave a cone, a sphere or a plane. The work common to emitters
 * sits in ParticleSimulation, which receives this object, while the code here supplies what
 * depends on the shape: the cone's axes, and where a new particle starts and heads. An update
 * refreshes the owner's rotation and then lets EmitAndAge run the pool. The stored rotation and
 * cone axes are shared between updating and spawning, so both must be set before a particle is
 * placed.
 */
#include "vesperengines/components/particleemitter.h"

#include "systems/core/reflection/classmemberdata.h"
#include "systems/graphics/graphicengine.h"
#include "vesperengines/components/particlesimulation.h"
#include "vesperengines/gameobject.h"

#include <utility>

using Sim = ParticleSimulation;

// [SECTION] Copy and move

ParticleEmitter::ParticleEmitter(const ParticleEmitter& other) : Component(other)
{
    Sim::CopyFrom(*this, other);
}

ParticleEmitter& ParticleEmitter::operator=(const ParticleEmitter& other)
{
    return Sim::CopyAssign(*this, other);
}

// std::move is only a cast, and the base constructor takes just the Component part, so the
// emitter's own members are still intact when TakeOver reads them.
ParticleEmitter::ParticleEmitter(ParticleEmitter&& other) noexcept : Component(std::move(other))
{
    Sim::TakeOver(*this, other);
}

ParticleEmitter& ParticleEmitter::operator=(ParticleEmitter&& other) noexcept
{
    return Sim::MoveAssign(*this, other);
}

ParticleEmitter::~ParticleEmitter()
{
    Sim::ReleaseOwned(*this);
}

void ParticleEmitter::CopySettings(const ParticleEmitter& o)
{
    // Shared settings come first, then those of the shapes. A new shape setting must be added to
    // this list, or this method will not carry it over.
    Sim::CopyShared(*this, o);
    ParticleShape = o.ParticleShape;
    ConeShapeRadius = o.ConeShapeRadius;
    ConeHeight = o.ConeHeight;
    SphereShapeRadius = o.SphereShapeRadius;
    PlaneWidth = o.PlaneWidth;
    PlaneHeight = o.PlaneHeight;
    coneProperties = o.coneProperties;
}

// [SECTION] Random numbers

std::mt19937& ParticleEmitter::Generator()
{
    return randomGenerator;
}

// [SECTION] Lifecycle

void ParticleEmitter::VirtualOnAwake()
{
    // The member pointer selects the engine's list for this kind of emitter; VirtualOnDestroy must
    // name the same one.
    Sim::Wake(*this, &GraphicEngine::m_particleComp);
}

void ParticleEmitter::VirtualOnDestroy()
{
    Sim::Sleep(*this, &GraphicEngine::m_particleComp);
}

// [SECTION] Pool

void ParticleEmitter::SetMaxParticle(const unsigned int& count)
{
    // When the rebuild reports false, the cone axes and the particles are left as they are. The
    // count may be a reference to MaxParticle itself, as in editorVarCallback, so it is not read
    // again after this call.
    if (!Sim::RebuildPool(*this, count, "ParticleEmitter::SetMaxParticle"))
        return;
    if (ParticleShape == P_CONE)
        UpdateConeProperties(rotationMatrix);
    Sim::RetireAll(*this);
}

void ParticleEmitter::UpdateConeProperties(const Mtx44& rotation)
{
    // Forward carries the cone's height in its length, while right and up stay unit vectors. With
    // no rotation, a height of 5 and an owner at (1, 2, 3), forward is (0, 0, 5) and discPos is
    // (1, 2, 8). The w of 0 keeps any translation out.
    coneProperties.forward = Sim::Apply(rotation, Vec3D(0.0f, 0.0f, ConeHeight), 0.0f);
    coneProperties.right = Sim::Apply(rotation, Vec3D(1.0f, 0.0f, 0.0f), 0.0f);
    coneProperties.up = Sim::Apply(rotation, Vec3D(0.0f, 1.0f, 0.0f), 0.0f);
    coneProperties.discPos = Sim::OwnerPosition(GetGameObject()) + coneProperties.forward;
}

void ParticleEmitter::ParticleUpdate()
{
    if (!Play)
        return;
    if (ParticleShape == P_CONE)
        UpdateConeProperties(rotationMatrix);
    const Vec3D camera = Sim::CameraPosition();
    rotationMatrix = Sim::RotationOf(GetGameObject());
    Sim::EmitAndAge(*this, camera);
}

void ParticleEmitter::MasterUpdateRetiredParticle()
{
    std::mt19937& generator = Generator();
    Particle* p = Sim::SpawnCommon(*this, generator);
    // With no particle to fill, the spawn is dropped.
    if (p == nullptr)
        return;
    const Vec3D owner = Sim::OwnerPosition(GetGameObject());
    const Vec3D& vm = VelocityModifier;
    switch (ParticleShape)
    {
    case P_CONE:
    {
        // Cone particles start at the tip, which is the owner's position, and aim at a random
        // point around discPos. Both offsets are drawn independently, so the targets fill a square
        // with sides of twice ConeShapeRadius.
        p->position = owner;
        const float a = Sim::Uniform(generator, -ConeShapeRadius, ConeShapeRadius);
        const float b = Sim::Uniform(generator, -ConeShapeRadius, ConeShapeRadius);
        Vec3D n;
        vec3Normalize(n, coneProperties.discPos + coneProperties.right * b + coneProperties.up * a - owner);
        // n is already in world space and is turned a second time, as saved emitters expect.
        p->direction = Sim::Apply(
            rotationMatrix, Vec3D(n.x * vm.x * ConeHeight, n.y * vm.y * ConeHeight, n.z * vm.z * ConeHeight), 1.0f);
        break;
    }
    case P_SPHERE:
    {
        const float t = Sim::Uniform(generator, 0.0f, 1.0f);
        // The draw gives both side and distance: with a radius of 4, 0.25 yields a factor of -1
        // and 0.75 a factor of 3. The offset is built from the scaled direction, so
        // VelocityModifier stretches the spawn region as well as the speed.
        const float sign = t >= 0.5f ? 1.0f : -1.0f;
        const Vec3D d = Sim::RandomDirection(generator);
        p->direction = Vec3D(d.x * vm.x, d.y * vm.y, d.z * vm.z);
        p->spawnOffset = p->direction * (sign * t * SphereShapeRadius);
        if (SpawnAlongCircumference)
        {
            Vec3D n;
            vec3Normalize(n, p->spawnOffset);
            // Normalising discards the drawn distance and puts the particle exactly one radius
            // from the owner.
            p->position = owner + n * SphereShapeRadius;
        }
        else
            p->position = owner + p->spawnOffset;
        break;
    }
    case P_PLANE:
    {
        // Width runs along the owner's local x axis and height along its local z axis, centred on
        // the owner: a width of 4 gives offsets from -2 to 2. Particles leave along local y, so
        // only the y part of VelocityModifier counts.
        const float h = Sim::Uniform(generator, -PlaneHeight / 2.0f, PlaneHeight / 2.0f);
        const float w = Sim::Uniform(generator, -PlaneWidth / 2.0f, PlaneWidth / 2.0f);
        p->spawnOffset = Sim::Apply(rotationMatrix, Vec3D(1.0f, 0.0f, 0.0f), 0.0f) * w +
                         Sim::Apply(rotationMatrix, Vec3D(0.0f, 0.0f, 1.0f), 0.0f) * h;
        p->position = owner + p->spawnOffset;
        p->direction = Sim::Apply(rotationMatrix, Vec3D(0.0f, vm.y, 0.0f), 0.0f);
        break;
    }
    }
    // In local mode the velocity starts at zero, and the heading remains available in direction.
    p->velocity = LocalPosition ? Vec3D(0.0f, 0.0f, 0.0f) : p->direction;
}

void ParticleEmitter::ReUpdateSphere(Particle* particle)
{
    particle->velocity = Sim::RandomDirection(Generator());
}

void ParticleEmitter::ReUpdateCone(Particle* particle, const Vec3D& discPos, const Vec3D& right, const Vec3D& up)
{
    const float a = Sim::Uniform(Generator(), -ConeShapeRadius, ConeShapeRadius);
    const float b = Sim::Uniform(Generator(), -ConeShapeRadius, ConeShapeRadius);
    Vec3D n;
    // Aims from where the particle is now, not from the tip, and sets the speed to ConeHeight
    // whatever it was before.
    vec3Normalize(n, discPos + right * b + up * a - particle->position);
    particle->velocity = n * ConeHeight;
}

// [SECTION] Drawing

void ParticleEmitter::RenderParticle(const Shader& shader, const Camera* camera, bool sorted)
{
    Sim::RenderPool(*this, shader, camera, sorted);
}

void ParticleEmitter::SortFarToNear(const std::vector<Particle>& pool, std::vector<Particle>& out)
{
    BillboardBuffer::SortFarToNear(pool, out);
}

// [SECTION] Small operations

void ParticleEmitter::SetTexture(Texture* texture)
{
    tex = texture;
}

void ParticleEmitter::SetNewSphereRadius(const float& radius)
{
    Sim::ScatterInBall(*this, Generator(), radius);
}

void ParticleEmitter::BurstOnce()
{
    Sim::BurstOnce(*this);
}

void ParticleEmitter::InstantKillParticles()
{
    Sim::InstantKill(*this);
}

void ParticleEmitter::EnableEmitting(bool on)
{
    emitting = on;
}

void ParticleEmitter::SetParticleSize(const Vec2D& size)
{
    Sim::SetParticleSize(*this, size);
}

void ParticleEmitter::DebugDraw()
{
    // Draws no outline; it advances the simulation by one update, just as a direct call to
    // ParticleUpdate would.
    ParticleUpdate();
}

// [SECTION] Editing and saving

void ParticleEmitter::editorVarCallback(const ClassMemberVarData& member)
{
    // A new shape goes through SetMaxParticle with the unchanged count, so the pool is rebuilt,
    // the cone axes are set if needed and old particles are retired.
    if (member.name == "ParticleShape")
        SetMaxParticle(MaxParticle);
    else
        Sim::Edit(*this, member.name);
}

void ParticleEmitter::onSerialize(DataObject& data)
{
    Sim::Save(*this, data);
}

void ParticleEmitter::onUnserialize(const DataObject& data)
{
    Sim::Load(*this, data);
}
