#include "gamefixture.h"

#include "systems/engines/dllslotfill.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/component.h"
#include "vesperengines/events/announcer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace gametest;

template<typename Visit, std::size_t... k>
void ForEachSlot(Visit&& visit, std::index_sequence<k...>)
{
    (visit(std::integral_constant<std::size_t, k>{}), ...);
}

// Calls visit(k, the empty function of slot k's type, seen as a slot word) for every slot.
template<typename Visit>
void ForEachSlotWithItsEmptyFunction(Visit&& visit)
{
    ForEachSlot(
        [&](auto k) {
            using Function = typename DLLSlotTraits<decltype(k)::value>::Function;
            visit(decltype(k)::value, reinterpret_cast<DLLSlot>(&EmptySlot<Function>::Call));
        },
        std::make_index_sequence<dllSlotCount>{});
}

// Where slot k of the table that holds slot lies, when slot is the address of slot k.
std::uintptr_t TableOf(const DLLSlot* slot, std::size_t k)
{
    return reinterpret_cast<std::uintptr_t>(slot) - dllFirstSlotOffset - k * sizeof(DLLSlot);
}

// A component that counts its wakes; its name is its class's.
class WakeCounter : public Component
{
public:
    int wakes = 0;

private:
    void VirtualOnAwake() override { ++wakes; }

    VESPER_ALLOCATION_FAMILY(WakeCounter, "class WakeCounter");
};

class GameBindingTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Install();
        Load(true);
    }

    // The function held by the slot of name, called through the name map as the program does.
    template<typename Function>
    Function* ByName(const char* name)
    {
        return reinterpret_cast<Function*>(LoadDLLSlot(Block().names.at(name)));
    }
};

TEST_F(GameBindingTest, TheBlockHoldsGameTableWithEveryNameLeadingToItsOwnSlot)
{
    DLLPtrs& block = Block();
    ASSERT_EQ(block.names.size(), dllSlotCount);

    // Walking the map gives string order, which is not slot order.
    EXPECT_EQ(block.names.begin()->first, "dll_ActivateFade");

    // Every value leads into one table, Game's own and not the block, at the slot of its name,
    // and that slot holds what the block's slot of the same number holds.
    const std::uintptr_t gameTable = TableOf(block.names.begin()->second, dllslot::ActivateFade);
    EXPECT_NE(gameTable, reinterpret_cast<std::uintptr_t>(&block));
    std::vector<bool> reached(dllSlotCount, false);
    for (const DLLSlotRecord& record : dllSlotRecords)
    {
        SCOPED_TRACE(record.name);
        const auto entry = block.names.find(std::string(record.name));
        ASSERT_NE(entry, block.names.end());
        EXPECT_EQ(TableOf(entry->second, record.number), gameTable);
        EXPECT_EQ(LoadDLLSlot(entry->second), DLLSlotWord(block, record.number));
        reached[record.number] = true;
    }
    EXPECT_EQ(std::count(reached.begin(), reached.end(), true), static_cast<long>(dllSlotCount));
    EXPECT_EQ(TableOf(block.names.at("dll_PlayerCamera_PlaySpeedlinesBurst"), 455), gameTable);
    EXPECT_EQ(TableOf(block.names.at("dll_ThirdPersonController_ChangeState"), 517), gameTable);
}

TEST_F(GameBindingTest, SlotsWithoutABodyHoldTheEmptyFunctionOfTheirTypeAndBodiesTheirBodies)
{
    DLLPtrs& block = Block();
    std::vector<std::size_t> bodies;
    int empty = 0;
    ForEachSlotWithItsEmptyFunction([&](std::size_t k, DLLSlot emptyFunction) {
        const DLLSlot word = DLLSlotWord(block, k);
        ASSERT_NE(word, nullptr) << k;
        if (dllSlotRecords[k].body == DLLSlotBody::Body)
        {
            EXPECT_NE(word, emptyFunction) << k;
            bodies.push_back(k);
        }
        else
        {
            EXPECT_EQ(word, emptyFunction) << k;
            ++empty;
        }
    });
    // The audio controller's four and the free audio functions, Behaviour's Update, the character
    // animation's four, the five self-tests and the player controller's own; the other bodies are
    // the behaviours' still to come.
    std::vector<std::size_t> expected{dllslot::AudioController_Awake, dllslot::AudioController_Start,
                                      dllslot::AudioController_SetAudioInstancedPaused,
                                      dllslot::AudioController_OnDestroy};
    for (std::size_t k = dllslot::SetFMODLevelBGM; k <= dllslot::SetFlameVolume; ++k)
        expected.push_back(k);
    expected.insert(expected.end(),
                    {dllslot::Behaviour_Update, dllslot::AvennaAnimController_CreateAnimationTrack,
                     dllslot::AvennaAnimController_SetAnimationTrack, dllslot::AvennaAnimController_ChangeAnimationSpeed,
                     dllslot::AvennaAnimController_Awake, dllslot::test, dllslot::loop, dllslot::testEvt,
                     dllslot::addObserverFn, dllslot::doDispatch});
    for (std::size_t k = dllslot::ThirdPersonController_HandleLevelEvent; k <= dllslot::ThirdPersonController_ResetInput;
         ++k)
        expected.push_back(k);
    for (std::size_t k = dllslot::ThirdPersonController_HandlePlayerGroundMovement;
         k <= dllslot::ThirdPersonController_ReturnToDefaultAirDrag; ++k)
        expected.push_back(k);
    expected.insert(expected.end(),
                    {dllslot::ThirdPersonController_UpdateDefault, dllslot::ThirdPersonController_UpdateIdle,
                     dllslot::ThirdPersonController_UpdateInAir, dllslot::ThirdPersonController_UpdateDead,
                     dllslot::ThirdPersonController_Awake, dllslot::ThirdPersonController_Start,
                     dllslot::ThirdPersonController_Update, dllslot::ThirdPersonController_OnCollisionEnter3D,
                     dllslot::ThirdPersonController_OnDestroy});
    // The grapple: the player's targeting, swing and pull, and the two lantern nodes.
    expected.insert(expected.end(),
                    {dllslot::ThirdPersonController_DetermineCameraGuide, dllslot::ThirdPersonController_FindNearestNodes,
                     dllslot::ThirdPersonController_CheckGrapplingInput, dllslot::ThirdPersonController_UpdateSwing,
                     dllslot::ThirdPersonController_UpdatePull});
    for (std::size_t k = dllslot::PullNode_ChangeState; k <= dllslot::PullNode_Update; ++k)
        expected.push_back(k);
    for (std::size_t k = dllslot::SwingNode_ChangeState; k <= dllslot::SwingNode_Update; ++k)
        expected.push_back(k);
    // The camera's: its vibration, the constant offset, the two free-flying controllers and the
    // player camera's every slot but GuideByWall and the empty lifecycle hooks.
    expected.insert(expected.end(), {dllslot::CameraEffects_Awake, dllslot::CameraEffects_Update,
                                     dllslot::CameraEffects_StopVibration, dllslot::CameraEffects_PlayVibration,
                                     dllslot::ConstPlayerOffset_Start, dllslot::ConstPlayerOffset_Update,
                                     dllslot::FirstPersonController_Update, dllslot::MotionRecorder_Update,
                                     dllslot::PlayerCamera_Start, dllslot::PlayerCamera_Update});
    for (std::size_t k = dllslot::PlayerCamera_SetCameraMode; k <= dllslot::PlayerCamera_Awake; ++k)
        if (k != dllslot::PlayerCamera_GuideByWall)
            expected.push_back(k);
    // Level flow: the sequencer, the level script, the trigger, checkpoints, the two fades, and
    // the player's float and trigger contacts.
    for (std::size_t k = dllslot::CinematicSequencer_AddActionToStart; k <= dllslot::CinematicSequencer_OnDestroy; ++k)
        expected.push_back(k);
    for (std::size_t k = dllslot::LevelEventTrigger_OnCollisionEnter3D; k <= dllslot::LevelScript_Awake; ++k)
        expected.push_back(k);
    expected.insert(expected.end(),
                    {dllslot::LevelScript_Start, dllslot::LevelScript_OnDestroy, dllslot::Checkpoint_Awake,
                     dllslot::Checkpoint_Start, dllslot::Checkpoint_Update, dllslot::Checkpoint_OnGhostCollisionEnter3D,
                     dllslot::Fade_Start, dllslot::Fade_Update, dllslot::ActivateFade, dllslot::ImageFade_Start,
                     dllslot::ImageFade_Update, dllslot::ThirdPersonController_UpdateFloat,
                     dllslot::ThirdPersonController_OnGhostCollisionEnter3D,
                     dllslot::ThirdPersonController_OnGhostCollisionExit3D});
    // World props: wind zone trails, falling platforms, emissive triggers, range modifiers, the headband.
    expected.insert(expected.end(),
                    {dllslot::Windzone_Start, dllslot::Windzone_Update, dllslot::FallingObject_Update,
                     dllslot::FallingObject_OnCollisionEnter3D, dllslot::EmissiveTrigger_ReceiveCollisionEvent,
                     dllslot::EmissiveTrigger_Awake, dllslot::EmissiveTrigger_Start, dllslot::EmissiveTrigger_Update,
                     dllslot::ParticleRangeModifier_Start, dllslot::ParticleRangeModifier_Update,
                     dllslot::AvennaHeadbandSimulator_Awake, dllslot::AvennaHeadbandSimulator_Update,
                     dllslot::AvennaHeadbandSimulator_OnDestroy});
    // Guides and dialogue: the guide swarm, the flock and the hovering butterfly, dialogue zones.
    expected.insert(expected.end(),
                    {dllslot::ButterflyFlock_Start, dllslot::ButterflyFlock_Update, dllslot::ButterflyMovement_Start,
                     dllslot::ButterflyMovement_Update, dllslot::DialogueZone_BeginDialogue,
                     dllslot::DialogueZone_PauseDialogue, dllslot::DialogueZone_EndDialogue,
                     dllslot::DialogueZone_Awake, dllslot::DialogueZone_Update,
                     dllslot::DialogueZone_OnGhostCollisionEnter3D, dllslot::DialogueZone_OnGhostCollisionExit3D,
                     dllslot::GuideManager_RecheckNodes});
    for (std::size_t k = dllslot::GuideManager_Start; k <= dllslot::GuideManager_FlyOff; ++k)
        expected.push_back(k);
    // The menus: the title screen, the credits roll, the full-screen key, the pause menu, and the
    // two test components.
    expected.insert(expected.end(), {dllslot::MainMenu_Start, dllslot::MainMenu_Update, dllslot::CreditsController_Update,
                                     dllslot::MenuScripts_Update, dllslot::PauseMenu_Awake, dllslot::PauseMenu_Start,
                                     dllslot::PauseMenu_Update, dllslot::PauseMenu_OnDestroy,
                                     dllslot::ButtonTest_OnEnabled, dllslot::ButtonTest_Start,
                                     dllslot::TestBehaviour_Awake, dllslot::TestBehaviour_Start,
                                     dllslot::TestBehaviour_Update, dllslot::TestBehaviour_OnGhostCollisionEnter3D,
                                     dllslot::TestBehaviour_OnGhostCollisionExit3D});
    for (std::size_t k = dllslot::MainMenu_loadLevel; k <= dllslot::MainMenu_creditsNext; ++k)
        expected.push_back(k);
    for (std::size_t k = dllslot::PauseMenu_resume; k <= dllslot::PauseMenu_playSound; ++k)
        expected.push_back(k);
    for (std::size_t k = dllslot::ButtonTest_OnCollisionEnter2D; k <= dllslot::ButtonTest_OnDestroy; ++k)
        expected.push_back(k);
    for (std::size_t k = dllslot::ButtonTest_mouseover; k <= dllslot::ButtonTest_loadLevelNumber; ++k)
        expected.push_back(k);
    // The chase: the aircraft and the chase level's script.
    expected.insert(expected.end(), {dllslot::ChaseFlyerAI_HandleLevelEvent, dllslot::ChaseFlyerAI_Start,
                                     dllslot::ChaseFlyerAI_Update, dllslot::ChaseLevel_Awake, dllslot::ChaseLevel_Start});
    // The third level's cinematics, and the guide manager telling them it has gone.
    expected.insert(expected.end(), {dllslot::Level3Cinematics_HandleEvent, dllslot::Level3Cinematics_Start,
                                     dllslot::GuideManager_OnDestroy});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(bodies, expected);
    EXPECT_EQ(empty, static_cast<int>(dllSlotCount - expected.size()));
}

TEST_F(GameBindingTest, InitializeBindsABlockOfArbitraryBytes)
{
    auto* initialize = reinterpret_cast<DLLInitializeFunction*>(dlsym(Module(), dllInitializeName));
    ASSERT_NE(initialize, nullptr);
    auto* block = static_cast<DLLPtrs*>(std::malloc(sizeof(DLLPtrs)));
    ASSERT_NE(block, nullptr);
    std::memset(static_cast<void*>(block), 0xA5, sizeof(DLLPtrs));

    EXPECT_EQ(initialize(&engine->rttiSys(), block, nullptr), engine->rttiSys().linkTable);

    EXPECT_EQ(block->names, Block().names);
    for (std::size_t k = 0; k < dllSlotCount; ++k)
        EXPECT_EQ(DLLSlotWord(*block, k), DLLSlotWord(Block(), k)) << k;
    block->names.~DLLNameMap();
    std::free(block);
}

TEST(DLLPtrsTest, AssigningATableToItselfKeepsItsMapAndItsSlots)
{
    DLLPtrs table;
    FillDLLSlotsEmpty(table);
    FillDLLSlotNames(table);
    table.dll_test = [](int* value) { *value = -1; };
    const DLLNameMap names = table.names;
    std::vector<DLLSlot> words;
    for (std::size_t k = 0; k < dllSlotCount; ++k)
        words.push_back(DLLSlotWord(table, k));

    DLLPtrs& same = table;
    table = same;

    EXPECT_EQ(table.names, names);
    for (std::size_t k = 0; k < dllSlotCount; ++k)
        EXPECT_EQ(DLLSlotWord(table, k), words[k]) << k;
}

TEST_F(GameBindingTest, TestAddsOneByNumberAndByName)
{
    int value = 41;
    Block().dll_test(&value);
    EXPECT_EQ(value, 42);
    ByName<void(int*)>("dll_test")(&value);
    EXPECT_EQ(value, 43);
}

TEST_F(GameBindingTest, LoopWakesTheComponentTwiceAndPrintsItsName)
{
    engine->rttiSys().MakeClassData<WakeCounter>()->AddBase(BaseClassInfo::Of<WakeCounter, Component>(AccessPublic));
    WakeCounter counter;

    testing::internal::CaptureStdout();
    Block().dll_loop(&counter);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "//////\nCall: name: WakeCounter\n");
    EXPECT_EQ(counter.wakes, 2);

    testing::internal::CaptureStdout();
    ByName<void(Component*)>("dll_loop")(&counter);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "//////\nCall: name: WakeCounter\n");
    EXPECT_EQ(counter.wakes, 4);
}

TEST_F(GameBindingTest, ASubscriptionByNameCallsTestEvtOncePerDispatch)
{
    struct Case
    {
        const char* what;
        bool subscribed;
        bool nullObserver;
        int dispatches;
    };
    const Case cases[] = {
        {"one subscription, two dispatches", true, false, 2},
        {"a null observer", true, true, 1},
        {"no subscription", false, false, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Announcer announcer;
        WakeCounter object;
        if (c.subscribed)
        {
            PrimoraClass* observer = c.nullObserver ? nullptr : &object;
            EXPECT_TRUE(ByName<bool(Announcer*, PrimoraClass*)>("dll_addObserverFn")(&announcer, observer));
        }
        testing::internal::CaptureStdout();
        for (int i = 0; i < c.dispatches; ++i)
            (i % 2 == 0 ? Block().dll_doDispatch : ByName<void(Announcer*)>("dll_doDispatch"))(&announcer);
        std::string expected;
        for (int i = 0; c.subscribed && i < c.dispatches; ++i)
            expected += " testEvt called.\n";
        EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
    }
}

TEST_F(GameBindingTest, TheBehaviourUpdateBodyRunsOnABehaviour)
{
    Behaviour behaviour;
    // Reaches the owner through the link table and changes nothing.
    Block().dll_Behaviour_Update(&behaviour);
    EXPECT_EQ(behaviour.GetGameObject(), nullptr);
}
} // namespace
