// The swing's and the pull's steps that depend on their inputs alone.

#include "grapplesteps.h"

#include <algorithm>
#include <cmath>

bool TrackHalfSwing(HalfSwing& swing, const Vec3D& u, float angle, float maxAngle)
{
    // Positive while the rope's horizontal part still points to the side swingFlipVector does; it
    // turns negative once the player has passed below the node.
    const float v = vec3DotProduct(Vec3D(u.x, 0.0f, u.z), swing.swingFlipVector);
    if (!swing.hitBottom)
    {
        if (v >= 0.0f)
            return false;
        swing.swingingInwards = false;
        swing.hitBottom = true;
    }
    // Reached in the crossing frame too, so a fast pass can hit the bottom and reverse within one
    // call.
    if (angle <= maxAngle)
        return false;
    swing.swingDir = -swing.swingDir;
    swing.swingingInwards = true;
    swing.hitBottom = false;
    swing.swingFlipVector = Vec3D(u.x, 0.0f, u.z).normalized();
    return true;
}

Vec3D SwingDrive(const Vec3D& tangent, const Vec3D& travel, float angle, float maxAngle, bool inwards,
                 float swingDir, float speed)
{
    const float e = angle <= maxAngle ? angle / maxAngle : 1.0f;
    // The phase runs 0 to 0.5 inwards and 0.5 to 1 outwards, so fs is lowest (0.3) at both ends
    // and at the bottom, and 1 at half of maxAngle.
    const float ph = inwards ? (1.0f - e) * 0.5f : 0.5f + e * 0.5f;
    const float s = std::fabs(std::sin(ph * 2.0f * 3.1415927f));
    const float ease = s <= 0.5f ? 2.0f * s * s : 1.0f - 2.0f * (s - 1.0f) * (s - 1.0f);
    const float fs = ease * 0.7f + 0.3f;
    const float d = swingDir > 0.0f ? std::min(0.8f, speed / 1300.0f) : 0.0f;
    // Cubic ease-out: a forward speed of 650 gives d = 0.5 and b = 0.875, and the cap of 0.8 on d
    // holds b at 0.992.
    const float b = (d - 1.0f) * (d - 1.0f) * (d - 1.0f) + 1.0f;
    const Vec3D direction = tangent + (travel - tangent) * b;
    return direction * (4.05e7f * fs);
}

Vec3D CorrectRopeLength(const Vec3D& player, const Vec3D& node, float idealLength, float tooShort, float tooLong)
{
    const Vec3D rope = node - player;
    const Vec3D ideal = node - rope.normalized() * idealLength;
    // With an ideal length of 1000, a rope of 1200 and tooLong 0.1 bring the player 20 nearer the
    // node.
    const float k = rope.magnitude() < idealLength ? tooShort : tooLong;
    return player + (ideal - player) * k;
}

Vec3D HeldByRope(const Vec3D& velocity, const Vec3D& u, float ropeLength, float idealLength)
{
    const float away = -vec3DotProduct(velocity, u);
    if (ropeLength <= idealLength || away <= 0.0f)
        return velocity;
    return velocity + u * away;
}

Vec3D PullAimPoint(const Vec3D& node, const Vec3D& horizontalVelocity)
{
    return node - Vec3D(0.0f, 38.5f, 0.0f) - horizontalVelocity.normalized() * 15.0f;
}

float PullForceRamp(float stateSubTimer)
{
    // Halfway, at 0.375 s, this gives 15.25; the min holds it at 30 from 0.75 s on.
    return std::min(1.0f, stateSubTimer / 0.75f) * 29.5f + 0.5f;
}
