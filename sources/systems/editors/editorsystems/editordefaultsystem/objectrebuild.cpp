/*
 * Replaces the contents of a game object in place: the GameObject stays where it is while its
 * contents are destroyed and read back from a serialized snapshot. SnapshotOf writes the tree
 * together with its id table, and the two rebuild functions read it back and wake the result, one
 * as a level object, the other as a prefab. CopyKeepingPlace joins these steps to turn one object
 * into a copy of another that keeps its own name and local transform.
 */
#include "systems/editors/editorsystems/editordefaultsystem/objectrebuild.h"

#include "systems/core/serialization/serializer.h"
#include "systems/editors/editorsystems/editordefaultsystem/editorobjectaccess.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <utility>

namespace
{
// Empties object and reads it back from snapshot with both tables, so references inside the
// written tree land inside object.
void Refill(GameObject& object, const ObjectSnapshot& snapshot)
{
    EditorObjectAccess::Destroy(object);
    LoadedObjectMap loaded;
    PointerSlotList slots;
    Serializer::unserializeGameObject(&object, snapshot.tree, &loaded, &slots);
    // Linking comes last, because the tables are complete only once the whole tree has been read.
    Serializer::fixPointers(Serializer::oldAddressesOf(snapshot.ids), std::move(loaded), std::move(slots));
}
} // namespace

std::shared_ptr<ObjectSnapshot> EditorRebuild::SnapshotOf(GameObject& object)
{
    auto snapshot = std::make_shared<ObjectSnapshot>();
    Serializer::serializeGameObject(&object, snapshot->tree, &snapshot->ids);
    return snapshot;
}

void EditorRebuild::RebuildLevelObject(GameObject& object, const ObjectSnapshot& snapshot)
{
    // Level and ID are read before Refill empties the object.
    Level* level = object.GetCurrentLevel();
    const unsigned long long id = object.getID();
    Refill(object, snapshot);
    // Clearing has to come before the next line, or it would wipe the ID just put back.
    EditorObjectAccess::ClearIDs(object);
    EditorObjectAccess::ID(object) = id;
    CurrentLevelScope scope(level);
    EditorObjectAccess::Wake(object);
}

void EditorRebuild::StartPending(GameObject& object)
{
    if (Level* level = object.GetCurrentLevel())
        level->StartPendingComponents();
}

void EditorRebuild::MarkLevel(const GameObject* object)
{
    if (object != nullptr && object->GetCurrentLevel() != nullptr)
        object->GetCurrentLevel()->isModified = true;
}

void EditorRebuild::CopyKeepingPlace(GameObject& object, GameObject& source)
{
    // Taken by value: the rebuild destroys the component that transform points to.
    const std::string name = object.GetName();
    const Transform* transform = object.GetComponent<Transform>();
    const bool hadTransform = transform != nullptr;
    const Vec3D position = hadTransform ? transform->GetLocalPosition() : Vec3D(0.0f, 0.0f, 0.0f);
    const Vec3D rotation = hadTransform ? transform->GetLocalRotation() : Vec3D(0.0f, 0.0f, 0.0f);
    const Vec3D scale = hadTransform ? transform->GetLocalScale() : Vec3D(1.0f, 1.0f, 1.0f);
    // Written out before object is emptied, so a source lying under object is still read whole.
    const std::shared_ptr<ObjectSnapshot> written = SnapshotOf(source);
    RebuildLevelObject(object, *written);
    EditorObjectAccess::Name(object) = name;
    // Looked up anew, as the old pointer is dead. Without an earlier Transform, the copied values
    // stay.
    if (Transform* rebuilt = object.GetComponent<Transform>(); rebuilt != nullptr && hadTransform)
    {
        rebuilt->SetLocalPosition(position);
        rebuilt->SetLocalRotation(rotation);
        rebuilt->SetLocalScale(scale);
    }
    StartPending(object);
    MarkLevel(&object);
}

void EditorRebuild::WakePrefab(GameObject& prefab, const std::string& archetypePath)
{
    EditorObjectAccess::ClearIDs(prefab);
    // The path stays empty while Awake runs and is set afterwards.
    EditorObjectAccess::SetArchetypePath(prefab, "");
    EditorObjectAccess::Awake(prefab);
    EditorObjectAccess::SetArchetypePath(prefab, archetypePath);
}

void EditorRebuild::RebuildPrefab(GameObject& prefab, const ObjectSnapshot& snapshot, const std::string& archetypePath)
{
    Refill(prefab, snapshot);
    WakePrefab(prefab, archetypePath);
}
