// The editor's drawing while nothing happens: views kept, frames waiting for events.

#include "systems/engines/editoridle.h"

#include "systems/graphics/camera.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

// Describes what a view shows, so that equal keys mean the same camera placement, field of view
// and size. Without a camera or transform only the size is filled in, so resizing still changes
// the key.
EditorIdle::ViewKey EditorIdle::KeyOf(const Camera* camera, float width, float height)
{
    ViewKey key{};
    key[6] = width;
    key[7] = height;
    const GameObject* object = camera != nullptr ? camera->GetGameObject() : nullptr;
    const Transform* transform = object != nullptr ? object->GetTransform() : nullptr;
    if (transform == nullptr)
        return key;
    const Vec3D& position = transform->GetWorldPosition();
    const Vec3D& rotation = transform->GetWorldRotation();
    key = {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, width, height, camera->GetFOV()};
    return key;
}

// A scene change marks both times, an editor change only the second. The first call sets both
// whatever its flags.
void EditorIdle::Note(bool sceneChange, bool editorChange)
{
    const Clock::time_point at = now();
    if (sceneChange || !lastSceneChange)
        lastSceneChange = at;
    if (sceneChange || editorChange || !lastEditorChange)
        lastEditorChange = at;
}

bool EditorIdle::Settled(Clock::time_point since) const
{
    return now() - since >= settle;
}

bool EditorIdle::ViewNeedsDrawing(ViewPicture& last, const ViewKey& current, Clock::duration interval) const
{
    const Clock::time_point at = now();
    bool needed = true;
    // A changed key always draws. With the same key, a settled scene draws only if the picture is
    // older than the last change; an unsettled one draws once per interval, so at 100 ms a picture
    // 40 ms old is kept.
    if (last.key && *last.key == current && lastSceneChange)
        needed = Settled(*lastSceneChange) ? last.drawnAt < *lastSceneChange : at - last.drawnAt >= interval;
    last.key = current;
    if (needed)
        last.drawnAt = at;
    return needed;
}

bool EditorIdle::MayWait() const
{
    return lastEditorChange && Settled(*lastEditorChange) && lastSceneChange && Settled(*lastSceneChange);
}
