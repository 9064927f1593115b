#pragma once

#include "systems/core/math/vec3d.h"

class GameObject;
class MeshRenderer;

// The members of one butterfly of a flock, shared by the flock's and the spawn's records. The
// object and the renderer are links, not owned.
#define VESPER_BUTTERFLY_RECORD_MEMBERS \
    Vec3D dir;                          \
    Vec3D goal;                         \
    float speed = 0.0f;                 \
    float currSpeed = 0.0f;             \
    GameObject* go = nullptr;           \
    MeshRenderer* mesh = nullptr
