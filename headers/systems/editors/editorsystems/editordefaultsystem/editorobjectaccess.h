#pragma once

#include "vesperengines/gameobject.h"

// The scene model's lifecycle passes that the editor's commands drive.
struct EditorObjectAccess
{
    static void Destroy(GameObject& object) { object.OnDestroy(); }
    static void Wake(GameObject& object) { object.OnGameObjectAwake(); }
    static void ClearIDs(GameObject& object) { object.ClearIDs(); }
    static void Detach(GameObject& object) { object.DetachFromParent(); }
};
