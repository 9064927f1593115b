// Every stubbed method of every class on the list below, called on a fresh object against the
// recording block, reaches exactly its own slot with that object and its arguments. A gameplay
// class joins the list in the change that builds it; once every class with slots is on it, each
// slot with a program stub is reached by exactly one stub and the stub-less ones by none.

#include "systems/core/debug/debug.h"
#include "systems/engines/dllstubs.h"
#include "systems/engines/vesperengine.h"
#include "systems/physics/collision2d.h"
#include "systems/physics/collision3d.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/collider2d.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/components/dialogueline.h"
#include "vesperengines/components/dialoguezone.h"
#include "vesperengines/components/fade.h"
#include "vesperengines/components/imagefade.h"
#include "vesperengines/components/particlerangemodifier.h"
#include "vesperengines/components/motionrecorder.h"

#include "support/recordingblock.h"

#include <gtest/gtest.h>

#include <concepts>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Reaches the hooks of the gameplay classes, whatever their access (VESPER_GAMEPLAY_COMPONENT
// makes it a friend of each).
struct DLLForwardingTestAccess;

namespace
{
using recording::RecordingBlock;
using recording::SlotCall;

// [SECTION] Sample arguments, one fixed value or object per parameter type

// The object a reference parameter of type T refers to in every call.
template<typename T>
T& SampleObject()
{
    alignas(T) static unsigned char storage[sizeof(T)];
    // Built once and never destroyed: components must not outlive the engine's services.
    static T* object = ::new (storage) T();
    return *object;
}

// The value a by-value parameter of type T takes in every call.
template<typename T>
T SampleValue()
{
    if constexpr (std::is_pointer_v<T>)
    {
        // A distinct address per type; the stubs pass pointers on without reading them.
        static unsigned char tag;
        return reinterpret_cast<T>(&tag);
    }
    else if constexpr (std::is_enum_v<T>)
        return static_cast<T>(1);
    else if constexpr (std::is_same_v<T, bool>)
        return true;
    else if constexpr (std::is_same_v<T, int>)
        return 7;
    else if constexpr (std::is_same_v<T, float>)
        return 2.5f;
    else if constexpr (std::is_same_v<T, std::string>)
        return "sample text";
    else if constexpr (std::is_same_v<T, Event>)
        return MakeLevelEvent("Sample");
    else if constexpr (std::is_same_v<T, Vec3D>)
        return Vec3D(1.0f, 2.0f, 3.0f);
    else if constexpr (std::is_same_v<T, Vec2D>)
        return Vec2D(4.0f, 5.0f);
    else
        return T();
}

template<typename T>
bool SameValue(const T& a, const T& b)
{
    if constexpr (std::is_empty_v<T>)
        return true;
    else if constexpr (std::equality_comparable<T>)
        return a == b;
    else
        return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// How a method hands its parameter on: an enumeration by address becomes the value itself.
template<typename Parameter, DLLStubKind kind>
using MethodParameter =
    std::conditional_t<kind == DLLStubKind::EnumByAddress && std::is_enum_v<std::remove_reference_t<Parameter>>,
                       std::remove_reference_t<Parameter>, Parameter>;

template<typename Parameter>
decltype(auto) Sample()
{
    if constexpr (std::is_reference_v<Parameter>)
        return static_cast<Parameter>(SampleObject<std::remove_cvref_t<Parameter>>());
    else
        return SampleValue<Parameter>();
}

// Compares what the slot saw of argument index with the sample it was given.
template<typename Parameter, DLLStubKind kind>
void ExpectSample(const SlotCall& call, std::size_t index, const std::map<std::size_t, std::int64_t>& enumsSeen)
{
    using Plain = std::remove_cvref_t<Parameter>;
    if constexpr (kind == DLLStubKind::EnumByAddress && std::is_enum_v<Plain>)
    {
        // The stub's own copy, read while the slot ran.
        EXPECT_NE(call.Argument<const void*>(index), static_cast<const void*>(&SampleObject<Plain>()));
        ASSERT_EQ(enumsSeen.count(index), 1u);
        EXPECT_EQ(enumsSeen.at(index), static_cast<std::int64_t>(SampleValue<Plain>()));
    }
    else if constexpr (std::is_reference_v<Parameter>)
        EXPECT_EQ(call.Argument<const void*>(index), static_cast<const void*>(&SampleObject<Plain>()));
    else
        EXPECT_TRUE(SameValue(call.Argument<Plain>(index), SampleValue<Plain>())) << "argument " << index;
}

// [SECTION] One stubbed method

struct ForwardingCase
{
    std::size_t slot;
    // Calls the stub on a fresh object against the bound block and checks what the slot saw.
    std::function<void(RecordingBlock&)> run;
};

template<std::size_t k, typename Class, typename SlotFunction = typename DLLSlotTraits<k>::Function>
struct Forwarding;

// A method slot: the component first.
template<std::size_t k, typename Class, typename Result, typename Component, typename... Parameters>
    requires(DLLSlotTraits<k>::form == DLLSlotForm::Method)
struct Forwarding<k, Class, Result(Component*, Parameters...)>
{
    static constexpr DLLStubKind kind = DLLSlotTraits<k>::stub;

    template<typename Invoke>
    static ForwardingCase Case(Invoke invoke)
    {
        return {k, [invoke](RecordingBlock& block) {
                    std::unique_ptr<Class, void (*)(Class*)> object(AllocationFamilyAccess::Allocate<Class>(),
                                                                    [](Class* p) { AllocationFamilyAccess::Deallocate(p); });
                    std::map<std::size_t, std::int64_t> enumsSeen;
                    block.calls.clear();
                    block.during = [&](SlotCall& call) { NoteEnums(call, enumsSeen, std::index_sequence_for<Parameters...>()); };
                    invoke(*object, Sample<MethodParameter<Parameters, kind>>()...);
                    block.during = nullptr;

                    ASSERT_EQ(block.calls.size(), 1u) << DLLSlotTraits<k>::name;
                    const SlotCall& call = block.calls.front();
                    EXPECT_EQ(call.slot, k) << DLLSlotTraits<k>::name;
                    EXPECT_EQ(call.component, static_cast<const void*>(static_cast<Component*>(object.get())))
                        << DLLSlotTraits<k>::name;
                    ASSERT_EQ(call.arguments.size(), sizeof...(Parameters)) << DLLSlotTraits<k>::name;
                    [&]<std::size_t... index>(std::index_sequence<index...>) {
                        (ExpectSample<Parameters, kind>(call, index, enumsSeen), ...);
                    }(std::index_sequence_for<Parameters...>());
                }};
    }

    template<std::size_t... index>
    static void NoteEnums(SlotCall& call, std::map<std::size_t, std::int64_t>& seen, std::index_sequence<index...>)
    {
        (
            [&] {
                using Plain = std::remove_cvref_t<Parameters>;
                if constexpr (kind == DLLStubKind::EnumByAddress && std::is_enum_v<Plain>)
                    seen[index] = static_cast<std::int64_t>(*static_cast<const Plain*>(call.addresses[index]));
            }(),
            ...);
    }
};

// A static method's slot: its arguments alone.
template<std::size_t k, typename Class, typename Result, typename... Parameters>
    requires(DLLSlotTraits<k>::form == DLLSlotForm::Static)
struct Forwarding<k, Class, Result(Parameters...)>
{
    template<typename Invoke>
    static ForwardingCase Case(Invoke invoke)
    {
        return {k, [invoke](RecordingBlock& block) {
                    block.calls.clear();
                    invoke(Sample<Parameters>()...);
                    ASSERT_EQ(block.calls.size(), 1u) << DLLSlotTraits<k>::name;
                    const SlotCall& call = block.calls.front();
                    EXPECT_EQ(call.slot, k);
                    EXPECT_EQ(call.component, nullptr);
                    ASSERT_EQ(call.arguments.size(), sizeof...(Parameters));
                    [&]<std::size_t... index>(std::index_sequence<index...>) {
                        (ExpectSample<Parameters, DLLSlotTraits<k>::stub>(call, index, {}), ...);
                    }(std::index_sequence_for<Parameters...>());
                }};
    }
};

// A stubbed method whose call is the method of the same name with the stub's arguments.
#define VESPER_FORWARDS(Group, Class, Method)                                                             \
    Forwarding<dllslot::Group##_##Method, Class>::Case(                                                   \
        [](Class& object, auto&&... arguments) { object.Method(std::forward<decltype(arguments)>(arguments)...); })

// The same for a static method.
#define VESPER_FORWARDS_STATIC(Group, Class, Method)                                                      \
    Forwarding<dllslot::Group##_##Method, Class>::Case(                                                   \
        [](auto&&... arguments) { Class::Method(std::forward<decltype(arguments)>(arguments)...); })

// Behaviour's own hooks, reached through a subclass that overrides none of them.
class ForwardedBehaviour : public Behaviour
{
public:
    using Behaviour::OnApplicationClose;
    using Behaviour::OnDestroy;
    using Behaviour::WaitForEndOfFrame;

    VESPER_ALLOCATION_FAMILY(ForwardedBehaviour, "class ForwardedBehaviour");
};
} // namespace

// [SECTION] The list: one line per stubbed method, class by class

struct DLLForwardingTestAccess
{
    // The groups whose every stubbed method is on the list.
    static std::set<std::string> Groups() { return {"Behaviour", "DialogueLine", "DialogueZone", "Fade", "ImageFade", "MotionRecorder",
                "ParticleRangeModifier"}; }

    template<typename Class>
    static void Enable(Class& object)
    {
        object.OnEnabled();
    }

    static std::vector<ForwardingCase> Cases()
    {
        return {
            VESPER_FORWARDS(Behaviour, ForwardedBehaviour, OnCollisionEnter2D),
            VESPER_FORWARDS(Behaviour, ForwardedBehaviour, OnCollisionPersist2D),
            VESPER_FORWARDS(Behaviour, ForwardedBehaviour, OnCollisionExit2D),
            VESPER_FORWARDS(Behaviour, ForwardedBehaviour, OnGhostCollisionEnter2D),
            VESPER_FORWARDS(Behaviour, ForwardedBehaviour, OnGhostCollisionPersist2D),
            VESPER_FORWARDS(Behaviour, ForwardedBehaviour, OnGhostCollisionExit2D),
            VESPER_FORWARDS(Behaviour, ForwardedBehaviour, OnCollisionEnter3D),
            VESPER_FORWARDS(Behaviour, ForwardedBehaviour, OnCollisionPersist3D),
            VESPER_FORWARDS(Behaviour, ForwardedBehaviour, OnCollisionExit3D),
            VESPER_FORWARDS(Behaviour, ForwardedBehaviour, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(Behaviour, ForwardedBehaviour, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(Behaviour, ForwardedBehaviour, OnGhostCollisionExit3D),
            VESPER_FORWARDS(Behaviour, ForwardedBehaviour, OnApplicationClose),
            VESPER_FORWARDS(Behaviour, ForwardedBehaviour, OnDestroy),
            VESPER_FORWARDS(Behaviour, ForwardedBehaviour, WaitForEndOfFrame),
            VESPER_FORWARDS(Fade, Fade, Awake),
            VESPER_FORWARDS(Fade, Fade, OnEnabled),
            VESPER_FORWARDS(Fade, Fade, Start),
            VESPER_FORWARDS(Fade, Fade, Update),
            VESPER_FORWARDS(Fade, Fade, OnCollisionEnter2D),
            VESPER_FORWARDS(Fade, Fade, OnCollisionPersist2D),
            VESPER_FORWARDS(Fade, Fade, OnCollisionExit2D),
            VESPER_FORWARDS(Fade, Fade, OnGhostCollisionEnter2D),
            VESPER_FORWARDS(Fade, Fade, OnGhostCollisionPersist2D),
            VESPER_FORWARDS(Fade, Fade, OnGhostCollisionExit2D),
            VESPER_FORWARDS(Fade, Fade, OnCollisionEnter3D),
            VESPER_FORWARDS(Fade, Fade, OnCollisionPersist3D),
            VESPER_FORWARDS(Fade, Fade, OnCollisionExit3D),
            VESPER_FORWARDS(Fade, Fade, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(Fade, Fade, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(Fade, Fade, OnGhostCollisionExit3D),
            VESPER_FORWARDS(Fade, Fade, OnApplicationClose),
            VESPER_FORWARDS(Fade, Fade, OnDisabled),
            VESPER_FORWARDS(Fade, Fade, OnDestroy),
            VESPER_FORWARDS(ImageFade, ImageFade, Awake),
            VESPER_FORWARDS(ImageFade, ImageFade, OnEnabled),
            VESPER_FORWARDS(ImageFade, ImageFade, Start),
            VESPER_FORWARDS(ImageFade, ImageFade, Update),
            VESPER_FORWARDS(ImageFade, ImageFade, OnCollisionEnter2D),
            VESPER_FORWARDS(ImageFade, ImageFade, OnCollisionPersist2D),
            VESPER_FORWARDS(ImageFade, ImageFade, OnCollisionExit2D),
            VESPER_FORWARDS(ImageFade, ImageFade, OnGhostCollisionEnter2D),
            VESPER_FORWARDS(ImageFade, ImageFade, OnGhostCollisionPersist2D),
            VESPER_FORWARDS(ImageFade, ImageFade, OnGhostCollisionExit2D),
            VESPER_FORWARDS(ImageFade, ImageFade, OnCollisionEnter3D),
            VESPER_FORWARDS(ImageFade, ImageFade, OnCollisionPersist3D),
            VESPER_FORWARDS(ImageFade, ImageFade, OnCollisionExit3D),
            VESPER_FORWARDS(ImageFade, ImageFade, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(ImageFade, ImageFade, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(ImageFade, ImageFade, OnGhostCollisionExit3D),
            VESPER_FORWARDS(ImageFade, ImageFade, OnApplicationClose),
            VESPER_FORWARDS(ImageFade, ImageFade, OnDisabled),
            VESPER_FORWARDS(ImageFade, ImageFade, OnDestroy),
            VESPER_FORWARDS(ParticleRangeModifier, ParticleRangeModifier, Awake),
            VESPER_FORWARDS(ParticleRangeModifier, ParticleRangeModifier, OnEnabled),
            VESPER_FORWARDS(ParticleRangeModifier, ParticleRangeModifier, Start),
            VESPER_FORWARDS(ParticleRangeModifier, ParticleRangeModifier, Update),
            VESPER_FORWARDS(ParticleRangeModifier, ParticleRangeModifier, OnApplicationClose),
            VESPER_FORWARDS(ParticleRangeModifier, ParticleRangeModifier, OnDisabled),
            VESPER_FORWARDS(ParticleRangeModifier, ParticleRangeModifier, OnDestroy),

            VESPER_FORWARDS(DialogueLine, DialogueLine, Play),
            VESPER_FORWARDS(DialogueLine, DialogueLine, Reset),
            VESPER_FORWARDS(DialogueLine, DialogueLine, Stop),
            VESPER_FORWARDS(DialogueLine, DialogueLine, OnEnabled),
            VESPER_FORWARDS(DialogueLine, DialogueLine, Awake),
            VESPER_FORWARDS(DialogueLine, DialogueLine, Start),
            VESPER_FORWARDS(DialogueLine, DialogueLine, Update),
            VESPER_FORWARDS(DialogueLine, DialogueLine, OnDestroy),

            VESPER_FORWARDS(DialogueZone, DialogueZone, BeginDialogue),
            VESPER_FORWARDS(DialogueZone, DialogueZone, PauseDialogue),
            VESPER_FORWARDS(DialogueZone, DialogueZone, EndDialogue),
            VESPER_FORWARDS(DialogueZone, DialogueZone, OnEnabled),
            VESPER_FORWARDS(DialogueZone, DialogueZone, Awake),
            VESPER_FORWARDS(DialogueZone, DialogueZone, Start),
            VESPER_FORWARDS(DialogueZone, DialogueZone, Update),
            VESPER_FORWARDS(DialogueZone, DialogueZone, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(DialogueZone, DialogueZone, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(DialogueZone, DialogueZone, OnGhostCollisionExit3D),
            VESPER_FORWARDS(DialogueZone, DialogueZone, OnApplicationClose),
            VESPER_FORWARDS(DialogueZone, DialogueZone, OnDisabled),
            VESPER_FORWARDS(DialogueZone, DialogueZone, OnDestroy),

            // Its program work first: an object without a camera hands none over.
            VESPER_FORWARDS(MotionRecorder, MotionRecorder, Update),
        };
    }
};

namespace
{
class DLLForwardingTest : public ::testing::Test
{
protected:
    void SetUp() override { recording.Bind(); }

    VesperEngine engine;
    RecordingBlock recording;
};

TEST_F(DLLForwardingTest, EveryStubbedMethodReachesExactlyItsOwnSlot)
{
    for (const ForwardingCase& c : DLLForwardingTestAccess::Cases())
    {
        SCOPED_TRACE(dllSlotRecords[c.slot].name);
        c.run(recording);
    }
}

TEST_F(DLLForwardingTest, EachSlotWithAStubIsReachedByOneStubOfItsClassAndNoOtherSlotIsReached)
{
    const std::set<std::string> groups = DLLForwardingTestAccess::Groups();
    std::map<std::size_t, int> reached;
    for (const ForwardingCase& c : DLLForwardingTestAccess::Cases())
    {
        ++reached[c.slot];
        EXPECT_EQ(groups.count(std::string(dllSlotRecords[c.slot].group)), 1u)
            << dllSlotRecords[c.slot].name << " belongs to a class that is not on the list";
    }
    std::set<std::string> pending;
    for (const DLLSlotRecord& record : dllSlotRecords)
    {
        const bool listed = groups.count(std::string(record.group)) != 0;
        if (!listed)
        {
            if (record.stub != DLLStubKind::None)
                pending.insert(std::string(record.group));
            continue;
        }
        EXPECT_EQ(reached[record.number], record.stub != DLLStubKind::None ? 1 : 0) << record.name;
    }
    // The classes still to come; once none is left, every one of the 514 stubbed slots is reached.
    if (pending.empty())
        EXPECT_EQ(reached.size(), 514u);
    else
        RecordProperty("pending classes", static_cast<int>(pending.size()));
}

// OnEnabled of the fade and of the particle range modifier is a tail jump, so what the plug-in
// throws reaches the caller; the image fade's is guarded, so it is logged and the call returns.
TEST_F(DLLForwardingTest, OnEnabledPassesFailuresOnWhereItIsATailJumpAndLogsThemWhereItIsGuarded)
{
    struct Case
    {
        std::size_t slot;
        std::function<void()> call;
        bool passedOn;
    };
    Fade fade;
    ParticleRangeModifier modifier;
    ImageFade image;
    const std::vector<Case> cases = {
        {dllslot::Fade_OnEnabled, [&] { DLLForwardingTestAccess::Enable(fade); }, true},
        {dllslot::ParticleRangeModifier_OnEnabled, [&] { DLLForwardingTestAccess::Enable(modifier); }, true},
        {dllslot::ImageFade_OnEnabled, [&] { DLLForwardingTestAccess::Enable(image); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(dllSlotRecords[c.slot].name);
        recording.calls.clear();
        recording.Throw(c.slot, "enable failed");
        const std::size_t logged = Debug::logList.size();
        if (c.passedOn)
        {
            EXPECT_THROW(c.call(), std::runtime_error);
            EXPECT_EQ(Debug::logList.size(), logged);
        }
        else
        {
            EXPECT_NO_THROW(c.call());
            ASSERT_EQ(Debug::logList.size(), logged + 1);
            EXPECT_EQ(Debug::logList.front()->text, "Unhandled Exception in DLL Code: enable failed");
            EXPECT_EQ(Debug::logList.front()->functionName, "ImageFade::OnEnabled");
            EXPECT_EQ(Debug::logList.front()->type, Debug::Error);
        }
        EXPECT_EQ(recording.calls.size(), 1u);
    }
}

TEST_F(DLLForwardingTest, BehavioursHooksCallNothingWithoutABlock)
{
    RecordingBlock::Unbind();
    std::unique_ptr<ForwardedBehaviour> behaviour(new ForwardedBehaviour());
    const Collision2D collision2D;
    const Collision3D collision3D;
    behaviour->OnCollisionEnter2D(collision2D);
    behaviour->OnCollisionExit2D(SampleObject<Collider2D>());
    behaviour->OnCollisionPersist3D(collision3D);
    behaviour->OnGhostCollisionExit3D(SampleObject<Collider3D>());
    behaviour->OnApplicationClose();
    behaviour->OnDestroy();
    behaviour->WaitForEndOfFrame();
    EXPECT_TRUE(recording.calls.empty());
    EXPECT_TRUE(Debug::logList.empty());
}
} // namespace
