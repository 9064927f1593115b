#pragma once

#include <string>

class Archetype;
class GameObject;
class Level;
class Rigidbody3D;
union Vec3D;

// What the scene model asks of the systems built beside it: the Serializer, the asset engine
// with archetypes, the 3D physics, the canvas and the window. Each default is harmless; the
// owning system installs its implementation at start-up.
class SceneServices
{
public:
    virtual ~SceneServices() = default;

    // Serializer: writes prototype with its subtree into a temporary tree and reads it into copy,
    // pointers inside the copy pointing into the copy; false when the copy could not be made.
    virtual bool CopyGameObject(GameObject& prototype, GameObject& copy);
    // Serializer: writes object and its subtree as an archetype file at path; false when the
    // file was not written.
    virtual bool SaveGameObjectToFile(GameObject& object, const std::string& path);
    // Serializer: a new object read with its subtree from the archetype file at path, pointers
    // restored; null when the file holds no object.
    virtual GameObject* ReadGameObjectFile(const std::string& path);
    // Serializer: a new level read from the level file at path, owned by the caller; null when
    // the file could not be read.
    virtual Level* ReadLevelFile(const std::string& path);
    // Serializer: writes source into a temporary tree and reads it into copy, pointers inside the
    // copy pointing into the copy; false when the copy could not be made.
    virtual bool CopyLevel(Level& source, Level& copy);

    // Asset engine: the archetype loaded from path, or null.
    virtual Archetype* LoadArchetype(const std::string& path);
    virtual bool IsArchetypeLoaded(const Archetype& archetype);
    // The archetype's list of the objects made from it.
    virtual void AddArchetypeInstance(Archetype& archetype, GameObject& object);
    virtual void RemoveArchetypeInstance(Archetype& archetype, GameObject& object);

    // Physics: a world position or rotation set on the transform of an object active in the
    // hierarchy; the body takes it when it is enabled. Either pointer may be null.
    virtual void PlaceRigidbody3D(Rigidbody3D& body, const Vec3D* position, const Vec3D* rotation);

    // Canvas: child's widget now lives below parent's widget (its parent-widget link and the reparent).
    virtual void ReparentCanvasWidget(GameObject& child, GameObject& parent);
    // Canvas: CanvasSystem::loadFont, the glyphs of the font file at path kept under path.
    virtual void LoadFont(const std::string& path);

    // Window: VesperEngine::ToggleFullScreen.
    virtual void ToggleFullScreen(bool fullScreen);
    // Window: asks the game loop to end after its frame (LevelManager::Quit).
    virtual void PostQuit();

    // The installed services, or the harmless defaults.
    static SceneServices& Get();
    // Installs services (not owned); null restores the defaults.
    static void Install(SceneServices* services);
};
