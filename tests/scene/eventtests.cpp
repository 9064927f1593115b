/*
 * Checks how an Announcer keeps callbacks per event type and observer and hands them an event. An
 * ordinary subscription holds the callable itself, while addObserverDLL keeps the name of the slot
 * holding the function, and a dispatch looks that name up in the slot block bound at that moment.
 * The callbacks write to a Calls list or to the file-wide pluginCalls, so the tests compare both
 * who was called and in what order. A slot block is bound before addObserverDLL, which searches
 * it.
 */
#include "scenefixture.h"

#include "vesperengines/events/announcer.h"
#include "vesperengines/events/observer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace scenetest;

namespace
{
struct Calls
{
    std::vector<std::string> order;
};

// The callable holds calls by reference and its own copy of name, so the Calls object must outlive
// each dispatch that can reach it. It writes the name and the number of the event type: "low1" on
// a testEvent gives "low1:20".
Announcer::Callback Recorder(Calls& calls, std::string name)
{
    return [&calls, name](Observer*, Event event) {
        calls.order.push_back(name + ":" + std::to_string(static_cast<int>(event.type)));
    };
}

TEST(AnnouncerTest, ObserversRunInAddressOrderAndCallbacksInTheOrderAdded)
{
    Announcer announcer;
    // Elements of one array have addresses in index order. Two separate locals would have no order
    // to rely on.
    Observer pair[2];
    Observer* low = &pair[0];
    Observer* high = &pair[1];
    Calls calls;
    // The higher address subscribes first, so a dispatch in order of subscription would give high1
    // first and fail the check.
    announcer.addObserver(EventType::testEvent, high, Recorder(calls, "high1"));
    announcer.addObserver(EventType::testEvent, low, Recorder(calls, "low1"));
    announcer.addObserver(EventType::testEvent, high, Recorder(calls, "high2"));
    announcer.addObserver(EventType::cameraEvent, low, Recorder(calls, "camera"));

    announcer.dispatchEvent(Event(EventType::testEvent));
    EXPECT_EQ(calls.order, (std::vector<std::string>{"low1:20", "high1:20", "high2:20"}));

    calls.order.clear();
    announcer.dispatchEvent(Event(EventType::levelEvent));
    EXPECT_TRUE(calls.order.empty());
    // Each addObserver call adds an entry to the observer's own list, so two calls for the same
    // event type count twice.
    EXPECT_EQ(high->GetAnnouncers().size(), 2u);
}

TEST(AnnouncerTest, EveryCallbackGetsItsOwnCopyOfTheEvent)
{
    Announcer announcer;
    Observer observer;
    std::vector<std::string> seen;
    const auto readAndSpoil = [&seen](Observer*, Event event) {
        seen.push_back(event.levelEvent.message);
        // Writes into the parameter, the callback's own copy. Were the event shared between
        // callbacks, the second would record "spoilt" instead of "Respawn".
        std::strcpy(event.levelEvent.message, "spoilt");
    };
    announcer.addObserver(EventType::levelEvent, &observer, readAndSpoil);
    announcer.addObserver(EventType::levelEvent, &observer, readAndSpoil);

    const Event event = MakeLevelEvent("Respawn");
    announcer.dispatchEvent(event);
    EXPECT_EQ(seen, (std::vector<std::string>{"Respawn", "Respawn"}));
    EXPECT_STREQ(event.levelEvent.message, "Respawn");
    EXPECT_EQ(observer.GetAnnouncers(), (std::vector<Announcer*>{&announcer, &announcer}));
}

TEST(AnnouncerTest, LevelEventKeepsFortyNineCharactersAndItsZero)
{
    const Event event = MakeLevelEvent(std::string(80, 'x'));
    // Of the 80 characters given, 49 remain and one byte is left for the terminating zero, 50 in
    // all. A longer message is cut without an error.
    EXPECT_EQ(std::strlen(event.levelEvent.message), 49u);
    EXPECT_EQ(sizeof(Event), 56u);
}

TEST(AnnouncerTest, ACallbackThatRemovesItsObserverEndsOnlyThatObserversCalls)
{
    Announcer announcer;
    Observer pair[2];
    Calls calls;
    // The removal happens while the dispatch is inside this observer's callbacks. "first-again"
    // belongs to the same observer and is dropped, but the walk goes on to pair[1].
    announcer.addObserver(EventType::testEvent, &pair[0], [&](Observer* self, Event) {
        calls.order.push_back("first");
        announcer.removeObserver(self);
    });
    announcer.addObserver(EventType::testEvent, &pair[0], Recorder(calls, "first-again"));
    announcer.addObserver(EventType::testEvent, &pair[1], Recorder(calls, "second"));

    announcer.dispatchEvent(Event(EventType::testEvent));
    EXPECT_EQ(calls.order, (std::vector<std::string>{"first", "second:20"}));
}

TEST(AnnouncerTest, AnObserverAddedDuringADispatchAtAHigherAddressIsCalled)
{
    Announcer announcer;
    Observer pair[2];
    Calls calls;
    // pair[1] sorts after pair[0], so the running dispatch has yet to come to it and calls it with
    // the same event. Each dispatch adds another "late" callback, so the expected list holds for a
    // single dispatch.
    announcer.addObserver(EventType::testEvent, &pair[0], [&](Observer*, Event) {
        calls.order.push_back("first");
        announcer.addObserver(EventType::testEvent, &pair[1], Recorder(calls, "late"));
    });
    announcer.dispatchEvent(Event(EventType::testEvent));
    EXPECT_EQ(calls.order, (std::vector<std::string>{"first", "late:20"}));
}

TEST(AnnouncerTest, RemovalAnswersWhetherTheObserverHadAnEntry)
{
    Announcer announcer;
    Observer observer;
    EXPECT_FALSE(announcer.removeObserver(EventType::testEvent, &observer));
    announcer.addObserver(EventType::testEvent, &observer, [](Observer*, Event) {});
    EXPECT_TRUE(announcer.removeObserver(EventType::testEvent, &observer));
    // The emptied entry stays.
    EXPECT_TRUE(announcer.removeObserver(EventType::testEvent, &observer));
    // Entries are kept per event type: the one left under testEvent does not count for
    // cameraEvent.
    EXPECT_FALSE(announcer.removeObserver(EventType::cameraEvent, &observer));
    // Without an event type the removal covers the observer's entries of all types, and the
    // emptied testEvent entry is enough for a true answer.
    EXPECT_TRUE(announcer.removeObserver(&observer));
}

TEST(AnnouncerTest, AnEmptyCallbackRaisesBadFunctionCall)
{
    Announcer announcer;
    Observer observer;
    // addObserver accepts the empty callable. The error comes when a dispatch calls it, and it
    // leaves dispatchEvent uncaught.
    announcer.addObserver(EventType::testEvent, &observer, Announcer::Callback());
    EXPECT_THROW(announcer.dispatchEvent(Event(EventType::testEvent)), std::bad_function_call);
}

TEST(AnnouncerTest, GlobalAnnouncerAnnouncesByDispatching)
{
    GlobalAnnouncer announcer;
    Observer observer;
    Calls calls;
    announcer.addObserver(EventType::cameraEvent, &observer, Recorder(calls, "camera"));
    // announce has run the callback by the time it returns, so the result can be checked at once.
    announcer.announce(Event(EventType::cameraEvent));
    EXPECT_EQ(calls.order, (std::vector<std::string>{"camera:21"}));
}

// [SECTION] Plug-in subscriptions

// Two generations of a plug-in: each fills its own slot block.
std::vector<std::string> pluginCalls;
// A slot holds a plain function pointer, which cannot capture anything, so the handlers write to
// the file-wide pluginCalls. They read levelEvent.message and therefore suit level events alone.
void OldHandler(Observer*, Event event)
{
    pluginCalls.push_back("old:" + std::string(event.levelEvent.message));
}
void NewHandler(Observer*, Event event)
{
    pluginCalls.push_back("new:" + std::string(event.levelEvent.message));
}
void Unused(Observer*, Event)
{
}

// Slot "dll_Other_Slot" holds other; "dll_Alpha_Handle" and "dll_Zeta_Handle" hold handler.
struct SlotBlock : TestSlotBlock
{
    SlotBlock(void (*handler)(Observer*, Event), void (*other)(Observer*, Event))
    {
        // Zeta goes in before Alpha so that the order of insertion differs from the order of
        // names.
        Add("dll_Zeta_Handle", handler);
        Add("dll_Alpha_Handle", handler);
        Add("dll_Other_Slot", other);
    }
};

class PluginSubscriptionTest : public ::testing::Test
{
protected:
    void SetUp() override { pluginCalls.clear(); }
    // The bound blocks are locals of the test bodies and are gone by now. Without this the binding
    // would dangle into the next test.
    void TearDown() override { BoundSlotBlock::Bind(nullptr); }

    VesperEngine engine;
};

TEST_F(PluginSubscriptionTest, ASubscriptionBySlotNameReachesTheReloadedCode)
{
    SlotBlock oldBlock(&OldHandler, &Unused);
    BoundSlotBlock::Bind(&oldBlock.block);
    Announcer announcer;
    Observer observer;
    // Searches the bound block for a slot holding OldHandler and stores that slot's name, so Bind
    // has to come first.
    ASSERT_TRUE(announcer.addObserverDLL(EventType::levelEvent, &observer, &OldHandler));
    // Unlike addObserver, this kind of subscription leaves no trace in the observer's own list.
    EXPECT_TRUE(observer.GetAnnouncers().empty());
    announcer.dispatchEvent(MakeLevelEvent("Save"));

    SlotBlock newBlock(&NewHandler, &Unused);
    // The same slot names now lead to NewHandler. Nobody subscribes again: the second dispatch
    // finds the new function through the stored name.
    BoundSlotBlock::Bind(&newBlock.block);
    announcer.dispatchEvent(MakeLevelEvent("Death"));
    EXPECT_EQ(pluginCalls, (std::vector<std::string>{"old:Save", "new:Death"}));
}

TEST_F(PluginSubscriptionTest, AFunctionHeldBySeveralSlotsIsStoredUnderTheFirstNameInOrder)
{
    SlotBlock block(&OldHandler, &Unused);
    BoundSlotBlock::Bind(&block.block);
    Announcer announcer;
    Observer observer;
    ASSERT_TRUE(announcer.addObserverDLL(EventType::levelEvent, &observer, &OldHandler));

    // Only "dll_Alpha_Handle" may serve the subscription: emptying it silences the call.
    block.Clear("dll_Alpha_Handle");
    // A slot that exists but is empty is passed over quietly, whereas a missing slot name makes
    // the dispatch throw.
    announcer.dispatchEvent(MakeLevelEvent("Save"));
    EXPECT_TRUE(pluginCalls.empty());
}

TEST_F(PluginSubscriptionTest, AFunctionNoSlotHoldsSubscribesNothing)
{
    SlotBlock block(&OldHandler, &Unused);
    BoundSlotBlock::Bind(&block.block);
    Announcer announcer;
    Observer observer;
    EXPECT_FALSE(announcer.addObserverDLL(EventType::levelEvent, &observer, &NewHandler));
    // The failed subscription did not even leave an empty entry, since that would make this answer
    // true.
    EXPECT_FALSE(announcer.removeObserver(EventType::levelEvent, &observer));
}

TEST_F(PluginSubscriptionTest, ASlotNameTheNewBlockLacksEndsTheDispatch)
{
    SlotBlock block(&OldHandler, &Unused);
    BoundSlotBlock::Bind(&block.block);
    Announcer announcer;
    Observer observer;
    ASSERT_TRUE(announcer.addObserverDLL(EventType::levelEvent, &observer, &OldHandler));
    // Holds no slot names at all, so the lookup of the stored name fails during the dispatch.
    DLLPtrs empty{};
    BoundSlotBlock::Bind(&empty);
    try
    {
        announcer.dispatchEvent(MakeLevelEvent("Save"));
        FAIL() << "the missing slot was not reported";
    }
    catch (const std::out_of_range& error)
    {
        // This is the text Microsoft's standard library gives when std::map::at misses a key;
        // another library words it differently.
        EXPECT_STREQ(error.what(), "invalid map<K, T> key");
    }
}

TEST_F(PluginSubscriptionTest, AReloadDropsThePluginsOrdinaryCallbacksAndKeepsTheProgramsOwn)
{
    Announcer announcer;
    Announcer copied;
    Observer observer;
    Calls calls;
    announcer.addObserver(EventType::levelEvent, &observer, Recorder(calls, "program"));
    announcer.addPluginObserver(EventType::levelEvent, &observer, Recorder(calls, "plugin"));
    // Copied before the drop, so the plug-in callback sits in both announcers. DropPluginCallbacks
    // is given no announcer and has to reach the two of them, leaving one "program:22" from each.
    copied = announcer;

    Announcer::DropPluginCallbacks();
    announcer.dispatchEvent(MakeLevelEvent("Save"));
    copied.dispatchEvent(MakeLevelEvent("Save"));
    EXPECT_EQ(calls.order, (std::vector<std::string>{"program:22", "program:22"}));
}

// [SECTION] Subscriptions of destroyed components

class ComponentSubscriptionTest : public SceneTest
{
};

TEST_F(ComponentSubscriptionTest, ADestroyedComponentLeavesEveryLiveAnnouncerAndSkipsDeadOnes)
{
    SlotBlock block(&OldHandler, &Unused);
    BoundSlotBlock::Bind(&block.block);
    // This fixture does not clear the file-wide log, so entries of earlier tests would spoil the
    // last check.
    pluginCalls.clear();
    GameObject* announcerObject = Spawn("announcer");
    GameObject* listener = Spawn("listener");
    RecordingBehaviour* subscriber = AddRecorder(*listener, "listener");
    Calls calls;
    announcerObject->addObserver(EventType::levelEvent, subscriber, Recorder(calls, "ordinary"));
    ASSERT_TRUE(announcerObject->addObserverDLL(EventType::levelEvent, subscriber, &OldHandler));
    {
        // An announcer that dies first: the component must not reach it when it is destroyed.
        Announcer shortLived;
        shortLived.addObserver(EventType::levelEvent, subscriber, Recorder(calls, "gone"));
    }

    // Destroys the component, after which subscriber dangles and must not be used. Both its
    // ordinary and its slot subscription in announcerObject have to go, or the dispatch below
    // would call them.
    listener->RemoveComponent(subscriber);
    announcerObject->dispatchEvent(MakeLevelEvent("Save"));
    EXPECT_TRUE(calls.order.empty());
    EXPECT_TRUE(pluginCalls.empty());
}
} // namespace
