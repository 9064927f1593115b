/*
 * These tests drive GameEngine::Update by hand, one call per frame, and check the order and number
 * of the hooks that follow. A fixture builds a game with two levels, fills them with behaviours
 * that append lines such as "a:Update" to a shared log, and adds resting bodies whose touch
 * counters show how many physics steps ran. The static load state decides what a frame does: 1
 * runs the game, 2 unloads the levels, 3 starts freshly woken behaviours and 0 leaves the frame
 * idle. The log is emptied after the setup calls, so each comparison holds just the hooks of the
 * frame under test.
 */
#include "programfixture.h"

#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/rigidbody2d.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/spherecollider.h"
#include "vesperengines/components/spritecollider.h"
#include "vesperengines/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <stdexcept>

namespace
{
using namespace programtest;

// A running game of two levels without a window; levels and objects are built by hand.
class GameEngineTest : public ::testing::Test
{
protected:
    // The hook log and the debug log outlive a single test, so both are emptied first. The
    // behaviour type is registered before any object is spawned, and the static game pointer is
    // set before the levels are added. Afterwards currentLevel is "second", the last one added.
    void SetUp() override
    {
        HookLog().clear();
        ClearLog();
        engine = std::make_unique<VesperEngine>();
        engine->rttiSys().Initialize();
        RegisterRecordingBehaviour(engine->rttiSys());
        game = std::make_unique<GameEngine>();
        GameEngine::gameEngine = game.get();
        GameEngine::loadState = 1;
        first = AddLevel("first");
        second = AddLevel("second");
        // A fixed frame time makes the physics repeatable: the tests expect 0.01 s to give two 2D
        // and two 3D steps per running frame.
        game->time.deltaTime = 0.01f;
    }

    // The game is destroyed while the engine with its registered types still exists. The statics
    // are then put back to null and 0, so the next test does not start with a pointer to a dead
    // game.
    void TearDown() override
    {
        game.reset();
        GameEngine::gameEngine = nullptr;
        GameEngine::loadState = 0;
        engine.reset();
    }

    // The level is handed over as a raw pointer through allLevels, and nothing in the fixture
    // deletes it. Adding a level also makes it the current one.
    Level* AddLevel(const std::string& name)
    {
        auto* level = new Level();
        level->root.SetName(name);
        game->allLevels.push_back(level);
        game->currentLevel = level;
        return level;
    }

    // A woken object in level, below parent when given, with one recording behaviour.
    GameObject* Spawn(Level* level, const std::string& name, GameObject* parent = nullptr)
    {
        // New objects go into the current level, so it must be switched before the object is made.
        // It stays switched afterwards, and a test that depends on currentLevel has to set it
        // again.
        game->currentLevel = level;
        GameObject* object = GameObject::InstantiateEmpty(name);
        if (parent)
            object->SetParent(parent);
        // The label is filled in before the component is added, because adding it already logs
        // Awake under that label. The parent is set earlier still, so the behaviour wakes in its
        // final place in the tree.
        RecordingBehaviour prototype;
        prototype.label = name;
        object->AddComponent(prototype);
        return object;
    }

    // A kinematic ball sunk into a floor in level, where it stays: every 3D step counts one touch
    // in touches3D.
    void RestBallOnFloor(Level* level)
    {
        game->currentLevel = level;
        GameObject* floor = GameObject::InstantiateEmpty("floor");
        floor->GetTransform()->SetWorldScale(10.0f, 1.0f, 10.0f);
        floor->AddComponent<BoxCollider>();
        GameObject* ball = GameObject::InstantiateEmpty("ball");
        ball->GetTransform()->SetWorldPosition(0.0f, 0.9f, 0.0f);
        ball->AddComponent<SphereCollider>();
        ball->AddComponent<Rigidbody3D>()->bodyType = Rigidbody3D::BodyType3D::Kinematic;
        TouchCounter counter;
        // The counter writes through a pointer into the fixture, which stays valid because
        // TearDown destroys the game before the fixture's own fields go.
        counter.touches = &touches3D;
        ball->AddComponent(counter);
    }

    // A 2D body held by its full drag, sunk less than the correction threshold into a sprite in
    // level, where it stays: every 2D step counts one touch in touches2D.
    void RestSpriteOnGround(Level* level)
    {
        game->currentLevel = level;
        GameObject* ground = GameObject::InstantiateEmpty("ground");
        ground->GetTransform()->SetWorldPosition(0.0f, 100.0f, 0.0f);
        ground->AddComponent<SpriteCollider>();
        GameObject* crate = GameObject::InstantiateEmpty("crate");
        crate->GetTransform()->SetWorldPosition(0.0f, 100.996f, 0.0f);
        crate->AddComponent<SpriteCollider>();
        crate->AddComponent<Rigidbody2D>();
        TouchCounter counter;
        counter.touches2D = &touches2D;
        crate->AddComponent(counter);
    }

    // Callbacks must be set on the component this returns, since the prototype in Spawn is gone by
    // then. Awake has already run, so they only see later hooks. Objects without a recorder give
    // null.
    static RecordingBehaviour* Recorder(GameObject* object) { return object->GetComponent<RecordingBehaviour>(); }

    // The hooks recorded from now on.
    static void Forget() { HookLog().clear(); }

    // Declared before game, so that it would also be destroyed after it by the reverse order of
    // members.
    std::unique_ptr<VesperEngine> engine;
    std::unique_ptr<GameEngine> game;
    Level* first = nullptr;
    Level* second = nullptr;
    int touches3D = 0;
    int touches2D = 0;
};

TEST_F(GameEngineTest, ARunningFrameUpdatesBehavioursThenStepsPhysicsThenDestroysNewestFirst)
{
    GameObject* a = Spawn(first, "a");
    GameObject* child = Spawn(first, "child", a);
    GameObject* sleeping = Spawn(first, "sleeping");
    Spawn(first, "sleepingChild", sleeping);
    sleeping->SetActive(false);
    GameObject* disabled = Spawn(second, "disabled");
    Recorder(disabled)->SetIsEnabled(false);
    GameObject* c = Spawn(second, "c");
    GameObject* victim1 = Spawn(second, "victim1");
    GameObject* victim2 = Spawn(second, "victim2");
    GameObject* late = nullptr;
    RestBallOnFloor(first);
    RestSpriteOnGround(first);
    // Destroys asked for during the updates wait for the end of the frame, after the physics.
    Recorder(a)->onUpdate = [&](RecordingBehaviour&) {
        GameObject::Destroy(victim1);
        GameObject::Destroy(victim2);
        // The new object hangs below "child", which the walk has not reached yet, so it is woken
        // at once and still gets its Update in this same frame, straight after its parent's.
        late = Spawn(first, "late", child);
    };
    // The touch counts are read at the moment of destruction. Had the destroys run before the
    // physics, the lines would say 0 steps instead of 2.
    for (GameObject* victim : {victim1, victim2})
        Recorder(victim)->onDestroy = [this](RecordingBehaviour& self) {
            HookLog().push_back(self.label + " after " + std::to_string(touches2D) + " 2D and " +
                                std::to_string(touches3D) + " 3D steps");
        };
    Forget();

    game->Update();

    // Nothing from "sleeping", its child or "disabled" appears. Both victims still get their
    // Update although "a" has already asked for their destruction, and victim2, queued last, goes
    // first.
    const std::vector<std::string> expected = {
        "a:Update",         "late:Awake",   "late:Start", "late:OnEnabled", "child:Update", "late:Update",
        "c:Update",         "victim1:Update", "victim2:Update", "victim2:OnDisabled", "victim2:OnDestroy",
        "victim2 after 2 2D and 2 3D steps", "victim1:OnDisabled", "victim1:OnDestroy",
        "victim1 after 2 2D and 2 3D steps"};
    EXPECT_EQ(HookLog(), expected);
    EXPECT_EQ(game->frameCount.load(), 1);
    EXPECT_TRUE(game->destroyList.empty());
    EXPECT_EQ(GameObject::Find("victim1"), nullptr);
    EXPECT_EQ(c->GetChildrens().size(), 0u);
}

TEST_F(GameEngineTest, APausedOrIdleFrameOnlyCounts)
{
    GameObject* a = Spawn(first, "a");
    GameObject* victim = Spawn(first, "victim");
    RestSpriteOnGround(first);
    Recorder(a)->onUpdate = [&](RecordingBehaviour&) { GameObject::Destroy(victim); };
    game->Update();
    ASSERT_EQ(game->frameCount.load(), 1);
    Forget();
    // Queued outside a running frame, this request shows whether the next two frames touch the
    // destroy list; it must still hold one entry at the end.
    GameObject::Destroy(a);
    const float accumulator2D = game->physic2d.accumulator;

    game->time.isPaused = true;
    game->Update();
    GameEngine::loadState = 0;
    // The pause is lifted before this frame, so that load state 0 alone has to hold it back, just
    // as the pause alone held back the one before.
    game->time.isPaused = false;
    game->Update();

    EXPECT_EQ(game->frameCount.load(), 3);
    EXPECT_TRUE(HookLog().empty());
    EXPECT_EQ(game->physic2d.accumulator, accumulator2D);
    EXPECT_EQ(touches2D, 2);
    EXPECT_EQ(game->destroyList.size(), 1u);
}

TEST_F(GameEngineTest, ALevelChangeAskedForInOneFrameIsMadeInTheNextWhichRunsNoBehavioursOrPhysics)
{
    GameObject* a = Spawn(first, "a");
    Spawn(first, "b");
    Spawn(second, "s");
    RestBallOnFloor(second);
    RestSpriteOnGround(second);
    bool loaded = false;
    // A deferred future runs its body only when someone waits on it, so the flag turns true only
    // if the engine waits for the task instead of just dropping it.
    game->taskList.emplace_back("Load Level", std::async(std::launch::deferred, [&] { loaded = true; }));
    Recorder(a)->onUpdate = [](RecordingBehaviour&) { GameEngine::loadState = 2; };
    // Whenever a hook runs, currentLevel names a level that is still running, or none.
    auto checkCurrentLevel = [this](RecordingBehaviour& self) {
        Level* current = game->currentLevel;
        // The pointer is only compared with the list and never followed, so the check also works
        // when it names a level that has been deleted.
        const bool alive = std::find(game->allLevels.begin(), game->allLevels.end(), current) != game->allLevels.end();
        HookLog().push_back(self.label + (current == nullptr ? " sees no level" : alive ? " sees a live level" : " sees a deleted level"));
    };
    for (Level* level : {first, second})
        for (GameObject* object : level->GetRootGameObjectList())
            if (RecordingBehaviour* recorder = Recorder(object))
                recorder->onDestroy = checkCurrentLevel;
    game->currentLevel = second;
    Forget();

    // "a" asks for the change in the first hook of the frame, yet "b", "s" and both physics steps
    // still run: the state is acted on at the next frame.
    game->Update();
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"a:Update", "b:Update", "s:Update"}));
    EXPECT_EQ(GameEngine::loadState, 2);
    EXPECT_EQ(touches2D, 2);
    Forget();

    game->Update();
    // Load state 2 is not a running game, so the disable hooks stay quiet; the levels go last first.
    const std::vector<std::string> unloaded = {"s:OnDestroy", "s sees a live level", "b:OnDestroy",
                                               "b sees no level",  "a:OnDestroy",         "a sees no level"};
    EXPECT_EQ(HookLog(), unloaded);
    EXPECT_EQ(GameEngine::loadState, 1);
    EXPECT_TRUE(game->allLevels.empty());
    EXPECT_EQ(game->currentLevel, nullptr);
    EXPECT_TRUE(game->objectsByName.empty());
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(game->taskList.empty());
    EXPECT_EQ(touches2D, 2);
    EXPECT_EQ(touches3D, 2);
    EXPECT_EQ(game->frameCount.load(), 2);
}

// While loading, waking an object logs Awake and OnEnabled but holds Start back for the frame.
// Start then follows the tree, level by level: "grandchild" comes before "child", though it was
// spawned later, because "child" is a root of the second level.
TEST_F(GameEngineTest, ALoadingFrameStartsTheWokenBehavioursAndTheNextFrameUpdatesThem)
{
    GameEngine::loadState = 3;
    RestSpriteOnGround(first);
    GameObject* a = Spawn(first, "a");
    Spawn(second, "child", nullptr);
    Spawn(first, "grandchild", a);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"a:Awake", "a:OnEnabled", "child:Awake", "child:OnEnabled",
                                                   "grandchild:Awake", "grandchild:OnEnabled"}));
    Forget();

    game->Update();
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"a:Start", "grandchild:Start", "child:Start"}));
    EXPECT_EQ(GameEngine::loadState, 1);
    EXPECT_EQ(touches2D, 0);
    Forget();

    game->Update();
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"a:Update", "grandchild:Update", "child:Update"}));
}

// The inactive child gets both hooks too, each time after its parent.
TEST_F(GameEngineTest, FocusChangesReachEveryComponentWhateverItsFlags)
{
    GameObject* a = Spawn(first, "a");
    GameObject* child = Spawn(first, "child", a);
    child->SetActive(false);
    Forget();
    game->OnFocusLost();
    game->OnFocusGained();
    EXPECT_EQ(HookLog(),
              (std::vector<std::string>{"a:OnDisabled", "child:OnDisabled", "a:OnEnabled", "child:OnEnabled"}));
}

TEST_F(GameEngineTest, DeferredTasksAreTakenWhenReadyOrForcedAndTheirFailuresLogged)
{
    std::promise<void> ready;
    ready.set_value();
    std::promise<void> failed;
    failed.set_exception(std::make_exception_ptr(std::runtime_error("level file gone")));
    std::promise<void> pending;
    int deferredRuns = 0;
    game->taskList.emplace_back("ready", ready.get_future());
    game->taskList.emplace_back("failed", failed.get_future());
    game->taskList.emplace_back("pending", pending.get_future());
    game->taskList.emplace_back("deferred", std::async(std::launch::deferred, [&] { ++deferredRuns; }));
    game->taskList.emplace_back("silent", std::async(std::launch::deferred, [] { throw std::exception(); }));
    game->taskList.emplace_back("odd", std::async(std::launch::deferred, [] { throw 42; }));

    // Without force only finished futures are taken: "ready" and "failed" go, while "pending" and
    // the three deferred ones stay. A deferred future never reports itself ready, so polling
    // cannot start it.
    game->HandleThread(false);
    ASSERT_EQ(game->taskList.size(), 4u);
    EXPECT_EQ(game->taskList.front().first, "pending");
    EXPECT_TRUE(LogHas(Debug::Error, "level file gone"));
    EXPECT_EQ(deferredRuns, 0);

    // The promise has to be fulfilled before the forced pass, which would otherwise wait for it
    // forever on this same thread.
    pending.set_value();
    game->HandleThread(true);
    EXPECT_TRUE(game->taskList.empty());
    EXPECT_EQ(deferredRuns, 1);
    // The text of a bare std::exception differs between standard libraries, so either wording
    // passes. The thrown int is no std::exception and gets a message of its own.
    EXPECT_TRUE(LogHas(Debug::Error, "Unknown exception") || LogHas(Debug::Error, "std::exception"));
    EXPECT_TRUE(LogHas(Debug::Error, "Unhandled Game Thread Exception"));
}

TEST(GameEngineProfileTest, AGameEngineWithAProfilePathWritesTheDefaultsAndSavesOnDestruction)
{
    WorkingFolder folder;
    VesperEngine engine;
    engine.rttiSys().Initialize();
    {
        GameEngine game(playerProfileFile);
        ASSERT_TRUE(fs::exists(playerProfileFile));
        game.profile.bgmVol = 0.5f;
    }
    PlayerProfile read;
    ASSERT_EQ(LoadPlayerProfile(read, playerProfileFile), SettingsReadResult::Read);
    EXPECT_EQ(read.bgmVol, 0.5f);
    EXPECT_EQ(read.crtlerHoriSensitivity, 3.5f);
}
} // namespace

#include "systems/core/usage/usagereport.h"

namespace
{
TEST_F(GameEngineTest, TheGameTextCountsObjectsTasksAndComponentsByClass)
{
    // The two levels already exist here, yet the count is 0: their root objects are not counted.
    const std::string empty = GetGameInfoText();
    EXPECT_EQ(empty, "Graphics Usage: \nTextures: 0\nShaders(Custom): 0\nModels: 0\nLights: 0\n\n"
                     "Current Running Threads: 0\nIn Game Usage: \nGameObjects: 0");
    Spawn(first, "a");
    // The same name in another level checks that objects are counted one by one, not by distinct
    // name.
    Spawn(second, "a");
    game->taskList.emplace_back("Load Level", std::async(std::launch::deferred, [] {}));
    const std::string text = GetGameInfoText();
    EXPECT_NE(text.find("Current Running Threads: 1\nIn Game Usage: \nGameObjects: 2"), std::string::npos);
    EXPECT_NE(text.find("\nRecordingBehaviour: 2"), std::string::npos);
    EXPECT_NE(text.find("\nTransform: 2"), std::string::npos);
}
} // namespace
