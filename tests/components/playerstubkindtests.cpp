// How the player's components hand on what the plug-in throws: a guarded stub logs one error
// naming its method and returns, a tail jump or unguarded copy lets the failure reach the caller.
// Each method is called on a fresh object against the recording block with its slot throwing;
// hooks are reached by name through the registry, as the engine and the editor reach them.

#include "componentfixture.h"

#include "support/recordingblock.h"
#include "systems/core/debug/debug.h"
#include "systems/physics/collision3d.h"
#include "vesperengines/components/avennaanimcontroller.h"
#include "vesperengines/components/avennaheadbandsimulator.h"
#include "vesperengines/components/cameraeffects.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/components/constplayeroffset.h"
#include "vesperengines/components/firstpersoncontroller.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/spherecollider.h"
#include "vesperengines/components/thirdpersoncontroller.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace componenttest;
using recording::RecordingBlock;
using recording::SlotCall;

// One method: its slot, a call of it on the row's object, and whether a failure reaches the caller.
struct KindRow
{
    // The position in the plug-in's function table, taken from the dllslot constants; it is both
    // where the failure is planted and where the call is expected to arrive.
    std::size_t slot;
    // Written as Class::Method, because a guarded stub's log entry is compared with exactly this
    // text.
    const char* functionName;
    // The call refers to the row's object by reference, so a row must not outlive the test's local
    // components.
    std::function<void()> call;
    bool passedOn;
};

// The fixture binds one recording block for the length of a test. Every slot call lands in its
// list of calls, which the tests read afterwards.
class PlayerStubKindTest : public ComponentTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the block is bound on top of it; TearDown undoes the two
        // in the opposite order.
        ComponentTest::SetUp();
        recording.Bind();
    }

    // The engine frees whatever block it holds: this one is the test's.
    void TearDown() override
    {
        // Unbinding has to come before the base tears down, or the engine could still hold a block
        // that is a member of this fixture.
        RecordingBlock::Unbind();
        ComponentTest::TearDown();
    }

    // Calls the registered function of that name on object, with no arguments.
    template<class T>
    std::function<void()> ByName(T& object, const std::string& name)
    {
        // The name is captured by value because the argument may be a temporary made from a
        // literal, gone by the time the row is run. The object is captured by reference, so the
        // call acts on the test's own component.
        return [this, &object, name] { Call(&object, name); };
    }

    // Each row passes through the same steps: forget earlier calls, make the slot throw, call,
    // then compare both the log and the recorded calls. The flag passedOn decides which of the two
    // outcomes is demanded.
    void ExpectKinds(const std::vector<KindRow>& rows)
    {
        for (const KindRow& row : rows)
        {
            // All rows share the same assertions, so the trace is what tells which method failed.
            SCOPED_TRACE(row.functionName);
            recording.calls.clear();
            // A text of its own per row: the log counts repeats of one text in one entry.
            const std::string message = std::string("failed in ") + row.functionName;
            recording.Throw(row.slot, message);
            // The log is not emptied between rows, so its growth is measured against the size just
            // before the call.
            const std::size_t logged = Debug::logList.size();
            if (row.passedOn)
            {
                EXPECT_THROW(row.call(), std::runtime_error);
                // A failure that reaches the caller must not be logged as well; a stub that logged
                // and then rethrew would fail here.
                EXPECT_EQ(Debug::logList.size(), logged);
            }
            else
            {
                EXPECT_NO_THROW(row.call());
                // Exactly one entry is demanded, and as an assertion, because the next lines would
                // otherwise read the entry of an earlier row or an empty list.
                ASSERT_EQ(Debug::logList.size(), logged + 1);
                // The newest entry is at the front. For ChangeState its text is the fixed prefix
                // followed by "failed in ThirdPersonController::ChangeState".
                EXPECT_EQ(Debug::logList.front()->text, "Unhandled Exception in DLL Code: " + message);
                EXPECT_EQ(Debug::logList.front()->functionName, row.functionName);
                EXPECT_EQ(Debug::logList.front()->type, Debug::Error);
            }
            // The method must reach its own slot once. Together with the next line this also rules
            // out a stub that calls a second slot or retries after a failure.
            EXPECT_EQ(recording.CallsOf(row.slot).size(), 1u);
            EXPECT_EQ(recording.calls.size(), 1u);
        }
    }

    RecordingBlock recording;
    // These two are filler arguments for the collision hooks, kept in the fixture because several
    // tests need them.
    SphereCollider collider;
    Collision3D collision;
};

// Builds a row for a hook reached by name. VESPER_HOOK(PlayerCamera, c, Awake, false) gives the
// slot dllslot::PlayerCamera_Awake, the text "PlayerCamera::Awake" and a call of "Awake" on c.
// ByName is a fixture member, so the macro works only inside these tests.
#define VESPER_HOOK(Class, object, Hook, passedOn) \
    KindRow{dllslot::Class##_##Hook, #Class "::" #Hook, ByName(object, #Hook), passedOn}
// Builds a row around an expression instead of a name, for methods that need arguments. The
// expression is the variadic part and becomes a lambda's body, so it runs when the row is run and
// not when the table is built, and its result is dropped.
#define VESPER_CALL(Class, Method, passedOn, ...) \
    KindRow{dllslot::Class##_##Method, #Class "::" #Method, [&] { __VA_ARGS__; }, passedOn}

// No row here has passedOn set: whatever the slot, the controller's stub must catch the failure,
// log it and return.
TEST_F(PlayerStubKindTest, TheControllerGuardsEveryMethod)
{
    ThirdPersonController c;
    // The collision hooks take an argument, and ByName passes none, so they are called through the
    // base reference, where the virtual call finds the controller's override.
    Behaviour& b = c;
    const float angle = 10.0f;
    // The argument values, null pointers among them, do not matter here. The rows ask only what
    // becomes of the failure; what arrives in a slot is checked by the tests further down.
    ExpectKinds({
        VESPER_CALL(ThirdPersonController, HandleLevelEvent, false, c.HandleLevelEvent(MakeLevelEvent("Death"))),
        VESPER_CALL(ThirdPersonController, ChangeState, false, c.ChangeState(SWINGING)),
        VESPER_CALL(ThirdPersonController, ToggleController, false, c.ToggleController(true, false)),
        VESPER_CALL(ThirdPersonController, SetControllerMode, false, c.SetControllerMode(CTRL_DISABLED)),
        VESPER_CALL(ThirdPersonController, SetMovementState, false, c.SetMovementState(DEAD)),
        VESPER_CALL(ThirdPersonController, SetWalkOnly, false, c.SetWalkOnly(true)),
        VESPER_CALL(ThirdPersonController, ApplyLeash, false, c.ApplyLeash(nullptr, 3.0f)),
        VESPER_CALL(ThirdPersonController, ResetInput, false, c.ResetInput()),
        VESPER_CALL(ThirdPersonController, DetermineCameraGuide, false, c.DetermineCameraGuide()),
        VESPER_CALL(ThirdPersonController, HandlePlayerGroundMovement, false, c.HandlePlayerGroundMovement()),
        VESPER_CALL(ThirdPersonController, HandlePlayerAirMovement, false, c.HandlePlayerAirMovement()),
        VESPER_CALL(ThirdPersonController, CalcMovementAndRotation, false, c.CalcMovementAndRotation(nullptr, nullptr, nullptr)),
        VESPER_CALL(ThirdPersonController, RotatePlayerModel, false, c.RotatePlayerModel(angle)),
        VESPER_CALL(ThirdPersonController, ReturnToIdealGravity, false, c.ReturnToIdealGravity()),
        VESPER_CALL(ThirdPersonController, ReturnToDefaultAirDrag, false, c.ReturnToDefaultAirDrag()),
        VESPER_CALL(ThirdPersonController, FindNearestNodes, false, c.FindNearestNodes()),
        VESPER_CALL(ThirdPersonController, CheckGrapplingInput, false, c.CheckGrapplingInput()),
        VESPER_CALL(ThirdPersonController, MagnetiseTowardsNearestNode, false, c.MagnetiseTowardsNearestNode()),
        VESPER_CALL(ThirdPersonController, UpdateDefault, false, c.UpdateDefault()),
        VESPER_CALL(ThirdPersonController, UpdateIdle, false, c.UpdateIdle()),
        VESPER_CALL(ThirdPersonController, UpdateWalkOnly, false, c.UpdateWalkOnly()),
        VESPER_CALL(ThirdPersonController, UpdateInAir, false, c.UpdateInAir()),
        VESPER_CALL(ThirdPersonController, UpdateSwing, false, c.UpdateSwing()),
        VESPER_CALL(ThirdPersonController, UpdatePull, false, c.UpdatePull()),
        VESPER_CALL(ThirdPersonController, UpdateFloat, false, c.UpdateFloat()),
        VESPER_CALL(ThirdPersonController, UpdateDead, false, c.UpdateDead()),
        VESPER_HOOK(ThirdPersonController, c, Awake, false),
        VESPER_HOOK(ThirdPersonController, c, OnEnabled, false),
        VESPER_HOOK(ThirdPersonController, c, Start, false),
        VESPER_HOOK(ThirdPersonController, c, Update, false),
        VESPER_CALL(ThirdPersonController, OnCollisionEnter3D, false, b.OnCollisionEnter3D(collision)),
        VESPER_CALL(ThirdPersonController, OnCollisionPersist3D, false, b.OnCollisionPersist3D(collision)),
        VESPER_CALL(ThirdPersonController, OnCollisionExit3D, false, b.OnCollisionExit3D(collider)),
        VESPER_CALL(ThirdPersonController, OnGhostCollisionEnter3D, false, b.OnGhostCollisionEnter3D(collider)),
        VESPER_CALL(ThirdPersonController, OnGhostCollisionPersist3D, false, b.OnGhostCollisionPersist3D(collider)),
        VESPER_CALL(ThirdPersonController, OnGhostCollisionExit3D, false, b.OnGhostCollisionExit3D(collider)),
        VESPER_HOOK(ThirdPersonController, c, OnApplicationClose, false),
        VESPER_HOOK(ThirdPersonController, c, OnDisabled, false),
        VESPER_HOOK(ThirdPersonController, c, OnDestroy, false),
    });
}

// The flag differs within one class: the camera's own methods and OnEnabled pass the failure on,
// while Awake, Start, Update and the three closing hooks log it. Callers of the former must
// therefore expect an exception from the plug-in.
TEST_F(PlayerStubKindTest, TheCameraHandsItsOwnMethodsAndOnEnabledStraightOn)
{
    PlayerCamera c;
    // CalculateXYRotation takes pointers to two floats and two ints, so real variables are
    // supplied for it to point at.
    float f = 0.0f;
    int i = 0;
    // Adding a guard to one of the methods marked true makes its row fail twice over: nothing is
    // thrown and the log has grown.
    ExpectKinds({
        VESPER_CALL(PlayerCamera, SetCameraMode, true, c.SetCameraMode(ELASTIC)),
        VESPER_CALL(PlayerCamera, SetGuideTarget, true, c.SetGuideTarget(GuideTargetData())),
        VESPER_CALL(PlayerCamera, SetGuideOverride, true, c.SetGuideOverride(true, GuideTargetData())),
        VESPER_CALL(PlayerCamera, SetCinematicOverride, true, c.SetCinematicOverride(true, 70.0f, 1, 2, 3, 4)),
        VESPER_CALL(PlayerCamera, ResetCamera, true, c.ResetCamera()),
        VESPER_CALL(PlayerCamera, DetermineFOV, true, c.DetermineFOV()),
        VESPER_CALL(PlayerCamera, DetermineGuideData, true, c.DetermineGuideData()),
        VESPER_CALL(PlayerCamera, ResolveGuide, true, c.ResolveGuide()),
        VESPER_CALL(PlayerCamera, HandleCameraRotation, true, c.HandleCameraRotation()),
        VESPER_CALL(PlayerCamera, HandleCameraDisplacement, true, c.HandleCameraDisplacement()),
        VESPER_CALL(PlayerCamera, HandleCameraShake, true, c.HandleCameraShake()),
        VESPER_CALL(PlayerCamera, HandleSpeedlines, true, c.HandleSpeedlines()),
        VESPER_CALL(PlayerCamera, CalculateXYRotation, true, c.CalculateXYRotation(Vec3D(), Vec3D(), &f, &f, &i, &i, 1, 2)),
        VESPER_CALL(PlayerCamera, GuideByTarget, true, c.GuideByTarget()),
        VESPER_CALL(PlayerCamera, GuideByVelocity, true, c.GuideByVelocity()),
        VESPER_CALL(PlayerCamera, GuideByWall, true, c.GuideByWall()),
        VESPER_CALL(PlayerCamera, GuideBySwinging, true, c.GuideBySwinging()),
        VESPER_CALL(PlayerCamera, GuideByPulling, true, c.GuideByPulling()),
        VESPER_CALL(PlayerCamera, GuideByStanding, true, c.GuideByStanding()),
        VESPER_CALL(PlayerCamera, PlayCamShake, true, c.PlayCamShake(Vec2D(1.0f, 2.0f), 0.5f, false, 0.9f)),
        VESPER_CALL(PlayerCamera, StopCamShake, true, c.StopCamShake()),
        VESPER_CALL(PlayerCamera, PlaySpeedlinesBurst, true, c.PlaySpeedlinesBurst(3, 0.1f, 0.2f, 0.3f, Vec3D())),
        VESPER_CALL(PlayerCamera, PlaySpeedlinesContinuous, true, c.PlaySpeedlinesContinuous(1, 2, 3)),
        VESPER_CALL(PlayerCamera, StopSpeedlines, true, c.StopSpeedlines()),
        VESPER_CALL(PlayerCamera, UpdateCamera, true, c.UpdateCamera(MakeLevelEvent("Cut"))),
        VESPER_HOOK(PlayerCamera, c, Awake, false),
        VESPER_HOOK(PlayerCamera, c, OnEnabled, true),
        VESPER_HOOK(PlayerCamera, c, Start, false),
        VESPER_HOOK(PlayerCamera, c, Update, false),
        VESPER_HOOK(PlayerCamera, c, OnApplicationClose, false),
        VESPER_HOOK(PlayerCamera, c, OnDisabled, false),
        VESPER_HOOK(PlayerCamera, c, OnDestroy, false),
    });
}

// Four components are run in one table, and ConstPlayerOffset's OnEnabled is the single row that
// passes the failure on.
TEST_F(PlayerStubKindTest, TheCharacterEffectsAndOffsetGuardAllButTheOffsetsOnEnabled)
{
    AvennaAnimController a;
    AvennaHeadbandSimulator h;
    CameraEffects e;
    // CameraEffects methods take another effect as their first parameter, so a second object is
    // needed to call them on the first.
    CameraEffects other;
    // As with the controller, the two collision hooks need an argument and go through the base.
    Behaviour& eb = e;
    ConstPlayerOffset o;
    ExpectKinds({
        VESPER_CALL(AvennaAnimController, CreateAnimationTrack, false, a.CreateAnimationTrack(0, 1, true)),
        VESPER_CALL(AvennaAnimController, SetAnimationTrack, false, a.SetAnimationTrack(3, true, 1, 0.2f)),
        VESPER_CALL(AvennaAnimController, SetBlendedAnimation, false, a.SetBlendedAnimation(1, 2, false, 0.5f, 0.1f)),
        VESPER_CALL(AvennaAnimController, ChangeAnimationSpeed, false, a.ChangeAnimationSpeed(2)),
        VESPER_HOOK(AvennaAnimController, a, Awake, false),
        VESPER_HOOK(AvennaAnimController, a, OnEnabled, false),
        VESPER_HOOK(AvennaAnimController, a, Start, false),
        VESPER_HOOK(AvennaAnimController, a, Update, false),
        VESPER_HOOK(AvennaAnimController, a, OnApplicationClose, false),
        VESPER_HOOK(AvennaAnimController, a, OnDisabled, false),
        VESPER_HOOK(AvennaAnimController, a, OnDestroy, false),
        VESPER_HOOK(AvennaHeadbandSimulator, h, Awake, false),
        VESPER_HOOK(AvennaHeadbandSimulator, h, Update, false),
        VESPER_HOOK(AvennaHeadbandSimulator, h, OnDestroy, false),
        VESPER_CALL(CameraEffects, StopVibration, false, e.StopVibration(other)),
        VESPER_CALL(CameraEffects, PlayVibration, false, e.PlayVibration(other, 1, 2, 3)),
        VESPER_CALL(CameraEffects, SetFOVLerp, false, e.SetFOVLerp(other, 60, 90)),
        VESPER_CALL(CameraEffects, CallFOVLerp, false, e.CallFOVLerp(other, 0.5f)),
        VESPER_HOOK(CameraEffects, e, Awake, false),
        VESPER_HOOK(CameraEffects, e, OnEnabled, false),
        VESPER_HOOK(CameraEffects, e, Start, false),
        VESPER_HOOK(CameraEffects, e, Update, false),
        VESPER_CALL(CameraEffects, OnCollisionEnter3D, false, eb.OnCollisionEnter3D(collision)),
        VESPER_CALL(CameraEffects, OnGhostCollisionExit3D, false, eb.OnGhostCollisionExit3D(collider)),
        VESPER_HOOK(CameraEffects, e, OnApplicationClose, false),
        VESPER_HOOK(CameraEffects, e, OnDisabled, false),
        VESPER_HOOK(CameraEffects, e, OnDestroy, false),
        VESPER_HOOK(ConstPlayerOffset, o, Awake, false),
        VESPER_HOOK(ConstPlayerOffset, o, OnEnabled, true),
        VESPER_HOOK(ConstPlayerOffset, o, Start, false),
        VESPER_HOOK(ConstPlayerOffset, o, Update, false),
        VESPER_HOOK(ConstPlayerOffset, o, OnApplicationClose, false),
        VESPER_HOOK(ConstPlayerOffset, o, OnDisabled, false),
        VESPER_HOOK(ConstPlayerOffset, o, OnDestroy, false),
    });
}

// [SECTION] What the slots receive

TEST_F(PlayerStubKindTest, CopiesAreTheStubsOwnSoTheSlotsChangesStayWithTheSlot)
{
    // Nothing throws in this test; the block only records and runs the callback below in each
    // call.
    ThirdPersonController controller;
    PlayerCamera camera;
    const Event event = MakeLevelEvent("Respawn");
    GuideTargetData guide;
    guide.guideTime = 2.0f;
    // A copy taken before the calls lets the whole record be compared afterwards, not just
    // guideTime.
    const GuideTargetData guideBefore = guide;
    Vec3D direction(1.0f, 2.0f, 3.0f);

    // Each slot overwrites whatever it was handed by value.
    recording.during = [](SlotCall& call) {
        // The two lists run in parallel: arguments[i] tells the type and addresses[i] is where the
        // stub's parameter lies. The address is untyped, so it may be cast only after the type at
        // the same position has matched.
        for (std::size_t i = 0; i < call.arguments.size(); ++i)
        {
            if (call.arguments[i].type() == typeid(Event))
                *static_cast<Event*>(call.addresses[i]) = MakeLevelEvent("Changed");
            else if (call.arguments[i].type() == typeid(GuideTargetData))
                static_cast<GuideTargetData*>(call.addresses[i])->guideTime = 99.0f;
            else if (call.arguments[i].type() == typeid(Vec3D))
                *static_cast<Vec3D*>(call.addresses[i]) = Vec3D(9.0f, 9.0f, 9.0f);
        }
    };
    // The five calls are recorded in this order, and the checks below pick them by position.
    controller.HandleLevelEvent(event);
    camera.SetGuideTarget(guide);
    camera.SetGuideOverride(true, guide);
    camera.PlaySpeedlinesBurst(2, 0.1f, 0.2f, 0.3f, direction);
    // The four output pointers can be null because the callback writes only to events, guide
    // records and vectors.
    camera.CalculateXYRotation(direction, direction, nullptr, nullptr, nullptr, nullptr, 0.0f, 0.0f);
    // The callback is taken out again once the calls are done, so it affects nothing after them.
    recording.during = nullptr;

    ASSERT_EQ(recording.calls.size(), 5u);
    // The message is a C string, so its characters are compared and not its address.
    EXPECT_STREQ(event.levelEvent.message, "Respawn");
    EXPECT_EQ(guide, guideBefore);
    EXPECT_EQ(direction, Vec3D(1.0f, 2.0f, 3.0f));
    // And what the slot saw was the caller's value.
    EXPECT_STREQ(recording.calls[0].Argument<Event>(0).levelEvent.message, "Respawn");
    // The recorded argument still holds 2 although the callback wrote 99 through the address, so
    // the recording is a copy made apart from the parameter.
    EXPECT_EQ(recording.calls[1].Argument<GuideTargetData>(0).guideTime, 2.0f);
    // Call 3 is the burst, and its direction is argument 4, after the count and three floats.
    EXPECT_EQ(recording.calls[3].Argument<Vec3D>(4), Vec3D(1.0f, 2.0f, 3.0f));
}

TEST_F(PlayerStubKindTest, DetermineGuideDataAnswersWhatTheSlotAnswers)
{
    PlayerCamera camera;
    // Both answers are tried, since a stub with a fixed result would pass one of them.
    for (const bool answer : {true, false})
    {
        recording.Return(dllslot::PlayerCamera_DetermineGuideData, answer);
        EXPECT_EQ(camera.DetermineGuideData(), answer);
    }
    // Without a plug-in the tail jump calls nothing and answers false.
    RecordingBlock::Unbind();
    // The two calls recorded by the loop are cleared, so the empty list at the end speaks for the
    // unbound calls alone. TearDown will unbind once more, so Unbind has to bear being called
    // twice.
    recording.calls.clear();
    EXPECT_FALSE(camera.DetermineGuideData());
    // A method without a result gets the same treatment: with no block bound it returns quietly
    // instead of jumping to a missing slot.
    EXPECT_NO_THROW(camera.SetGuideTarget(GuideTargetData()));
    EXPECT_TRUE(recording.calls.empty());
}

// The reference parameter is there for the caller's side only: the slot gets the object the method
// was called on and the three numbers.
TEST_F(PlayerStubKindTest, AnEffectCalledWithAnotherAsItsReferenceReachesTheSlotWithItselfOnly)
{
    CameraEffects shaken;
    CameraEffects reference;
    shaken.PlayVibration(reference, 1.0f, 2.0f, 0.5f);
    // The count is asserted first because front() on an empty list is undefined.
    ASSERT_EQ(recording.calls.size(), 1u);
    const SlotCall& call = recording.calls.front();
    // Comparing addresses shows which of the two effects was handed over, which their equal
    // contents could not.
    EXPECT_EQ(call.component, &shaken);
    // Three arguments and not four: the reference effect is not passed along, and the numbers move
    // up to positions 0 to 2.
    ASSERT_EQ(call.arguments.size(), 3u);
    EXPECT_EQ(call.Argument<float>(0), 1.0f);
    EXPECT_EQ(call.Argument<float>(1), 2.0f);
    EXPECT_EQ(call.Argument<float>(2), 0.5f);
}

// The block is bound here as in the other tests, so a slot call would be recorded if Update made
// one.
TEST_F(PlayerStubKindTest, TheFirstPersonControllersUpdateCallsNoSlot)
{
    FirstPersonController controller;
    const std::size_t logged = Debug::logList.size();
    // Update is private, so the test goes through the registry by name.
    Call(&controller, "Update");
    EXPECT_TRUE(recording.calls.empty());
    // An unchanged log rules out that Update tried something, failed and had the failure caught
    // and logged.
    EXPECT_EQ(Debug::logList.size(), logged);
}
} // namespace
