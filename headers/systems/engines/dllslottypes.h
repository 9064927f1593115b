#pragma once

// What the slot table needs to spell its slots' function types, and the meaning of its columns.
// Classes that slots pass by pointer or reference are only declared here; what a slot takes by
// value is included whole, so the plug-in's empty functions and the program's stubs can be made
// for every slot.

#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"
#include "vesperengines/components/gameplayenums.h"
#include "vesperengines/components/guidetargetdata.h"
#include "vesperengines/events/event.h"

#include <string>

struct Action;
class Announcer;
class AudioSource;
class Behaviour;
class Collider2D;
class Collider3D;
class Collision2D;
class Collision3D;
class Component;
class Observer;
class PrimoraClass;
class Transform;
union Mtx44;
union Vec4D;

class AudioController;
class AvennaAnimController;
class AvennaHeadbandSimulator;
class ButterflyFlock;
class ButterflyMovement;
class ButterflySpawn;
class ButtonTest;
class CameraEffects;
class ChaseFlyerAI;
class ChaseLevel;
class Checkpoint;
class CinematicSequencer;
class ConstPlayerOffset;
class CreditsController;
class DialogueLine;
class DialogueZone;
class EmissiveTrigger;
class Fade;
class FallingObject;
class FirstPersonController;
class GuideManager;
class ImageFade;
class Level3Cinematics;
class LevelEventAnnouncer;
class LevelEventTrigger;
class LevelScript;
class MainMenu;
class MenuScripts;
class MotionRecorder;
class Obstacle;
class ParticleRangeModifier;
class PauseMenu;
class PlayerCamera;
class PullNode;
class Settings;
class SwingNode;
class TestBehaviour;
class ThirdPersonController;
class Windzone;

// How a slot is called: with its class's component first, as a static method of its class
// (arguments alone), or as a free function of the plug-in.
enum class DLLSlotForm
{
    Method,
    Static,
    Function,
};

// What the plug-in puts in a slot: the empty function of the slot's type, or a behaviour body.
// Pending marks a body that is not built yet: the slot holds the empty function
// until the body's issue switches its row to Body.
enum class DLLSlotBody
{
    Empty,
    Pending,
    Body,
};

// The program's stub of a slot. None: nothing in the program calls the slot.
enum class DLLStubKind
{
    None,
    // Calls the slot inside the guard, which logs and swallows what the plug-in throws.
    Guarded,
    // Hands the call straight on; the slot's result and failures reach the caller.
    TailJump,
    // Passes its own copy of the event by value, without and with the guard.
    EventCopy,
    EventCopyGuarded,
    // Passes its own copies of aggregates and texts by value, without and with the guard.
    ArgumentCopy,
    ArgumentCopyGuarded,
    // Passes the address of its own copy of an enumeration value, inside the guard.
    EnumByAddress,
    // The class's own program code runs around a guarded call.
    ProgramWork,
};

constexpr bool IsGuardedStub(DLLStubKind kind)
{
    return kind == DLLStubKind::Guarded || kind == DLLStubKind::EventCopyGuarded ||
           kind == DLLStubKind::ArgumentCopyGuarded || kind == DLLStubKind::EnumByAddress ||
           kind == DLLStubKind::ProgramWork;
}

// [SECTION] What a row's columns make: its function type, its member and its names

// The slot's function type: the component first for a method, the parameters alone otherwise.
#define VESPER_DLL_SLOT_TYPE(form_, group_, result_, ...) \
    VESPER_DLL_SLOT_TYPE_##form_(group_, result_ __VA_OPT__(, ) __VA_ARGS__)
#define VESPER_DLL_SLOT_TYPE_Method(group_, result_, ...) result_(group_* __VA_OPT__(, ) __VA_ARGS__)
#define VESPER_DLL_SLOT_TYPE_Static(group_, result_, ...) result_(__VA_ARGS__)
#define VESPER_DLL_SLOT_TYPE_Function(group_, result_, ...) result_(__VA_ARGS__)

// The member of DLLPtrs that holds the slot: "dll_" + class + "_" + method, or "dll_" + function.
#define VESPER_DLL_SLOT_MEMBER(form_, group_, method_) VESPER_DLL_SLOT_MEMBER_##form_(group_, method_)
#define VESPER_DLL_SLOT_MEMBER_Method(group_, method_) dll_##group_##_##method_
#define VESPER_DLL_SLOT_MEMBER_Static(group_, method_) dll_##group_##_##method_
#define VESPER_DLL_SLOT_MEMBER_Function(group_, method_) dll_##method_

// The slot's name in the block's name map, spelled as its member.
#define VESPER_DLL_SLOT_NAME(form_, group_, method_) VESPER_DLL_SLOT_NAME_##form_(group_, method_)
#define VESPER_DLL_SLOT_NAME_Method(group_, method_) "dll_" #group_ "_" #method_
#define VESPER_DLL_SLOT_NAME_Static(group_, method_) "dll_" #group_ "_" #method_
#define VESPER_DLL_SLOT_NAME_Function(group_, method_) "dll_" #method_

// The function name a stub's guard logs: class, two colons, method.
#define VESPER_DLL_SLOT_FUNCTION_NAME(form_, group_, method_) VESPER_DLL_SLOT_FUNCTION_NAME_##form_(group_, method_)
#define VESPER_DLL_SLOT_FUNCTION_NAME_Method(group_, method_) #group_ "::" #method_
#define VESPER_DLL_SLOT_FUNCTION_NAME_Static(group_, method_) #group_ "::" #method_
#define VESPER_DLL_SLOT_FUNCTION_NAME_Function(group_, method_) #method_

// The plug-in's body of the slot ("<Class>_<Method>", or the free function's own name), and the
// slot's number constant in namespace dllslot, which is spelled the same way.
#define VESPER_DLL_SLOT_BODY(form_, group_, method_) VESPER_DLL_SLOT_BODY_##form_(group_, method_)
#define VESPER_DLL_SLOT_BODY_Method(group_, method_) group_##_##method_
#define VESPER_DLL_SLOT_BODY_Static(group_, method_) group_##_##method_
#define VESPER_DLL_SLOT_BODY_Function(group_, method_) method_
