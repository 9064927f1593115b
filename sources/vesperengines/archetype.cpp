#include "vesperengines/archetype.h"

#include "systems/core/debug/debug.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/modeltextures.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/sceneservices.h"

#include <algorithm>
#include <set>

namespace
{
// The files being read right now: a prefab that names its own archetype would read it forever.
std::set<std::string>& FilesBeingRead()
{
    static std::set<std::string> files;
    return files;
}
} // namespace

Archetype::Archetype(const Archetype& other)
    : Asset(other), gameObjectList(other.gameObjectList), metaFileId(other.metaFileId)
{
    if (other.data != nullptr)
    {
        GameObject* copy = AllocationFamilyAccess::Allocate<GameObject>();
        if (SceneServices::Get().CopyGameObject(*other.data, *copy))
            AdoptPrefab(copy);
        else
            delete copy;
    }
}

Archetype& Archetype::operator=(const Archetype& other)
{
    if (this == &other)
        return *this;
    Archetype copy(other);
    Asset::operator=(copy);
    gameObjectList = copy.gameObjectList;
    metaFileId = copy.metaFileId;
    DeletePrefab();
    data = copy.data;
    copy.data = nullptr;
    return *this;
}

Archetype::~Archetype()
{
    // The linked objects forget the archetype, so none reaches it after its end.
    for (GameObject* object : gameObjectList)
        if (object->archetype == this)
            object->archetype = nullptr;
    DeletePrefab();
}

Archetype* Archetype::Load(const std::string& name)
{
    return AssetEngine::Load<Archetype>(name);
}

GameObject* Archetype::Instantiate(const std::string& name)
{
    Archetype* archetype = AssetEngine::Load<Archetype>(name);
    if (archetype == nullptr || archetype->data == nullptr)
    {
        const std::string message = "Archetype not found: " + name;
        Debug::Log(Debug::Error, message.c_str(), "Archetype::Instantiate", __FILE__, __LINE__);
        return nullptr;
    }
    // Its copy wakes in the running level, but what a component refuses there comes from this file.
    const GameObject::WakingFile waking(archetype->GetFilePath());
    return GameObject::Instantiate(archetype->data, archetype->data->name);
}

std::string Archetype::PreviewPath(const std::string& archetypePath)
{
    // Only a dot of the file name starts the extension: one in a folder name would name
    // (and have saving delete) a file outside the archetype's folder.
    const std::size_t slash = archetypePath.find_last_of("/\\");
    const std::size_t dot = archetypePath.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? archetypePath.substr(0, dot) : archetypePath) + ".meta";
}

void Archetype::AddInstance(GameObject& object)
{
    gameObjectList.push_back(&object);
}

void Archetype::RemoveInstance(GameObject& object)
{
    const auto found = std::find(gameObjectList.begin(), gameObjectList.end(), &object);
    if (found != gameObjectList.end())
        gameObjectList.erase(found);
}

void Archetype::AfterFilePathChanged()
{
    for (GameObject* object : gameObjectList)
        object->archetypePath = GetFilePath();
}

bool Archetype::OnLoad()
{
    const std::string& path = GetFilePath();
    if (!FilesBeingRead().insert(path).second)
    {
        const std::string message = "Archetype refers to itself: " + path;
        Debug::Log(Debug::Error, message.c_str(), "Archetype::OnLoad", __FILE__, __LINE__);
        return false;
    }
    GameObject* prefab = nullptr;
    try
    {
        prefab = SceneServices::Get().ReadGameObjectFile(path);
        if (prefab != nullptr)
            AdoptPrefab(prefab);
    }
    catch (...)
    {
        FilesBeingRead().erase(path);
        throw;
    }
    FilesBeingRead().erase(path);
    if (prefab == nullptr)
        return false;
    // A preview made by an earlier load is kept; a failed one is tried again at the next load.
    if (metaFileId != 0)
        return true;
    if (GraphicEngine* renderer = GraphicEngine::GetExisting())
        renderer->TakeArchtypeSnapshot(*this);
    metaFileId = LoadThumbnail(PreviewPath(path));
    return true;
}

void Archetype::OnUnload()
{
    DeletePrefab();
}

void Archetype::AdoptPrefab(GameObject* prefab)
{
    DeletePrefab();
    data = prefab;
    // Emptied while it wakes, so waking does not link the prefab to an archetype.
    prefab->archetypePath.clear();
    const GameObject::WakingFile waking(GetFilePath());
    prefab->OnAwake();
    prefab->archetypePath = GetFilePath();
}

void Archetype::DeletePrefab()
{
    delete data;
    data = nullptr;
}
