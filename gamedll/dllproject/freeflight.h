#pragma once

// The key pushes shared by the free-flying controllers: each held key pushes the object's rigid
// body along one of the object's own axes. Every engine access goes through the link table.

#include "dllbinding.h"

#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"
#include "systems/input/keycode.h"

#include <initializer_list>

class Rigidbody3D;

// One movement key and the push it gives, in the object's own axes.
struct FlightKey
{
    KeyCode key;
    Vec4D push;
};

// For each held key, in order, pushes body (when there is one) by the key's vector turned by the
// Euler angles rotation, in degrees, in Force mode.
void PushWithFlightKeys(const EngineLinkTable& table, Rigidbody3D* body, const Vec3D& rotation,
                        std::initializer_list<FlightKey> keys);
