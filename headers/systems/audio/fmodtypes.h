#pragma once

// The value types, results and flags of the sound interface. The names and the flag values are
// those the engine's audio code was written against; the implementation is our own layer over
// OpenAL Soft and libsndfile (systems/audio/fmodlayer.h).

// A 3D position, velocity or direction in the sound interface's left-handed axes (z forward).
struct FMOD_VECTOR
{
    float x, y, z;
};

// The four vectors of a 3D emitter.
struct FMOD_3D_ATTRIBUTES
{
    FMOD_VECTOR position;
    FMOD_VECTOR velocity;
    FMOD_VECTOR forward;
    FMOD_VECTOR up;
};

// The result of every call of the layer. The engine prints a failure as "FMOD ERROR : " and
// the decimal code, so the numbers are part of what a user reads and never change.
enum FMOD_RESULT : int
{
    FMOD_OK = 0,
    // A handle that never existed, was released, or whose channel or instance has ended.
    FMOD_ERR_INVALID_HANDLE = 1,
    // The sound or bank file cannot be opened (missing, unreadable, or a path leaving data/).
    FMOD_ERR_FILE_NOTFOUND = 2,
    // The file opened but is no sound libsndfile decodes (or has more than two channels), or a
    // bank that is not our bank format.
    FMOD_ERR_FORMAT = 3,
    // No loaded bank knows the event path or id.
    FMOD_ERR_EVENT_NOTFOUND = 4,
    // The event has no parameter of that name.
    FMOD_ERR_PARAMETER_NOTFOUND = 5,
    // No output device could be opened; the system stays silent.
    FMOD_ERR_OUTPUT_INIT = 6,
    // All channels of the system are in use.
    FMOD_ERR_CHANNEL_ALLOC = 7,
    // A required argument was null or out of range.
    FMOD_ERR_INVALID_PARAM = 8,
};

typedef unsigned int FMOD_MODE;
constexpr FMOD_MODE FMOD_DEFAULT = 0x00000000;
constexpr FMOD_MODE FMOD_LOOP_OFF = 0x00000001;
constexpr FMOD_MODE FMOD_LOOP_NORMAL = 0x00000002;
constexpr FMOD_MODE FMOD_2D = 0x00000008;
constexpr FMOD_MODE FMOD_3D = 0x00000010;
constexpr FMOD_MODE FMOD_CREATESTREAM = 0x00000080;
constexpr FMOD_MODE FMOD_CREATESAMPLE = 0x00000100;
constexpr FMOD_MODE FMOD_CREATECOMPRESSEDSAMPLE = 0x00000200;
constexpr FMOD_MODE FMOD_3D_LINEARROLLOFF = 0x00200000;

typedef unsigned int FMOD_INITFLAGS;
constexpr FMOD_INITFLAGS FMOD_INIT_NORMAL = 0x00000000;
// Accepted and ignored: the layer opens no profiling port.
constexpr FMOD_INITFLAGS FMOD_INIT_PROFILE_ENABLE = 0x00010000;

typedef unsigned int FMOD_STUDIO_INITFLAGS;
constexpr FMOD_STUDIO_INITFLAGS FMOD_STUDIO_INIT_NORMAL = 0x00000000;
// Accepted and ignored: the layer opens no live-update port.
constexpr FMOD_STUDIO_INITFLAGS FMOD_STUDIO_INIT_LIVEUPDATE = 0x00000001;

typedef unsigned int FMOD_STUDIO_LOAD_BANK_FLAGS;
constexpr FMOD_STUDIO_LOAD_BANK_FLAGS FMOD_STUDIO_LOAD_BANK_NORMAL = 0x00000000;

constexpr unsigned int FMOD_VERSION = 0x00011008;

// How an event instance stops. The values are the ones the plug-in passes.
enum FMOD_STUDIO_STOP_MODE : int
{
    FMOD_STUDIO_STOP_ALLOWFADEOUT = 0,
    FMOD_STUDIO_STOP_IMMEDIATE = 1,
};

enum FMOD_STUDIO_PLAYBACK_STATE : int
{
    FMOD_STUDIO_PLAYBACK_PLAYING = 0,
    FMOD_STUDIO_PLAYBACK_SUSTAINING = 1,
    FMOD_STUDIO_PLAYBACK_STOPPED = 2,
    FMOD_STUDIO_PLAYBACK_STARTING = 3,
    FMOD_STUDIO_PLAYBACK_STOPPING = 4,
};

namespace FMOD
{
class DSPConnection;
}
