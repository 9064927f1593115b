/*
 * Spawns particles inside a sphere or a cuboid around the owner, with velocities drawn between two
 * limits, and can outline the volume for debugging. Pool handling, ageing, saving and drawing are
 * left to ParticleSimulation, which works on this object's members. Each running update stores the
 * owner's rotation before EmitAndAge, because spawning in a cuboid and the debug outline both read
 * the stored matrix.
 */
#include "vesperengines/components/particleemittervolume.h"

#include "systems/core/reflection/classmemberdata.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/linedata.h"
#include "vesperengines/components/particlesimulation.h"
#include "vesperengines/gameobject.h"

#include <utility>

using Sim = ParticleSimulation;

// [SECTION] Copy and move

ParticleEmitterVolume::ParticleEmitterVolume(const ParticleEmitterVolume& other) : Component(other)
{
    Sim::CopyFrom(*this, other);
}

ParticleEmitterVolume& ParticleEmitterVolume::operator=(const ParticleEmitterVolume& other)
{
    return Sim::CopyAssign(*this, other);
}

ParticleEmitterVolume::ParticleEmitterVolume(ParticleEmitterVolume&& other) noexcept : Component(std::move(other))
{
    Sim::TakeOver(*this, other);
}

ParticleEmitterVolume& ParticleEmitterVolume::operator=(ParticleEmitterVolume&& other) noexcept
{
    return Sim::MoveAssign(*this, other);
}

ParticleEmitterVolume::~ParticleEmitterVolume()
{
    Sim::ReleaseOwned(*this);
}

void ParticleEmitterVolume::CopySettings(const ParticleEmitterVolume& o)
{
    // Copies the common settings, then the ones that belong to a volume. A setting added to the
    // class needs a line here to travel with the rest.
    Sim::CopyShared(*this, o);
    SpawnVolume = o.SpawnVolume;
    SphereRadius = o.SphereRadius;
    SphereHeightModifier = o.SphereHeightModifier;
    CuboidWidth = o.CuboidWidth;
    CuboidLength = o.CuboidLength;
    CuboidHeight = o.CuboidHeight;
    SpeedModifier = o.SpeedModifier;
    useExtDirection = o.useExtDirection;
    extDirection = o.extDirection;
    MinVelocity = o.MinVelocity;
    MaxVelocity = o.MaxVelocity;
}

std::mt19937& ParticleEmitterVolume::Generator()
{
    return randomGenerator;
}

// [SECTION] Lifecycle

void ParticleEmitterVolume::VirtualOnAwake()
{
    // Volumes register in a list of their own, apart from the one ParticleEmitter uses, and
    // VirtualOnDestroy has to leave that same list.
    Sim::Wake(*this, &GraphicEngine::m_particleVolComp);
}

void ParticleEmitterVolume::VirtualOnDestroy()
{
    Sim::Sleep(*this, &GraphicEngine::m_particleVolComp);
}

// [SECTION] Pool

void ParticleEmitterVolume::SetMaxParticle(const unsigned int& count)
{
    // Particles are retired only after a successful rebuild; otherwise the pool keeps its current
    // particles.
    if (Sim::RebuildPool(*this, count, "ParticleEmitterVolume::SetMaxParticle"))
        Sim::RetireAll(*this);
}

void ParticleEmitterVolume::ParticleUpdate()
{
    // A stopped volume neither emits nor ages, and its stored rotation stays at the last running
    // update.
    if (!Play)
        return;
    const Vec3D camera = Sim::CameraPosition();
    rotationMatrix = Sim::RotationOf(GetGameObject());
    Sim::EmitAndAge(*this, camera);
}

void ParticleEmitterVolume::MasterUpdateRetiredParticle()
{
    std::mt19937& generator = Generator();
    Particle* p = Sim::SpawnCommon(*this, generator);
    if (p == nullptr)
        return;
    const Vec3D owner = Sim::OwnerPosition(GetGameObject());
    if (SpawnVolume == PS_SPHERE)
    {
        const float t = Sim::Uniform(generator, 0.0f, 1.0f);
        // One draw decides side and distance together. With a radius of 8, a draw of 0.25 gives -2
        // along the random direction and 0.75 gives 6. Velocity settings play no part in the
        // offset.
        const float sign = t < 0.5f ? -1.0f : 1.0f;
        const Vec3D d = Sim::RandomDirection(generator);
        p->spawnOffset = d * (sign * t * SphereRadius);
        // Flattens or stretches the offset along world y. This happens before the normalising
        // below, so in circumference mode it tilts the directions but the particle still ends up
        // at SphereRadius.
        p->spawnOffset.y *= SphereHeightModifier;
        if (SpawnAlongCircumference)
        {
            Vec3D n;
            vec3Normalize(n, p->spawnOffset);
            p->position = owner + n * SphereRadius;
        }
        else
            p->position = owner + p->spawnOffset;
    }
    else if (SpawnVolume == PS_CUBOID)
    {
        // Height, length and width follow the owner's local y, z and x axes. Each draw is centred
        // on zero, so a height of 6 gives offsets from -3 to 3. The order of the draws fixes which
        // random number goes to which axis, and changing it alters the sequence for a given
        // generator state.
        const float h = Sim::Uniform(generator, -CuboidHeight / 2.0f, CuboidHeight / 2.0f);
        const float l = Sim::Uniform(generator, -CuboidLength / 2.0f, CuboidLength / 2.0f);
        const float w = Sim::Uniform(generator, -CuboidWidth / 2.0f, CuboidWidth / 2.0f);
        p->spawnOffset = Sim::Apply(rotationMatrix, Vec3D(1.0f, 0.0f, 0.0f), 0.0f) * w +
                         Sim::Apply(rotationMatrix, Vec3D(0.0f, 0.0f, 1.0f), 0.0f) * l +
                         Sim::Apply(rotationMatrix, Vec3D(0.0f, 1.0f, 0.0f), 0.0f) * h;
        p->position = owner + p->spawnOffset;
    }
    // Every axis is interpolated on its own: limits of -2 and 4 with a draw of 0.5 give 1. Equal
    // limits give a constant, and swapped limits still cover the same range.
    p->direction.x = MinVelocity.x + (MaxVelocity.x - MinVelocity.x) * Sim::Uniform(generator, 0.0f, 1.0f);
    p->direction.y = MinVelocity.y + (MaxVelocity.y - MinVelocity.y) * Sim::Uniform(generator, 0.0f, 1.0f);
    p->direction.z = MinVelocity.z + (MaxVelocity.z - MinVelocity.z) * Sim::Uniform(generator, 0.0f, 1.0f);
    // Keeps only the drawn speed and takes the heading from outside. A drawn (3, 4, 0) has length
    // 5, so an extDirection of (0, 1, 0) gives (0, 5, 0); an extDirection that is not of unit
    // length scales the speed too.
    if (useExtDirection)
        p->direction = extDirection * vec3Length(p->direction);
    p->velocity = LocalPosition ? Vec3D(0.0f, 0.0f, 0.0f) : p->direction;
}

void ParticleEmitterVolume::ReUpdateSphere(Particle* particle)
{
    // The new velocity is a normalised direction, so MinVelocity and MaxVelocity no longer affect
    // the particle's speed after this.
    particle->velocity = Sim::RandomDirection(Generator());
}

// Does nothing, since the volumes spawned here are spheres and cuboids and there is no cone to aim
// along.
void ParticleEmitterVolume::ReUpdateCone(Particle*, const Vec3D&, const Vec3D&, const Vec3D&)
{
}

// Empty for the same reason: a volume has no cone axes to keep up to date.
void ParticleEmitterVolume::UpdateConeProperties(const Mtx44&)
{
}

// [SECTION] Drawing

void ParticleEmitterVolume::RenderParticle(const Shader& shader, const Camera* camera, bool sorted)
{
    Sim::RenderPool(*this, shader, camera, sorted);
}

void ParticleEmitterVolume::DebugDraw()
{
    // Advances the simulation before drawing, so during play the outline uses the fresh rotation.
    // While stopped, the centre still follows the owner but the rotation is the last one stored.
    ParticleUpdate();
    const Vec3D centre = Sim::OwnerPosition(GetGameObject());
    if (SpawnVolume == PS_SPHERE)
    {
        LineData::DrawSphere(centre, SphereRadius, Vec3D(1.0f, 0.0f, 0.0f));
        return;
    }
    if (SpawnVolume != PS_CUBOID)
        return;
    // Half edges in world space: a width of 4 makes x a vector of length 2, so centre plus and
    // minus x reach opposite faces.
    const Vec3D x = Sim::Apply(rotationMatrix, Vec3D(1.0f, 0.0f, 0.0f), 0.0f) * (CuboidWidth / 2.0f);
    const Vec3D y = Sim::Apply(rotationMatrix, Vec3D(0.0f, 1.0f, 0.0f), 0.0f) * (CuboidHeight / 2.0f);
    const Vec3D z = Sim::Apply(rotationMatrix, Vec3D(0.0f, 0.0f, 1.0f), 0.0f) * (CuboidLength / 2.0f);
    const Vec4D colour(1.0f, 1.0f, 0.0f, 0.5f);
    // The corners of the face below, then those above, each face walked round.
    const Vec3D low[4] = {centre - x - y - z, centre + x - y - z, centre + x - y + z, centre - x - y + z};
    // y spans half the height, so two of them lift a lower corner to the upper face.
    const Vec3D high[4] = {low[0] + y * 2.0f, low[1] + y * 2.0f, low[2] + y * 2.0f, low[3] + y * 2.0f};
    // The remainder closes the loop, joining corner 3 back to corner 0. The three loops together
    // draw the cuboid's twelve edges.
    for (int i = 0; i < 4; ++i)
        LineData::DrawLine(low[i], low[(i + 1) % 4], colour);
    for (int i = 0; i < 4; ++i)
        LineData::DrawLine(high[i], high[(i + 1) % 4], colour);
    for (int i = 0; i < 4; ++i)
        LineData::DrawLine(low[i], high[i], colour);
}

// [SECTION] Small operations

void ParticleEmitterVolume::SetTexture(Texture* texture)
{
    tex = texture;
}

void ParticleEmitterVolume::SetNewSphereRadius(const float& radius)
{
    Sim::ScatterInBall(*this, Generator(), radius);
}

void ParticleEmitterVolume::BurstOnce()
{
    Sim::BurstOnce(*this);
}

void ParticleEmitterVolume::InstantKillParticles()
{
    Sim::InstantKill(*this);
}

void ParticleEmitterVolume::EnableEmitting(bool on)
{
    emitting = on;
}

void ParticleEmitterVolume::SetParticleSize(const Vec2D& size)
{
    Sim::SetParticleSize(*this, size);
}

// [SECTION] Editing and saving

void ParticleEmitterVolume::editorVarCallback(const ClassMemberVarData& member)
{
    // No member needs special handling here, because spawning reads the volume settings afresh for
    // each particle.
    Sim::Edit(*this, member.name);
}

void ParticleEmitterVolume::onSerialize(DataObject& data)
{
    Sim::Save(*this, data);
}

void ParticleEmitterVolume::onUnserialize(const DataObject& data)
{
    Sim::Load(*this, data);
}
