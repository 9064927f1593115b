#pragma once

#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/pointermaps.h"

#include <memory>
#include <string>

class GameObject;

// An object's tree with the ids of what it wrote, from which the object can be rebuilt.
struct ObjectSnapshot
{
    DataObject tree;
    PointerIdMap ids;
};

// Rebuilding objects in place from a written tree, references inside the tree pointing inside
// the rebuilt object: the editor's revert, apply and undo commands.
namespace EditorRebuild
{
std::shared_ptr<ObjectSnapshot> SnapshotOf(GameObject& object);
// Empties object and fills it from snapshot, woken in its level; the object keeps its own id,
// its children take fresh ones.
void RebuildLevelObject(GameObject& object, const ObjectSnapshot& snapshot);
// The start calls of the components waiting in the object's level.
void StartPending(GameObject& object);
// Sets the unsaved-changes flag of the object's level, when it has one.
void MarkLevel(const GameObject* object);
// The source's contents in place of object's, keeping the object's name and local transform;
// started and marked.
void CopyKeepingPlace(GameObject& object, GameObject& source);
// Wakes an archetype's prefab root outside any level without linking it to its own archetype,
// then gives it the archetype's path.
void WakePrefab(GameObject& prefab, const std::string& archetypePath);
// Empties the prefab and fills it from snapshot, woken as the prefab of archetypePath.
void RebuildPrefab(GameObject& prefab, const ObjectSnapshot& snapshot, const std::string& archetypePath);
} // namespace EditorRebuild
