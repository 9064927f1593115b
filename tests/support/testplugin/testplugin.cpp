// A stand-in for the plug-in Game, built as six variants (see CMakeLists.txt): its initialize
// binds like Game's, its table is built from the slot table as Game's is, and its answer slot and
// exports let the tests see which build and which module instance the program reached.

#include "systems/core/debug/debug.h"
#include "systems/engines/dlllayout.h"
#include "systems/engines/dllslotfill.h"
#include "testpluginslots.h"

#ifdef VESPER_TEST_PLUGIN_PLAYER_CALLS
#include "vesperengines/components/avennaanimcontroller.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#endif

#include <new>
#include <string>

#ifndef VESPER_TEST_PLUGIN_ANSWER
#define VESPER_TEST_PLUGIN_ANSWER 0
#endif

#define VESPER_TEST_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
EngineLinkTable* engineLinkTable = nullptr;
// Starts at zero in every new module instance, so a count above one means the old instance survived.
int initializeCalls = 0;

// The build's answer, through the slot in which Game adds one to an integer.
void AddAnswer(int* value)
{
    *value += VESPER_TEST_PLUGIN_ANSWER;
}

#ifdef VESPER_TEST_PLUGIN_PLAYER_CALLS
testplugin::PlayerCalls playerCalls;

// As Game's controller drives the character: through the program's exported methods, which
// come back into this module through their slots.
void ControllerUpdate(ThirdPersonController* controller)
{
    controller->animController->SetAnimationTrack(testplugin::calledTrack, testplugin::calledTrackFlag,
                                                  testplugin::calledTrackSpeed, testplugin::calledTrackTransition);
    controller->playerCamera->SetCameraMode(static_cast<CameraFollowMode>(testplugin::calledCameraMode));
}

void NoteTrack(AvennaAnimController* animation, int track, bool flag, float speed, float transition)
{
    ++playerCalls.trackCalls;
    playerCalls.trackComponent = animation;
    playerCalls.track = track;
    playerCalls.trackFlag = flag;
    playerCalls.trackSpeed = speed;
    playerCalls.trackTransition = transition;
}

void NoteMode(PlayerCamera* camera, CameraFollowMode mode)
{
    ++playerCalls.modeCalls;
    playerCalls.modeComponent = camera;
    playerCalls.mode = mode;
}
#endif

DLLPtrs& BuildTable(DLLPtrs& table)
{
    FillDLLSlotsEmpty(table);
    table.dll_test = &AddAnswer;
#ifdef VESPER_TEST_PLUGIN_PLAYER_CALLS
    table.dll_ThirdPersonController_Update = &ControllerUpdate;
    table.dll_AvennaAnimController_SetAnimationTrack = &NoteTrack;
    table.dll_PlayerCamera_SetCameraMode = &NoteMode;
#endif
    FillDLLSlotNames(table);
    return table;
}

DLLPtrs slotTable;
const DLLPtrs& builtTable = BuildTable(slotTable);
} // namespace

#ifdef VESPER_TEST_PLUGIN_PLAYER_CALLS
VESPER_TEST_PLUGIN_EXPORT const testplugin::PlayerCalls* vesperTestPluginPlayerCalls()
{
    return &playerCalls;
}
#endif

VESPER_TEST_PLUGIN_EXPORT int vesperTestPluginInitializeCalls()
{
    return initializeCalls;
}

VESPER_TEST_PLUGIN_EXPORT EngineLinkTable* vesperTestPluginLinkTable()
{
    return engineLinkTable;
}

// Writes through the plug-in's own copy of the renderer's declaration.
VESPER_TEST_PLUGIN_EXPORT void vesperTestPluginWriteRendererSettings(GraphicEngine* renderer)
{
    renderer->m_exposure = testplugin::writtenExposure;
    renderer->fogColor.r = testplugin::writtenFogColor[0];
    renderer->fogColor.g = testplugin::writtenFogColor[1];
    renderer->fogColor.b = testplugin::writtenFogColor[2];
    renderer->fogDensity = testplugin::writtenFogDensity;
    renderer->minFogClampValue = testplugin::writtenMinFogClamp;
    renderer->GroundFogAltitude = testplugin::writtenGroundFogAltitude;
    renderer->GroundFogScale = testplugin::writtenGroundFogScale;
    renderer->GroundFogColor.r = testplugin::writtenGroundFogColor[0];
    renderer->GroundFogColor.g = testplugin::writtenGroundFogColor[1];
    renderer->GroundFogColor.b = testplugin::writtenGroundFogColor[2];
}

#ifdef VESPER_TEST_PLUGIN_SKEWED
// A block one slot longer than the program's, as a plug-in built from another declaration states it.
constexpr DLLLayout SkewedLayout()
{
    DLLLayout layout = dllLayoutOfThisBuild;
    layout.blockSize += sizeof(DLLSlot);
    layout.slotCount += 1;
    return layout;
}

VESPER_TEST_PLUGIN_EXPORT const DLLLayout vesperPluginDLLLayout = SkewedLayout();
#elif defined(VESPER_TEST_PLUGIN_OTHER_LINK_POSITIONS)
// Built against a registration list that moved one entry the plug-in reads: the transform's
// rotation offset 4 bytes on.
constexpr DLLLayout OtherLinkPositionsLayout()
{
    LinkPosition moved[std::size(LinkPositions::pluginReads)] = {};
    for (std::size_t i = 0; i < std::size(moved); ++i)
        moved[i] = LinkPositions::pluginReads[i];
    moved[std::size(moved) - 1].byte += 4;
    DLLLayout layout = dllLayoutOfThisBuild;
    layout.linkPositionsCheck = LinkPositionsCheck(moved, std::size(moved));
    return layout;
}

VESPER_TEST_PLUGIN_EXPORT const DLLLayout vesperPluginDLLLayout = OtherLinkPositionsLayout();
#else
VESPER_PLUGIN_DLL_LAYOUT();
#endif

#ifndef VESPER_TEST_PLUGIN_NO_INITIALIZE
VESPER_TEST_PLUGIN_EXPORT EngineLinkTable* initialize(RTTISystem* registry, DLLPtrs* block, OpenGLFunctionTable*)
{
    // The program's layout comes from the program itself, so this also proves the engine interface resolves.
    const std::string mismatch = DescribeDLLLayoutMismatch(vesperEngineDLLLayout, dllLayoutOfThisBuild);
    if (!mismatch.empty())
    {
        Debug::Log(Debug::Error, ("Test plug-in refuses to bind: " + mismatch).c_str(), "initialize", __FILE__,
                   __LINE__);
        return nullptr;
    }
    ::new (&block->names) DLLNameMap();
    *block = builtTable;
    engineLinkTable = registry->linkTable;
    ++initializeCalls;
    Debug::Log(Debug::Message, testplugin::boundMessage, "initialize", __FILE__, __LINE__);
    return engineLinkTable;
}
#endif
