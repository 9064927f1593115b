#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/editors/editorsystems/editordefaultsystem/editorobjectaccess.h"

#include "systems/audio/audiosource.h"
#include "systems/core/files/filehelpers.h"
#include "systems/core/serialization/serializer.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/gameengine.h"
#include "systems/graphics/camera.h"
#include "vesperengines/archetype.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/textrenderer.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

using HierarchyInfo = std::list<unsigned long long>;

namespace
{
// [SECTION] Helpers

std::list<GameObject*>* Selection()
{
    EditorEngine* editor = EditorEngine::GetRunning();
    return editor != nullptr ? &editor->GetSelection() : nullptr;
}

std::vector<HierarchyInfo> InfosOf(const std::list<GameObject*>& objects)
{
    std::vector<HierarchyInfo> infos;
    for (const GameObject* object : objects)
        if (object != nullptr)
            infos.push_back(object->GetHierarchyInfoWithLevel());
    return infos;
}

void SetSelection(const std::vector<HierarchyInfo>& infos)
{
    std::list<GameObject*>* selection = Selection();
    if (selection == nullptr)
        return;
    selection->clear();
    for (const HierarchyInfo& info : infos)
        if (GameObject* object = GameObject::GetByHierarchyInfoWithLevel(info))
            selection->push_back(object);
}

void MarkModified(const GameObject* object)
{
    if (object != nullptr && object->GetCurrentLevel() != nullptr)
        object->GetCurrentLevel()->isModified = true;
}

void CollectSubtree(GameObject* object, std::unordered_set<const GameObject*>& out)
{
    out.insert(object);
    for (GameObject* child : object->GetChildrens())
        if (child != nullptr)
            CollectSubtree(child, out);
}

// Destroys an object with its subtree and deletes it. The subtree leaves the selection at once,
// so the selection never holds a freed object until the next frame's refresh; the selected
// pointers are compared, never followed (one may already be stale).
void DestroyObject(GameObject* object)
{
    if (std::list<GameObject*>* selection = Selection())
    {
        std::unordered_set<const GameObject*> subtree;
        CollectSubtree(object, subtree);
        selection->remove_if([&subtree](const GameObject* selected) { return subtree.count(selected) != 0; });
    }
    MarkModified(object);
    EditorObjectAccess::Destroy(*object);
    EditorObjectAccess::Detach(*object);
    delete object;
}

// [SECTION] The create family

// Makes the new object, woken in the current level (which is the parent's while it runs); null
// when nothing could be made.
using Maker = std::function<GameObject*()>;

// The undoable task that makes an object and puts it at place among parent's children (at the end
// when place is past them); the new object becomes the whole selection, or joins it with append.
void CreateAt(GameObject* parent, std::size_t place, const char* taskName, const Maker& make, bool append)
{
    if (parent == nullptr)
        return;
    const HierarchyInfo parentInfo = parent->GetHierarchyInfoWithLevel();
    if (parentInfo.empty())
        return;
    place = std::min(place, parent->GetChildrens().size());
    HierarchyInfo childInfo = parentInfo;
    childInfo.push_back(place);

    // Whether the last run made the object: a failed one (an archetype gone meanwhile) must not
    // have its undo delete whatever stands at that place.
    auto made = std::make_shared<bool>(false);
    const auto create = [parentInfo, place, make, append, made] {
        *made = false;
        GameObject* target = GameObject::GetByHierarchyInfoWithLevel(parentInfo);
        if (target == nullptr)
            return;
        GameObject* object = nullptr;
        {
            // Made in the parent's level, so the new object never stands queued in another one.
            CurrentLevelScope scope(target->GetCurrentLevel());
            object = make();
        }
        if (object == nullptr)
            return;
        // At the place the undo will look: a widget's wake may have made a canvas object under
        // the same parent meanwhile, which would otherwise stand there.
        target->InsertInChildrenAt(static_cast<unsigned int>(std::min(place, target->GetChildrens().size())), object);
        *made = true;
        MarkModified(target);
        MarkModified(object);
        EditorDefaultSystem::SelectObject({object}, !append);
    };
    const auto remove = [childInfo, made] {
        if (!*made)
            return;
        if (GameObject* object = GameObject::GetByHierarchyInfoWithLevel(childInfo))
            DestroyObject(object);
    };
    EditorTaskSystem::AddTask(remove, taskName, create);
}

// What a create kind adds to its new object.
using Setup = std::function<void(GameObject&)>;

// An empty object named objectName with what setup adds, the parent's last child.
void Create(GameObject* parent, const char* taskName, const std::string& objectName, const Setup& setup)
{
    if (parent == nullptr)
        return;
    const Maker make = [objectName, setup]() -> GameObject* {
        GameObject* object = GameObject::InstantiateEmpty(objectName);
        if (object != nullptr && setup)
            setup(*object);
        return object;
    };
    CreateAt(parent, parent->GetChildrens().size(), taskName, make, false);
}

// The file's name, or the kind's own name for an empty path.
std::string NameFor(const std::string& path, const char* fallback)
{
    return path.empty() ? std::string(fallback) : FileNameOnly(path);
}

// [SECTION] Delete

// The records of one delete share one pointer table, so links between the deleted objects
// (also across records) come back with them.
struct DeletedObjects
{
    std::vector<DeletedObjectRecord> records;
    OldAddressMap oldAddresses;
};

// Depth-first order of the levels: the order in which the delete keeps every place valid.
bool Precedes(const HierarchyInfo& a, const HierarchyInfo& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

bool IsPrefixOf(const HierarchyInfo& ancestor, const HierarchyInfo& info)
{
    return ancestor.size() < info.size() && std::equal(ancestor.begin(), ancestor.end(), info.begin());
}

void DeleteStep(const DeletedObjects& deleted)
{
    for (auto record = deleted.records.rbegin(); record != deleted.records.rend(); ++record)
        if (GameObject* object = GameObject::GetByHierarchyInfoWithLevel(record->hierarchyInfo))
            DestroyObject(object);
}

void RestoreStep(const std::vector<HierarchyInfo>& selectionInfos, const DeletedObjects& deleted)
{
    std::vector<std::unique_ptr<GameObject>> read;
    LoadedObjectMap loaded;
    PointerSlotList slots;
    try
    {
        for (const DeletedObjectRecord& record : deleted.records)
        {
            read.emplace_back(AllocationFamilyAccess::Allocate<GameObject>());
            Serializer::unserializeGameObject(read.back().get(), record.element, &loaded, &slots);
        }
    }
    catch (...)
    {
        Serializer::fixPointers(deleted.oldAddresses, std::move(loaded), std::move(slots));
        throw;
    }
    // Every record is read before any pointer is fixed: a link into a later record finds it.
    Serializer::fixPointers(deleted.oldAddresses, std::move(loaded), std::move(slots));

    // First to last, each parent resolved when its turn comes: an earlier record may be the one
    // that makes a later record's place exist again.
    for (std::size_t i = 0; i < read.size(); ++i)
    {
        HierarchyInfo parentInfo = deleted.records[i].hierarchyInfo;
        const auto position = static_cast<unsigned int>(parentInfo.back());
        parentInfo.pop_back();
        GameObject* parent = GameObject::GetByHierarchyInfoWithLevel(parentInfo);
        if (parent == nullptr)
            continue;
        GameObject* object = read[i].release();
        parent->InsertInChildrenAt(position, object);
        EditorObjectAccess::ClearIDs(*object);
        CurrentLevelScope scope(parent->GetCurrentLevel());
        EditorObjectAccess::Wake(*object);
    }
    if (GameEngine* engine = GameEngine::gameEngine)
        for (Level* level : engine->allLevels)
            level->StartPendingComponents();

    std::list<GameObject*> selection;
    for (const HierarchyInfo& info : selectionInfos)
        if (GameObject* object = GameObject::GetByHierarchyInfoWithLevel(info))
            selection.push_back(object);
    EditorDefaultSystem::SelectObject(selection, true);
}
} // namespace

void EditorObjectAccess::DestroyAndDelete(GameObject& object)
{
    DestroyObject(&object);
}

// [SECTION] Object commands

void EditorDefaultSystem::CreateEmptyGameObject(GameObject* parent)
{
    Create(parent, "Create Empty GameObject", "Empty GameObject", nullptr);
}

void EditorDefaultSystem::CreateModelGameObject(GameObject* parent, const std::string& path)
{
    Create(parent, "Create Model GameObject", NameFor(path, "Model"), [path](GameObject& object) {
        if (MeshRenderer* renderer = object.AddComponent<MeshRenderer>())
            renderer->SetModel(path, false);
    });
}

void EditorDefaultSystem::CreateSpriteGameObject(GameObject* parent, const std::string& path)
{
    Create(parent, "Create Sprite GameObject", NameFor(path, "Sprite"), [path](GameObject& object) {
        if (SpriteRenderer2D* sprite = object.AddComponent<SpriteRenderer2D>())
            sprite->setSprite(path);
    });
}

void EditorDefaultSystem::CreateAudioGameObject(GameObject* parent, const std::string& path)
{
    Create(parent, "Create Audio GameObject", NameFor(path, "Audio"), [path](GameObject& object) {
        if (AudioSource* source = object.AddComponent<AudioSource>())
            source->setClip(path);
    });
}

void EditorDefaultSystem::CreateFontGameObject(GameObject* parent, const std::string& path)
{
    Create(parent, "Create Font GameObject", NameFor(path, "Font"), [path](GameObject& object) {
        if (TextRenderer* text = object.AddComponent<TextRenderer>())
            text->setFont(path);
    });
}

void EditorDefaultSystem::CreateCameraGameObject(GameObject* parent)
{
    Create(parent, "Create Camera GameObject", "Camera", [](GameObject& object) { object.AddComponent<Camera>(); });
}

void EditorDefaultSystem::CreateLightGameObject(GameObject* parent)
{
    Create(parent, "Create Light GameObject", "Light",
           [](GameObject& object) { object.AddComponent<LightComponent>(); });
}

void EditorDefaultSystem::InstantiateArchetype(GameObject* parent, const std::string& path, std::size_t place,
                                               bool appendToSelection)
{
    const Maker make = [path]() -> GameObject* {
        GameObject* object = Archetype::Instantiate(path);
        // Linked to the file it came from, whatever path the archetype's own copy holds.
        if (object != nullptr)
            EditorObjectAccess::SetArchetype(*object, path);
        return object;
    };
    CreateAt(parent, place, "Instantiate Archetype", make, appendToSelection);
}

void EditorDefaultSystem::LinkArchetype(GameObject* object, const std::string& path)
{
    if (object == nullptr || object->GetArchetypePath() == path)
        return;
    const HierarchyInfo info = object->GetHierarchyInfoWithLevel();
    if (info.empty())
        return;
    const auto link = [info](const std::string& linked) {
        if (GameObject* found = GameObject::GetByHierarchyInfoWithLevel(info))
        {
            EditorObjectAccess::SetArchetype(*found, linked);
            MarkModified(found);
        }
    };
    const std::string oldPath = object->GetArchetypePath();
    EditorTaskSystem::AddTask([link, oldPath] { link(oldPath); }, path.empty() ? "Delink Archetype" : "Link Archetype",
                              [link, path] { link(path); });
}

void EditorDefaultSystem::DeleteGameObjects(const std::list<GameObject*>& objects)
{
    const std::list<GameObject*>* selection = Selection();
    const std::vector<HierarchyInfo> selectionInfos = selection != nullptr ? InfosOf(*selection) : std::vector<HierarchyInfo>();

    // Exactly the listed objects, once each, in depth-first order; level roots are part of their
    // level and stay, and a listed object's descendants go with it inside its record.
    std::vector<std::pair<HierarchyInfo, GameObject*>> listed;
    for (GameObject* object : objects)
    {
        if (object == nullptr || object->GetParent() == object)
            continue;
        HierarchyInfo info = object->GetHierarchyInfoWithLevel();
        if (!info.empty())
            listed.emplace_back(std::move(info), object);
    }
    std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return Precedes(a.first, b.first); });
    listed.erase(std::unique(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                 listed.end());
    std::vector<std::pair<HierarchyInfo, GameObject*>> kept;
    for (auto& entry : listed)
        if (kept.empty() || !IsPrefixOf(kept.back().first, entry.first))
            kept.push_back(std::move(entry));
    if (kept.empty())
        return;

    auto deleted = std::make_shared<DeletedObjects>();
    PointerIdMap ids;
    for (auto& [info, object] : kept)
    {
        DeletedObjectRecord record;
        Serializer::serializeGameObject(object, record.element, &ids);
        record.hierarchyInfo = std::move(info);
        deleted->records.push_back(std::move(record));
    }
    deleted->oldAddresses = Serializer::oldAddressesOf(ids);

    std::shared_ptr<const DeletedObjects> records = deleted;
    EditorTaskSystem::AddTask([selectionInfos, records] { RestoreStep(selectionInfos, *records); },
                              "Delete GameObjects", [records] { DeleteStep(*records); });
}

void EditorDefaultSystem::SelectObject(const std::list<GameObject*>& objects, bool replace)
{
    std::list<GameObject*>* selection = Selection();
    if (selection == nullptr)
        return;
    std::list<GameObject*> chosen;
    if (!replace && objects.size() == 1)
    {
        GameObject* toggled = objects.front();
        chosen = *selection;
        if (std::find(chosen.begin(), chosen.end(), toggled) != chosen.end())
            chosen.remove(toggled);
        else
            chosen.push_back(toggled);
    }
    else
    {
        const bool same = objects.size() == selection->size() &&
                          std::all_of(objects.begin(), objects.end(), [selection](const GameObject* object) {
                              return std::find(selection->begin(), selection->end(), object) != selection->end();
                          });
        if (same)
            return;
        chosen = objects;
    }
    const std::vector<HierarchyInfo> newInfos = InfosOf(chosen);
    const std::vector<HierarchyInfo> oldInfos = InfosOf(*selection);
    EditorTaskSystem::AddTask([oldInfos] { SetSelection(oldInfos); }, "Select Object",
                              [newInfos] { SetSelection(newInfos); });
}
