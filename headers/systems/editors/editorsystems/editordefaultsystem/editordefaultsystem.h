#pragma once

#include "systems/core/serialization/dataobject.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

class EditorWindowSystem;
class GameObject;
class Level;

// One object of a delete, kept to bring it back: the object with its components and children,
// and where it stood (level index, then child indices from the level's root down).
struct DeletedObjectRecord
{
    DataObject element;
    std::list<unsigned long long> hierarchyInfo;
};

// The editor's commands on whole levels, on its configuration and on the window layout. It holds
// no state: the commands act on the running editor reached through the engine object.
struct EditorDefaultSystem
{
    // [SECTION] Level commands
    // None is a task: they are not undone. Each switch of the open levels empties the undo and
    // redo history and drops the tasks still pending, which would act on the old levels' objects.
    // Asks whether to save when a level has unsaved changes, then replaces the open levels by a
    // new default level without a file.
    static void NewLevel();
    // Asks whether to save when a level has unsaved changes, then loads the level file the user chooses.
    static void LoadLevelDialog();
    // Offers to save the open levels when one of them has unsaved changes. True when they may be
    // replaced: nothing was changed, the answer was No, or Yes and every level was written; a
    // question left without Yes or No, or a level that stayed unsaved, keeps them.
    static bool OfferToSaveChanges();
    // Whether the editor may close now. With a level of unsaved changes it asks "Do you want to
    // save the levels?": Yes saves them (and closes only when every one was written), No closes
    // without saving, Cancel keeps the editor open. A game playing in the editor is stopped
    // first, so the question is about the levels as edited.
    static bool MayClose();
    // Replaces the open levels by the level of the file at path; a missing or unreadable file
    // gives a new level instead (bound to no file, so nothing overwrites the one that failed).
    static void LoadLevel(const std::string& path);
    // Writes every open level to its file; a level without one asks for a name.
    static void SaveLevel();
    // Writes the level under a name the user chooses (".vpl" is added).
    static void SaveAsLevel(Level* level);
    // The same, but the level stays bound to its own file: what is written is a copy, so the
    // level's unsaved-changes flag stays as it was.
    static void SaveLevelCopyAs(Level* level);
    // Closes one of the open levels: a level with unsaved changes is offered to be saved first;
    // another level becomes current when it was the current one; its objects leave the
    // selection and the undo history is emptied. Nothing for a level that is not open.
    static void UnloadLevel(Level* level);
    // Writes "data/EngineConfig.vps" and "data/EditorConfig.vps"; returns the files not written.
    static std::vector<std::string> SaveConfig();

    // Closes every window and docks the default set over the display: Hierarchy on the left,
    // Scene and Game above Project (with Profiler) and Console, Inspector on the right.
    static void ResetLayout();
    // The same on a given window system (the window system's first start).
    static void ResetLayout(EditorWindowSystem& windowSystem);
    // Writes the running editor's window system to "data/EditorConfig.vps"; false when it was not written.
    static bool SaveEditorConfig();

    // [SECTION] Object commands
    // Each records an undoable task; the change is made when the frame runs its tasks. Objects are
    // found again by their place in the levels, never by a remembered pointer. A create makes the
    // new object the parent's last child and the whole selection.
    static void CreateEmptyGameObject(GameObject* parent);
    // Named after the file (or "Model"), with a mesh renderer showing the model of the path.
    static void CreateModelGameObject(GameObject* parent, const std::string& path);
    static void CreateSpriteGameObject(GameObject* parent, const std::string& path);
    static void CreateAudioGameObject(GameObject* parent, const std::string& path);
    static void CreateFontGameObject(GameObject* parent, const std::string& path);
    static void CreateCameraGameObject(GameObject* parent);
    static void CreateLightGameObject(GameObject* parent);
    // A copy of the archetype of path, linked to it, at place among parent's children (the last
    // when place is past them); it becomes the selection, or joins it with appendToSelection.
    static void InstantiateArchetype(GameObject* parent, const std::string& path, std::size_t place = SIZE_MAX,
                                     bool appendToSelection = false);
    // Links the object to the archetype of path (an empty path removes its link); nothing when it
    // is linked to it already.
    static void LinkArchetype(GameObject* object, const std::string& path);
    // Deletes exactly the listed objects, in any order (a listed object's descendants go with it;
    // level roots stay); deleted objects leave the selection, which an undo gives back whole.
    static void DeleteGameObjects(const std::list<GameObject*>& objects);
    // With replace clear and one object, toggles it in the selection; otherwise the objects become
    // the selection. Records nothing when that changes nothing.
    static void SelectObject(const std::list<GameObject*>& objects, bool replace);
};
