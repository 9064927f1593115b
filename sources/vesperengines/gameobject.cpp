#include "vesperengines/gameobject.h"

#include "systems/core/debug/debug.h"
#include "systems/core/debug/exceptionmessage.h"
#include "systems/core/files/datapaths.h"
#include "systems/engines/gameengine.h"
#include "vesperengines/archetype.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/events/announcer.h"
#include "vesperengines/level.h"
#include "vesperengines/sceneservices.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <utility>

unsigned long long GameObject::nextID = 1;

namespace
{
template<typename T>
bool Lists(const std::list<T*>& list, const T* element)
{
    return std::find(list.begin(), list.end(), element) != list.end();
}

Level* RunningLevel()
{
    return GameEngine::gameEngine != nullptr ? GameEngine::gameEngine->currentLevel : nullptr;
}
} // namespace

// [SECTION] Life

GameObject::GameObject() = default;

GameObject::GameObject(const GameObject& other) = default;

GameObject& GameObject::operator=(const GameObject& other) = default;

GameObject::~GameObject()
{
    while (!components.empty())
    {
        Component* c = components.back();
        components.remove(c);
        delete c;
    }
    while (!childrens.empty())
    {
        GameObject* child = childrens.back();
        childrens.remove(child);
        delete child;
    }
    ReleaseID();
    // Behaviours subscribe with their object as the observer: a dead object must hear nothing more.
    Announcer::RemoveObserverEverywhere(this);
    // Deleted without its destroy pass, it still leaves its archetype's list of objects.
    if (archetype != nullptr)
        SceneServices::Get().RemoveArchetypeInstance(*archetype, *this);
    // A queued object deleted by any path leaves the queue, so the deferred pass never reaches it.
    if (GameEngine* engine = GameEngine::gameEngine)
    {
        auto& queue = engine->destroyList;
        queue.erase(std::remove(queue.begin(), queue.end(), this), queue.end());
    }
}

template<typename Action>
void GameObject::ForEachComponent(Action action)
{
    const std::list<Component*> snapshot = components;
    for (Component* c : snapshot)
        if (c != nullptr && Lists(components, c))
            action(c);
}

void GameObject::SetName(const std::string& newName)
{
    if (newName == name)
        return;
    bool registered = false;
    if (GameEngine* engine = GameEngine::gameEngine)
    {
        const auto entry = engine->objectsByName.find(name);
        if (entry != engine->objectsByName.end())
        {
            const std::size_t before = entry->second.size();
            entry->second.remove(this);
            registered = entry->second.size() != before;
            if (entry->second.empty())
                engine->objectsByName.erase(entry);
        }
    }
    name = newName;
    if (registered)
        GameEngine::gameEngine->objectsByName[name].push_back(this);
}

// [SECTION] Hierarchy

void GameObject::SetParent(GameObject* p)
{
    if (p == nullptr)
    {
        Debug::Log(Debug::Warning, "SetParent null, Did you mean AddToCurrentLevel()?", "GameObject::SetParent", __FILE__,
                   __LINE__);
        return;
    }
    p->AddChildren(this);
}

void GameObject::AddToCurrentLevel()
{
    if (Level* level = RunningLevel())
        SetParent(&level->root);
    else
        SetParent(nullptr);
}

void GameObject::AddChildren(GameObject* child)
{
    Attach(child, Placement::AtEnd, nullptr, 0);
}

void GameObject::InsertInChildrenBefore(GameObject* sibling, GameObject* child)
{
    Attach(child, Placement::Before, sibling, 0);
}

void GameObject::InsertInChildrenAt(unsigned int index, GameObject* child)
{
    Attach(child, Placement::AtIndex, nullptr, index);
}

void GameObject::InsertInChildrenAfter(GameObject* sibling, GameObject* child)
{
    Attach(child, Placement::After, sibling, 0);
}

bool GameObject::CanAttach(const GameObject* child) const
{
    if (child == nullptr)
        return false;
    // The walk includes the topmost object, which IsChildOf does not report: attaching a
    // level root below one of its own descendants would close a cycle.
    for (const GameObject* current = this;; current = current->parent)
    {
        if (current == child)
            return false;
        if (current->parent == current)
            return true;
    }
}

void GameObject::Attach(GameObject* child, Placement placement, GameObject* sibling, unsigned int index)
{
    if (!CanAttach(child))
        return;
    GameObject* old = child->parent;
    old->childrens.remove(child);

    auto position = childrens.end();
    const auto siblingAt = std::find(childrens.begin(), childrens.end(), sibling);
    switch (placement)
    {
    case Placement::AtEnd:
        break;
    case Placement::Before:
        position = sibling == nullptr ? childrens.begin() : siblingAt;
        break;
    case Placement::After:
        position = sibling == nullptr || siblingAt == childrens.end() ? childrens.begin() : std::next(siblingAt);
        break;
    case Placement::AtIndex:
        if (index <= childrens.size())
            position = std::next(childrens.begin(), index);
        break;
    }
    childrens.insert(position, child);
    child->parent = this;
    child->currentLevel = currentLevel;
    if (old == this)
        return;

    if (child->transform != nullptr)
        child->transform->RecomputeLocalUsingWorld();
    if (child->cWidget != nullptr)
    {
        child->panel = panel;
        child->canvasId = canvasId;
        SceneServices::Get().ReparentCanvasWidget(*child, *this);
    }
    child->canvasId = canvasId;
}

bool GameObject::IsChildOfRecursive(const GameObject* target, const GameObject* node)
{
    for (const GameObject* current = node; current != nullptr && current->parent != current; current = current->parent)
    {
        if (current == target)
            return true;
    }
    return false;
}

bool GameObject::IsChildOf(GameObject* g) const
{
    if (g == this || parent == this)
        return false;
    for (const GameObject* current = parent;; current = current->parent)
    {
        if (current->parent == current)
            return false;
        if (current == g)
            return true;
    }
}

GameObject* GameObject::FindInChildren(const std::string& childName, bool recursive)
{
    for (GameObject* child : childrens)
    {
        if (child == nullptr)
            continue;
        if (child->name == childName)
            return child;
        if (recursive)
            if (GameObject* found = child->FindInChildren(childName, true))
                return found;
    }
    return nullptr;
}

bool GameObject::GetActiveInHierachy() const
{
    const GameObject* current = this;
    while (current->parent != current)
    {
        if (!current->isActive)
            return false;
        current = current->parent;
    }
    return current->isActive;
}

void GameObject::SetActive(bool flag)
{
    if (flag == isActive)
        return;
    isActive = flag;
    if (flag && GetActiveInHierachy())
        ForEachComponent([](Component* c) { c->VirtualOnEnabled(); });
}

void GameObject::DetachFromParent()
{
    if (parent == this)
        return;
    parent->childrens.remove(this);
    parent = this;
}

// [SECTION] Lifecycle passes

void GameObject::OnEnabled()
{
    if (GetActiveInHierachy())
        ForEachComponent([](Component* c) { c->VirtualOnEnabled(); });
}

void GameObject::OnDisabled()
{
    if (GetActiveInHierachy())
        ForEachComponent([](Component* c) { c->VirtualOnDisabled(); });
}

void GameObject::OnGameObjectAwake()
{
    GameEngine* engine = GameEngine::gameEngine;
    if (engine != nullptr && parent != this)
        engine->objectsByName[name].push_back(this);
    currentLevel = RunningLevel();
    OnAwake();
}

void GameObject::OnAwake()
{
    SetArchetype(archetypePath);
    const std::list<GameObject*> children = childrens;
    for (GameObject* child : children)
    {
        if (child == nullptr || !Lists(childrens, child))
            continue;
        child->parent = this;
        if (currentLevel != nullptr)
            child->OnGameObjectAwake();
        else
            child->OnAwake();
    }
    if (id != 0)
        InsertAtID(this, id);
    else
        id = AssignNewID(this);
    ForEachComponent([this](Component* c) {
        c->gameObject = this;
        if (currentLevel != nullptr)
            currentLevel->pendingStart.push_back(c);
        try
        {
            c->ComponentOnAwake();
        }
        catch (const std::exception& refusal)
        {
            LeaveOutRefused(c, false, refusal, "GameObject::OnAwake");
        }
    });
}

void GameObject::LeaveOutRefused(Component* c, bool woke, const std::exception& refusal, const char* functionName)
{
    const std::string file = WakingFileName();
    const std::string message = "Component refused by \"" + name + "\"" + (file.empty() ? "" : " of " + file) +
                                ": " + ExceptionMessage(refusal) + "; it is left out";
    components.remove(c);
    DiscardRefused(c, woke);
    Debug::Log(Debug::Error, message.c_str(), functionName, __FILE__, __LINE__);
}

void GameObject::DiscardRefused(Component* c, bool woke)
{
    // A component refused at its start has woken: undo the wake, so no registry keeps it.
    if (woke)
    {
        try
        {
            c->ComponentOnDestroy();
        }
        catch (const std::exception&)
        {
        }
    }
    c->ForgetRegistrations();
    delete c;
}

namespace
{
std::string& InnermostWakingFile()
{
    static std::string path;
    return path;
}
} // namespace

GameObject::WakingFile::WakingFile(const std::string& path) : previous(InnermostWakingFile())
{
    InnermostWakingFile() = path;
}

GameObject::WakingFile::~WakingFile()
{
    InnermostWakingFile() = std::move(previous);
}

std::string GameObject::WakingFileName() const
{
    if (!InnermostWakingFile().empty())
        return InnermostWakingFile();
    return currentLevel != nullptr ? currentLevel->GetFilePath() : std::string();
}

void GameObject::OnDestroy()
{
    RemoveFromNameIndex();
    SetArchetype("");
    while (!childrens.empty())
    {
        GameObject* child = childrens.back();
        if (child != nullptr)
            child->OnDestroy();
        childrens.remove(child);
        delete child;
    }
    while (!components.empty())
    {
        Component* c = components.back();
        if (c != nullptr)
            c->ComponentOnDestroy();
        components.remove(c);
        delete c;
    }
    ReleaseID();
    id = 0;
}

void GameObject::performEditorNeighbourVarCallback(const ClassMemberVarData& member, Component& changed)
{
    // Copies: a callback may change a list it is reached through.
    const std::list<Component*> own = components;
    for (Component* c : own)
        if (c != nullptr && Lists(components, c))
            c->editorNeighbourVarCallback(member, changed);
    const std::list<GameObject*> children = childrens;
    for (GameObject* child : children)
        if (child != nullptr && Lists(childrens, child))
            child->performEditorNeighbourVarCallback(member, changed);
}

void GameObject::RemoveFromNameIndex()
{
    GameEngine* engine = GameEngine::gameEngine;
    if (engine == nullptr)
        return;
    auto& index = engine->objectsByName;
    const auto erase = [this](std::list<GameObject*>& list) {
        const std::size_t before = list.size();
        list.remove(this);
        return list.size() != before;
    };
    const auto entry = index.find(name);
    if (entry != index.end() && erase(entry->second))
    {
        if (entry->second.empty())
            index.erase(entry);
        return;
    }
    // Renamed since it woke: its entry stands under the old name.
    for (auto it = index.begin(); it != index.end();)
    {
        erase(it->second);
        it = it->second.empty() ? index.erase(it) : std::next(it);
    }
}

// [SECTION] Transform shortcuts

void GameObject::Translate(const Vec3D& delta)
{
    if (transform != nullptr)
        transform->SetWorldPosition(transform->worldPosition + delta);
}

void GameObject::Rotate(float angle, Vec3D::Direction axis, bool world)
{
    const float turn = std::fmod(-angle, 360.0f);
    if (turn == 0.0f || transform == nullptr)
        return;
    if (axis >= Vec3D::X && axis <= Vec3D::Z)
    {
        Vec3D rotation = world ? transform->worldRotation : transform->localRotation;
        rotation[axis] += turn;
        if (world)
            transform->SetWorldRotation(rotation);
        else
            transform->SetLocalRotation(rotation);
    }
    RotateChild(childrens, transform->rotationMatrix);
}

void GameObject::Scale(const Vec3D& factor)
{
    if (transform != nullptr)
        transform->SetWorldScale(transform->worldScale * factor);
}

void GameObject::RotateChild(const std::list<GameObject*>& children, const Mtx44& rotation)
{
    for (GameObject* child : children)
    {
        if (child == nullptr)
            continue;
        if (child->transform != nullptr)
        {
            child->transform->RebuildTranslation();
            child->transform->ComputeMatrix();
        }
        RotateChild(child->childrens, rotation);
    }
}

void GameObject::ScaleChild(const std::list<GameObject*>& children, const Vec3D& scale)
{
    for (GameObject* child : children)
    {
        if (child == nullptr)
            continue;
        if (child->transform != nullptr)
        {
            child->transform->RebuildTranslation();
            child->transform->ComputeMatrix();
        }
        ScaleChild(child->childrens, scale);
    }
}

// [SECTION] Components

Component* GameObject::AddComponent(const Component& prototype)
{
    return AdoptComponent(prototype.clone());
}

Component* GameObject::AdoptComponent(Component* c)
{
    c->gameObject = this;
    bool woke = false;
    try
    {
        c->ComponentOnAwake();
        woke = true;
        c->VirtualOnStart();
    }
    catch (const std::exception& error)
    {
        const std::string message = ExceptionMessage(error);
        DiscardRefused(c, woke);
        Debug::Log(Debug::Error, message.c_str(), "GameObject::AddComponent", __FILE__, __LINE__);
        return nullptr;
    }
    components.push_back(c);
    return c;
}

void GameObject::RemoveComponent(Component* c)
{
    if (c == nullptr)
        return;
    c->ComponentOnDestroy();
    components.remove(c);
    delete c;
}

namespace
{
bool NamedAs(const Component& c, const std::string& className)
{
    const std::string decorated = RuntimeTypeName(c);
    if (decorated == className)
        return true;
    const std::size_t blank = decorated.find(' ');
    return blank == std::string::npos ? false : decorated.compare(blank + 1, std::string::npos, className) == 0;
}
} // namespace

Component* GameObject::GetComponent(const std::string& className) const
{
    for (Component* c : components)
        if (c != nullptr && NamedAs(*c, className))
            return c;
    return nullptr;
}

std::vector<Component*> GameObject::GetComponents(const std::string& className)
{
    std::vector<Component*> found;
    for (Component* c : components)
        if (c != nullptr && NamedAs(*c, className))
            found.push_back(c);
    return found;
}

// [SECTION] Statics

GameObject* GameObject::InstantiateEmpty(const std::string& objectName)
{
    Level* level = RunningLevel();
    if (level == nullptr)
    {
        Debug::Log(Debug::Error, "No level is running", "GameObject::InstantiateEmpty", __FILE__, __LINE__);
        return nullptr;
    }
    GameObject* object = AllocationFamilyAccess::Allocate<GameObject>();
    object->name = objectName;
    try
    {
        object->components.push_back(AllocationFamilyAccess::Allocate<Transform>());
    }
    catch (...)
    {
        delete object;
        throw;
    }
    level->root.childrens.push_back(object);
    object->parent = &level->root;
    object->OnGameObjectAwake();
    return object;
}

GameObject* GameObject::Instantiate(GameObject* prototype)
{
    if (prototype == nullptr)
        return nullptr;
    return Instantiate(prototype, prototype->name + " (Clone)");
}

GameObject* GameObject::Instantiate(GameObject* prototype, const std::string& objectName)
{
    Level* level = RunningLevel();
    if (prototype == nullptr || level == nullptr)
    {
        Debug::Log(Debug::Error, prototype == nullptr ? "No prototype" : "No level is running", "GameObject::Instantiate",
                   __FILE__, __LINE__);
        return nullptr;
    }
    GameObject* copy = AllocationFamilyAccess::Allocate<GameObject>();
    if (!SceneServices::Get().CopyGameObject(*prototype, *copy))
    {
        delete copy;
        Debug::Log(Debug::Error, ("Could not copy " + prototype->name).c_str(), "GameObject::Instantiate", __FILE__,
                   __LINE__);
        return nullptr;
    }
    copy->parent = &level->root;
    level->root.childrens.push_back(copy);
    copy->name = objectName;
    copy->ClearIDs();
    copy->OnGameObjectAwake();
    level->StartPendingComponents();
    return copy;
}

void GameObject::ClearIDs()
{
    id = 0;
    for (GameObject* child : childrens)
        if (child != nullptr)
            child->ClearIDs();
}

GameObject* GameObject::Find(const std::string& objectName)
{
    GameEngine* engine = GameEngine::gameEngine;
    if (engine == nullptr)
        return nullptr;
    const auto entry = engine->objectsByName.find(objectName);
    if (entry == engine->objectsByName.end() || entry->second.empty())
        return nullptr;
    return entry->second.front();
}

std::list<GameObject*> GameObject::FindAll(const std::string& objectName)
{
    GameEngine* engine = GameEngine::gameEngine;
    if (engine == nullptr)
        return {};
    const auto entry = engine->objectsByName.find(objectName);
    return entry == engine->objectsByName.end() ? std::list<GameObject*>() : entry->second;
}

void GameObject::Destroy(GameObject* object)
{
    GameEngine* engine = GameEngine::gameEngine;
    if (GameEngine::loadState == 0 || engine == nullptr || object == nullptr)
        return;
    auto& queue = engine->destroyList;
    if (std::find(queue.begin(), queue.end(), object) == queue.end())
        queue.push_back(object);
}

void GameObject::DontDestroyOnLoad(GameObject*)
{
}

// [SECTION] Id table

GameObject* GameObject::GetID(unsigned long long objectId)
{
    const auto entry = GameObjectIDs.find(objectId);
    return entry == GameObjectIDs.end() ? nullptr : entry->second;
}

unsigned long long GameObject::AssignNewID(GameObject* object)
{
    GameObjectIDs[nextID] = object;
    return nextID++;
}

bool GameObject::InsertAtID(GameObject* object, unsigned long long objectId)
{
    GameObject*& entry = GameObjectIDs[objectId];
    if (entry != nullptr)
        return false;
    entry = object;
    if (objectId >= nextID)
        nextID = objectId + 1;
    return true;
}

void GameObject::FreeID(unsigned long long objectId)
{
    const auto entry = GameObjectIDs.find(objectId);
    if (entry != GameObjectIDs.end())
        entry->second = nullptr;
}

void GameObject::ReleaseID()
{
    if (id == 0)
        return;
    // An object that carries an id another object already holds leaves that object's entry alone.
    const auto entry = GameObjectIDs.find(id);
    if (entry != GameObjectIDs.end() && entry->second == this)
        entry->second = nullptr;
}

// [SECTION] Archetypes

std::string GameObject::SaveAsArchetype(const std::string& archetypeName, const std::string& folder)
{
    return SaveAsArchetype2(folder + "/" + archetypeName + ".vpa");
}

std::string GameObject::SaveAsArchetype2(const std::string& path)
{
    // Name and folder may come from a call by name: a path that leaves the data folder would
    // delete and write files anywhere, so it is refused before anything is touched. Written
    // where the asset load of the same path reads it.
    const std::string target = path.empty() ? std::string() : DataSavePath(path, "GameObject::SaveAsArchetype");
    if (target.empty())
        return std::string();
    std::remove(Archetype::PreviewPath(target).c_str());
    if (!SceneServices::Get().SaveGameObjectToFile(*this, target))
    {
        const std::string message = "The archetype could not be written: " + target;
        Debug::Log(Debug::Error, message.c_str(), "GameObject::SaveAsArchetype", __FILE__, __LINE__);
        return std::string();
    }
    return target;
}

void GameObject::SetArchetype(const std::string& path)
{
    SceneServices& services = SceneServices::Get();
    Archetype* loaded = path.empty() ? nullptr : services.LoadArchetype(path);
    if (loaded == archetype)
        return;
    if (archetype != nullptr)
        services.RemoveArchetypeInstance(*archetype, *this);
    archetype = loaded;
    if (loaded != nullptr)
        services.AddArchetypeInstance(*loaded, *this);
    archetypePath = path;
}

Archetype* GameObject::GetArchetype() const
{
    SceneServices& services = SceneServices::Get();
    if (archetype != nullptr)
        return services.IsArchetypeLoaded(*archetype) ? archetype : nullptr;
    for (const GameObject* current = this; current->parent != current;)
    {
        current = current->parent;
        if (current->parent == current)
            return nullptr;
        if (current->archetype != nullptr)
            return services.IsArchetypeLoaded(*current->archetype) ? current->archetype : nullptr;
    }
    return nullptr;
}

// [SECTION] Hierarchy paths

std::list<unsigned long long> GameObject::GetHierarchyInfo() const
{
    std::list<unsigned long long> path;
    for (const GameObject* current = this; current->parent != current; current = current->parent)
    {
        const auto& siblings = current->parent->childrens;
        const auto at = std::find(siblings.begin(), siblings.end(), current);
        if (at != siblings.end())
            path.push_front(static_cast<unsigned long long>(std::distance(siblings.begin(), at)));
    }
    return path;
}

std::list<unsigned long long> GameObject::GetHierarchyInfoWithLevel() const
{
    GameEngine* engine = GameEngine::gameEngine;
    if (engine == nullptr)
        return {};
    const auto& levels = engine->allLevels;
    const auto at = std::find(levels.begin(), levels.end(), currentLevel);
    if (at == levels.end())
        return {};
    std::list<unsigned long long> path = GetHierarchyInfo();
    path.push_front(static_cast<unsigned long long>(std::distance(levels.begin(), at)));
    return path;
}

GameObject* GameObject::GetByHierarchyInfo(const std::list<unsigned long long>& path)
{
    GameObject* current = this;
    for (const unsigned long long index : path)
    {
        if (index >= current->childrens.size())
            return nullptr;
        current = *std::next(current->childrens.begin(), static_cast<std::ptrdiff_t>(index));
        if (current == nullptr)
            return nullptr;
    }
    return current;
}

GameObject* GameObject::GetByHierarchyInfoWithLevel(std::list<unsigned long long> path)
{
    GameEngine* engine = GameEngine::gameEngine;
    if (path.empty() || engine == nullptr)
        return nullptr;
    const unsigned long long levelIndex = path.front();
    path.pop_front();
    if (levelIndex >= engine->allLevels.size())
        return nullptr;
    Level* level = *std::next(engine->allLevels.begin(), static_cast<std::ptrdiff_t>(levelIndex));
    return level->root.GetByHierarchyInfo(path);
}

// [SECTION] Stored world transforms

void GameObject::StoreGlobalTransforms(std::map<GameObject*, Vec3D>& scales, std::map<GameObject*, Vec3D>& positions,
                                       std::map<GameObject*, Vec3D>& rotations)
{
    if (transform == nullptr)
        transform = GetComponent<Transform>();
    if (transform != nullptr)
    {
        transform->gameObject = this;
        scales[this] = transform->worldScale;
        positions[this] = transform->worldPosition;
        rotations[this] = transform->worldRotation;
    }
    for (GameObject* child : childrens)
        if (child != nullptr)
            child->StoreGlobalTransforms(scales, positions, rotations);
}

void GameObject::WriteGlobalTransforms(std::map<GameObject*, Vec3D>& scales, std::map<GameObject*, Vec3D>& positions,
                                       std::map<GameObject*, Vec3D>& rotations)
{
    const auto valueOf = [this](const std::map<GameObject*, Vec3D>& values) {
        const auto entry = values.find(this);
        return entry == values.end() ? Vec3D(0.0f, 0.0f, 0.0f) : entry->second;
    };
    if (transform != nullptr)
    {
        transform->SetWorldScale(valueOf(scales));
        transform->SetWorldRotation(valueOf(rotations));
        transform->SetWorldPosition(valueOf(positions));
    }
    for (GameObject* child : childrens)
    {
        if (child == nullptr)
            continue;
        child->parent = this;
        child->WriteGlobalTransforms(scales, positions, rotations);
    }
}
