/*
 * Runs every kind of DLL stub against a recording block that stands in for a plug-in. A call goes
 * from a probe method through its stub to a slot of the bound block, which notes the slot, the
 * component and the arguments and can be told to return a value, throw or run a callback. The
 * guarded kinds are expected to turn a failure into one log entry and return, the unguarded ones
 * to let it pass. The log and the block binding are shared by the whole process, so the fixture
 * clears the one and sets the other before each test.
 */
#include "systems/core/debug/debug.h"
#include "systems/engines/dllstubs.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/behaviour.h"
#include "systems/physics/collision3d.h"

#include "support/recordingblock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using recording::RecordingBlock;
using recording::SlotCall;

// A behaviour whose methods are stubs of every kind. Most kinds belong to classes that are not
// built yet, so the probe hands its own address on as their component: the recording block only
// notes the address.
class StubProbe : public Behaviour
{
public:
    template<typename Class>
    Class* As()
    {
        // The cast leaves the address as it is, so a recorded component can be compared with
        // &probe. The result must never be used as a real Class, because no such object exists
        // there.
        return reinterpret_cast<Class*>(this);
    }

    // The line of the last stub call, for the guard's log entry.
    std::uint_least32_t line = 0;

    // The assignment and the stub call have to stay on one source line. The guard's log entry
    // carries the line of the call, and the tests compare it with this field, so a line break
    // between the two would make them differ.
    void Guarded(int number) { line = __LINE__; DLLStub<dllslot::ButtonTest_loadLevelNumber>::Call(As<ButtonTest>(), number); }
    void Tail(const Collision3D& collision) { DLLStub<dllslot::Behaviour_OnCollisionEnter3D>::Call(this, collision); }
    // The methods that don't set line belong to the unguarded kinds, which are expected to log
    // nothing.
    bool TailWithResult() { return DLLStub<dllslot::PlayerCamera_DetermineGuideData>::Call(As<PlayerCamera>()); }
    void EventCopy(Event event) { DLLStub<dllslot::EmissiveTrigger_ReceiveCollisionEvent>::Call(As<EmissiveTrigger>(), event); }
    void EventCopyGuarded(Event event)
    {
        line = __LINE__; DLLStub<dllslot::ThirdPersonController_HandleLevelEvent>::Call(As<ThirdPersonController>(), event);
    }
    void ArgumentCopy(int lines, float in, float shown, float out, Vec3D direction)
    {
        DLLStub<dllslot::PlayerCamera_PlaySpeedlinesBurst>::Call(As<PlayerCamera>(), lines, in, shown, out, direction);
    }
    void ArgumentCopyGuarded(Vec3D from, Vec3D to, float t, std::string text, bool flag)
    {
        line = __LINE__; DLLStub<dllslot::MainMenu_lerp>::Call(As<MainMenu>(), from, to, t, text, flag);
    }
    void EnumByAddress(NodeState state) { line = __LINE__; DLLStub<dllslot::PullNode_ChangeState>::Call(As<PullNode>(), state); }
    void ProgramWork() { line = __LINE__; DLLStub<dllslot::LevelScript_Awake>::Call(As<LevelScript>()); }
    // A static method has no object, so the stub gets the argument alone and the recorded
    // component is null.
    void Static(bool paused) { line = __LINE__; DLLStub<dllslot::AudioController_SetAudioInstancedPaused>::Call(paused); }

    VESPER_ALLOCATION_FAMILY(StubProbe, "class StubProbe");
};

// Taken in this source, so it has the spelling of the path that the log entries of the stubs
// called above must carry.
const std::string thisFile = std::source_location::current().file_name();

bool SameBytes(const Event& a, const Event& b)
{
    // Compares the whole object, any padding included, so it holds for a byte-wise copy but need
    // not hold for two events that were built separately from equal values.
    return std::memcmp(&a, &b, sizeof(Event)) == 0;
}

class DLLStubTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log outlives a test, so entries left by an earlier one would be counted by
        // OnlyEntry.
        Debug::logList.clear();
        Debug::logIDList.clear();
        recording.Bind();
    }

    // The only log entry, or a failure.
    const Debug* OnlyEntry() const
    {
        // Any other count is reported as a non-fatal failure with a null result, so callers must
        // assert on the pointer before they read the entry.
        if (Debug::logList.size() != 1)
        {
            ADD_FAILURE() << Debug::logList.size() << " log entries";
            return nullptr;
        }
        return Debug::logList.front();
    }

    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // block and the probe and outlives both.
    VesperEngine engine;
    RecordingBlock recording;
    StubProbe probe;
    const Event levelEvent = MakeLevelEvent("Death");
};

// [SECTION] Each kind hands the slot the component and the arguments the kind names

TEST_F(DLLStubTest, EachKindReachesItsSlotWithTheComponentAndItsArguments)
{
    struct Case
    {
        const char* kind;
        std::size_t slot;
        // The expected component address; null for the static method.
        const void* component;
        std::function<void()> call;
        std::function<void(const SlotCall&)> check;
    };
    // The tail jump forwards the reference itself, so its check compares the address of this
    // object and not its contents.
    const Collision3D collision;
    const Vec3D direction(1.0f, 2.0f, 3.0f);
    // The tail jump case spells its component as a Behaviour pointer, because a base part need not
    // share the address of the whole object; the cases that go through As keep &probe. The call
    // that returns a value and the enum passed by address have tests of their own below.
    const Case cases[] = {
        {"guarded", dllslot::ButtonTest_loadLevelNumber, &probe, [&] { probe.Guarded(7); },
         [](const SlotCall& call) { EXPECT_EQ(call.Argument<int>(0), 7); }},
        {"tail jump", dllslot::Behaviour_OnCollisionEnter3D, static_cast<Behaviour*>(&probe),
         [&] { probe.Tail(collision); },
         [&](const SlotCall& call) { EXPECT_EQ(call.Argument<const void*>(0), &collision); }},
        {"event copy", dllslot::EmissiveTrigger_ReceiveCollisionEvent, &probe, [&] { probe.EventCopy(levelEvent); },
         [&](const SlotCall& call) { EXPECT_TRUE(SameBytes(call.Argument<Event>(0), levelEvent)); }},
        {"guarded event copy", dllslot::ThirdPersonController_HandleLevelEvent, &probe,
         [&] { probe.EventCopyGuarded(levelEvent); },
         [&](const SlotCall& call) { EXPECT_TRUE(SameBytes(call.Argument<Event>(0), levelEvent)); }},
        {"argument copy", dllslot::PlayerCamera_PlaySpeedlinesBurst, &probe,
         [&] { probe.ArgumentCopy(4, 0.25f, 1.5f, 0.75f, direction); },
         [&](const SlotCall& call) {
             // Positions count from the first argument after the component. The numbers all
             // differ, so swapped arguments would show, and they are exact in binary, so plain
             // equality is enough.
             EXPECT_EQ(call.Argument<int>(0), 4);
             EXPECT_EQ(call.Argument<float>(1), 0.25f);
             EXPECT_EQ(call.Argument<float>(2), 1.5f);
             EXPECT_EQ(call.Argument<float>(3), 0.75f);
             EXPECT_EQ(call.Argument<Vec3D>(4), direction);
         }},
        {"guarded argument copy", dllslot::MainMenu_lerp, &probe,
         [&] { probe.ArgumentCopyGuarded(direction, Vec3D(4.0f, 5.0f, 6.0f), 0.5f, "event:/menu", true); },
         [&](const SlotCall& call) {
             EXPECT_EQ(call.Argument<Vec3D>(0), direction);
             EXPECT_EQ(call.Argument<Vec3D>(1), Vec3D(4.0f, 5.0f, 6.0f));
             EXPECT_EQ(call.Argument<float>(2), 0.5f);
             EXPECT_EQ(call.Argument<std::string>(3), "event:/menu");
             EXPECT_TRUE(call.Argument<bool>(4));
         }},
        {"program work", dllslot::LevelScript_Awake, &probe, [&] { probe.ProgramWork(); },
         [](const SlotCall& call) { EXPECT_TRUE(call.arguments.empty()); }},
        {"static method", dllslot::AudioController_SetAudioInstancedPaused, nullptr, [&] { probe.Static(true); },
         [](const SlotCall& call) { EXPECT_TRUE(call.Argument<bool>(0)); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // Without this the calls of earlier cases would pile up, and front() would still be the
        // first case's call.
        recording.calls.clear();
        c.call();
        // Fatal on purpose of the next line: front() on an empty vector is undefined.
        ASSERT_EQ(recording.calls.size(), 1u);
        const SlotCall& call = recording.calls.front();
        EXPECT_EQ(call.slot, c.slot);
        EXPECT_EQ(call.component, c.component);
        c.check(call);
    }
    EXPECT_TRUE(Debug::logList.empty());
}

TEST_F(DLLStubTest, TheSlotsChangesToItsCopiesNeverReachTheCaller)
{
    // Each slot overwrites the copies it was handed while it runs.
    recording.during = [](SlotCall& call) {
        switch (call.slot)
        {
        case dllslot::EmissiveTrigger_ReceiveCollisionEvent:
        case dllslot::ThirdPersonController_HandleLevelEvent:
            *static_cast<Event*>(call.addresses[0]) = MakeLevelEvent("Changed");
            break;
        // Address 4 is the direction, which follows lines, in, shown and out at 0 to 3.
        case dllslot::PlayerCamera_PlaySpeedlinesBurst:
            *static_cast<Vec3D*>(call.addresses[4]) = Vec3D(9.0f, 9.0f, 9.0f);
            break;
        // Address 3 is the text, after from, to and t.
        case dllslot::MainMenu_lerp:
            *static_cast<std::string*>(call.addresses[3]) = "changed";
            break;
        }
    };
    Event event = levelEvent;
    probe.EventCopy(event);
    probe.EventCopyGuarded(event);
    EXPECT_TRUE(SameBytes(event, levelEvent));

    Vec3D direction(1.0f, 2.0f, 3.0f);
    probe.ArgumentCopy(1, 0.0f, 0.0f, 0.0f, direction);
    EXPECT_EQ(direction, Vec3D(1.0f, 2.0f, 3.0f));

    std::string text = "kept";
    probe.ArgumentCopyGuarded(direction, direction, 0.0f, text, false);
    EXPECT_EQ(text, "kept");
    // Shows that all four calls reached their slots; unchanged values would mean nothing if a slot
    // had not run.
    EXPECT_EQ(recording.calls.size(), 4u);
}

TEST_F(DLLStubTest, AnEnumByAddressIsTheStubsOwnCopy)
{
    NodeState state = ACTIVE;
    // Stays empty if the slot never runs, so the comparison with ACTIVE below also proves that the
    // call arrived.
    std::optional<NodeState> seen;
    const void* address = nullptr;
    recording.during = [&](SlotCall& call) {
        address = call.Argument<const void*>(0);
        // The value has to be read before the write below, or it would be RELEASED, and during the
        // call, since the copy need not outlive it. Afterwards only the address is compared, and
        // it is not followed.
        seen = *static_cast<const NodeState*>(address);
        // What the slot writes through the address stays in the stub's copy.
        *static_cast<NodeState*>(call.addresses[0]) = RELEASED;
    };
    probe.EnumByAddress(state);
    EXPECT_EQ(seen, ACTIVE);
    EXPECT_NE(address, &state);
    EXPECT_EQ(state, ACTIVE);
}

TEST_F(DLLStubTest, AReturnedValueComesBack)
{
    // With nothing arranged the result is false, so the true below can only come from the slot.
    EXPECT_FALSE(probe.TailWithResult());
    recording.Return(dllslot::PlayerCamera_DetermineGuideData, true);
    EXPECT_TRUE(probe.TailWithResult());
}

// [SECTION] The guard

TEST_F(DLLStubTest, TheGuardLogsOnceAndTheCallerGoesOn)
{
    // Shared by the three cases that offer no exception text: a thrown value that is no
    // std::exception, no bound block and an empty slot.
    const std::string unknown = "Unhandled Exception in DLL Code: Unknown Error (maybe a null pointer?)";
    struct Case
    {
        const char* failure;
        std::function<void(RecordingBlock&)> arrange;
        std::string message;
    };
    const Case cases[] = {
        {"std::exception",
         [](RecordingBlock& block) { block.Throw(dllslot::ButtonTest_loadLevelNumber, "level 9 is missing"); },
         "Unhandled Exception in DLL Code: level 9 is missing"},
        {"non-standard throw", [](RecordingBlock& block) { block.ThrowNonStandard(dllslot::ButtonTest_loadLevelNumber); },
         unknown},
        {"no block", [](RecordingBlock&) { RecordingBlock::Unbind(); }, unknown},
        {"null slot", [](RecordingBlock& block) { block.block.dll_ButtonTest_loadLevelNumber = nullptr; }, unknown},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.failure);
        // A new block for each case, so an arranged throw or an emptied slot doesn't carry over
        // into the next one.
        RecordingBlock block;
        block.Bind();
        // Must follow Bind, because the "no block" case undoes the binding.
        c.arrange(block);
        Debug::logList.clear();
        Debug::logIDList.clear();

        EXPECT_NO_THROW(probe.Guarded(3));
        const Debug* entry = OnlyEntry();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->type, Debug::Error);
        EXPECT_EQ(entry->text, c.message);
        EXPECT_EQ(entry->functionName, "ButtonTest::loadLevelNumber");
        EXPECT_EQ(entry->filePath, thisFile);
        // The entry points to the caller of the stub: Guarded has just stored its own line in the
        // probe.
        EXPECT_EQ(entry->line, probe.line);
        // A failure in the slot must not switch the component off.
        EXPECT_TRUE(probe.IsEnabled());

        // Nothing changed: the same stub runs again, and the log counts the repeat.
        EXPECT_NO_THROW(probe.Guarded(3));
        ASSERT_EQ(Debug::logList.size(), 1u);
        EXPECT_EQ(Debug::logList.front()->count, 2u);
    }
}

TEST_F(DLLStubTest, EveryGuardedKindLogsWithItsOwnFunctionName)
{
    struct Case
    {
        std::size_t slot;
        const char* functionName;
        std::function<void()> call;
    };
    // The guarded kinds besides the one tested above. In the name the log shows, the underscore
    // between class and method becomes "::", so MainMenu_lerp reads MainMenu::lerp.
    const Case cases[] = {
        {dllslot::ThirdPersonController_HandleLevelEvent, "ThirdPersonController::HandleLevelEvent",
         [&] { probe.EventCopyGuarded(levelEvent); }},
        {dllslot::MainMenu_lerp, "MainMenu::lerp", [&] { probe.ArgumentCopyGuarded(Vec3D(), Vec3D(), 0.0f, "", false); }},
        {dllslot::PullNode_ChangeState, "PullNode::ChangeState", [&] { probe.EnumByAddress(DORMANT); }},
        {dllslot::LevelScript_Awake, "LevelScript::Awake", [&] { probe.ProgramWork(); }},
        {dllslot::AudioController_SetAudioInstancedPaused, "AudioController::SetAudioInstancedPaused",
         [&] { probe.Static(false); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.functionName);
        Debug::logList.clear();
        Debug::logIDList.clear();
        // The throw is tied to one slot, and each case uses another, so those arranged earlier
        // don't interfere.
        recording.Throw(c.slot, "refused");
        EXPECT_NO_THROW(c.call());
        const Debug* entry = OnlyEntry();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text, "Unhandled Exception in DLL Code: refused");
        EXPECT_EQ(entry->functionName, c.functionName);
        EXPECT_EQ(entry->filePath, thisFile);
        EXPECT_EQ(entry->line, probe.line);
    }
}

TEST_F(DLLStubTest, UnguardedKindsLetFailuresThroughAndReturnAtOnceWithoutAPlugin)
{
    const Collision3D collision;
    recording.Throw(dllslot::Behaviour_OnCollisionEnter3D, "from the plug-in");
    recording.ThrowNonStandard(dllslot::EmissiveTrigger_ReceiveCollisionEvent);
    recording.Throw(dllslot::PlayerCamera_PlaySpeedlinesBurst, "copied");
    // Caught by hand and not with EXPECT_THROW, so that the text can be checked too. An exception
    // of another type leaves the test and fails it.
    try
    {
        probe.Tail(collision);
        ADD_FAILURE() << "the tail jump swallowed the failure";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "from the plug-in");
    }
    // The non-standard throw of the recording block is an int.
    EXPECT_THROW(probe.EventCopy(levelEvent), int);
    EXPECT_THROW(probe.ArgumentCopy(1, 0.0f, 0.0f, 0.0f, Vec3D()), std::runtime_error);
    EXPECT_TRUE(Debug::logList.empty());

    // From here on no slot may run, and the check for empty calls at the end must not see the
    // three calls above.
    recording.calls.clear();
    // The slot is set to return true and then removed, so the false that follows shows that the
    // stub returned its own default. The block is still bound here; the calls after Unbind cover
    // having none at all.
    recording.Return(dllslot::PlayerCamera_DetermineGuideData, true);
    recording.block.dll_PlayerCamera_DetermineGuideData = nullptr;
    EXPECT_FALSE(probe.TailWithResult());
    RecordingBlock::Unbind();
    EXPECT_NO_THROW(probe.Tail(collision));
    EXPECT_NO_THROW(probe.EventCopy(levelEvent));
    EXPECT_NO_THROW(probe.ArgumentCopy(1, 0.0f, 0.0f, 0.0f, Vec3D()));
    EXPECT_FALSE(probe.TailWithResult());
    EXPECT_TRUE(recording.calls.empty());
    EXPECT_TRUE(Debug::logList.empty());
}

// [SECTION] The block is fetched at every call

TEST_F(DLLStubTest, ABlockSwappedBetweenTwoCallsTakesTheSecond)
{
    // Building a second block doesn't bind it, so the first call still goes to the fixture's
    // block. A stub that kept the block from its first call would send the 2 there as well.
    RecordingBlock reloaded;
    probe.Guarded(1);
    reloaded.Bind();
    probe.Guarded(2);
    ASSERT_EQ(recording.calls.size(), 1u);
    EXPECT_EQ(recording.calls.front().Argument<int>(0), 1);
    ASSERT_EQ(reloaded.calls.size(), 1u);
    EXPECT_EQ(reloaded.calls.front().Argument<int>(0), 2);
}
} // namespace
