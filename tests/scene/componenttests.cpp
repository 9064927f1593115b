/*
 * Follows components through their life on a game object: adding, waking, starting, lookup,
 * enabling and removal, and then the hooks that a behaviour passes on to a plug-in. Recording
 * components write lines such as "b:Awake" into HookLog, which the tests clear just before the
 * step they check and then compare in order. GameEngine::loadState decides which of these hooks
 * run. The plug-in tests bind a block of function pointers instead and look at the calls that
 * reach it.
 */
#include "scenefixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace scenetest;

namespace
{
class ComponentTest : public SceneTest
{
};

TEST_F(ComponentTest, RefusalsAreLoggedWithTheirMessageAndLeaveTheObjectAsItWas)
{
    struct Case
    {
        const char* what;
        bool atStart;
        bool withoutMessage;
        const char* logged;
    };
    const Case cases[] = {
        {"refused while waking", false, false, "No Multiple Refusers"},
        {"refused while starting", true, false, "No Multiple Refusers"},
        {"refused without a message", false, true, "Unknown exception"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh object for each case, so the component count below is not affected by the case
        // before.
        GameObject* object = Spawn("a");
        RefusingComponent prototype;
        prototype.refuseAtStart = c.atStart;
        prototype.withoutMessage = c.withoutMessage;
        EXPECT_EQ(object->AddComponent(prototype), nullptr);
        EXPECT_EQ(LastLogText(), c.logged);
        EXPECT_EQ(Debug::logList.front()->type, Debug::Error);
        EXPECT_EQ(Debug::logList.front()->functionName, "GameObject::AddComponent");
        // The one component left is the object's Transform; the refused one was not kept.
        EXPECT_EQ(object->GetAllComponents().size(), 1u);
    }
}

TEST_F(ComponentTest, AComponentRefusedAtItsStartIsUndoneAndLeavesNoRegistryEntry)
{
    GameObject* object = Spawn("a");
    RefusingComponent prototype;
    prototype.refuseAtStart = true;
    HookLog().clear();
    EXPECT_EQ(object->AddComponent(prototype), nullptr);
    // The component had already woken when its start refused, so it is destroyed through its hook
    // to undo what waking did.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"refuser:VirtualOnAwake", "refuser:VirtualOnDestroy"}));
    // Types are registered under names that begin with "class ". Indexing makes an empty list for
    // an unknown key, so this holds whether the entry was emptied or never made.
    EXPECT_TRUE(game->componentsByType["class RefusingComponent"].empty());
}

TEST_F(ComponentTest, AComponentWithoutItsOwnWakeIsRefusedWithTheDefaultMessage)
{
    GameObject* object = Spawn("a");
    EXPECT_EQ(object->AddComponent<UnconfiguredComponent>(), nullptr);
    EXPECT_EQ(LastLogText(), "class UnconfiguredComponent Component::VirtualOnAwake Not Configured");
}

TEST_F(ComponentTest, ComponentsAreFoundByEitherNameAndByClass)
{
    GameObject* object = Spawn("a");
    RecordingBehaviour* first = AddRecorder(*object, "first");
    RecordingBehaviour* second = AddRecorder(*object, "second");
    Component* transform = object->GetTransform();
    EXPECT_EQ(object->GetComponent("Transform"), transform);
    EXPECT_EQ(object->GetComponent("class Transform"), transform);
    // Names match with their case: "Transform" and "class Transform" are found, "transform" is
    // not.
    EXPECT_EQ(object->GetComponent("transform"), nullptr);
    EXPECT_EQ(object->GetComponents("RecordingBehaviour"), (std::vector<Component*>{first, second}));
    // Lookup by class also accepts derived types and returns them in the order they were added.
    // Asking for Component matches everything, so the next line gets the first one, the Transform.
    EXPECT_EQ(object->GetComponents<Behaviour>(), (std::vector<Behaviour*>{first, second}));
    EXPECT_EQ(object->GetComponent<Component>(), transform);
    EXPECT_EQ(object->GetAllComponents().back(), second);
    EXPECT_EQ(game->componentsByType["class RecordingBehaviour"].size(), 2u);
}

TEST_F(ComponentTest, RemoveComponentDestroysItOnceAndIgnoresNull)
{
    GameObject* object = Spawn("a");
    RecordingBehaviour* behaviour = AddRecorder(*object, "b");
    HookLog().clear();
    object->RemoveComponent(nullptr);
    object->RemoveComponent(behaviour);
    // An enabled behaviour is disabled before it is destroyed, and the null call before it adds no
    // line.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"b:OnDisabled", "b:OnDestroy"}));
    EXPECT_EQ(object->GetAllComponents().size(), 1u);
    EXPECT_TRUE(game->componentsByType["class RecordingBehaviour"].empty());
}

TEST_F(ComponentTest, EnablingCallsAHookOnlyWhenTheFlagChanges)
{
    GameObject* object = Spawn("a");
    RecordingBehaviour* behaviour = AddRecorder(*object, "b");
    object->SetActive(false);
    // Drops what adding and deactivating logged. The object stays inactive, yet its behaviour's
    // own flag still calls the hooks below.
    HookLog().clear();
    // Already enabled, so nothing is logged: three calls leave two lines.
    behaviour->SetIsEnabled(true);
    behaviour->SetIsEnabled(false);
    behaviour->SetIsEnabled(true);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"b:OnDisabled", "b:OnEnabled"}));
}

// [SECTION] Behaviour hooks and the load state

TEST_F(ComponentTest, ABehaviourAddedWhileTheLevelRunsStartsOnce)
{
    GameObject* object = Spawn("a");
    HookLog().clear();
    AddRecorder(*object, "b");
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"b:Awake", "b:Start", "b:OnEnabled"}));
}

TEST_F(ComponentTest, BehaviourHooksRunOnlyInARunningLevel)
{
    struct Case
    {
        int loadState;
        std::vector<std::string> woken;
        std::vector<std::string> destroyed;
        bool listed;
    };
    // State 1 runs the full life. State 3 wakes and enables without a start, state 2 calls nothing
    // but the destroy hook, and state 0 calls no hook.
    const Case cases[] = {
        {0, {}, {}, false},
        {1, {"b:Awake", "b:Start", "b:OnEnabled"}, {"b:OnDisabled", "b:OnDestroy"}, true},
        {2, {}, {"b:OnDestroy"}, false},
        {3, {"b:Awake", "b:OnEnabled"}, {"b:OnDisabled", "b:OnDestroy"}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.loadState);
        // The object is made in state 1 every time, because the previous round left its own value.
        // The state under test is set just before the behaviour is added.
        GameEngine::loadState = 1;
        GameObject* object = Spawn("a");
        GameEngine::loadState = c.loadState;
        HookLog().clear();
        RecordingBehaviour* behaviour = AddRecorder(*object, "b");
        EXPECT_EQ(HookLog(), c.woken);
        // The behaviour is attached in every state; what differs is which hooks run.
        EXPECT_EQ(object->GetComponents<Behaviour>().size(), 1u);
        (void)behaviour;
        HookLog().clear();
        object->RemoveComponent(object->GetComponents<Behaviour>().front());
        EXPECT_EQ(HookLog(), c.destroyed);
    }
}

TEST_F(ComponentTest, ABehaviourOfAnArchetypeObjectDoesNotWake)
{
    // Made directly and not through Spawn, so it is not placed in the running level.
    GameObject archetypeObject;
    HookLog().clear();
    AddRecorder(archetypeObject, "b");
    EXPECT_TRUE(HookLog().empty());
}

// [SECTION] Plug-in slots

std::vector<std::string> slotCalls;
// Slots hold plain function pointers, which cannot carry captured state, so these functions record
// into a list at file level.
void WaitSlot(Behaviour*)
{
    slotCalls.push_back("WaitForEndOfFrame");
}
void DestroySlot(Behaviour*)
{
    slotCalls.push_back("OnDestroy");
}

// Exposes the protected wait for the tests.
class WaitingBehaviour : public Behaviour
{
public:
    void Wait() { WaitForEndOfFrame(); }
    // The qualified name calls the base version itself, past any override.
    void Destroyed() { Behaviour::OnDestroy(); }

    VESPER_ALLOCATION_FAMILY(WaitingBehaviour, "class WaitingBehaviour");
};

class PluginSlotTest : public SceneTest
{
public:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The list outlives a single test, so calls from an earlier one have to be dropped.
        slotCalls.clear();
        slots.block.dll_Behaviour_WaitForEndOfFrame = &WaitSlot;
        slots.block.dll_Behaviour_OnDestroy = &DestroySlot;
        BoundSlotBlock::Bind(&slots.block);
    }

    TestSlotBlock slots;
};

TEST_F(PluginSlotTest, BehavioursOwnHooksCallTheirSlotsAndNothingWithoutAPlugin)
{
    WaitingBehaviour behaviour;
    behaviour.Destroyed();
    // A null block stands for no plug-in: the second call must reach nothing, which leaves one
    // entry for two calls.
    BoundSlotBlock::Bind(nullptr);
    behaviour.Destroyed();
    EXPECT_EQ(slotCalls, (std::vector<std::string>{"OnDestroy"}));
}

TEST_F(PluginSlotTest, WaitingOnTheGameLoopThreadReturnsAndCallsTheSlot)
{
    WaitingBehaviour behaviour;
    const auto started = std::chrono::steady_clock::now();
    // This thread is the one that advances frames, so waiting here for the next frame would never
    // end. The wait has to return at once and still call its slot.
    behaviour.Wait();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(slotCalls, (std::vector<std::string>{"WaitForEndOfFrame"}));
}

TEST_F(PluginSlotTest, WaitingOnAnotherThreadEndsWhenTheFrameAdvances)
{
    WaitingBehaviour behaviour;
    // Written by the waiting thread and read by this one, hence atomic.
    std::atomic<bool> done{false};
    std::thread waiter([&] {
        behaviour.Wait();
        done = true;
    });
    // Gives the other thread time to enter its wait before the frame count moves; until then it
    // must not have finished.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(done.load());
    ++game->frameCount;
    // Returns once the wait has ended, and also makes the other thread's write to slotCalls
    // visible to the check below.
    waiter.join();
    EXPECT_TRUE(done.load());
    EXPECT_EQ(slotCalls, (std::vector<std::string>{"WaitForEndOfFrame"}));
}
} // namespace
