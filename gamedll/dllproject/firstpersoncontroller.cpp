// The free-flying test controller: A, D, W and S push the object's rigid body along its own axes
// and the mouse turns it. The program's own update never calls here; only a caller of the slot does.

#include "dllbodies.h"
#include "freeflight.h"
#include "linkaccess.h"

#include "vesperengines/components/firstpersoncontroller.h"

void FirstPersonController_Update(FirstPersonController* controller)
{
    const EngineLinkTable& table = LinkTable();
    GameObject* object = linkaccess::ComponentGetGameObject(table, controller);
    Transform* transform = linkaccess::GameObjectTransform(table, object);
    Rigidbody3D* body = linkaccess::GameObjectRigidbody3d(table, object);
    const Vec3D rotation = linkaccess::TransformLocalRotation(table, transform);
    PushWithFlightKeys(table, body, rotation,
                       {{KeyCode::A, Vec4D(-100.0f, 0.0f, 0.0f, 0.0f)},
                        {KeyCode::D, Vec4D(100.0f, 0.0f, 0.0f, 0.0f)},
                        {KeyCode::W, Vec4D(0.0f, 0.0f, -100.0f, 0.0f)},
                        {KeyCode::S, Vec4D(0.0f, 0.0f, 100.0f, 0.0f)}});
    const Vec2D mouse = linkaccess::InputGetMouseDelta(table);
    linkaccess::GameObjectRotate(table, object, mouse.y * 0.35f, Vec3D::X, false);
    linkaccess::GameObjectRotate(table, object, mouse.x * 0.35f, Vec3D::Y, false);
}
