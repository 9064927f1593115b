#pragma once

#include "systems/core/debug/debug.h"
#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec4d.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/billboardbuffer.h"
#include "systems/graphics/particle.h"
#include "systems/graphics/particlelist.h"
#include "systems/graphics/texture.h"
#include "vesperengines/gameobject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

class Camera;
class Shader;

// The pool, retire ring, emission timer, ageing and drawing that the particle emitter and the
// particle emitter volume share; each template works on either component through its
// same-named members. Included by the two components' sources only.
struct ParticleSimulation
{
    // a + (b - a) u in double, u = (x0 + x1 2^32) / 2^64 from two consecutive outputs.
    static float Uniform(std::mt19937& generator, float a, float b);
    // Three draws in [-1, 1), normalised.
    static Vec3D RandomDirection(std::mt19937& generator);
    // The rotation of the owner's world Euler angles, no translation; identity without a Transform.
    static Mtx44 RotationOf(const GameObject* owner);
    // out_i = M[i][0] v.x + M[i][1] v.y + M[i][2] v.z + M[i][3] w.
    static Vec3D Apply(const Mtx44& m, const Vec3D& v, float w);
    static Vec3D OwnerPosition(const GameObject* owner);
    // The active camera's position; the origin without one.
    static Vec3D CameraPosition();
    // timeScale / 60.
    static float Step();
    // Uploads the pool (sorted far to near when asked) and draws one quad per element, first
    // rebuilding the buffers when the pool size changed since they were made.
    static void Draw(BillboardBuffer& billboard, unsigned& capacity, const std::vector<Particle>& pool, bool sorted);
    // Sets the shared uniforms and the texture unit; false when the program has no GL behind it.
    static bool SetUniforms(const Shader& shader, const Camera* camera, float alpha, unsigned textureName,
                            float emitterIndex);
    // Undoes the sRGB writes and the texture binding of SetUniforms.
    static void ResetState();
    // Deletes the GL objects a billboard holds, if any.
    static void ReleaseGL(BillboardBuffer& billboard, unsigned& capacity);
    // The next value of the object-id counter that mesh renderers share, then counts on.
    static unsigned NextObjectId();
    // The clamped pool size, with a logged error when count was larger.
    static unsigned ClampPool(unsigned count, unsigned limit, const char* function);

    template<class E>
    static void NormaliseRanges(E& e)
    {
        e.StartSpeed.y = std::max(e.StartSpeed.x, e.StartSpeed.y);
        e.EndSpeed.y = std::max(e.EndSpeed.x, e.EndSpeed.y);
        e.StartRotationRange.y = std::max(e.StartRotationRange.x, e.StartRotationRange.y);
        e.EndRotationRange.y = std::max(e.EndRotationRange.x, e.EndRotationRange.y);
        e.LifeTimeRange.y = std::max(e.LifeTimeRange.x, e.LifeTimeRange.y);
        NormaliseSize(e.StartSize);
        NormaliseSize(e.EndSize);
    }

    static void NormaliseSize(Vec4D& size)
    {
        size.z = std::max(size.x, size.z);
        size.w = std::max(size.y, size.w);
    }

    // SetMaxParticle without its cone step; false, with nothing changed, without a Transform.
    template<class E>
    static bool RebuildPool(E& e, unsigned count, const char* function)
    {
        const GameObject* owner = e.GetGameObject();
        if (owner == nullptr || owner->GetTransform() == nullptr)
        {
            std::printf("[ERROR]: Transform component not found for particle emitter!\n");
            return false;
        }
        e.MaxParticle = ClampPool(count, E::maxPoolSize, function);
        e.particles.assign(e.MaxParticle, Particle());
        e.rotationMatrix = RotationOf(owner);
        e.retireQueue.Clear();
        e.emissionTimer = 0.0f;
        return true;
    }

    // The last SetMaxParticle step: every element retired at the owner, in the ring in pool order.
    template<class E>
    static void RetireAll(E& e)
    {
        const Vec3D position = OwnerPosition(e.GetGameObject());
        for (Particle& particle : e.particles)
        {
            particle.remainingTime = -1.0f;
            particle.position = position;
            particle.spawnOffset = Vec3D(0.0f, 0.0f, 0.0f);
            e.retireQueue.PushBack(&particle);
        }
    }

    // Update steps 5 to 7: emission, the timer and the ageing of every particle.
    template<class E>
    static void EmitAndAge(E& e, const Vec3D& camera)
    {
        if (e.EmissionRate >= 1)
        {
            const float interval = e.EmissionOverTime / static_cast<float>(e.EmissionRate);
            if (e.emissionTimer > interval)
            {
                if (interval > 0.0f)
                {
                    const unsigned count = interval < 1.0f / 60.0f
                                               ? static_cast<unsigned>(std::ceil((1.0f / 60.0f) / interval))
                                               : 1u;
                    for (unsigned i = 0; i < count; ++i)
                        e.MasterUpdateRetiredParticle();
                }
                e.emissionTimer = 0.0f;
            }
        }
        else if (e.emissionTimer >= e.Burstintervals && e.burstArmed)
        {
            for (unsigned i = 0; i < e.BurstAmount; ++i)
                e.MasterUpdateRetiredParticle();
            e.burstArmed = !e.isBurstOnce;
            e.emissionTimer = 0.0f;
        }

        const float dt = Step();
        if (e.emitting)
            e.emissionTimer += dt;

        const Vec3D owner = OwnerPosition(e.GetGameObject());
        const float easeIn = e.EaseIn ? e.EaseInTime : 0.0f;
        for (Particle& p : e.particles)
        {
            p.cameraDistance = std::fabs(p.position.x - camera.x) + std::fabs(p.position.y - camera.y) +
                               std::fabs(p.position.z - camera.z);
            p.remainingTime -= dt;
            p.onOff = p.remainingTime > 0.0f ? 1.0f : 0.0f;
            if (p.remainingTime <= 0.0f)
                continue;
            const float r = p.remainingTime;
            const float life = p.lifeTime;
            const float u = r / (life + easeIn);
            const float speed = p.endSpeed + (p.startSpeed - p.endSpeed) * u * e.SpeedOverTime;
            if (r <= life)
            {
                const float f = r / life;
                p.color.r = p.endColor.r + (p.startColor.r - p.endColor.r) * f;
                p.color.g = p.endColor.g + (p.startColor.g - p.endColor.g) * f;
                p.color.b = p.endColor.b + (p.startColor.b - p.endColor.b) * f;
                p.color.a = p.endColor.a + (p.startColor.a - p.endColor.a) * f;
            }
            else
            {
                p.color = p.startColor;
                p.color.a = p.startColor.a * (1.0f - (r - life) / e.EaseInTime);
            }
            if (!e.LocalPosition)
            {
                p.position += p.velocity * (speed * dt);
                p.velocity.y -= e.Gravity;
            }
            else
            {
                p.position = p.spawnOffset + owner + p.velocity;
                p.velocity += p.direction * (speed * dt);
                p.direction.y -= e.Gravity;
            }
            p.size.x = p.endSize.x + (p.startSize.x - p.endSize.x) * (u * e.SizeOverTime);
            p.size.y = p.endSize.y + (p.startSize.y - p.endSize.y) * (u * e.SizeOverTime);
            p.rotation = p.endRotation + (p.startRotation - p.endRotation) * (u * e.RotationOverTime);
        }
    }

    // Spawn steps 1 to 6: the particle to place, or null when the ring is empty or the particle
    // at its head is still alive (the attempt is lost, the ring has advanced all the same).
    template<class E>
    static Particle* SpawnCommon(E& e, std::mt19937& generator)
    {
        ParticleList& ring = e.retireQueue;
        ParticleList::Node* head = ring.first;
        if (head == nullptr)
            return nullptr;
        if (head != ring.last)
        {
            ring.first = head->next;
            ring.first->prev = nullptr;
            head->prev = ring.last;
            head->next = nullptr;
            ring.last->next = head;
            ring.last = head;
        }
        Particle* p = head->value;
        if (p->onOff != 0.0f)
            return nullptr;
        p->lifeTime = Uniform(generator, e.LifeTimeRange.x, e.LifeTimeRange.y);
        p->remainingTime = p->lifeTime + (e.EaseIn ? e.EaseInTime : 0.0f);
        p->startSpeed = Uniform(generator, e.StartSpeed.x, e.StartSpeed.y);
        p->endSpeed = Uniform(generator, e.EndSpeed.x, e.EndSpeed.y);
        p->startRotation = Uniform(generator, e.StartRotationRange.x, e.StartRotationRange.y);
        p->endRotation = Uniform(generator, e.EndRotationRange.x, e.EndRotationRange.y);
        p->startSize = Vec2D(Uniform(generator, e.StartSize.x, e.StartSize.z), Uniform(generator, e.StartSize.y, e.StartSize.w));
        p->endSize = Vec2D(Uniform(generator, e.EndSize.x, e.EndSize.z), Uniform(generator, e.EndSize.y, e.EndSize.w));
        p->startColor = ColourBetween(generator, e.particleStartColor[0], e.particleStartColor[1]);
        p->endColor = ColourBetween(generator, e.particleEndColor[0], e.particleEndColor[1]);
        return p;
    }

    // Per channel from the smaller to the larger corner value.
    static Color ColourBetween(std::mt19937& generator, const Color& a, const Color& b)
    {
        Color c;
        c.r = Uniform(generator, std::min(a.r, b.r), std::max(a.r, b.r));
        c.g = Uniform(generator, std::min(a.g, b.g), std::max(a.g, b.g));
        c.b = Uniform(generator, std::min(a.b, b.b), std::max(a.b, b.b));
        c.a = Uniform(generator, std::min(a.a, b.a), std::max(a.a, b.a));
        return c;
    }

    // The "colors" element of both components.
    static void WriteColours(const Color (&start)[2], const Color (&end)[2], DataObject& data);
    // Throws, as the number reader does, on a missing or malformed attribute.
    static void ReadColours(Color (&start)[2], Color (&end)[2], const DataObject& data);

    // Joins list once, whatever the number of wakes.
    template<class E>
    static void Join(std::vector<E*>& list, E* e)
    {
        if (std::find(list.begin(), list.end(), e) == list.end())
            list.push_back(e);
    }

    template<class E>
    static void Leave(std::vector<E*>& list, E* e)
    {
        const auto found = std::find(list.begin(), list.end(), e);
        if (found != list.end())
            list.erase(found);
    }

    // [SECTION] The operations both components share

    template<class E>
    static void BurstOnce(E& e)
    {
        e.Play = true;
        e.EmissionRate = 0;
        e.isBurstOnce = true;
        e.burstArmed = true;
        InstantKill(e);
    }

    template<class E>
    static void InstantKill(E& e)
    {
        for (Particle& p : e.particles)
            p.remainingTime = 0.0f;
    }

    template<class E>
    static void SetParticleSize(E& e, const Vec2D& size)
    {
        for (Particle& p : e.particles)
            p.size = size;
    }

    template<class E>
    static void ScatterInBall(E& e, std::mt19937& generator, float radius)
    {
        const Vec3D owner = OwnerPosition(e.GetGameObject());
        for (Particle& p : e.particles)
        {
            const Vec3D d = RandomDirection(generator);
            p.position = owner + d * Uniform(generator, 0.0f, radius);
        }
        e.emissionTimer = 0.0f;
    }

    // The edit table without the shape row; true when name was one of its members.
    template<class E>
    static void Edit(E& e, const std::string& name)
    {
        if (name == "StartSize")
        {
            NormaliseSize(e.StartSize);
            SetParticleSize(e, Vec2D(e.StartSize.x, e.StartSize.y));
        }
        else if (name == "EndSize")
            NormaliseSize(e.EndSize);
        else if (name == "MaxParticle")
            e.SetMaxParticle(e.MaxParticle);
        else if (name == "SpeedOverTime" && e.SpeedOverTime < 0.005f)
            e.SpeedOverTime = 1.0f;
        else if (name == "SizeOverTime" && e.SizeOverTime < 0.005f)
            e.SizeOverTime = 1.0f;
        else if (name == "StartSpeed")
            e.StartSpeed.y = std::max(e.StartSpeed.x, e.StartSpeed.y);
        else if (name == "EndSpeed")
            e.EndSpeed.y = std::max(e.EndSpeed.x, e.EndSpeed.y);
        else if (name == "StartRotationRange")
            e.StartRotationRange.y = std::max(e.StartRotationRange.x, e.StartRotationRange.y);
        else if (name == "EndRotationRange")
            e.EndRotationRange.y = std::max(e.EndRotationRange.x, e.EndRotationRange.y);
        else if (name == "LifeTimeRange")
            e.LifeTimeRange.y = std::max(e.LifeTimeRange.x, e.LifeTimeRange.y);
        else if (name == "isBurstOnce" && e.isBurstOnce)
            BurstOnce(e);
    }

    // Drawing step 1 onward: nothing unless the owner is active in the hierarchy and e enabled.
    template<class E>
    static void RenderPool(E& e, const Shader& shader, const Camera* camera, bool sorted)
    {
        const GameObject* owner = e.GetGameObject();
        if (owner == nullptr || !e.IsEnabled() || !ActiveInHierarchy(owner))
            return;
        const unsigned textureName = e.tex != nullptr ? e.tex->id : 0;
        if (!SetUniforms(shader, camera, e.AlphaModifier, textureName, static_cast<float>(e.emitterIndex)))
            return;
        Draw(e.billboard, e.billboardCapacity, e.particles, sorted);
        ResetState();
    }

    // Its own flag, then the parent's test when it has a parent other than itself.
    static bool ActiveInHierarchy(const GameObject* owner);

    // The "Texture" and "colors" children of both components.
    template<class E>
    static void Save(const E& e, DataObject& data)
    {
        DataObject& texture = data.createChild();
        texture.name = "Texture";
        if (e.tex != nullptr)
            texture.set("TexPath", e.tex->GetFilePath());
        WriteColours(e.particleStartColor, e.particleEndColor, data);
    }

    template<class E>
    static void Load(E& e, const DataObject& data)
    {
        for (const DataObject* child : data.getChildren())
        {
            if (child->name == "Texture")
                e.tex = AssetEngine::Load<Texture>(child->get("TexPath", ""));
            else if (child->name == "colors")
                ReadColours(e.particleStartColor, e.particleEndColor, *child);
        }
    }

    // The settings both components share, for their copies.
    template<class E>
    static void CopyShared(E& to, const E& o)
    {
        to.tex = o.tex;
        to.emitting = o.emitting;
        to.burstArmed = o.burstArmed;
        to.SpawnAlongCircumference = o.SpawnAlongCircumference;
        for (int i = 0; i < 2; ++i)
        {
            to.particleStartColor[i] = o.particleStartColor[i];
            to.particleEndColor[i] = o.particleEndColor[i];
        }
        to.Play = o.Play;
        to.PlayOnAwake = o.PlayOnAwake;
        to.RandomVelocity = o.RandomVelocity;
        to.EaseIn = o.EaseIn;
        to.EaseInTime = o.EaseInTime;
        to.LocalPosition = o.LocalPosition;
        to.LifeTimeRange = o.LifeTimeRange;
        to.Gravity = o.Gravity;
        to.StartSpeed = o.StartSpeed;
        to.EndSpeed = o.EndSpeed;
        to.SpeedOverTime = o.SpeedOverTime;
        to.StartRotationRange = o.StartRotationRange;
        to.EndRotationRange = o.EndRotationRange;
        to.RotationOverTime = o.RotationOverTime;
        to.StartSize = o.StartSize;
        to.EndSize = o.EndSize;
        to.SizeOverTime = o.SizeOverTime;
        to.MaxParticle = o.MaxParticle;
        to.EmissionRate = o.EmissionRate;
        to.EmissionOverTime = o.EmissionOverTime;
        to.BurstAmount = o.BurstAmount;
        to.Burstintervals = o.Burstintervals;
        to.isBurstOnce = o.isBurstOnce;
        to.VelocityModifier = o.VelocityModifier;
        to.AlphaModifier = o.AlphaModifier;
        to.rotationMatrix = o.rotationMatrix;
        to.emitterIndex = o.emitterIndex;
        to.emissionTimer = o.emissionTimer;
    }

    // [SECTION] Copy, move and lifecycle members of both components

    // Deletes the GL objects and empties the ring.
    template<class E>
    static void ReleaseOwned(E& e)
    {
        ReleaseGL(e.billboard, e.billboardCapacity);
        e.retireQueue.Clear();
    }

    // The copy: settings and pool; the GL objects and the ring stay with from.
    template<class E>
    static void CopyFrom(E& to, const E& from)
    {
        to.CopySettings(from);
        to.particles = from.particles;
    }

    template<class E>
    static E& CopyAssign(E& to, const E& from)
    {
        if (&to == &from)
            return to;
        ReleaseOwned(to);
        to.Component::operator=(from);
        CopyFrom(to, from);
        return to;
    }

    // The move: settings, pool, GL objects and ring, leaving from empty.
    template<class E>
    static void TakeOver(E& to, E& from)
    {
        to.CopySettings(from);
        MoveOwned(to, from);
    }

    template<class E>
    static E& MoveAssign(E& to, E& from)
    {
        if (&to == &from)
            return to;
        ReleaseOwned(to);
        to.Component::operator=(std::move(from));
        TakeOver(to, from);
        return to;
    }

    // The wake of both components: nothing outside a level; list is the renderer's list of e's kind.
    template<class E>
    static void Wake(E& e, std::vector<E*> GraphicEngine::*list)
    {
        GameObject* owner = e.GetGameObject();
        if (owner == nullptr || owner->GetCurrentLevel() == nullptr)
            return;
        Join(GraphicEngine::GetGraphicEngine()->*list, &e);
        NormaliseRanges(e);
        e.SetMaxParticle(e.MaxParticle);
        e.emitterIndex = NextObjectId();
        e.Play = e.PlayOnAwake;
    }

    template<class E>
    static void Sleep(E& e, std::vector<E*> GraphicEngine::*list)
    {
        if (GraphicEngine* renderer = GraphicEngine::GetExisting())
            Leave(renderer->*list, &e);
        ReleaseGL(e.billboard, e.billboardCapacity);
    }

    // The move's hand-over of the pool, the GL objects and the ring, leaving from empty.
    template<class E>
    static void MoveOwned(E& to, E& from)
    {
        // The ring's nodes point into the pool's storage, which moves with the vector.
        to.particles = std::move(from.particles);
        from.particles.clear();
        to.retireQueue = std::move(from.retireQueue);
        to.billboard = from.billboard;
        to.billboardCapacity = from.billboardCapacity;
        from.billboard = BillboardBuffer();
        from.billboardCapacity = 0;
    }
};
