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
#include "vesperengines/components/audiocontroller.h"
#include "vesperengines/components/avennaanimcontroller.h"
#include "vesperengines/components/avennaheadbandsimulator.h"
#include "vesperengines/components/butterflyflock.h"
#include "vesperengines/components/butterflymovement.h"
#include "vesperengines/components/butterflyspawn.h"
#include "vesperengines/components/buttontest.h"
#include "vesperengines/components/cameraeffects.h"
#include "vesperengines/components/chaseflyerai.h"
#include "vesperengines/components/chaselevel.h"
#include "vesperengines/components/checkpoint.h"
#include "vesperengines/components/cinematicsequencer.h"
#include "vesperengines/components/collider2d.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/components/constplayeroffset.h"
#include "vesperengines/components/creditscontroller.h"
#include "vesperengines/components/dialogueline.h"
#include "vesperengines/components/dialoguezone.h"
#include "vesperengines/components/emissivetrigger.h"
#include "vesperengines/components/fade.h"
#include "vesperengines/components/fallingobject.h"
#include "vesperengines/components/guidemanager.h"
#include "vesperengines/components/imagefade.h"
#include "vesperengines/components/leveleventtrigger.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/components/mainmenu.h"
#include "vesperengines/components/menuscripts.h"
#include "vesperengines/components/motionrecorder.h"
#include "vesperengines/components/obstacle.h"
#include "vesperengines/components/particlerangemodifier.h"
#include "vesperengines/components/pausemenu.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/pullnode.h"
#include "vesperengines/components/settings.h"
#include "vesperengines/components/swingnode.h"
#include "vesperengines/components/testbehaviour.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/components/windzone.h"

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
    // The buffer is static and separate for each T, so the address of the sample stays the same
    // for the whole run and identifies the type. ExpectSample relies on this: it asks for the
    // object again and compares addresses instead of being told what was passed. Only the pointer
    // to the object is a static variable with a value of its own, so no destructor of T is
    // registered for program exit. T needs a default constructor, because the placement new
    // value-initialises it.
    alignas(T) static unsigned char storage[sizeof(T)];
    // Built once and never destroyed: components must not outlive the engine's services.
    static T* object = ::new (storage) T();
    // The result is a non-const lvalue of the bare type. Sample() puts the const or the kind of
    // reference of the parameter back on, so a const and a non-const parameter of one type share
    // this object.
    return *object;
}

// The value a by-value parameter of type T takes in every call.
template<typename T>
T SampleValue()
{
    // The branch is chosen at compile time and the others are discarded, so a type needs to
    // support only its own branch. Repeated calls must give equal values, because ExpectSample
    // calls this a second time to learn what to expect. The named branches give non-zero values,
    // such as 7 for an int and 2.5 for a float, so an argument that arrives zeroed is told from
    // one that was passed on. A type with no branch of its own falls back to a default-constructed
    // value and so needs a default constructor.
    if constexpr (std::is_pointer_v<T>)
    {
        // A distinct address per type; the stubs pass pointers on without reading them.
        static unsigned char tag;
        // The tag is a single byte standing at an address, not an object of the type pointed to,
        // so nothing may read through this pointer. Being static, it gives the same address on the
        // second call, which is what makes the later comparison of pointers succeed.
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

// Used for arguments that travel by value, where the slot holds a copy and comparing addresses
// would say nothing. Both sides have the same type T: one is read back from the recorded call, the
// other is made afresh by SampleValue().
template<typename T>
bool SameValue(const T& a, const T& b)
{
    // The order of the tests matters. An empty class has no members, so its one byte is padding
    // and must not reach memcmp; it counts as equal at once. A type with an equality operator is
    // compared by meaning. What remains is compared byte by byte over its whole size, padding
    // included, so such a type matches only when the recorded copy has the same bytes as a new
    // sample.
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

// Gives the argument for one parameter, with the parameter's own value category. The return type
// has to be decltype(auto): plain auto would drop the reference and hand over a copy, and the
// address the slot sees would then differ from that of the shared sample object. For a by-value
// parameter the same declaration returns a temporary, which lives until the call it is passed to
// has ended.
template<typename Parameter>
decltype(auto) Sample()
{
    // The lookup uses the type without const and reference, exactly as ExpectSample does, so both
    // reach the same object. The cast then restores the form the parameter asks for: a const
    // Collision3D& parameter, for example, gets the shared Collision3D as a const lvalue, while an
    // rvalue reference would get it as one that may be moved from.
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
    // Three ways of passing need three checks. An enumeration passed by address reaches the slot
    // as a pointer to something that lives only during the call, so its value must come from the
    // map filled at that time, and its address must not be that of the shared sample. Other
    // references must show the very address of the sample object. By-value arguments are compared
    // through the recorded copy.
    if constexpr (kind == DLLStubKind::EnumByAddress && std::is_enum_v<Plain>)
    {
        // The stub's own copy, read while the slot ran.
        EXPECT_NE(call.Argument<const void*>(index), static_cast<const void*>(&SampleObject<Plain>()));
        // Without an entry, at() in the next check would throw. The assertion leaves only this
        // function, so the fold in the caller still goes on to check the remaining arguments.
        ASSERT_EQ(enumsSeen.count(index), 1u);
        // Both sides are widened to 64 bits because the map holds values of different enumeration
        // types. The sample enumeration value is 1, so the number noted while the slot ran must be
        // 1 as well.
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
    // The number serves two purposes: it is the index into dllSlotRecords for names and groups,
    // and it is what the second test counts to find slots that are listed twice or not at all.
    std::size_t slot;
    // Calls the stub on a fresh object against the bound block and checks what the slot saw.
    std::function<void(RecordingBlock&)> run;
};

// The third parameter is filled in from the traits of slot k, so a line of the list names only the
// slot and the class, and the specialisations below take the signature apart by pattern matching.
// This primary template has no definition, so a slot that fits neither form stops the build. The
// requires clauses are needed because the signature alone does not decide: Result(Component*,
// Parameters...) also matches Result(Parameters...), and a static method may itself take a pointer
// first.
template<std::size_t k, typename Class, typename SlotFunction = typename DLLSlotTraits<k>::Function>
struct Forwarding;

// A method slot: the component first.
template<std::size_t k, typename Class, typename Result, typename Component, typename... Parameters>
    requires(DLLSlotTraits<k>::form == DLLSlotForm::Method)
struct Forwarding<k, Class, Result(Component*, Parameters...)>
{
    // The kind belongs to the slot as a whole, not to one parameter. That is why each use of
    // EnumByAddress below is paired with a test that the parameter at hand really is an
    // enumeration; the other parameters of such a slot pass as they are.
    static constexpr DLLStubKind kind = DLLSlotTraits<k>::stub;

    // Only packs the invoker into a closure; no object is made and no stub is called until run is
    // used. The second test depends on this, since it builds the whole list just to read the slot
    // numbers. The invoker is captured by copy and must itself be copyable, because std::function
    // requires that of what it stores.
    template<typename Invoke>
    static ForwardingCase Case(Invoke invoke)
    {
        // The closure returns nothing, as the fatal ASSERT macros of GoogleTest require of the
        // function they stand in. A fatal failure therefore ends this one case, frees its object
        // and lets the loop in the test go on to the next slot.
        return {k, [invoke](RecordingBlock& block) {
                    // The object is made and freed through the same pair of AllocationFamilyAccess
                    // functions, hence the deleter of its own in place of plain delete. It is
                    // built before the record is cleared, so a call made during construction would
                    // not be counted, and it is freed when the closure ends, after the checks, so
                    // its address stays valid for the comparison with the recorded component.
                    std::unique_ptr<Class, void (*)(Class*)> object(AllocationFamilyAccess::Allocate<Class>(),
                                                                    [](Class* p) { AllocationFamilyAccess::Deallocate(p); });
                    // Maps the position of a parameter to the enumeration value read while the
                    // slot ran. It stays empty for slots whose enumerations do not travel by
                    // address, and ExpectSample does not look into it for those.
                    std::map<std::size_t, std::int64_t> enumsSeen;
                    // One block serves the whole list, so the calls of the previous case have to
                    // go first; otherwise the check for exactly one call would fail from the
                    // second case on.
                    block.calls.clear();
                    // The hook runs inside the slot, while the stub has not yet returned and its
                    // local copy of an enumeration still exists. Reading through the recorded
                    // address after the call would touch a variable that is gone. The hook refers
                    // to the local map by reference, which ties its use to this closure.
                    block.during = [&](SlotCall& call) { NoteEnums(call, enumsSeen, std::index_sequence_for<Parameters...>()); };
                    // One sample is made for each parameter in the slot's signature. Where the
                    // slot takes an enumeration by address, MethodParameter turns const E& into
                    // plain E, so the method receives the value 1 and the stub has to supply the
                    // address itself. Temporaries made here last until the end of this statement
                    // and so outlive the whole call.
                    invoke(*object, Sample<MethodParameter<Parameters, kind>>()...);
                    // The hook is removed while the map it refers to still exists. The block lives
                    // on in the fixture, and a hook left in place would write into a dead map
                    // during the next call that has no hook of its own, for instance that of a
                    // static slot.
                    block.during = nullptr;

                    // A count of 0 means the stub did not forward, and 2 or more that it called
                    // further slots. The check is fatal because front() on an empty container is
                    // undefined.
                    ASSERT_EQ(block.calls.size(), 1u) << DLLSlotTraits<k>::name;
                    const SlotCall& call = block.calls.front();
                    // Many slots share a signature, such as the enter and persist hooks for a 3D
                    // collision, so a stub wired to its neighbour would pass the argument checks.
                    // Only the slot number tells the two apart.
                    EXPECT_EQ(call.slot, k) << DLLSlotTraits<k>::name;
                    // The address is compared after converting to the component type in the slot's
                    // signature, because a conversion to a base class may change the address. For
                    // the Behaviour slots, for instance, the object is a ForwardedBehaviour while
                    // the recorded pointer has the type the slot declares.
                    EXPECT_EQ(call.component, static_cast<const void*>(static_cast<Component*>(object.get())))
                        << DLLSlotTraits<k>::name;
                    // The recorded arguments are read by position below, so their number must be
                    // right before the first read.
                    ASSERT_EQ(call.arguments.size(), sizeof...(Parameters)) << DLLSlotTraits<k>::name;
                    // The lambda exists only to give the parameter types an index pack to expand
                    // with. For two parameters it runs ExpectSample for the first type with index
                    // 0 and then for the second with index 1; the comma fold keeps that order.
                    // With no parameters both packs are empty and nothing is run.
                    [&]<std::size_t... index>(std::index_sequence<index...>) {
                        (ExpectSample<Parameters, kind>(call, index, enumsSeen), ...);
                    }(std::index_sequence_for<Parameters...>());
                }};
    }

    // Runs from the hook set in Case() and walks the parameter types of the class template
    // together with their positions, one small lambda for each. Parameters that are not
    // enumerations by address leave no entry. It takes the map by reference, as its results are
    // read only after the slot has returned.
    template<std::size_t... index>
    static void NoteEnums(SlotCall& call, std::map<std::size_t, std::int64_t>& seen, std::index_sequence<index...>)
    {
        (
            [&] {
                using Plain = std::remove_cvref_t<Parameters>;
                // The test repeats the condition used in ExpectSample, and the two must stay
                // alike: an enumeration noted here but not looked up there would go unchecked, and
                // one looked up but not noted would fail on its count. The recorded address is
                // read as the bare enumeration type, which is why the condition has to hold before
                // the cast.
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
    // The invoker takes the arguments alone, since there is no object to allocate or to compare.
    // AudioController's SetAudioInstancedPaused is the one entry on the list that comes this way.
    // The parameter types are sampled as they stand in the slot's signature, without the change
    // MethodParameter makes for methods.
    template<typename Invoke>
    static ForwardingCase Case(Invoke invoke)
    {
        return {k, [invoke](RecordingBlock& block) {
                    // Needed for the same reason as in the method form: the block still holds the
                    // call of the case that ran before.
                    block.calls.clear();
                    invoke(Sample<Parameters>()...);
                    // Fatal, because the recorded call is read through front() in the next step.
                    // As in the method form, this ends just the one case.
                    ASSERT_EQ(block.calls.size(), 1u) << DLLSlotTraits<k>::name;
                    const SlotCall& call = block.calls.front();
                    EXPECT_EQ(call.slot, k);
                    // A static slot receives no component, so the recorded pointer must be null. A
                    // stub that handed some object over would show up here.
                    EXPECT_EQ(call.component, nullptr);
                    ASSERT_EQ(call.arguments.size(), sizeof...(Parameters));
                    // The map passed on is empty because no values are gathered while a static
                    // slot runs. That suits slots whose parameters are values or references; an
                    // enumeration by address would first need a hook like the one in the method
                    // form, as ExpectSample expects an entry for it.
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

// A camera effect's own method, called with another effect as its reference argument: the slot
// sees the effect it was called on.
#define VESPER_FORWARDS_EFFECT(Method)                                                                    \
    Forwarding<dllslot::CameraEffects_##Method, CameraEffects>::Case(                                     \
        [](CameraEffects& object, auto&&... arguments) {                                                  \
            object.Method(SampleObject<CameraEffects>(), std::forward<decltype(arguments)>(arguments)...); \
        })

// The same for a static method.
#define VESPER_FORWARDS_STATIC(Group, Class, Method)                                                      \
    Forwarding<dllslot::Group##_##Method, Class>::Case(                                                   \
        [](auto&&... arguments) { Class::Method(std::forward<decltype(arguments)>(arguments)...); })

// The level script's wake, which also makes the script current: the pointer is cleared again, as
// the object goes away without its destroy.
#define VESPER_FORWARDS_WAKE(Group, Class, Method)                                                        \
    Forwarding<dllslot::Group##_##Method, Class>::Case([](Class& object) {                                \
        object.Method();                                                                                  \
        DLLForwardingTestAccess::ForgetCurrentLevel();                                                    \
    })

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
    static std::set<std::string> Groups()
    {
        // The names are compared as text with the group field of dllSlotRecords, so they must be
        // spelled as the table spells them. Listing a name is a promise: each of its stubbed slots
        // then needs exactly one line in Cases(), and a line for a name missing here fails as
        // well. FirstPersonController is listed without any line, which holds only as long as none
        // of its slots has a stub.
        return {"Behaviour",      "CreditsController",     "DialogueLine",          "DialogueZone",
                "Fade",           "ImageFade",             "MainMenu",              "MenuScripts",
                "MotionRecorder", "ParticleRangeModifier", "PauseMenu",             "Settings",
                "CameraEffects",  "ConstPlayerOffset",     "AvennaAnimController",  "AvennaHeadbandSimulator",
                "FirstPersonController", "PlayerCamera",   "ThirdPersonController",
                "AudioController", "ButtonTest", "Checkpoint", "CinematicSequencer", "EmissiveTrigger",
                "Level3Cinematics", "LevelEventTrigger", "LevelScript", "TestBehaviour",
                "PullNode",       "SwingNode",             "Windzone",              "FallingObject",
                "Obstacle",       "ButterflyFlock",        "ButterflyMovement",     "ButterflySpawn",
                "GuideManager",   "ChaseFlyerAI",          "ChaseLevel"};
    }

    // Called by the wake macro right after the method returns, while the object still exists. The
    // object is freed at the end of its case, and without this step currentLevel would go on
    // pointing at it for the cases and tests that follow.
    static void ForgetCurrentLevel() { LevelScript::currentLevel = nullptr; }

    // Lets the tests, which are not friends of the gameplay classes, call OnEnabled whatever its
    // access. The call is made from a member of the befriended struct, and the class is deduced
    // from the object, so one template serves all the classes in the failure test.
    template<typename Class>
    static void Enable(Class& object)
    {
        object.OnEnabled();
    }

    // The list is built inside a member of this struct because the lambdas the macros produce take
    // on the access rights of the function they stand in; in a free function the protected and
    // private hooks would be out of reach. The macro joins its first and third arguments into the
    // slot name: (Fade, Fade, Awake) means slot dllslot::Fade_Awake, called as object.Awake(). For
    // Behaviour the first two differ, so the slot comes from Behaviour and the object from
    // ForwardedBehaviour.
    static std::vector<ForwardingCase> Cases()
    {
        // The order of the lines is free, as each case makes its own object and clears the record.
        // A misspelt method does not compile, and a repeated line gives its slot a count of 2,
        // which the second test reports. The four lines with the effect macro pass the shared
        // sample effect before the slot's own arguments; a stub that handed on that effect in
        // place of the one it was called on would fail the component check, as the two have
        // different addresses.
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
            VESPER_FORWARDS(CreditsController, CreditsController, Update),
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
            VESPER_FORWARDS(MainMenu, MainMenu, Awake),
            VESPER_FORWARDS(MainMenu, MainMenu, OnEnabled),
            VESPER_FORWARDS(MainMenu, MainMenu, Start),
            VESPER_FORWARDS(MainMenu, MainMenu, Update),
            VESPER_FORWARDS(MainMenu, MainMenu, OnCollisionEnter2D),
            VESPER_FORWARDS(MainMenu, MainMenu, OnCollisionPersist2D),
            VESPER_FORWARDS(MainMenu, MainMenu, OnCollisionExit2D),
            VESPER_FORWARDS(MainMenu, MainMenu, OnGhostCollisionEnter2D),
            VESPER_FORWARDS(MainMenu, MainMenu, OnGhostCollisionPersist2D),
            VESPER_FORWARDS(MainMenu, MainMenu, OnGhostCollisionExit2D),
            VESPER_FORWARDS(MainMenu, MainMenu, OnCollisionEnter3D),
            VESPER_FORWARDS(MainMenu, MainMenu, OnCollisionPersist3D),
            VESPER_FORWARDS(MainMenu, MainMenu, OnCollisionExit3D),
            VESPER_FORWARDS(MainMenu, MainMenu, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(MainMenu, MainMenu, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(MainMenu, MainMenu, OnGhostCollisionExit3D),
            VESPER_FORWARDS(MainMenu, MainMenu, OnApplicationClose),
            VESPER_FORWARDS(MainMenu, MainMenu, OnDisabled),
            VESPER_FORWARDS(MainMenu, MainMenu, OnDestroy),
            VESPER_FORWARDS(MainMenu, MainMenu, mouseover),
            VESPER_FORWARDS(MainMenu, MainMenu, loadLevel),
            VESPER_FORWARDS(MainMenu, MainMenu, quitGame),
            VESPER_FORWARDS(MainMenu, MainMenu, loadHowToPlay),
            VESPER_FORWARDS(MainMenu, MainMenu, loadOptions),
            VESPER_FORWARDS(MainMenu, MainMenu, loadCredits),
            VESPER_FORWARDS(MainMenu, MainMenu, returnToMainMenu),
            VESPER_FORWARDS(MainMenu, MainMenu, playSound),
            VESPER_FORWARDS(MainMenu, MainMenu, lerp),
            VESPER_FORWARDS(MainMenu, MainMenu, creditsBack),
            VESPER_FORWARDS(MainMenu, MainMenu, creditsNext),
            VESPER_FORWARDS(MenuScripts, MenuScripts, Awake),
            VESPER_FORWARDS(MenuScripts, MenuScripts, OnEnabled),
            VESPER_FORWARDS(MenuScripts, MenuScripts, Start),
            VESPER_FORWARDS(MenuScripts, MenuScripts, Update),
            VESPER_FORWARDS(MenuScripts, MenuScripts, OnDisabled),
            VESPER_FORWARDS(MenuScripts, MenuScripts, OnDestroy),
            VESPER_FORWARDS(ParticleRangeModifier, ParticleRangeModifier, Awake),
            VESPER_FORWARDS(ParticleRangeModifier, ParticleRangeModifier, OnEnabled),
            VESPER_FORWARDS(ParticleRangeModifier, ParticleRangeModifier, Start),
            VESPER_FORWARDS(ParticleRangeModifier, ParticleRangeModifier, Update),
            VESPER_FORWARDS(ParticleRangeModifier, ParticleRangeModifier, OnApplicationClose),
            VESPER_FORWARDS(ParticleRangeModifier, ParticleRangeModifier, OnDisabled),
            VESPER_FORWARDS(ParticleRangeModifier, ParticleRangeModifier, OnDestroy),
            VESPER_FORWARDS(PauseMenu, PauseMenu, Awake),
            VESPER_FORWARDS(PauseMenu, PauseMenu, OnEnabled),
            VESPER_FORWARDS(PauseMenu, PauseMenu, Start),
            VESPER_FORWARDS(PauseMenu, PauseMenu, Update),
            VESPER_FORWARDS(PauseMenu, PauseMenu, OnCollisionEnter2D),
            VESPER_FORWARDS(PauseMenu, PauseMenu, OnCollisionPersist2D),
            VESPER_FORWARDS(PauseMenu, PauseMenu, OnCollisionExit2D),
            VESPER_FORWARDS(PauseMenu, PauseMenu, OnGhostCollisionEnter2D),
            VESPER_FORWARDS(PauseMenu, PauseMenu, OnGhostCollisionPersist2D),
            VESPER_FORWARDS(PauseMenu, PauseMenu, OnGhostCollisionExit2D),
            VESPER_FORWARDS(PauseMenu, PauseMenu, OnCollisionEnter3D),
            VESPER_FORWARDS(PauseMenu, PauseMenu, OnCollisionPersist3D),
            VESPER_FORWARDS(PauseMenu, PauseMenu, OnCollisionExit3D),
            VESPER_FORWARDS(PauseMenu, PauseMenu, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(PauseMenu, PauseMenu, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(PauseMenu, PauseMenu, OnGhostCollisionExit3D),
            VESPER_FORWARDS(PauseMenu, PauseMenu, OnApplicationClose),
            VESPER_FORWARDS(PauseMenu, PauseMenu, OnDisabled),
            VESPER_FORWARDS(PauseMenu, PauseMenu, OnDestroy),
            VESPER_FORWARDS(PauseMenu, PauseMenu, resume),
            VESPER_FORWARDS(PauseMenu, PauseMenu, toggleHTP),
            VESPER_FORWARDS(PauseMenu, PauseMenu, toggleQTM),
            VESPER_FORWARDS(PauseMenu, PauseMenu, toggleQTD),
            VESPER_FORWARDS(PauseMenu, PauseMenu, QTM_Yes),
            VESPER_FORWARDS(PauseMenu, PauseMenu, QTD_Yes),
            VESPER_FORWARDS(PauseMenu, PauseMenu, HTP_Back),
            VESPER_FORWARDS(PauseMenu, PauseMenu, playSound),
            VESPER_FORWARDS(Settings, Settings, Awake),
            VESPER_FORWARDS(Settings, Settings, OnEnabled),
            VESPER_FORWARDS(Settings, Settings, Start),
            VESPER_FORWARDS(Settings, Settings, Update),
            VESPER_FORWARDS(Settings, Settings, OnCollisionEnter2D),
            VESPER_FORWARDS(Settings, Settings, OnCollisionPersist2D),
            VESPER_FORWARDS(Settings, Settings, OnCollisionExit2D),
            VESPER_FORWARDS(Settings, Settings, OnGhostCollisionEnter2D),
            VESPER_FORWARDS(Settings, Settings, OnGhostCollisionPersist2D),
            VESPER_FORWARDS(Settings, Settings, OnGhostCollisionExit2D),
            VESPER_FORWARDS(Settings, Settings, OnCollisionEnter3D),
            VESPER_FORWARDS(Settings, Settings, OnCollisionPersist3D),
            VESPER_FORWARDS(Settings, Settings, OnCollisionExit3D),
            VESPER_FORWARDS(Settings, Settings, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(Settings, Settings, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(Settings, Settings, OnGhostCollisionExit3D),
            VESPER_FORWARDS(Settings, Settings, OnApplicationClose),
            VESPER_FORWARDS(Settings, Settings, OnDisabled),
            VESPER_FORWARDS(Settings, Settings, OnDestroy),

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

            VESPER_FORWARDS(CameraEffects, CameraEffects, Awake),
            VESPER_FORWARDS(CameraEffects, CameraEffects, OnEnabled),
            VESPER_FORWARDS(CameraEffects, CameraEffects, Start),
            VESPER_FORWARDS(CameraEffects, CameraEffects, Update),
            VESPER_FORWARDS(CameraEffects, CameraEffects, OnCollisionEnter3D),
            VESPER_FORWARDS(CameraEffects, CameraEffects, OnCollisionPersist3D),
            VESPER_FORWARDS(CameraEffects, CameraEffects, OnCollisionExit3D),
            VESPER_FORWARDS(CameraEffects, CameraEffects, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(CameraEffects, CameraEffects, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(CameraEffects, CameraEffects, OnGhostCollisionExit3D),
            VESPER_FORWARDS(CameraEffects, CameraEffects, OnApplicationClose),
            VESPER_FORWARDS(CameraEffects, CameraEffects, OnDisabled),
            VESPER_FORWARDS(CameraEffects, CameraEffects, OnDestroy),
            VESPER_FORWARDS_EFFECT(StopVibration),
            VESPER_FORWARDS_EFFECT(PlayVibration),
            VESPER_FORWARDS_EFFECT(SetFOVLerp),
            VESPER_FORWARDS_EFFECT(CallFOVLerp),
            VESPER_FORWARDS(ConstPlayerOffset, ConstPlayerOffset, Awake),
            VESPER_FORWARDS(ConstPlayerOffset, ConstPlayerOffset, OnEnabled),
            VESPER_FORWARDS(ConstPlayerOffset, ConstPlayerOffset, Start),
            VESPER_FORWARDS(ConstPlayerOffset, ConstPlayerOffset, Update),
            VESPER_FORWARDS(ConstPlayerOffset, ConstPlayerOffset, OnApplicationClose),
            VESPER_FORWARDS(ConstPlayerOffset, ConstPlayerOffset, OnDisabled),
            VESPER_FORWARDS(ConstPlayerOffset, ConstPlayerOffset, OnDestroy),
            VESPER_FORWARDS(AvennaAnimController, AvennaAnimController, CreateAnimationTrack),
            VESPER_FORWARDS(AvennaAnimController, AvennaAnimController, SetAnimationTrack),
            VESPER_FORWARDS(AvennaAnimController, AvennaAnimController, SetBlendedAnimation),
            VESPER_FORWARDS(AvennaAnimController, AvennaAnimController, ChangeAnimationSpeed),
            VESPER_FORWARDS(AvennaAnimController, AvennaAnimController, Awake),
            VESPER_FORWARDS(AvennaAnimController, AvennaAnimController, OnEnabled),
            VESPER_FORWARDS(AvennaAnimController, AvennaAnimController, Start),
            VESPER_FORWARDS(AvennaAnimController, AvennaAnimController, Update),
            VESPER_FORWARDS(AvennaAnimController, AvennaAnimController, OnApplicationClose),
            VESPER_FORWARDS(AvennaAnimController, AvennaAnimController, OnDisabled),
            VESPER_FORWARDS(AvennaAnimController, AvennaAnimController, OnDestroy),
            VESPER_FORWARDS(AvennaHeadbandSimulator, AvennaHeadbandSimulator, Awake),
            VESPER_FORWARDS(AvennaHeadbandSimulator, AvennaHeadbandSimulator, Update),
            VESPER_FORWARDS(AvennaHeadbandSimulator, AvennaHeadbandSimulator, OnDestroy),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, SetCameraMode),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, SetGuideTarget),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, SetGuideOverride),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, SetCinematicOverride),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, ResetCamera),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, DetermineFOV),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, DetermineGuideData),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, ResolveGuide),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, HandleCameraRotation),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, HandleCameraDisplacement),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, HandleCameraShake),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, HandleSpeedlines),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, CalculateXYRotation),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, GuideByTarget),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, GuideByVelocity),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, GuideByWall),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, GuideBySwinging),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, GuideByPulling),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, GuideByStanding),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, PlayCamShake),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, StopCamShake),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, PlaySpeedlinesBurst),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, PlaySpeedlinesContinuous),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, StopSpeedlines),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, UpdateCamera),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, Awake),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, OnEnabled),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, Start),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, Update),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, OnApplicationClose),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, OnDisabled),
            VESPER_FORWARDS(PlayerCamera, PlayerCamera, OnDestroy),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, HandleLevelEvent),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, ChangeState),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, ToggleController),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, SetControllerMode),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, SetMovementState),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, SetWalkOnly),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, ApplyLeash),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, ResetInput),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, DetermineCameraGuide),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, HandlePlayerGroundMovement),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, HandlePlayerAirMovement),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, CalcMovementAndRotation),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, RotatePlayerModel),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, ReturnToIdealGravity),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, ReturnToDefaultAirDrag),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, FindNearestNodes),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, CheckGrapplingInput),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, MagnetiseTowardsNearestNode),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, UpdateDefault),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, UpdateIdle),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, UpdateWalkOnly),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, UpdateInAir),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, UpdateSwing),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, UpdatePull),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, UpdateFloat),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, UpdateDead),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, Awake),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, OnEnabled),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, Start),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, Update),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, OnCollisionEnter3D),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, OnCollisionPersist3D),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, OnCollisionExit3D),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, OnGhostCollisionExit3D),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, OnApplicationClose),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, OnDisabled),
            VESPER_FORWARDS(ThirdPersonController, ThirdPersonController, OnDestroy),
            VESPER_FORWARDS(AudioController, AudioController, Awake),
            VESPER_FORWARDS(AudioController, AudioController, OnEnabled),
            VESPER_FORWARDS(AudioController, AudioController, Start),
            VESPER_FORWARDS(AudioController, AudioController, Update),
            VESPER_FORWARDS(AudioController, AudioController, OnCollisionEnter3D),
            VESPER_FORWARDS(AudioController, AudioController, OnCollisionPersist3D),
            VESPER_FORWARDS(AudioController, AudioController, OnCollisionExit3D),
            VESPER_FORWARDS(AudioController, AudioController, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(AudioController, AudioController, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(AudioController, AudioController, OnGhostCollisionExit3D),
            VESPER_FORWARDS_STATIC(AudioController, AudioController, SetAudioInstancedPaused),
            VESPER_FORWARDS(AudioController, AudioController, OnDestroy),
            VESPER_FORWARDS(ButtonTest, ButtonTest, Awake),
            VESPER_FORWARDS(ButtonTest, ButtonTest, OnEnabled),
            VESPER_FORWARDS(ButtonTest, ButtonTest, Start),
            VESPER_FORWARDS(ButtonTest, ButtonTest, Update),
            VESPER_FORWARDS(ButtonTest, ButtonTest, OnCollisionEnter2D),
            VESPER_FORWARDS(ButtonTest, ButtonTest, OnCollisionPersist2D),
            VESPER_FORWARDS(ButtonTest, ButtonTest, OnCollisionExit2D),
            VESPER_FORWARDS(ButtonTest, ButtonTest, OnGhostCollisionEnter2D),
            VESPER_FORWARDS(ButtonTest, ButtonTest, OnGhostCollisionPersist2D),
            VESPER_FORWARDS(ButtonTest, ButtonTest, OnGhostCollisionExit2D),
            VESPER_FORWARDS(ButtonTest, ButtonTest, OnCollisionEnter3D),
            VESPER_FORWARDS(ButtonTest, ButtonTest, OnCollisionPersist3D),
            VESPER_FORWARDS(ButtonTest, ButtonTest, OnCollisionExit3D),
            VESPER_FORWARDS(ButtonTest, ButtonTest, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(ButtonTest, ButtonTest, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(ButtonTest, ButtonTest, OnGhostCollisionExit3D),
            VESPER_FORWARDS(ButtonTest, ButtonTest, OnApplicationClose),
            VESPER_FORWARDS(ButtonTest, ButtonTest, OnDisabled),
            VESPER_FORWARDS(ButtonTest, ButtonTest, OnDestroy),
            VESPER_FORWARDS(ButtonTest, ButtonTest, mouseover),
            VESPER_FORWARDS(ButtonTest, ButtonTest, loadLevel),
            VESPER_FORWARDS(ButtonTest, ButtonTest, loadLevelNumber),
            VESPER_FORWARDS(Checkpoint, Checkpoint, Awake),
            VESPER_FORWARDS(Checkpoint, Checkpoint, OnEnabled),
            VESPER_FORWARDS(Checkpoint, Checkpoint, Start),
            VESPER_FORWARDS(Checkpoint, Checkpoint, Update),
            VESPER_FORWARDS(Checkpoint, Checkpoint, OnCollisionEnter2D),
            VESPER_FORWARDS(Checkpoint, Checkpoint, OnCollisionPersist2D),
            VESPER_FORWARDS(Checkpoint, Checkpoint, OnCollisionExit2D),
            VESPER_FORWARDS(Checkpoint, Checkpoint, OnGhostCollisionEnter2D),
            VESPER_FORWARDS(Checkpoint, Checkpoint, OnGhostCollisionPersist2D),
            VESPER_FORWARDS(Checkpoint, Checkpoint, OnGhostCollisionExit2D),
            VESPER_FORWARDS(Checkpoint, Checkpoint, OnCollisionEnter3D),
            VESPER_FORWARDS(Checkpoint, Checkpoint, OnCollisionPersist3D),
            VESPER_FORWARDS(Checkpoint, Checkpoint, OnCollisionExit3D),
            VESPER_FORWARDS(Checkpoint, Checkpoint, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(Checkpoint, Checkpoint, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(Checkpoint, Checkpoint, OnGhostCollisionExit3D),
            VESPER_FORWARDS(Checkpoint, Checkpoint, OnApplicationClose),
            VESPER_FORWARDS(Checkpoint, Checkpoint, OnDisabled),
            VESPER_FORWARDS(Checkpoint, Checkpoint, OnDestroy),
            VESPER_FORWARDS(CinematicSequencer, CinematicSequencer, AddActionToStart),
            VESPER_FORWARDS(CinematicSequencer, CinematicSequencer, AddActionToEnd),
            VESPER_FORWARDS(CinematicSequencer, CinematicSequencer, Start),
            VESPER_FORWARDS(CinematicSequencer, CinematicSequencer, Update),
            VESPER_FORWARDS(CinematicSequencer, CinematicSequencer, OnDestroy),
            VESPER_FORWARDS(EmissiveTrigger, EmissiveTrigger, ReceiveCollisionEvent),
            VESPER_FORWARDS(EmissiveTrigger, EmissiveTrigger, Awake),
            VESPER_FORWARDS(EmissiveTrigger, EmissiveTrigger, OnEnabled),
            VESPER_FORWARDS(EmissiveTrigger, EmissiveTrigger, Start),
            VESPER_FORWARDS(EmissiveTrigger, EmissiveTrigger, Update),
            VESPER_FORWARDS(EmissiveTrigger, EmissiveTrigger, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(EmissiveTrigger, EmissiveTrigger, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(EmissiveTrigger, EmissiveTrigger, OnGhostCollisionExit3D),
            VESPER_FORWARDS(EmissiveTrigger, EmissiveTrigger, OnApplicationClose),
            VESPER_FORWARDS(EmissiveTrigger, EmissiveTrigger, OnDisabled),
            VESPER_FORWARDS(EmissiveTrigger, EmissiveTrigger, OnDestroy),
            VESPER_FORWARDS(Level3Cinematics, Level3Cinematics, HandleEvent),
            VESPER_FORWARDS(Level3Cinematics, Level3Cinematics, Awake),
            VESPER_FORWARDS(Level3Cinematics, Level3Cinematics, Start),
            VESPER_FORWARDS(LevelEventTrigger, LevelEventTrigger, Start),
            VESPER_FORWARDS(LevelEventTrigger, LevelEventTrigger, OnCollisionEnter3D),
            VESPER_FORWARDS(LevelEventTrigger, LevelEventTrigger, OnCollisionExit3D),
            VESPER_FORWARDS(LevelEventTrigger, LevelEventTrigger, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(LevelEventTrigger, LevelEventTrigger, OnGhostCollisionExit3D),
            VESPER_FORWARDS(LevelScript, LevelScript, TransitionToLevel),
            VESPER_FORWARDS(LevelScript, LevelScript, HandleLevelEvent),
            VESPER_FORWARDS_WAKE(LevelScript, LevelScript, Awake),
            VESPER_FORWARDS(LevelScript, LevelScript, OnEnabled),
            VESPER_FORWARDS(LevelScript, LevelScript, Start),
            VESPER_FORWARDS(LevelScript, LevelScript, Update),
            VESPER_FORWARDS(LevelScript, LevelScript, OnApplicationClose),
            VESPER_FORWARDS(LevelScript, LevelScript, OnDisabled),
            VESPER_FORWARDS(LevelScript, LevelScript, OnDestroy),
            VESPER_FORWARDS(TestBehaviour, TestBehaviour, Awake),
            VESPER_FORWARDS(TestBehaviour, TestBehaviour, OnEnabled),
            VESPER_FORWARDS(TestBehaviour, TestBehaviour, Start),
            VESPER_FORWARDS(TestBehaviour, TestBehaviour, Update),
            VESPER_FORWARDS(TestBehaviour, TestBehaviour, OnCollisionEnter2D),
            VESPER_FORWARDS(TestBehaviour, TestBehaviour, OnCollisionPersist2D),
            VESPER_FORWARDS(TestBehaviour, TestBehaviour, OnCollisionExit2D),
            VESPER_FORWARDS(TestBehaviour, TestBehaviour, OnGhostCollisionEnter2D),
            VESPER_FORWARDS(TestBehaviour, TestBehaviour, OnGhostCollisionPersist2D),
            VESPER_FORWARDS(TestBehaviour, TestBehaviour, OnGhostCollisionExit2D),
            VESPER_FORWARDS(TestBehaviour, TestBehaviour, OnCollisionEnter3D),
            VESPER_FORWARDS(TestBehaviour, TestBehaviour, OnCollisionPersist3D),
            VESPER_FORWARDS(TestBehaviour, TestBehaviour, OnCollisionExit3D),
            VESPER_FORWARDS(TestBehaviour, TestBehaviour, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(TestBehaviour, TestBehaviour, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(TestBehaviour, TestBehaviour, OnGhostCollisionExit3D),
            VESPER_FORWARDS(TestBehaviour, TestBehaviour, OnApplicationClose),
            VESPER_FORWARDS(TestBehaviour, TestBehaviour, OnDisabled),
            VESPER_FORWARDS(TestBehaviour, TestBehaviour, OnDestroy),
            VESPER_FORWARDS(PullNode, PullNode, ChangeState),
            VESPER_FORWARDS(PullNode, PullNode, Awake),
            VESPER_FORWARDS(PullNode, PullNode, Start),
            VESPER_FORWARDS(PullNode, PullNode, Update),
            VESPER_FORWARDS(PullNode, PullNode, OnDestroy),
            VESPER_FORWARDS(SwingNode, SwingNode, ChangeState),
            VESPER_FORWARDS(SwingNode, SwingNode, Awake),
            VESPER_FORWARDS(SwingNode, SwingNode, Start),
            VESPER_FORWARDS(SwingNode, SwingNode, Update),
            VESPER_FORWARDS(SwingNode, SwingNode, OnDestroy),
            VESPER_FORWARDS(Windzone, Windzone, Awake),
            VESPER_FORWARDS(Windzone, Windzone, OnEnabled),
            VESPER_FORWARDS(Windzone, Windzone, Start),
            VESPER_FORWARDS(Windzone, Windzone, Update),
            VESPER_FORWARDS(Windzone, Windzone, OnCollisionEnter3D),
            VESPER_FORWARDS(Windzone, Windzone, OnCollisionPersist3D),
            VESPER_FORWARDS(Windzone, Windzone, OnCollisionExit3D),
            VESPER_FORWARDS(Windzone, Windzone, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(Windzone, Windzone, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(Windzone, Windzone, OnGhostCollisionExit3D),
            VESPER_FORWARDS(Windzone, Windzone, OnApplicationClose),
            VESPER_FORWARDS(Windzone, Windzone, OnDisabled),
            VESPER_FORWARDS(Windzone, Windzone, OnDestroy),
            VESPER_FORWARDS(FallingObject, FallingObject, Awake),
            VESPER_FORWARDS(FallingObject, FallingObject, OnEnabled),
            VESPER_FORWARDS(FallingObject, FallingObject, Start),
            VESPER_FORWARDS(FallingObject, FallingObject, Update),
            VESPER_FORWARDS(FallingObject, FallingObject, OnCollisionEnter3D),
            VESPER_FORWARDS(FallingObject, FallingObject, OnCollisionPersist3D),
            VESPER_FORWARDS(FallingObject, FallingObject, OnCollisionExit3D),
            VESPER_FORWARDS(FallingObject, FallingObject, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(FallingObject, FallingObject, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(FallingObject, FallingObject, OnGhostCollisionExit3D),
            VESPER_FORWARDS(FallingObject, FallingObject, OnApplicationClose),
            VESPER_FORWARDS(FallingObject, FallingObject, OnDisabled),
            VESPER_FORWARDS(FallingObject, FallingObject, OnDestroy),
            VESPER_FORWARDS(Obstacle, Obstacle, Awake),
            VESPER_FORWARDS(Obstacle, Obstacle, OnEnabled),
            VESPER_FORWARDS(Obstacle, Obstacle, Start),
            VESPER_FORWARDS(Obstacle, Obstacle, Update),
            VESPER_FORWARDS(Obstacle, Obstacle, OnCollisionEnter3D),
            VESPER_FORWARDS(Obstacle, Obstacle, OnCollisionPersist3D),
            VESPER_FORWARDS(Obstacle, Obstacle, OnCollisionExit3D),
            VESPER_FORWARDS(Obstacle, Obstacle, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(Obstacle, Obstacle, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(Obstacle, Obstacle, OnGhostCollisionExit3D),
            VESPER_FORWARDS(Obstacle, Obstacle, OnApplicationClose),
            VESPER_FORWARDS(Obstacle, Obstacle, OnDisabled),
            VESPER_FORWARDS(Obstacle, Obstacle, OnDestroy),
            VESPER_FORWARDS(ButterflyFlock, ButterflyFlock, Awake),
            VESPER_FORWARDS(ButterflyFlock, ButterflyFlock, OnEnabled),
            VESPER_FORWARDS(ButterflyFlock, ButterflyFlock, Start),
            VESPER_FORWARDS(ButterflyFlock, ButterflyFlock, Update),
            VESPER_FORWARDS(ButterflyFlock, ButterflyFlock, OnCollisionEnter2D),
            VESPER_FORWARDS(ButterflyFlock, ButterflyFlock, OnCollisionPersist2D),
            VESPER_FORWARDS(ButterflyFlock, ButterflyFlock, OnCollisionExit2D),
            VESPER_FORWARDS(ButterflyFlock, ButterflyFlock, OnGhostCollisionEnter2D),
            VESPER_FORWARDS(ButterflyFlock, ButterflyFlock, OnGhostCollisionPersist2D),
            VESPER_FORWARDS(ButterflyFlock, ButterflyFlock, OnGhostCollisionExit2D),
            VESPER_FORWARDS(ButterflyFlock, ButterflyFlock, OnCollisionEnter3D),
            VESPER_FORWARDS(ButterflyFlock, ButterflyFlock, OnCollisionPersist3D),
            VESPER_FORWARDS(ButterflyFlock, ButterflyFlock, OnCollisionExit3D),
            VESPER_FORWARDS(ButterflyFlock, ButterflyFlock, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(ButterflyFlock, ButterflyFlock, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(ButterflyFlock, ButterflyFlock, OnGhostCollisionExit3D),
            VESPER_FORWARDS(ButterflyFlock, ButterflyFlock, OnApplicationClose),
            VESPER_FORWARDS(ButterflyFlock, ButterflyFlock, OnDisabled),
            VESPER_FORWARDS(ButterflyFlock, ButterflyFlock, OnDestroy),
            VESPER_FORWARDS(ButterflyMovement, ButterflyMovement, Awake),
            VESPER_FORWARDS(ButterflyMovement, ButterflyMovement, OnEnabled),
            VESPER_FORWARDS(ButterflyMovement, ButterflyMovement, Start),
            VESPER_FORWARDS(ButterflyMovement, ButterflyMovement, Update),
            VESPER_FORWARDS(ButterflyMovement, ButterflyMovement, OnCollisionEnter3D),
            VESPER_FORWARDS(ButterflyMovement, ButterflyMovement, OnCollisionPersist3D),
            VESPER_FORWARDS(ButterflyMovement, ButterflyMovement, OnCollisionExit3D),
            VESPER_FORWARDS(ButterflyMovement, ButterflyMovement, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(ButterflyMovement, ButterflyMovement, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(ButterflyMovement, ButterflyMovement, OnGhostCollisionExit3D),
            VESPER_FORWARDS(ButterflyMovement, ButterflyMovement, OnDestroy),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, Awake),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, OnEnabled),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, Start),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, Update),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, Spawn),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, FlyOff),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, OnCollisionEnter2D),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, OnCollisionPersist2D),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, OnCollisionExit2D),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, OnGhostCollisionEnter2D),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, OnGhostCollisionPersist2D),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, OnGhostCollisionExit2D),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, OnCollisionEnter3D),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, OnCollisionPersist3D),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, OnCollisionExit3D),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, OnGhostCollisionExit3D),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, OnApplicationClose),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, OnDisabled),
            VESPER_FORWARDS(ButterflySpawn, ButterflySpawn, OnDestroy),
            VESPER_FORWARDS(GuideManager, GuideManager, Awake),
            VESPER_FORWARDS(GuideManager, GuideManager, OnEnabled),
            VESPER_FORWARDS(GuideManager, GuideManager, Start),
            VESPER_FORWARDS(GuideManager, GuideManager, Update),
            VESPER_FORWARDS(GuideManager, GuideManager, Fade),
            VESPER_FORWARDS(GuideManager, GuideManager, Hide),
            VESPER_FORWARDS(GuideManager, GuideManager, Reset),
            VESPER_FORWARDS(GuideManager, GuideManager, FlyOff),
            VESPER_FORWARDS(GuideManager, GuideManager, HandleLevelEvent),
            VESPER_FORWARDS(GuideManager, GuideManager, RecheckNodes),
            VESPER_FORWARDS(GuideManager, GuideManager, OnCollisionEnter2D),
            VESPER_FORWARDS(GuideManager, GuideManager, OnCollisionPersist2D),
            VESPER_FORWARDS(GuideManager, GuideManager, OnCollisionExit2D),
            VESPER_FORWARDS(GuideManager, GuideManager, OnGhostCollisionEnter2D),
            VESPER_FORWARDS(GuideManager, GuideManager, OnGhostCollisionPersist2D),
            VESPER_FORWARDS(GuideManager, GuideManager, OnGhostCollisionExit2D),
            VESPER_FORWARDS(GuideManager, GuideManager, OnCollisionEnter3D),
            VESPER_FORWARDS(GuideManager, GuideManager, OnCollisionPersist3D),
            VESPER_FORWARDS(GuideManager, GuideManager, OnCollisionExit3D),
            VESPER_FORWARDS(GuideManager, GuideManager, OnGhostCollisionEnter3D),
            VESPER_FORWARDS(GuideManager, GuideManager, OnGhostCollisionPersist3D),
            VESPER_FORWARDS(GuideManager, GuideManager, OnGhostCollisionExit3D),
            VESPER_FORWARDS(GuideManager, GuideManager, OnApplicationClose),
            VESPER_FORWARDS(GuideManager, GuideManager, OnDisabled),
            VESPER_FORWARDS(GuideManager, GuideManager, OnDestroy),
            VESPER_FORWARDS(ChaseFlyerAI, ChaseFlyerAI, HandleLevelEvent),
            VESPER_FORWARDS(ChaseFlyerAI, ChaseFlyerAI, CheckLeash),
            VESPER_FORWARDS(ChaseFlyerAI, ChaseFlyerAI, SaveState),
            VESPER_FORWARDS(ChaseFlyerAI, ChaseFlyerAI, Awake),
            VESPER_FORWARDS(ChaseFlyerAI, ChaseFlyerAI, OnEnabled),
            VESPER_FORWARDS(ChaseFlyerAI, ChaseFlyerAI, Start),
            VESPER_FORWARDS(ChaseFlyerAI, ChaseFlyerAI, Update),
            VESPER_FORWARDS(ChaseLevel, ChaseLevel, HandleEvent),
            VESPER_FORWARDS(ChaseLevel, ChaseLevel, Awake),
            VESPER_FORWARDS(ChaseLevel, ChaseLevel, Start),
        };
    }
};

namespace
{
// GoogleTest makes a new fixture for each test, so engine and block start afresh every time. What
// is static, such as the sample objects and the debug log, is not part of the fixture and is not
// renewed with it.
class DLLForwardingTest : public ::testing::Test
{
protected:
    // Makes this fixture's block the one the stubs call into. It has to happen before a test body
    // touches a component, since a stub called with no block bound records nothing.
    void SetUp() override { recording.Bind(); }

    // No test names it; it is here so that the services components rely on exist while a test
    // builds and destroys them. It is declared before the block and therefore destroyed after it,
    // and objects local to a test body are gone before either.
    VesperEngine engine;
    // Shared by all cases of a test, so each case clears the calls it is going to count. The tests
    // inspect it directly after a stub returns.
    RecordingBlock recording;
};

// Runs the full list against one block. A fatal check inside a case returns from that case's
// closure, not from this body, so one run reports all the stubs that go astray instead of stopping
// at the first.
TEST_F(DLLForwardingTest, EveryStubbedMethodReachesExactlyItsOwnSlot)
{
    for (const ForwardingCase& c : DLLForwardingTestAccess::Cases())
    {
        // Some checks, among them those in ExpectSample, do not say which slot they concern. The
        // trace adds the slot's name to any failure raised until the end of this pass of the loop.
        // It relies on the table being indexed by slot number.
        SCOPED_TRACE(dllSlotRecords[c.slot].name);
        c.run(recording);
    }
}

// Calls no stub at all: it compares the list with the table of slots, in both directions. The
// first test shows that each line reaches the slot it names, and this one shows that the lines
// together name the right slots, so only the two combined prove the coverage.
TEST_F(DLLForwardingTest, EachSlotWithAStubIsReachedByOneStubOfItsClassAndNoOtherSlotIsReached)
{
    const std::set<std::string> groups = DLLForwardingTestAccess::Groups();
    // Counts rather than a plain set of slots, so that a slot listed twice can be told from one
    // listed once.
    std::map<std::size_t, int> reached;
    for (const ForwardingCase& c : DLLForwardingTestAccess::Cases())
    {
        // A slot not met before starts at 0 through operator[], so after the loop the map holds
        // exactly the slots that have at least one line. Its size is compared with a total at the
        // end.
        ++reached[c.slot];
        // Without this check, lines for a class missing from Groups() would go unnoticed, because
        // the loop over the table skips the slots of unlisted classes before it looks at their
        // counts.
        EXPECT_EQ(groups.count(std::string(dllSlotRecords[c.slot].group)), 1u)
            << dllSlotRecords[c.slot].name << " belongs to a class that is not on the list";
    }
    // Holds the names of classes that have stubs but are not listed; being a set, it counts a
    // class with twenty stubs once. While it has entries, their number is only recorded as a test
    // property. Once it is empty, the number of slots reached must be 514. That fixed total also
    // notices a stub that vanished from the table and from the list together, a change on which
    // the loop below would find both sides in agreement.
    std::set<std::string> pending;
    for (const DLLSlotRecord& record : dllSlotRecords)
    {
        const bool listed = groups.count(std::string(record.group)) != 0;
        if (!listed)
        {
            // A class whose slots all lack stubs needs no line in the list. Counting it as pending
            // would keep the final check of the total from ever being made.
            if (record.stub != DLLStubKind::None)
                pending.insert(std::string(record.group));
            // The slots of a class not yet listed are not held to any count, so the test passes
            // while classes are still being added.
            continue;
        }
        // Looked up with find() and not with operator[], which would add an entry of 0 for every
        // slot that is not reached and so swell the size compared with the total below.
        const auto hit = reached.find(record.number);
        // Three kinds of mistake show up as different numbers: a stubbed slot without a line gives
        // 0 against 1, a slot listed twice gives 2 against 1, and a line for a slot without a stub
        // gives 1 against 0.
        EXPECT_EQ(hit != reached.end() ? hit->second : 0, record.stub != DLLStubKind::None ? 1 : 0) << record.name;
    }
    // The classes still to come; once none is left, every one of the 514 stubbed slots is reached.
    if (pending.empty())
        EXPECT_EQ(reached.size(), 514u);
    else
        RecordProperty("pending classes", static_cast<int>(pending.size()));
}

// OnEnabled of the fade, the particle range modifier, the three menus, the level's components and
// most world components is a tail jump, so what the plug-in throws reaches the caller; the image
// fade's, the menu scripts', the audio controller's, the butterfly movement's and the chase
// flyer's are guarded, so it is logged and the call returns.
TEST_F(DLLForwardingTest, OnEnabledPassesFailuresOnWhereItIsATailJumpAndLogsThemWhereItIsGuarded)
{
    // One row of the table below: which slot is made to throw, how to reach it, and which of the
    // two outcomes is expected. The slot also supplies the class name used in the message and in
    // the expected log entry.
    struct Case
    {
        std::size_t slot;
        // Holds a lambda that refers to one of the local components by reference, so a row must
        // not outlive them. The table is declared after the components and is therefore destroyed
        // before them.
        std::function<void()> call;
        // True when the exception has to arrive at the caller with nothing logged, false when it
        // has to end in the log with the call returning normally.
        bool passedOn;
    };
    // One component for each row of the table, created before any slot is made to throw. They are
    // plain locals, live until the test ends, and have only their OnEnabled called here; no wake
    // or start comes before it.
    Fade fade;
    ParticleRangeModifier modifier;
    ImageFade image;
    MainMenu mainMenu;
    PauseMenu pauseMenu;
    Settings settings;
    MenuScripts scripts;
    LevelScript levelScript;
    Checkpoint checkpoint;
    EmissiveTrigger emissive;
    ButtonTest buttonTest;
    TestBehaviour testBehaviour;
    AudioController audioController;
    ButterflyFlock flock;
    ButterflyMovement movement;
    ButterflySpawn spawn;
    FallingObject falling;
    GuideManager guides;
    Obstacle obstacle;
    Windzone zone;
    ChaseFlyerAI flyer;
    // Each row pairs a slot constant with an object of the same class, and the two must agree: if
    // the armed slot were not the one the object's stub calls, nothing would throw and the row
    // would fail. Five rows expect the guarded outcome, namely those of ImageFade, MenuScripts,
    // AudioController, ButterflyMovement and ChaseFlyerAI; the others expect the exception to pass
    // through.
    const std::vector<Case> cases = {
        {dllslot::Fade_OnEnabled, [&] { DLLForwardingTestAccess::Enable(fade); }, true},
        {dllslot::ParticleRangeModifier_OnEnabled, [&] { DLLForwardingTestAccess::Enable(modifier); }, true},
        {dllslot::ImageFade_OnEnabled, [&] { DLLForwardingTestAccess::Enable(image); }, false},
        {dllslot::MainMenu_OnEnabled, [&] { DLLForwardingTestAccess::Enable(mainMenu); }, true},
        {dllslot::PauseMenu_OnEnabled, [&] { DLLForwardingTestAccess::Enable(pauseMenu); }, true},
        {dllslot::Settings_OnEnabled, [&] { DLLForwardingTestAccess::Enable(settings); }, true},
        {dllslot::MenuScripts_OnEnabled, [&] { DLLForwardingTestAccess::Enable(scripts); }, false},
        {dllslot::LevelScript_OnEnabled, [&] { DLLForwardingTestAccess::Enable(levelScript); }, true},
        {dllslot::Checkpoint_OnEnabled, [&] { DLLForwardingTestAccess::Enable(checkpoint); }, true},
        {dllslot::EmissiveTrigger_OnEnabled, [&] { DLLForwardingTestAccess::Enable(emissive); }, true},
        {dllslot::ButtonTest_OnEnabled, [&] { DLLForwardingTestAccess::Enable(buttonTest); }, true},
        {dllslot::TestBehaviour_OnEnabled, [&] { DLLForwardingTestAccess::Enable(testBehaviour); }, true},
        {dllslot::AudioController_OnEnabled, [&] { DLLForwardingTestAccess::Enable(audioController); }, false},
        {dllslot::ButterflyFlock_OnEnabled, [&] { DLLForwardingTestAccess::Enable(flock); }, true},
        {dllslot::ButterflyMovement_OnEnabled, [&] { DLLForwardingTestAccess::Enable(movement); }, false},
        {dllslot::ButterflySpawn_OnEnabled, [&] { DLLForwardingTestAccess::Enable(spawn); }, true},
        {dllslot::FallingObject_OnEnabled, [&] { DLLForwardingTestAccess::Enable(falling); }, true},
        {dllslot::GuideManager_OnEnabled, [&] { DLLForwardingTestAccess::Enable(guides); }, true},
        {dllslot::Obstacle_OnEnabled, [&] { DLLForwardingTestAccess::Enable(obstacle); }, true},
        {dllslot::Windzone_OnEnabled, [&] { DLLForwardingTestAccess::Enable(zone); }, true},
        {dllslot::ChaseFlyerAI_OnEnabled, [&] { DLLForwardingTestAccess::Enable(flyer); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(dllSlotRecords[c.slot].name);
        // Clears the call recorded for the previous row, so that the last check of the loop counts
        // this row alone. The log is left as it is, which is why its size is noted separately.
        recording.calls.clear();
        // A message of its own per case: the log folds a repeated message into one entry.
        const std::string message = "enable failed in " + std::string(dllSlotRecords[c.slot].group);
        // Arms the slot of this row before its stub is called. The exception is expected to arrive
        // as a std::runtime_error, or its message to appear at the end of the logged text.
        recording.Throw(c.slot, message);
        // The log keeps growing from one guarded row to the next, so the checks look at the
        // difference. After ImageFade has added its entry, for example, the MainMenu row that
        // follows must leave the size at that higher number.
        const std::size_t logged = Debug::logList.size();
        if (c.passedOn)
        {
            // The macro catches the exception, so the loop can go on with the next row. Any other
            // type of exception, or none, counts as a failure.
            EXPECT_THROW(c.call(), std::runtime_error);
            // Rules out a stub that both logs the failure and throws it on: an unguarded stub must
            // leave the log untouched.
            EXPECT_EQ(Debug::logList.size(), logged);
        }
        else
        {
            EXPECT_NO_THROW(c.call());
            // Fatal, because the next three checks read the first log entry and would otherwise
            // look at nothing or at the entry of an earlier row. Unlike the assertions in the
            // forwarding cases, this one stands in the test body itself, so a failure here also
            // ends the remaining rows.
            ASSERT_EQ(Debug::logList.size(), logged + 1);
            // The newest entry is expected at the front of the list. For ImageFade the whole text
            // has to be "Unhandled Exception in DLL Code: enable failed in ImageFade", that is, a
            // prefix followed by the message thrown.
            EXPECT_EQ(Debug::logList.front()->text, "Unhandled Exception in DLL Code: " + message);
            // The logged name is put together from the group in the slot table, so ImageFade's
            // entry must read ImageFade::OnEnabled. It would differ if a guard reported the name
            // of another class.
            EXPECT_EQ(Debug::logList.front()->functionName, std::string(dllSlotRecords[c.slot].group) + "::OnEnabled");
            EXPECT_EQ(Debug::logList.front()->type, Debug::Error);
        }
        // The call has to be in the record even though it threw, and only once. This shows that
        // the slot was really entered in both outcomes and that a guarded stub does not try again.
        EXPECT_EQ(recording.calls.size(), 1u);
    }
}

// Covers the time when no plug-in block is available. The hooks must then return quietly, without
// a call, an exception or a log entry.
TEST_F(DLLForwardingTest, BehavioursHooksCallNothingWithoutABlock)
{
    // Undoes the binding made in SetUp() before any hook is called. The block object itself stays
    // alive in the fixture, so its record can still be read afterwards to show that nothing
    // arrived.
    RecordingBlock::Unbind();
    std::unique_ptr<ForwardedBehaviour> behaviour(new ForwardedBehaviour());
    const Collision2D collision2D;
    const Collision3D collision3D;
    // The seven calls below are a selection covering the different shapes of hook: those taking a
    // collision, those taking the collider that was left, and those without arguments, with 2D and
    // 3D versions among them. An exit hook receives a collider, for which the shared sample object
    // is used.
    behaviour->OnCollisionEnter2D(collision2D);
    behaviour->OnCollisionExit2D(SampleObject<Collider2D>());
    behaviour->OnCollisionPersist3D(collision3D);
    behaviour->OnGhostCollisionExit3D(SampleObject<Collider3D>());
    behaviour->OnApplicationClose();
    behaviour->OnDestroy();
    behaviour->WaitForEndOfFrame();
    EXPECT_TRUE(recording.calls.empty());
    // An empty log tells a hook that checks for the missing block from one that fails and has its
    // failure caught and logged. The check concerns the whole log and not its growth, so the log
    // has to be empty when this test begins.
    EXPECT_TRUE(Debug::logList.empty());
}
} // namespace
