#pragma once

#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/component.h"
#include "vesperengines/primoraclass.h"

#include <cstdint>
#include <exception>
#include <list>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

class Archetype;
class Behaviour;
class CanvasWidget;
class Collider2D;
class Collider3D;
class GameEngine;
class Level;
class LightComponent;
class MeshRenderer;
class Panel;
class Rigidbody2D;
class Rigidbody3D;
class Transform;

enum class GameObjectType : std::int32_t
{
    Static = 0,
    Dynamic = 1,
};
VESPER_ENUM_NAME(GameObjectType);

// The node of the scene: a named object with an active flag and an id, owning its components
// and its children. An object without a parent is its own parent, so the link is never null.
class GameObject : public PrimoraClass
{
public:
    GameObject();
    // Member by member: the copy lists the same component and child pointers.
    GameObject(const GameObject& other);
    GameObject& operator=(const GameObject& other);
    // Deletes the components and children still listed, without lifecycle hooks.
    ~GameObject() override;

    // [SECTION] Accessors
    unsigned long long getID() const { return id; }
    const std::string& GetName() const { return name; }
    // The archetype file the object was made from or saved as; empty for none.
    const std::string& GetArchetypePath() const { return archetypePath; }
    Level* GetCurrentLevel() const { return currentLevel; }
    GameObject* GetParent() const { return parent; }
    bool GetIsActive() const { return isActive; }
    GameObjectType GetGameObjectType() const { return gameObjectType; }
    const std::list<GameObject*>& GetChildrens() const { return childrens; }
    Transform* GetTransform() const { return transform; }
    // The object's mesh renderer, or null.
    MeshRenderer* GetMeshRenderer() const { return renderer; }
    const std::string& GetTag() const { return tag; }
    // Renames; an object in the name index moves to the new name's list.
    void SetName(const std::string& newName);

    // [SECTION] Hierarchy
    // Attaches below p; null is refused with a warning.
    void SetParent(GameObject* p);
    // Attaches below the root of the current level.
    void AddToCurrentLevel();
    // The attach operations ignore null, this object and any object this one lies below, so the
    // hierarchy never forms a cycle.
    void AddChildren(GameObject* child);
    // Before sibling; at the front for null, at the end for a sibling that is not a child.
    void InsertInChildrenBefore(GameObject* sibling, GameObject* child);
    // At index from 0; appended when index is past the end.
    void InsertInChildrenAt(unsigned int index, GameObject* child);
    // After sibling; at the front for null or a sibling that is not a child.
    void InsertInChildrenAfter(GameObject* sibling, GameObject* child);
    // g is a proper ancestor; a topmost object (its own parent) is never reported.
    bool IsChildOf(GameObject* g) const;
    // The first child of that name, each child's subtree searched before the next when recursive.
    GameObject* FindInChildren(const std::string& childName, bool recursive);
    bool GetActiveInHierachy() const;
    // Activation runs the enable hooks of the object's own components; deactivation only clears the flag.
    void SetActive(bool flag);

    // [SECTION] Transform shortcuts (the object must have a transform)
    void Translate(const Vec3D& delta);
    // Degrees about the axis, turned as -angle; world or local.
    void Rotate(float angle, Vec3D::Direction axis, bool world);
    void Scale(const Vec3D& factor);

    // [SECTION] Components
    // Adds a copy of prototype; null when the copy refuses to wake or start (the refusal is logged).
    Component* AddComponent(const Component& prototype);
    template<typename T>
    T* AddComponent();
    void RemoveComponent(Component* c);
    // By class name or decorated name, case-sensitive.
    Component* GetComponent(const std::string& className) const;
    std::vector<Component*> GetComponents(const std::string& className);
    template<typename T>
    T* GetComponent() const;
    template<typename T>
    std::vector<T*> GetComponents() const;
    const std::list<Component*>& GetAllComponents() const { return components; }

    // [SECTION] Physics links, kept by the physics components
    Rigidbody3D* GetRigidbody3D() const { return rigidbody3d; }
    // In wake order.
    const std::list<Collider3D*>& GetColliders3D() const { return colliders3d; }
    // The behaviours woken in the running game, in wake order.
    const std::list<Behaviour*>& GetWokenBehaviours() const { return behaviours; }
    Rigidbody2D* GetRigidbody2D() const { return rigidbody2d; }
    // In wake order.
    const std::list<Collider2D*>& GetColliders2D() const { return colliders2d; }
    // A 2D collider or a 2D rigid body.
    bool HasPhysics2D() const { return rigidbody2d != nullptr || !colliders2d.empty(); }

    // [SECTION] Statics
    // A new object with a transform in the current level, woken; null when no level runs.
    static GameObject* InstantiateEmpty(const std::string& objectName);
    // A deep copy of prototype in the current level, woken and started; null when it cannot be made.
    static GameObject* Instantiate(GameObject* prototype);
    static GameObject* Instantiate(GameObject* prototype, const std::string& objectName);
    // The object of that name that woke first among those still registered.
    static GameObject* Find(const std::string& objectName);
    static std::list<GameObject*> FindAll(const std::string& objectName);
    // Queued for the end of the frame, once; ignored while no game runs.
    static void Destroy(GameObject* object);
    static void DontDestroyOnLoad(GameObject* object);

    static GameObject* GetID(unsigned long long objectId);
    static unsigned long long AssignNewID(GameObject* object);
    // False when the id already holds an object.
    static bool InsertAtID(GameObject* object, unsigned long long objectId);
    static void FreeID(unsigned long long objectId);

    // Entries are never erased; a freed id holds null.
    static std::map<unsigned long long, GameObject*> GameObjectIDs;
    static unsigned long long nextID;

    // [SECTION] Archetypes and stored transforms
    // Writes folder/name.vpa below data/ and returns that path; a path that leaves data/ is
    // refused (logged, nothing written or deleted) and gives an empty text.
    std::string SaveAsArchetype(const std::string& archetypeName, const std::string& folder);
    void StoreGlobalTransforms(std::map<GameObject*, Vec3D>& scales, std::map<GameObject*, Vec3D>& positions,
                               std::map<GameObject*, Vec3D>& rotations);
    void WriteGlobalTransforms(std::map<GameObject*, Vec3D>& scales, std::map<GameObject*, Vec3D>& positions,
                               std::map<GameObject*, Vec3D>& rotations);

    // [SECTION] Hierarchy paths: lists of child indices that name an object across copies of a level
    // The index in its parent's children of the object and each ancestor below the top, from the top down.
    std::list<unsigned long long> GetHierarchyInfo() const;
    // The level's index in the running levels, then GetHierarchyInfo; empty for a level not running.
    std::list<unsigned long long> GetHierarchyInfoWithLevel() const;
    // Follows the indices down from this object; null for an index out of range.
    GameObject* GetByHierarchyInfo(const std::list<unsigned long long>& path);
    static GameObject* GetByHierarchyInfoWithLevel(std::list<unsigned long long> path);

private:
    friend class Archetype;
    friend class CanvasWidget;
    friend class Component;
    friend class EditorEngine;
    friend struct EditorObjectAccess;
    friend class Behaviour;
    friend class Collider2D;
    friend class Collider3D;
    friend class LightComponent;
    friend class MeshRenderer;
    friend class Rigidbody2D;
    friend class Rigidbody3D;
    friend class Transform;
    friend class GameEngine;
    friend class Level;
    friend class LevelManager;
    friend struct SceneTypeRegistration;
    friend struct MeshRendererTestAccess;

    // [SECTION] Lifecycle passes
    // Wakes an object that joins the running level: name index, level, then OnAwake.
    void OnGameObjectAwake();
    // Wakes the children depth first, then takes an id and wakes the components.
    void OnAwake();
    void OnEnabled();
    void OnDisabled();
    // Ends the subtree's life: children last to first, then components last to first.
    void OnDestroy();
    // Tells every component of the subtree, an object's own before its children's, depth first,
    // that the editor changed member of changed.
    void performEditorNeighbourVarCallback(const ClassMemberVarData& member, Component& changed);
    // Leaves the parent's children list and becomes its own parent.
    void DetachFromParent();

    enum class Placement
    {
        AtEnd,
        Before,
        After,
        AtIndex,
    };
    // Moves child into this object's children at the placement and finishes the attach.
    void Attach(GameObject* child, Placement placement, GameObject* sibling, unsigned int index);
    // Refuses null, this object and every object on the way from this object to its top.
    bool CanAttach(const GameObject* child) const;
    // Calls action for each listed component, skipping those that an earlier call removed.
    template<typename Action>
    void ForEachComponent(Action action);
    // Wakes and starts c, then lists it; a refused component is undone, logged and deleted.
    Component* AdoptComponent(Component* c);
    // Takes a component that refused to wake or start out of the object, undoes what it left
    // (its wake too when it woke) and deletes it; the refusal is logged with the object and the
    // file being woken, so one bad entry of a level or an archetype does not stop the rest.
    void LeaveOutRefused(Component* c, bool woke, const std::exception& refusal, const char* functionName);
    // Undoes what a refused component left and deletes it; it is no longer listed.
    static void DiscardRefused(Component* c, bool woke);

    // Names the file whose objects wake while it lives (a level or an archetype), for the
    // messages of refused components; the wakes of a level's running copy need none.
    class WakingFile
    {
    public:
        explicit WakingFile(const std::string& path);
        ~WakingFile();
        WakingFile(const WakingFile&) = delete;
        WakingFile& operator=(const WakingFile&) = delete;

    private:
        std::string previous;
    };
    // The file named by the innermost WakingFile, else the level's file, else empty.
    std::string WakingFileName() const;
    void RemoveFromNameIndex();
    // Frees the id entry only when it is this object's.
    void ReleaseID();
    // Every object of the subtree gets id 0, so each takes a fresh one when it wakes.
    void ClearIDs();

    // Each child's transform, then each descendant's, rebuilds its translation and recomputes.
    void RotateChild(const std::list<GameObject*>& children, const Mtx44& rotation);
    void ScaleChild(const std::list<GameObject*>& children, const Vec3D& scale);
    std::string SaveAsArchetype2(const std::string& path);
    void SetArchetype(const std::string& path);
    Archetype* GetArchetype() const;

    Level* currentLevel = nullptr;
    unsigned long long id = 0;
    GameObject* parent = this;
    std::string name = "GameObject";
    bool isActive = true;
    GameObjectType gameObjectType = GameObjectType::Static;
    std::string archetypePath;
    Archetype* archetype = nullptr;
    std::list<Component*> components;
    std::list<GameObject*> childrens;
    Transform* transform = nullptr;
    LightComponent* lightComp = nullptr;
    MeshRenderer* renderer = nullptr;
    CanvasWidget* cWidget = nullptr;
    Panel* panel = nullptr;
    std::int32_t canvasId = -1;
    Rigidbody2D* rigidbody2d = nullptr;
    Rigidbody3D* rigidbody3d = nullptr;
    std::list<Collider2D*> colliders2d;
    std::list<Collider3D*> colliders3d;
    std::list<Behaviour*> behaviours;
    std::string tag;

    VESPER_ALLOCATION_FAMILY(GameObject, "class GameObject");
};

// A small reflected record kept with the scene types.
struct ChildObjData final
{
    std::string name;
    Vec3D offset{0.0f, 0.0f, 0.0f};
    float lengthX = 0.0f;
    float lengthY = 0.0f;
    float lengthZ = 0.0f;

    VESPER_ALLOCATION_FAMILY(ChildObjData, "struct ChildObjData");
};

template<typename T>
T* GameObject::AddComponent()
{
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AdoptComponent(AllocationFamilyAccess::Allocate<T>()));
}

template<typename T>
T* GameObject::GetComponent() const
{
    for (Component* c : components)
        if (T* found = dynamic_cast<T*>(c))
            return found;
    return nullptr;
}

template<typename T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> found;
    for (Component* c : components)
        if (T* typed = dynamic_cast<T*>(c))
            found.push_back(typed);
    return found;
}
