#pragma once

// The task system's tests: a running editor with its game window, a game engine with levels of
// named objects, and the task system's lists emptied around every test.

#include "editorfixture.h"

#include "support/editortaskreset.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/editors/editorwindows/editorgamewindow.h"
#include "systems/engines/gameengine.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace editortest
{
class EditorTaskTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        GameObject::GameObjectIDs.clear();
        GameObject::nextID = 1;
        gameWindow = new EditorGameWindow();
        editor->windowSystem.editorWindowList.push_back(gameWindow);
        ResetTasks();
        game = std::make_unique<GameEngine>();
        GameEngine::gameEngine = game.get();
        GameEngine::loadState = 1;
    }

    void TearDown() override
    {
        // The writer may still hold a snapshot of this test; it finishes before the next begins.
        EditorTaskSystem::WaitForAutoSave();
        EditorTaskSystem::SetAutoSaveWriteHook(nullptr);
        ResetTasks();
        editor->GetSelection().clear();
        GameEngine::loadState = 0;
        game.reset();
        GameEngine::gameEngine = nullptr;
        GameObject::GameObjectIDs.clear();
        EditorTest::TearDown();
    }

    static void ResetTasks()
    {
        testsupport::ResetEditorTasks();
    }

    // A level named name, added to the running levels and made current.
    Level* AddLevel(const std::string& name)
    {
        // A running level's root names its level; the default level's two objects are not wanted.
        Level* level = Level::CreateDefault(name);
        for (GameObject* object : level->GetRootGameObjectList())
            delete object;
        level->GetRootGameObjectList().clear();
        game->allLevels.push_back(level);
        game->currentLevel = level;
        return level;
    }

    // A woken object with a transform, the last child of parent (of the current level's root when null).
    static GameObject* Spawn(const std::string& name, GameObject* parent = nullptr)
    {
        GameObject* object = GameObject::InstantiateEmpty(name);
        if (parent != nullptr)
            parent->AddChildren(object);
        return object;
    }

    // What the editor frame does after its windows: the auto-save's look, then the run.
    static void RunFrame()
    {
        EditorTaskSystem::AutoSave();
        EditorTaskSystem::RunPendingTasks();
    }

    static std::vector<std::string> Names(const std::list<GameObject*>& objects)
    {
        std::vector<std::string> names;
        for (const GameObject* object : objects)
            names.push_back(object->GetName());
        return names;
    }

    static bool Logged(Debug::Type type, const std::string& text)
    {
        for (const Debug* entry : Debug::logList)
            if (entry->type == type && entry->text == text)
                return true;
        return false;
    }

    std::unique_ptr<GameEngine> game;
    EditorGameWindow* gameWindow = nullptr;
};
} // namespace editortest
