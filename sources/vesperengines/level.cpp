#include "vesperengines/level.h"

#include "systems/core/debug/debug.h"
#include "systems/engines/gameengine.h"
#include "systems/graphics/camera.h"
#include "vesperengines/component.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/sceneservices.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <exception>
#include <map>

Level::Level() = default;

Level::Level(const Level& other) : Asset(other), isModified(other.isModified)
{
    CopyRootValues(other.root, other);
}

Level& Level::operator=(const Level& other)
{
    if (this == &other)
        return *this;
    Asset::operator=(other);
    // What this level owned goes, as its destructor would take it.
    pendingStart.clear();
    while (!root.childrens.empty())
    {
        GameObject* child = root.childrens.back();
        root.childrens.pop_back();
        delete child;
    }
    while (!root.components.empty())
    {
        Component* c = root.components.back();
        root.components.pop_back();
        delete c;
    }
    root.transform = nullptr;
    CopyRootValues(other.root, other);
    isModified = other.isModified;
    return *this;
}

Level::~Level()
{
    pendingStart.clear();
}

void Level::CopyRootValues(const GameObject& otherRoot, const Level& other)
{
    root.name = otherRoot.name;
    root.isActive = otherRoot.isActive;
    root.gameObjectType = otherRoot.gameObjectType;
    root.archetypePath = otherRoot.archetypePath;
    root.tag = otherRoot.tag;
    root.canvasId = otherRoot.canvasId;
    root.currentLevel = otherRoot.currentLevel == &other ? this : nullptr;
}

void Level::StartPendingComponents()
{
    while (!pendingStart.empty())
    {
        Component* component = pendingStart.front();
        pendingStart.pop_front();
        try
        {
            component->VirtualOnStart();
        }
        catch (const std::exception& refusal)
        {
            // Refused at its start (a second widget renderer): it leaves its object as a refusal
            // at its wake does, and the rest of the level starts.
            if (GameObject* owner = component->GetGameObject())
                owner->LeaveOutRefused(component, true, refusal, "Level::StartPendingComponents");
            else
                GameObject::DiscardRefused(component, true);
        }
    }
}

// [SECTION] Running copy

void Level::Load()
{
    GameEngine* engine = GameEngine::gameEngine;
    if (engine == nullptr)
        return;
    Level* copy = AllocationFamilyAccess::Allocate<Level>();
    bool copied = false;
    try
    {
        copied = SceneServices::Get().CopyLevel(*this, *copy);
    }
    catch (...)
    {
        delete copy;
        throw;
    }
    if (!copied)
    {
        delete copy;
        const std::string message = "Could not make the running copy of the level " + GetName();
        Debug::Log(Debug::Error, message.c_str(), "Level::Load", __FILE__, __LINE__);
        return;
    }
    engine->currentLevel = copy;
    engine->allLevels.push_back(copy);
    copy->root.currentLevel = copy;
    copy->filePath = filePath;
    copy->root.transform = copy->root.GetComponent<Transform>();
    if (copy->root.transform != nullptr)
        copy->root.transform->gameObject = &copy->root;
    const std::list<GameObject*> objects = copy->root.childrens;
    for (GameObject* object : objects)
    {
        // An object that an earlier wake destroyed has left the list.
        if (object == nullptr ||
            std::find(copy->root.childrens.begin(), copy->root.childrens.end(), object) == copy->root.childrens.end())
            continue;
        object->parent = &copy->root;
        object->OnGameObjectAwake();
    }
    copy->StartPendingComponents();
}

void Level::Unload()
{
    while (!root.childrens.empty())
    {
        GameObject* object = root.childrens.back();
        if (object != nullptr)
            object->OnDestroy();
        root.childrens.remove(object);
        delete object;
    }
}

// [SECTION] Default level and transforms

Level* Level::CreateDefault(const std::string& name)
{
    Level* level = AllocationFamilyAccess::Allocate<Level>();
    try
    {
        level->root.name = name;
        level->root.currentLevel = level;
        level->root.AddComponent<Transform>();

        GameObject* camera = AllocationFamilyAccess::Allocate<GameObject>();
        level->root.childrens.push_back(camera);
        camera->name = "Main Camera";
        camera->AddComponent<Transform>();
        camera->AddComponent<Camera>();
        camera->AddComponent<LightComponent>();

        GameObject* empty = AllocationFamilyAccess::Allocate<GameObject>();
        level->root.childrens.push_back(empty);
        empty->name = "Empty GameObject";
        empty->AddComponent<Transform>();
    }
    catch (...)
    {
        delete level;
        throw;
    }
    return level;
}

void Level::ComputeLocalTransformsFromGlobalTransforms()
{
    std::map<GameObject*, Vec3D> scales;
    std::map<GameObject*, Vec3D> positions;
    std::map<GameObject*, Vec3D> rotations;
    for (GameObject* object : root.childrens)
        if (object != nullptr)
            object->StoreGlobalTransforms(scales, positions, rotations);
    for (GameObject* object : root.childrens)
    {
        if (object == nullptr)
            continue;
        if (Transform* transform = object->transform)
        {
            transform->SetWorldScale(scales[object]);
            transform->SetWorldRotation(rotations[object]);
            transform->SetWorldPosition(positions[object]);
        }
        for (GameObject* child : object->childrens)
        {
            if (child == nullptr)
                continue;
            child->parent = object;
            child->WriteGlobalTransforms(scales, positions, rotations);
        }
    }
}
