// The headband's two ribbons: chains of model nodes bent each frame from the wind and the body's
// motion, with waves running down each chain, and put back as they were when the component goes.

#include "dllbodies.h"

#include "systems/engines/time.h"
#include "systems/graphics/model.h"
#include "vesperengines/components/avennaheadbandsimulator.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace
{
constexpr float degreesPerRadian = 57.295776f;

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

Mtx44 RotDeg(float x, float y, float z)
{
    Mtx44 m;
    mtx44RotDeg(m, x, y, z);
    return m;
}

// How one chain's waves are tuned.
struct ChainWave
{
    float rotationTimeScale;
    // Multiplies the whole phase of the rotation wave, not only its time.
    float rotationPhaseScale;
    float speedDivisor;
    float translateTimeScale;
};

// The root gets the base matrix; when it has children, the chain of first children down to the
// first node without any gets a joint each, the root's on top of the base.
void BendChain(const AvennaHeadbandSimulator& self, NodeHierarchy& root, const Mtx44& base, float tilt, float total,
               float waveHeight, const ChainWave& wave)
{
    root.m_extraTransform = base;
    if (root.m_children.empty())
        return;
    float joint = 1.0f;
    for (NodeHierarchy* node = &root;; ++joint)
    {
        const float swing = std::sin((wave.rotationTimeScale * self.timer + joint) * wave.rotationPhaseScale) *
                            ((joint - 1.0f) * (total / wave.speedDivisor * degreesPerRadian) * self.jointRotationMag);
        Mtx44 transform = RotDeg(swing, 0.0f, tilt);
        const float lift = std::sin(wave.translateTimeScale * self.timer + joint) *
                               ((joint + self.lastRootTranslation.y) * waveHeight * self.jointTranslateMag) +
                           2.0f;
        mtx44Translate(transform, 0.0f, lift, 0.0f);
        node->m_extraTransform = node == &root ? transform * base : transform;
        if (node->m_children.empty())
            break;
        node = &node->m_children.front();
    }
}

Model* ModelOf(const AvennaHeadbandSimulator* self)
{
    return self->meshRenderer != nullptr ? self->meshRenderer->GetModel() : nullptr;
}
} // namespace

void AvennaHeadbandSimulator_Awake(AvennaHeadbandSimulator* self)
{
    GameObject* owner = self->GetGameObject();
    self->meshRenderer = owner->GetComponent<MeshRenderer>();
    Model* model = ModelOf(self);
    if (model == nullptr)
        return;
    NodeHierarchy& top = model->GetRootNode();
    self->headbandRoot = self->findNode(top, self->rootNodeIndex);
    self->headband2Root = self->findNode(top, self->rootNodeIndex2);
    if (self->headbandRoot != nullptr)
        self->storeOriginalTransforms(*self->headbandRoot);
    if (self->headband2Root != nullptr)
        self->storeOriginalTransforms(*self->headband2Root);
    // Printed whether or not a root was found, as the designers have always seen it.
    std::cout << "Headband root found" << std::endl;
    if (self->characterBody == nullptr && owner->GetParent() != nullptr)
        self->characterBody = owner->GetParent()->GetComponent<Rigidbody3D>();
}

void AvennaHeadbandSimulator_Update(AvennaHeadbandSimulator* self)
{
    // Without a model (the wake stopped early) there is nothing to bend.
    Model* model = ModelOf(self);
    if (model == nullptr)
        return;
    self->timer += Time::GetTime().GetScaledDeltaTime();

    // This frame bends from the previous frame's wind and motion.
    const float wind = self->lastWindDirection.magnitude();
    const float speed = self->lastBodyVelocity.magnitude();
    const float total = wind + speed;
    const float share = std::abs(total) > 0.0f ? speed / total : 0.0f;
    const float mix = share >= 0.0f ? Clamp01(share) : 0.0f;
    const Vec3D drive = self->lastWindDirection + (self->lastBodyVelocity - self->lastWindDirection) * mix;

    const Mtx44& rootMatrix = model->GetRootNode().m_transform;
    const Vec3D rootTranslation(rootMatrix.m[3], rootMatrix.m[7], rootMatrix.m[11]);
    self->lastRootTranslation += (rootTranslation - self->lastRootTranslation) * 0.95f;

    self->lastWindDirection = self->windDirection;
    if (self->characterBody != nullptr)
    {
        self->lastBodyVelocity = self->characterBody->velocity;
        self->lastBodyVelocity.y = -self->lastBodyVelocity.y;
    }

    const Mtx44 toLocal = self->GetGameObject()->GetTransform()->getTransformMatrix().inversed();
    const Vec4D localDrive = toLocal * Vec4D(drive.x, drive.y, drive.z, 0.0f);
    const Vec3D local = Vec3D(localDrive.x, localDrive.y, localDrive.z).normalized();

    const float basePitch =
        -(vec3DotProduct(drive.normalized(), Vec3D(0.0f, -1.0f, 0.0f)) * self->maxBaseVertRotation);
    float yawTarget = std::atan2(local.x, local.z) * 180.0f / 3.1415927f *
                      Clamp01(Vec3D(drive.x, 0.0f, drive.z).magnitude() / 800.0f);
    const float pitchTarget = (basePitch + 75.0f) * Clamp01(total / 800.0f) - 75.0f;

    const float lerp = self->baseVertRotationLerpSpeed;
    float lastYaw = self->lastRotationAngles.y;
    const float lastPitch = self->lastRotationAngles.z;
    const float pitch = lastPitch + (pitchTarget - lastPitch) * lerp;
    // Across +-180 the base turns the short way round.
    const float turn = yawTarget - lastYaw;
    if (std::abs(turn) >= 270.0f)
    {
        if (turn >= 270.0f)
            yawTarget -= 360.0f;
        else
            lastYaw -= 360.0f;
    }
    const float yaw = lastYaw + (yawTarget - lastYaw) * lerp;
    self->lastRotationAngles = Vec3D(0.0f, yaw, pitch);

    const Mtx44 base = rootMatrix.inversed() * RotDeg(0.0f, yaw, 0.0f) * RotDeg(0.0f, 0.0f, pitch);
    const float tilt = std::trunc(((pitch + 75.0f) / 180.0f) * 14.0f - 7.0f);
    const float waveHeight = total / 400.0f + 0.15f;
    if (self->headbandRoot != nullptr)
        BendChain(*self, *self->headbandRoot, base, tilt, total, waveHeight,
                  {self->jointRotationFreq * 15.0f, 1.0f, 800.0f, 4.0f});
    if (self->headband2Root != nullptr)
        BendChain(*self, *self->headband2Root, base, tilt, total, waveHeight,
                  {self->jointRotationFreq * 10.0f, self->jointRotationFreq, 700.0f, self->jointTranslateMag * 6.0f});
}

void AvennaHeadbandSimulator_OnDestroy(AvennaHeadbandSimulator* self)
{
    if (self->headbandRoot != nullptr)
        self->revertToOriginalTransforms(*self->headbandRoot);
    if (self->headband2Root != nullptr)
        self->revertToOriginalTransforms(*self->headband2Root);
}
