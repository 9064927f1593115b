// Every start-up global that needs run-time construction is defined in this one file, because
// g++ constructs the globals of one translation unit in the order they are written and destroys
// them in reverse. The order keeps three promises:
//   - the log containers exist before any global that may log is built;
//   - the audio layer, built before the log, never logs while starting or stopping (it writes
//     its errors to standard output);
//   - nothing is recorded in the log after its containers are gone (Log then only prints).
// Globals of subsystems that join later go into the marked places, in the order shown.

#include "systems/core/debug/debug.h"

// [SECTION] Before the log: random generators of the cloud, particle volume and trail code, the
// audio studio's events, the animation blend vectors, the particle emitter's generator, the
// editor task system's maps and lists, the audio system (it must not log), the mesh renderer's
// bone vector.

// [SECTION] The log
std::map<unsigned long long, Debug> Debug::logIDList;
std::deque<Debug*> Debug::logList;

namespace
{
bool logContainersAlive = false;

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

// [SECTION] After the log: the per-thread tables; then the asset registries, the canvas system's
// canvases and fonts, the mesh texture cache, the renderer's and the model import's vectors,
// maps and folder strings, the line batches, the game object ids, the colour buffers and the
// input tables.
