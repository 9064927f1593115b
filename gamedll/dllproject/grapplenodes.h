#pragma once

// What the pull and the swing node share: the bob, the glow and emitters by state, the hook
// sounds and the three-piece reticle on the screen canvas. Both classes lay their members out
// through one macro, so one template serves them.

#include "systems/core/math/vec3d.h"
#include "vesperengines/components/gameplayenums.h"

#include <optional>

class Camera;

// Where the reticle stands on the canvas: the centre piece and the side pieces' point (the same
// x, a taller y).
struct ReticlePoint
{
    Vec3D centre;
    Vec3D sides;
};

// The canvas point of a node at nodePosition seen from a camera at cameraPosition; none when the
// node lies in the camera's plane, where the projection has no finite answer.
std::optional<ReticlePoint> ProjectReticle(const Camera& camera, const Vec3D& cameraPosition,
                                           const Vec3D& nodePosition);

// One frame of the bob: moves timeInState on by dt, turns round at either end of the 3 s half
// cycle (flipping direction and starting the time again) and gives the height offset, -10 at
// the bottom and +10 at the top.
float StepBob(float& direction, float& timeInState, float dt);

// The bodies both node classes run; isPull picks the pull node's differences.
template<class Node>
void LanternAwake(Node* node, bool isPull);
template<class Node>
void LanternStart(Node* node);
template<class Node>
void LanternChangeState(Node* node, NodeState next, bool isPull);
template<class Node>
void LanternUpdate(Node* node, bool isPull);
