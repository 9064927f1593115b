// The level's components: their defaults as the registry sees them, the current level script
// through wakes and destroys, the copies the stubs hand the plug-in, the sequencer's queue under
// copying and the cut of long level-event texts.

#include "componentfixture.h"

#include "systems/core/debug/debug.h"
#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/components/audiocontroller.h"
#include "vesperengines/components/buttontest.h"
#include "vesperengines/components/checkpoint.h"
#include "vesperengines/components/cinematicsequencer.h"
#include "vesperengines/components/emissivetrigger.h"
#include "vesperengines/components/leveleventtrigger.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/testbehaviour.h"

#include "support/recordingblock.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{
using namespace componenttest;
using recording::RecordingBlock;
using recording::SlotCall;

// Gives each test a bound RecordingBlock, so that the stubs' calls into the plug-in's slots land
// in recording.calls, where a test can count them, make them throw or change their arguments.
// Tests that read the log count on it holding only what their own body caused.
class LevelComponentTest : public ComponentTest
{
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        recording.Bind();
        // Cleared last, after the base set-up and the binding, because tests below expect an exact
        // log size or an empty log.
        Debug::logList.clear();
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse: the recorder is unbound before the base fixture goes down, and
        // so before the recording member itself is destroyed.
        RecordingBlock::Unbind();
        ComponentTest::TearDown();
    }

    RecordingBlock recording;
};

TEST_F(LevelComponentTest, FreshComponentsHoldTheirDefaults)
{
    // Each row names a member and gives its default as text. Null pointers go through PointerText,
    // so the expected text is formed by a helper instead of being written out here.
    ExpectDefaults(typeid(LevelEventTrigger), {{"announced", "false", false},
                                               {"eventName", "", true},
                                               {"announceOnlyOnce", "true", true},
                                               {"announceOnEnter", "true", true},
                                               {"announceOnExit", "false", true},
                                               {"announceOnAwake", "false", true}});
    ExpectDefaults(typeid(Checkpoint), {{"silent", "false", true},
                                        {"referenceRotation", PointerText(nullptr), true},
                                        {"audioSrc", PointerText(nullptr), false},
                                        {"pillar4_Mesh", PointerText(nullptr), false},
                                        {"played", "false", false},
                                        {"maxColorModulate", "0", false},
                                        {"glowColor", "0", false}});
    ExpectDefaults(typeid(Level3Cinematics), {{"playerController", PointerText(nullptr), true},
                                              {"section3_parent", PointerText(nullptr), true},
                                              {"levelCode", "0", true}});
    // This enum is expected by its enumerator's name, while levelCode above is expected as the
    // number 0. Renaming ACLVL_NONE would therefore fail here even if its value stayed the same.
    ExpectDefaults(typeid(AudioController), {{"currentLevelCode", "ACLVL_NONE", true}});
    ExpectDefaults(typeid(EmissiveTrigger), {{"triggerTag", "Player", true},
                                             {"activeOnCollision", "true", true},
                                             {"disableOnExit", "false", true},
                                             {"emissiveTexIndex", "0", true},
                                             {"defaultEmissive", "0", true},
                                             {"minEmissive", "1", true},
                                             {"maxEmissive", "3", true},
                                             {"fadePeriod", "2", true},
                                             {"activated", "false", false},
                                             {"timer", "0", false},
                                             {"currentEmissive", "0", false},
                                             {"mesh", PointerText(nullptr), false}});
    ExpectDefaults(typeid(LevelScript), {{"nextLevel", "", true}});
    const LevelScript script;
    // The transition colours are read from the object itself, channel by channel, and not through
    // the table of texts. Both must start as opaque white.
    for (const Color& color : {script.transitionInColor, script.transitionOutColor})
        EXPECT_TRUE(color.r == 1.0f && color.g == 1.0f && color.b == 1.0f && color.a == 1.0f);
    EXPECT_TRUE(CinematicSequencer().actions.empty());
}

// A woken emissive trigger's glow and a controller's level survive cloning, as an archetype
// instance of a running object needs.
TEST_F(LevelComponentTest, ClonesKeepTheRunTimeGlowAndTheControllersLevel)
{
    auto* renderer = Object("Lamp")->AddComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The source is never woken or attached; its run-time fields are set by hand. Each value
    // differs from the default (false, 0, 0, null), so a clone that started afresh instead of
    // copying would fail every check.
    EmissiveTrigger source;
    source.activated = true;
    source.timer = 0.75f;
    source.currentEmissive = 2.5f;
    source.mesh = renderer;
    EmissiveTrigger* clone = source.clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->activated);
    EXPECT_EQ(clone->timer, 0.75f);
    EXPECT_EQ(clone->currentEmissive, 2.5f);
    // The clone points at the same renderer as its source; the renderer is not duplicated with it.
    EXPECT_EQ(clone->mesh, renderer);
    // The caller owns what clone() returns and hands it back through AllocationFamilyAccess, not
    // with a plain delete. The source lives on the stack and needs no such call.
    AllocationFamilyAccess::Deallocate(clone);

    AudioController controller;
    controller.currentLevelCode = ACLVL_THREE;
    AudioController* copy = controller.clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->currentLevelCode, ACLVL_THREE);
    AllocationFamilyAccess::Deallocate(copy);
}

// [SECTION] The current level script

TEST_F(LevelComponentTest, OnlyTheCurrentScriptsDestroyClearsIt)
{
    // The current script is static state that outlasts a test, so this holds only if whatever ran
    // before left none current. The tests here that wake a script end by destroying the current
    // one.
    EXPECT_EQ(LevelScript::GetCurrentLevelScript(), nullptr);
    LevelScript first;
    LevelScript second;
    Call(&first, "Awake");
    Call(&second, "Awake");
    // The latest wake wins: second replaces first without first being destroyed.
    EXPECT_EQ(LevelScript::GetCurrentLevelScript(), &second);

    // A copy, as a level copy or an archetype instance makes, is not current until it wakes.
    LevelScript clone(second);
    EXPECT_EQ(LevelScript::GetCurrentLevelScript(), &second);

    // First is no longer current, so its destroy must leave second in place. A destroy that
    // cleared the static without comparing would lose the running script.
    Call(&first, "OnDestroy");
    EXPECT_EQ(LevelScript::GetCurrentLevelScript(), &second);
    Call(&clone, "Awake");
    EXPECT_EQ(LevelScript::GetCurrentLevelScript(), &clone);
    Call(&clone, "OnDestroy");
    // The static falls to null and not back to second, which woke earlier and was never destroyed:
    // no history of former scripts is kept.
    EXPECT_EQ(LevelScript::GetCurrentLevelScript(), nullptr);
    // The plug-in hears every wake and destroy.
    EXPECT_EQ(recording.calls.size(), 5u);
}

TEST_F(LevelComponentTest, ARefusedWakeLeavesTheScriptCurrentAndIsLogged)
{
    LevelScript script;
    // Arms only the Awake slot to throw. The stub is expected to catch this, log it and return
    // normally, so the later OnDestroy runs as usual.
    recording.Throw(dllslot::LevelScript_Awake, "More than one LevelScript component found");
    EXPECT_NO_THROW(Call(&script, "Awake"));
    // Becoming current does not depend on the plug-in's answer: the static names this script even
    // though its slot threw.
    EXPECT_EQ(LevelScript::GetCurrentLevelScript(), &script);
    ASSERT_FALSE(Debug::logList.empty());
    // The logged text is the exception's message behind a fixed prefix, and functionName holds the
    // class and method of the stub that caught it.
    EXPECT_EQ(Debug::logList.front()->text, "Unhandled Exception in DLL Code: More than one LevelScript component found");
    EXPECT_EQ(Debug::logList.front()->functionName, "LevelScript::Awake");
    Call(&script, "OnDestroy");
    EXPECT_EQ(LevelScript::GetCurrentLevelScript(), nullptr);
}

// The counterpart of the guarded hooks: these four stubs let the slot's exception reach their
// caller and log nothing. Adding a catch to one of them breaks both its EXPECT_THROW and the empty
// log at the end.
TEST_F(LevelComponentTest, TheUnguardedStubsPassTheirFailuresOn)
{
    LevelScript script;
    EmissiveTrigger emissive;
    Level3Cinematics cinematics;
    recording.Throw(dllslot::LevelScript_TransitionToLevel, "transition failed");
    recording.Throw(dllslot::LevelScript_HandleLevelEvent, "event failed");
    recording.Throw(dllslot::EmissiveTrigger_ReceiveCollisionEvent, "glow failed");
    recording.Throw(dllslot::Level3Cinematics_HandleEvent, "cue failed");
    EXPECT_THROW(script.TransitionToLevel("Level2"), std::runtime_error);
    EXPECT_THROW(script.HandleLevelEvent(MakeLevelEvent("Cue")), std::runtime_error);
    EXPECT_THROW(emissive.ReceiveCollisionEvent(MakeLevelEvent("Cue")), std::runtime_error);
    EXPECT_THROW(cinematics.HandleEvent(MakeLevelEvent("Cue")), std::runtime_error);
    EXPECT_TRUE(Debug::logList.empty());
}

TEST_F(LevelComponentTest, AThrowingTestBehaviourIsLoggedUnderItsOwnNameAndStaysEnabled)
{
    TestBehaviour behaviour;
    recording.Throw(dllslot::TestBehaviour_Start, "start failed");
    EXPECT_NO_THROW(Call(&behaviour, "Start"));
    // Exactly one entry: the failure is reported once, under the derived class's name. The throw
    // does not switch the behaviour off either.
    ASSERT_EQ(Debug::logList.size(), 1u);
    EXPECT_EQ(Debug::logList.front()->functionName, "TestBehaviour::Start");
    EXPECT_TRUE(behaviour.IsEnabled());
}

// [SECTION] What the slots receive

TEST_F(LevelComponentTest, TheSlotsChangesToTheirCopiesStayWithTheSlot)
{
    LevelScript script;
    EmissiveTrigger emissive;
    Level3Cinematics cinematics;
    ButtonTest button;
    // Runs inside each slot call and plays a plug-in that writes to its parameters. arguments[i]
    // tells the type and addresses[i] where the slot's object lies, so the cast is valid only
    // after the type check at the same index.
    recording.during = [](SlotCall& call) {
        for (std::size_t i = 0; i < call.arguments.size(); ++i)
        {
            if (call.arguments[i].type() == typeid(Event))
                *static_cast<Event*>(call.addresses[i]) = MakeLevelEvent("Changed");
            else if (call.arguments[i].type() == typeid(std::string))
                *static_cast<std::string*>(call.addresses[i]) = "changed";
        }
    };
    const Event event = MakeLevelEvent("Checkpoint1");
    const std::string level = "Level2";
    script.HandleLevelEvent(event);
    emissive.ReceiveCollisionEvent(event);
    cinematics.HandleEvent(event);
    button.loadLevel(level);
    recording.during = nullptr;
    // Four calls show that each stub did reach its slot; without this, the unchanged event and
    // level below would prove nothing.
    ASSERT_EQ(recording.calls.size(), 4u);
    EXPECT_STREQ(event.levelEvent.message, "Checkpoint1");
    EXPECT_EQ(level, "Level2");
}

TEST_F(LevelComponentTest, AnnounceChangesNothingAndCallsNothing)
{
    LevelEventAnnouncer announcer;
    const Event event = MakeLevelEvent("Door");
    announcer.Announce(event);
    // The recorder is bound here, so an empty list means that Announce really entered no slot.
    EXPECT_TRUE(recording.calls.empty());
    EXPECT_STREQ(event.levelEvent.message, "Door");
}

TEST_F(LevelComponentTest, PausingAndResumingReachTheStaticWithTheFlagAlone)
{
    AudioController::SetAudioInstancedPaused(true);
    AudioController::SetAudioInstancedPaused(false);
    ASSERT_EQ(recording.calls.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(recording.calls[i].slot, dllslot::AudioController_SetAudioInstancedPaused);
        // A static call has no object behind it, so the recorder notes a null component and the
        // flag is the sole argument.
        EXPECT_EQ(recording.calls[i].component, nullptr);
        ASSERT_EQ(recording.calls[i].arguments.size(), 1u);
        // Expects true for the first call and false for the second, so swapped or inverted flags
        // fail as well.
        EXPECT_EQ(recording.calls[i].Argument<bool>(0), i == 0);
    }
}

// [SECTION] The sequencer's actions

struct CountedAction : Action
{
    // Keeps a reference to the caller's counter, which must outlive the action. The tests declare
    // the counter first, so that it is destroyed last.
    explicit CountedAction(int& destroyed) : destroyed(destroyed) {}
    ~CountedAction() override { ++destroyed; }
    int& destroyed;
};

TEST_F(LevelComponentTest, AnActionDeletedThroughItsBaseRunsItsOwnDestructor)
{
    int destroyed = 0;
    Action* action = new CountedAction(destroyed);
    // Deleting through Action* is valid only because the base destructor is virtual; the count of
    // 1 shows that the derived destructor ran, and ran once.
    delete action;
    EXPECT_EQ(destroyed, 1);
}

TEST_F(LevelComponentTest, ACopiedOrAssignedSequencerTakesNoActions)
{
    // The queues below hold plain pointers to these stack objects. They are declared before the
    // sequencers and so outlive them, and a sequencer that deleted its queue would break this
    // test.
    int destroyed = 0;
    CountedAction first(destroyed);
    CountedAction second(destroyed);
    CountedAction own(destroyed);
    CinematicSequencer source;
    source.actions = {&first, &second};

    const CinematicSequencer copy(source);
    EXPECT_TRUE(copy.actions.empty());
    CinematicSequencer target;
    target.actions = {&own};
    // Assignment neither takes the source's two actions nor drops the target's own: the queue
    // stays as it was, with one entry. The source keeps both of its actions, so nothing is moved
    // out of it.
    target = source;
    ASSERT_EQ(target.actions.size(), 1u);
    EXPECT_EQ(target.actions.front(), &own);
    EXPECT_EQ(source.actions.size(), 2u);
}

// [SECTION] Level-event texts

TEST_F(LevelComponentTest, ALongLevelEventTextIsCutTo49CharactersWithOneWarning)
{
    // Of 60 characters the first 49 fit, followed by the terminator that strlen stops at.
    const Event cut = MakeLevelEvent(std::string(60, 'n'));
    EXPECT_EQ(std::strlen(cut.levelEvent.message), 49u);
    ASSERT_EQ(Debug::logList.size(), 1u);
    EXPECT_EQ(Debug::logList.front()->type, Debug::Warning);
    // The warning quotes the whole text of 60 characters, not the cut one, so the log still shows
    // which name was too long.
    EXPECT_NE(Debug::logList.front()->text.find(std::string(60, 'n')), std::string::npos);

    Debug::logList.clear();
    // Exactly at the limit: 49 characters pass whole and unlogged. The log is emptied first, since
    // the warning from the cut text would otherwise still be in it.
    const Event whole = MakeLevelEvent(std::string(49, 'n'));
    EXPECT_EQ(std::strlen(whole.levelEvent.message), 49u);
    EXPECT_TRUE(Debug::logList.empty());
}
} // namespace
