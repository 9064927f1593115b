// The key pushes of the free-flying controllers.

#include "freeflight.h"

#include "linkaccess.h"

#include "systems/core/math/mtx44.h"
#include "vesperengines/components/rigidbody3d.h"

void PushWithFlightKeys(const EngineLinkTable& table, Rigidbody3D* body, const Vec3D& rotation,
                        std::initializer_list<FlightKey> keys)
{
    for (const FlightKey& key : keys)
    {
        if (!linkaccess::InputGetKey(table, key.key))
            continue;
        Mtx44 turn;
        mtx44RotDeg(turn, rotation.x, rotation.y, rotation.z);
        if (body == nullptr)
            continue;
        const Vec3D force(turn * key.push);
        // Kept: D goes through the imported method, the other keys through the table; both reach
        // the same body the same way.
        if (key.key == KeyCode::D)
            body->AddForce(force, Rigidbody3D::ForceMode::Force);
        else
            linkaccess::Rigidbody3DAddForce(table, body, force, Rigidbody3D::ForceMode::Force);
    }
}
