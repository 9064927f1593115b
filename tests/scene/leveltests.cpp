/*
 * Checks the life of a Level: creation with default objects, copying, unloading and the running
 * copy that a level change makes. The first tests work on the fixture's level or on levels they
 * make and delete themselves. The running-copy tests go through a file, LevelManager::LoadLevel
 * and UpdateLevelChange, and compare the level as read in previousLevel with its copy in
 * currentLevel. Hook order is read from the shared HookLog, which tests clear before the step they
 * measure.
 */
#include "levelfixture.h"

#include "systems/graphics/camera.h"
#include "systems/graphics/graphicengine.h"
#include "vesperengines/components/lightcomponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace scenetest;

namespace
{
TEST_F(LevelTest, UnloadDestroysTheTopLevelObjectsLastToFirst)
{
    // Each recorder carries its object's name as label, so the order of log entries gives the
    // order of the objects.
    for (const char* name : {"first", "second", "third"})
        AddRecorder(*Spawn(name), name);
    // Started and then cleared, so that the log below holds only what the unload causes.
    level->StartPendingComponents();
    HookLog().clear();

    game->UnloadAll();
    // Keeps just the destroy entries, so other hooks that run during the unload cannot upset the
    // comparison.
    const std::vector<std::string> destroys = [] {
        std::vector<std::string> found;
        for (const std::string& entry : HookLog())
            if (entry.ends_with(":OnDestroy"))
                found.push_back(entry);
        return found;
    }();
    EXPECT_EQ(destroys, (std::vector<std::string>{"third:OnDestroy", "second:OnDestroy", "first:OnDestroy"}));
    EXPECT_TRUE(game->allLevels.empty());
    EXPECT_EQ(game->currentLevel, nullptr);
    EXPECT_EQ(GameObject::Find("first"), nullptr);
}

TEST_F(LevelTest, CreateDefaultGivesARootTransformACameraAndAnEmptyObject)
{
    const int before = LiveLevels();
    Level* made = Level::CreateDefault("x");
    EXPECT_EQ(LiveLevels(), before + 1);
    EXPECT_EQ(made->GetName(), "x");
    EXPECT_NE(made->root.GetComponent<Transform>(), nullptr);
    EXPECT_EQ(made->root.GetCurrentLevel(), made);
    // The order matters as well: the camera is looked up below as the front of this list.
    EXPECT_EQ(Names(made->GetRootGameObjectList()), (std::vector<std::string>{"Main Camera", "Empty GameObject"}));
    for (GameObject* object : made->GetRootGameObjectList())
        EXPECT_NE(object->GetComponent<Transform>(), nullptr) << object->GetName();
    // The camera waits for the level to wake before it draws: making the level creates no renderer.
    GameObject* camera = made->GetRootGameObjectList().front();
    EXPECT_NE(camera->GetComponent<Camera>(), nullptr);
    // So does its light: it is made, a directional one, and listed only when the level wakes.
    auto* light = camera->GetComponent<LightComponent>();
    ASSERT_NE(light, nullptr);
    ASSERT_NE(light->GetLight(), nullptr);
    EXPECT_EQ(light->GetLight()->getLightType(), Directional);
    EXPECT_EQ(GraphicEngine::GetExisting(), nullptr);
    // The test owns this level, and the live count must fall back to where it began.
    delete made;
    EXPECT_EQ(LiveLevels(), before);
}

TEST_F(LevelTest, ACopiedLevelOwnsNoneOfTheOriginalsObjects)
{
    Level* original = Level::CreateDefault("copied");
    EXPECT_FALSE(original->isModified);
    original->isModified = true;
    // Copying is checked twice, through clone and through assignment, since each could share
    // objects or lose the mark on its own.
    auto* copy = static_cast<Level*>(original->clone());
    // The unsaved-changes mark goes with the copy, by construction and by assignment.
    EXPECT_TRUE(copy->isModified);
    // Reset first, so that a true value afterwards can only have come from the assignment.
    copy->isModified = false;
    *copy = *original;
    EXPECT_TRUE(copy->isModified);
    EXPECT_EQ(copy->GetName(), "copied");
    EXPECT_EQ(copy->root.GetCurrentLevel(), copy);
    // A root is its own parent. A member-by-member copy would leave this pointer at the original's
    // root, which dangles once the original is deleted.
    EXPECT_EQ(copy->root.GetParent(), &copy->root);
    EXPECT_TRUE(copy->GetRootGameObjectList().empty());
    *copy = *original;
    EXPECT_TRUE(copy->GetRootGameObjectList().empty());
    // Both deleted: under the sanitizer a shared object would be freed twice here.
    delete copy;
    // Deleting the copy must leave the original's camera and empty object in place.
    EXPECT_EQ(original->GetRootGameObjectList().size(), 2u);
    delete original;
}

TEST_F(LevelTest, TheLevelsDefaultAssetHooksWarnThatTheyAreNotConfigured)
{
    Level standalone;
    // Called through the base class, yet the message names "class Level", so the text follows the
    // object's real type.
    Asset& asset = standalone;
    EXPECT_FALSE(asset.OnLoad());
    EXPECT_EQ(LastLogText(), "class Level Asset::OnLoad Not Configured");
    EXPECT_EQ(Debug::logList.front()->type, Debug::Warning);
    EXPECT_EQ(Debug::logList.front()->functionName, "Asset::OnLoad");
    asset.OnUnload();
    EXPECT_EQ(LastLogText(), "class Level Asset::OnUnload Not Configured");
}

// [SECTION] Running copies

class RunningCopyTest : public LevelTest
{
public:
    // Reads the level file as the level as read and runs the frame's level change.
    void Enter(const std::string& path, const std::string& content)
    {
        ScratchFolder::Write(path, content);
        LevelManager::LoadLevel(path);
        ASSERT_EQ(GameEngine::loadState, 2);
        ASSERT_TRUE(game->UpdateLevelChange());
    }
};

TEST_F(RunningCopyTest, TheRunningCopyIsWokenAndStartedAndTheLevelAsReadStaysUntouched)
{
    Enter("data/levels/One.vpl", "Meadow\nlantern:lantern\nwell:well\n");
    EXPECT_EQ(GameEngine::loadState, 1);
    ASSERT_EQ(game->allLevels.size(), 1u);
    Level* running = game->currentLevel;
    ASSERT_NE(running, nullptr);
    // Play works on a separate object, which is what lets a restart begin again from the level as
    // read.
    EXPECT_NE(running, game->previousLevel);
    EXPECT_EQ(running->GetName(), "Meadow");
    EXPECT_EQ(running->GetFilePath(), "data/levels/One.vpl");
    EXPECT_EQ(Names(running->GetRootGameObjectList()), (std::vector<std::string>{"lantern", "well"}));
    EXPECT_TRUE(running->pendingStart.empty());
    GameObject* lantern = GameObject::Find("lantern");
    ASSERT_NE(lantern, nullptr);
    EXPECT_EQ(lantern->GetCurrentLevel(), running);
    EXPECT_EQ(lantern->GetParent(), &running->root);
    EXPECT_EQ(running->root.GetTransform(), running->root.GetComponent<Transform>());
    // Each object is woken and enabled in turn, and the starts follow once all are awake, so a
    // Start can count on the other objects' Awake having run.
    const std::vector<std::string> started = {"lantern:Awake", "lantern:OnEnabled", "well:Awake", "well:OnEnabled",
                                              "lantern:Start", "well:Start"};
    EXPECT_EQ(HookLog(), started);

    // Changing the running copy leaves the level as read alone; a restart shows it again.
    GameObject::Destroy(lantern);
    game->DestroyQueuedObjects();
    LevelManager::Restart();
    EXPECT_TRUE(game->isRestarted);
    ASSERT_TRUE(game->UpdateLevelChange());
    EXPECT_EQ(Names(game->currentLevel->GetRootGameObjectList()), (std::vector<std::string>{"lantern", "well"}));
    EXPECT_EQ(Names(game->previousLevel->GetRootGameObjectList()), (std::vector<std::string>{"lantern", "well"}));
    // One copy was made on entering the level and one on the restart.
    EXPECT_EQ(services.levelCopies, 2);
}

TEST_F(RunningCopyTest, ACopyThatCannotBeMadeIsLoggedAndRegistersNothing)
{
    Enter("data/levels/One.vpl", "Meadow\nlantern\n");
    // Without services nothing can copy the level as read.
    SceneServices::Install(nullptr);
    LevelManager::Restart();
    // The change still counts as done and returns true: the old running level is gone and no
    // half-made one takes its place.
    ASSERT_TRUE(game->UpdateLevelChange());
    EXPECT_TRUE(game->allLevels.empty());
    EXPECT_EQ(game->currentLevel, nullptr);
    EXPECT_EQ(LastLogText(), "Could not make the running copy of the level Meadow");
}
} // namespace
