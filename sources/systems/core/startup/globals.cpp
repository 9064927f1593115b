// The start-up globals that need run-time construction, all in this one file: g++ constructs the
// globals of one translation unit in the order they are written and destroys them in reverse,
// which other files cannot promise each other. The order keeps three promises:
//   - the log containers exist before any global that may log is built;
//   - the audio layer, built before the log, never logs while starting or stopping (it writes
//     its errors to standard output);
//   - nothing is recorded in the log after its containers are gone (Log then only prints).
// Globals that start as constants (numbers, flags, pointers, tables of zeros such as the mesh
// draw's texture-binding cache) need no step and stay with their owners; so do the other
// process-wide objects of our own, whose construction and destruction touch nothing here.

#include "systems/audio/audiostudio.h"
#include "systems/audio/audiosystem.h"
#include "systems/core/debug/debug.h"
#include "systems/core/profiling/threadtables.h"
#include "systems/editors/editorsystems/editorpropertyeditors.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/billboardbuffer.h"
#include "systems/graphics/colorbuffer.h"
#include "systems/graphics/importimage.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/modelimport.h"
#include "systems/graphics/texture.h"
#include "systems/input/gamepad.h"
#include "systems/input/input.h"
#include "vesperengines/components/animationblendcontroller.h"
#include "vesperengines/components/cloudsimulatorcomponent.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/particleemittervolume.h"
#include "vesperengines/components/trailrenderer.h"
#include "vesperengines/gameobject.h"

#include <random>

// [SECTION] Before the log: the render components, the editor's tables and the audio system

// The random generators of the clouds and the particle emitter volumes, each seeded once from the
// system's random device, so every run draws other sequences.
std::mt19937 CloudSimulatorComponent::randomGenerator{std::random_device{}()};
std::mt19937 ParticleEmitterVolume::randomGenerator{std::random_device{}()};
std::vector<std::size_t> TrailRenderer::removals;
std::list<AudioEvent> AudioStudio::audioEvents;
std::list<AudioInstance> AudioStudio::parkedInstances;
std::vector<std::size_t> AnimationBlendController::statesToRemove;
std::vector<Vec3D> AnimationBlendController::debugSkeletonPoints;
std::mt19937 ParticleEmitter::randomGenerator{std::random_device{}()};

// The property editors' registry of edit targets, then the task system's pending tasks, undo and
// redo steps and history.
namespace IMGUI
{
std::unordered_map<std::int64_t, TargetSlot> targetAddresses;
}
std::list<EditorTaskSystem::PendingTask> EditorTaskSystem::pendingTasks;
std::list<EditorTaskSystem::TaskGroup> EditorTaskSystem::undoGroups;
std::list<EditorTaskSystem::TaskGroup> EditorTaskSystem::redoGroups;
std::list<EditorTaskSystem::HistoryEntry> EditorTaskSystem::taskHistory;

// The audio system: it must not log, as the log does not exist yet while it starts and no longer
// exists when it stops.
FmodInterface AudioSystem::fmodInterface;

namespace
{
// Defined after the audio system's state: it starts the layer once the state exists and shuts
// it down, with every instance unloaded, before the state and the events are destroyed.
struct AudioLifetime
{
    AudioLifetime() { AudioSystem::startUp(); }
    ~AudioLifetime() { AudioSystem::shutDown(); }
} audioLifetime;
} // namespace

std::vector<Vec3D> MeshRenderer::meshSkeletonPoints;

// [SECTION] The log
std::map<unsigned long long, Debug> Debug::logIDList;
std::deque<Debug*> Debug::logList;

namespace
{
constinit bool logContainersAlive = false;

// Defined after the containers, so it is built after them and destroyed before them.
struct LogLifetime
{
    LogLifetime() { logContainersAlive = true; }
    ~LogLifetime() { logContainersAlive = false; }
} logLifetime;
} // namespace

bool LogContainersAlive()
{
    return logContainersAlive;
}

// [SECTION] The per-thread tables
std::unordered_map<std::uint32_t, std::unordered_map<std::string, FunctionRecord>> threadFunctions;
std::unordered_map<std::uint32_t, std::vector<StackEntry>> threadStacks;
std::unordered_map<std::uint32_t, std::vector<CallRecord>> threadCallLists;

// [SECTION] The assets and the canvases
std::map<std::string, Asset*> AssetEngine::loadedAssets;
std::map<std::string, std::map<std::string, Asset*>> AssetEngine::assetMaps = {
    {"class Archetype", {}},
    {"class AudioClip", {}},
    {"class Model", {}},
    {"class Texture", {}},
};
std::map<int, Canvas*> CanvasSystem::canvases;
std::map<std::string, FontFaceData> CanvasSystem::fontLibrary;

// [SECTION] The renderer's working lists and the model import

std::vector<Particle> sortedParticles;

// The renderer's ambient-occlusion generator (seeded once, so kernel and noise differ from run to
// run), then its kernel and noise vectors.
std::mt19937 ssaoRandomGenerator{std::random_device{}()};
std::vector<Vec3D> ssaoKernel;
std::vector<Vec3D> ssaoNoise;

// The import's node and bone tables, the model's name and the textures it made, in one record.
ModelImportState modelImportState;

// The folders the renderer loads models and custom textures from.
const std::string AssetEngine::modelFolder = "data/model/";
const std::string AssetEngine::customTextureFolder = "data/customTextures/";

std::vector<ImportImage> importImages;
std::vector<std::string> importNames;
std::vector<Texture*> importTextures;

// The line batch of the frame, with its own vertex list.
LineData frameLines;

std::map<unsigned long long, GameObject*> GameObject::GameObjectIDs;

// [SECTION] The renderer's colour buffers: the fog composite, the bloom chain, the five render
// targets and the particle passes
ColorBuffer compositeBuffer;
ColorBuffer bloomBuffers[8];
ColorBuffer colorBuffers[5];
ColorBuffer particleBuffer;

// [SECTION] The input tables: gamepad button names, the player's profile, the pad, queued key states
std::map<std::string, KeyCode> Gamepad::buttonNames = {
    {"Up", KeyCode::GP_DPAD_UP},
    {"Down", KeyCode::GP_DPAD_DOWN},
    {"Left", KeyCode::GP_DPAD_L},
    {"Right", KeyCode::GP_DPAD_R},
    {"Pause", KeyCode::GP_START},
    {"ActionUp", KeyCode::GP_Y},
    {"ActionDown", KeyCode::GP_A},
    {"ActionLeft", KeyCode::GP_X},
    {"ActionRight", KeyCode::GP_B},
    {"LeftShoulder", KeyCode::GP_L_SHOULDER},
    {"RightShoulder", KeyCode::GP_R_SHOULDER},
    {"LeftThumbstick", KeyCode::GP_L_THUMB},
    {"RightThumbstick", KeyCode::GP_R_THUMB},
    {"LeftTrigger", KeyCode::GP_L_TRIGGER},
    {"RightTrigger", KeyCode::GP_R_TRIGGER},
};
InputProfile Input::playerProfile;
Gamepad Input::gamepad;
std::map<int, KeyState> Input::toSet;
