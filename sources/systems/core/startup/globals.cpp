// Every start-up global that needs run-time construction is defined in this one file, because
// g++ constructs the globals of one translation unit in the order they are written and destroys
// them in reverse. The order keeps three promises:
//   - the log containers exist before any global that may log is built;
//   - the audio layer, built before the log, never logs while starting or stopping (it writes
//     its errors to standard output);
//   - nothing is recorded in the log after its containers are gone (Log then only prints).
// Globals of subsystems that join later go into the marked places, in the order shown.

#include "systems/audio/audiostudio.h"
#include "systems/audio/audiosystem.h"
#include "systems/core/debug/debug.h"
#include "systems/core/profiling/threadtables.h"
#include "systems/graphics/billboardbuffer.h"
#include "systems/graphics/colorbuffer.h"
#include "systems/graphics/importimage.h"
#include "systems/graphics/linedata.h"

// [SECTION] Before the log, in this order: the random generators of the cloud simulator and the
// particle emitter volume, the trail renderer's point vector, the audio studio's events, the
// animation blend controller's vectors, the particle emitter's generator, the editor task
// system's map and four lists, the audio system (it must not log: the log does not exist yet
// while it starts, and no longer exists when it stops), the mesh renderer's bone vector.
std::list<AudioEvent> AudioStudio::audioEvents;
std::list<AudioInstance> AudioStudio::parkedInstances;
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

// [SECTION] After the per-thread tables: the asset registries by path and by type name, the
// canvas system's canvases and font library, the mesh texture-binding cache.

// [SECTION] The renderer's particle instance vector
std::vector<Particle> sortedParticles;

// The renderer's ambient-occlusion generator (seeded once, so kernel and noise differ from run to
// run), then its kernel and noise vectors.
std::mt19937 ssaoRandomGenerator{std::random_device{}()};
std::vector<Vec3D> ssaoKernel;
std::vector<Vec3D> ssaoNoise;

// [SECTION] After the ambient-occlusion vectors: the model import's maps and string.

// [SECTION] The model import's image lists
std::vector<ImportImage> importImages;
std::vector<std::string> importNames;
std::vector<Texture*> importTextures;

// [SECTION] After the image lists: the renderer's folder strings.

// [SECTION] The line batch of the frame
LineData frameLines;

// [SECTION] After the line batch: the game object ids, then the renderer's colour buffers (the
// fog composite, the bloom chain, the five render targets, the particle passes), then the input tables.
ColorBuffer compositeBuffer;
ColorBuffer bloomBuffers[8];
ColorBuffer colorBuffers[5];
ColorBuffer particleBuffer;
